/*
 * Parses numbered texts into a hash map and answers look-ups by id. SetPath only records a name;
 * the first look-up after it loads the file, LoadFile collecting the bytes and LoadText parsing
 * them into a separate map that replaces the current one once every line has passed. A look-up can
 * therefore change the table, and nothing here locks it, so calls from several threads must be
 * serialised by the callers.
 */
#include "platform/sys/StringStore.h"

#include <cstdio>
#include <cstring>

namespace {

bool Fail(std::string* error, std::size_t line, const char* why)
{
    if (error) {
        *error = "line " + std::to_string(line) + ": " + why;
    }
    return false;
}

// Parses the decimal id at the start of a line; false unless it is 1-5 digits worth at most 65535.
bool ParseId(std::string_view digits, std::uint16_t& id)
{
    // Five digits give at most 99999, so the sum below cannot overflow 32 bits. Leading zeros
    // pass: "00042" and "42" are the same id.
    if (digits.empty() || digits.size() > 5) {
        return false;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > 0xFFFF) {
        return false;
    }
    id = static_cast<std::uint16_t>(value);
    return true;
}

// Undoes the escapes of one text; false on an unknown escape or a text over the length limit.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            // A backslash at the end of the text has no character to escape.
            if (i + 1 >= text.size()) {
                return false;
            }
            char e = text[++i];
            if (e == 'n') {
                c = '\n';
            } else if (e == 't') {
                c = '\t';
            } else if (e == 'r') {
                c = '\r';
            } else if (e == '\\') {
                c = '\\';
            } else {
                return false;
            }
        }
        // Tested on the decoded output, so an escape such as \n counts as one byte; the 256th
        // decoded byte is refused.
        if (out.size() >= StringStore::kMaxTextLength) {
            return false;
        }
        out.push_back(c);
    }
    return true;
}

}  // namespace

StringStore& StringStore::Shared()
{
    static StringStore store;
    return store;
}

void StringStore::SetPath(const std::string& path)
{
    mPath = path;
    mPathPending = true;
}

void StringStore::LoadPendingPath()
{
    if (mPathPending) {
        // Cleared before the load, so a file that fails is tried once and not again at each
        // look-up. The old texts go first as well: after a failed load the store is empty instead
        // of answering from the earlier path.
        mPathPending = false;
        mTexts.clear();
        LoadFile(mPath);
    }
}

bool StringStore::LoadFile(const std::string& path, std::string* error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) {
            *error = "cannot open " + path;
        }
        return false;
    }
    std::string bytes;
    char chunk[4096];
    bool tooLarge = false;
    for (;;) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
        if (n == 0) {
            break;
        }
        if (bytes.size() + n > kMaxFileSize) {
            tooLarge = true;
            break;
        }
        bytes.append(chunk, n);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and
    // must be asked before fclose.
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) {
        return Fail(error, 0, "file too large");
    }
    if (readError) {
        return Fail(error, 0, "read error");
    }
    return LoadText(bytes, error);
}

bool StringStore::LoadText(std::string_view text, std::string* error)
{
    if (text.size() > kMaxFileSize) {
        return Fail(error, 0, "file too large");
    }
    std::unordered_map<std::uint16_t, std::string> texts;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    std::string unescaped;
    while (pos < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // A last line without a line break runs to the end of the text, and pos then stops the
        // loop.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only the first tab separates; a later raw tab stays in the text, since Unescape passes
        // it through.
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            return Fail(error, lineNumber, "no tab after the id");
        }
        std::uint16_t id = 0;
        if (!ParseId(line.substr(0, tab), id)) {
            return Fail(error, lineNumber, "bad id");
        }
        if (!Unescape(line.substr(tab + 1), unescaped)) {
            return Fail(error, lineNumber, "bad escape or text too long");
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated id is
        // caught.
        if (!texts.emplace(id, unescaped).second) {
            return Fail(error, lineNumber, "repeated id");
        }
    }
    // Reached only when every line was accepted. A direct load also cancels a path still waiting,
    // which would otherwise replace these texts at the next look-up.
    mTexts.swap(texts);
    mPathPending = false;
    return true;
}

void StringStore::Clear()
{
    mTexts.clear();
    mPathPending = false;
}

// The pointer leads into the table itself: it lasts until the table is cleared or replaced, which
// a later look-up may do after a new SetPath.
const std::string* StringStore::Find(std::uint16_t id)
{
    LoadPendingPath();
    auto it = mTexts.find(id);
    return it == mTexts.end() ? nullptr : &it->second;
}

int StringStore::Lookup(std::uint16_t id, char* buffer, int capacity)
{
    if (!buffer || capacity < 1) {
        return 0;
    }
    buffer[0] = '\0';
    const std::string* text = Find(id);
    if (!text || capacity < 2) {
        return 0;
    }
    std::size_t n = text->size();
    // A longer text is cut, counted in bytes: with capacity 8, a text of 10 bytes gives 7 and the
    // terminator.
    if (n > static_cast<std::size_t>(capacity - 1)) {
        n = static_cast<std::size_t>(capacity - 1);
    }
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// A raw line break would split the entry and a carriage return at its end would be stripped on
// loading, so both are escaped. The backslash is doubled so that a literal backslash followed by n
// does not come back as a line break.
std::string StringStore::Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out.push_back(c);
        }
    }
    return out;
}
