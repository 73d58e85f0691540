#pragma once
// Names of the named pictures and the resource ids they are stored under.
//
// A picture name is looked up without a three-letter extension and in lower case ("Flag.BMP" -> "flag"); the
// chunk id is ResourceIdFromName of that form. Different long names can give the same id; the art writers keep a
// PictureIdTable so that such a name is refused instead of silently replacing another picture.
#include <cstdint>
#include <map>
#include <string>

#include "framework/base/zString.h"

// The looked-up form of a picture name: extension cut, lower-cased.
zString PictureLookupName(const char* name);
// The resource id of a picture name (its looked-up form through ResourceIdFromName).
uint32_t PictureResourceId(const char* name);

class PictureIdTable {
public:
    // The id of name. A name whose looked-up form was added before gives the same id; a different form with an
    // id already taken is refused (false, the reason in error naming both).
    bool Add(const char* name, uint32_t* id = nullptr, std::string* error = nullptr);
    // The looked-up name that holds id, or empty.
    std::string NameOf(uint32_t id) const;
    size_t Count() const { return mNames.size(); }

private:
    std::map<uint32_t, std::string> mNames;
};
