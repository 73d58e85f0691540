#pragma once
// Writes the string-table file that StringStore reads: one "id<TAB>text" line per string, in id order,
// texts escaped. Used by the tests and the demo data builder.
#include <cstdint>
#include <map>
#include <string>

class StringStoreWriter {
public:
    // Refused (false) for a text longer than StringStore::kMaxTextLength.
    bool Add(std::uint16_t id, const std::string& text);
    std::string Build() const;
    // Writes the file through a temporary file beside it, flushed and renamed over the target.
    // Returns 0 or an errno value.
    int Write(const std::string& path) const;

private:
    std::map<std::uint16_t, std::string> mTexts;
};
