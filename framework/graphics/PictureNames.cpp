/*
 * Turns a picture name into its looked-up form and that form into a resource id, and keeps a table
 * that catches two forms with one id. Add derives the id by the same steps as PictureResourceId,
 * so the id it checks is the one a lookup uses.
 */
#include "framework/graphics/PictureNames.h"

#include "framework/base/zFileType.h"
#include "framework/base/zResourceFile.h"

zString PictureLookupName(const char* name)
{
    zString text;
    text.AssignText(name != nullptr ? name : "");
    StripExtension(text);
    text.ToLower();
    return text;
}

uint32_t PictureResourceId(const char* name)
{
    return ResourceIdFromName(PictureLookupName(name).GetText());
}

bool PictureIdTable::Add(const char* name, uint32_t* id, std::string* error)
{
    const zString lookup = PictureLookupName(name);
    const uint32_t value = ResourceIdFromName(lookup.GetText());
    auto it = mNames.find(value);
    if (it != mNames.end() && it->second != lookup.GetText()) {
        if (error) {
            *error = "picture name \"" + std::string(lookup.GetText()) + "\" gives the id of \"" + it->second + "\"";
        }
        return false;
    }
    // emplace keeps an existing entry, so adding the same form again succeeds and changes nothing.
    mNames.emplace(value, lookup.GetText());
    if (id) *id = value;
    return true;
}

std::string PictureIdTable::NameOf(uint32_t id) const
{
    auto it = mNames.find(id);
    return it == mNames.end() ? std::string() : it->second;
}
