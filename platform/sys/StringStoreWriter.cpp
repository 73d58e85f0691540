/*
 * Collects texts in a map ordered by id and renders them as the lines StringStore::LoadText
 * parses, then writes them in one replacing write.
 */
#include "platform/sys/StringStoreWriter.h"

#include "platform/sys/StringStore.h"
#include "platform/sys/SysFile.h"

bool StringStoreWriter::Add(std::uint16_t id, const std::string& text)
{
    if (text.size() > StringStore::kMaxTextLength) {
        return false;
    }
    // Adding an id again replaces its text, so the output never has the repeated id that LoadText
    // rejects.
    mTexts[id] = text;
    return true;
}

std::string StringStoreWriter::Build() const
{
    std::string out;
    for (const auto& [id, text] : mTexts) {
        out += std::to_string(id);
        out += '\t';
        out += StringStore::Escape(text);
        out += '\n';
    }
    return out;
}

int StringStoreWriter::Write(const std::string& path) const
{
    const std::string bytes = Build();
    return sysWriteWholeFile(path, bytes.data(), bytes.size());
}
