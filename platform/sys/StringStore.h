#pragma once
// The program's string table: numbered texts (the narrator's lines among them) kept in a text file of
// our own beside the data, one "id<TAB>text" line per string.
//
// File format (bytes, no encoding assumed):
//   - one entry per line: decimal id 0-65535, one TAB, the text; a line may end in CR LF;
//   - in the text, "\n" stands for a line break, "\t" for a tab, "\r" for a carriage return and "\\" for a backslash;
//   - empty lines and lines whose first byte is '#' are skipped.
// The file is hostile input: a line that is malformed (no TAB, a bad or out-of-range id, a repeated id,
// an unknown escape, a text longer than kMaxTextLength) or a file larger than kMaxFileSize rejects the
// whole file, and the store keeps what it held before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class StringStore {
public:
    static constexpr std::size_t kMaxTextLength = 255;             // bytes of one text after unescaping
    static constexpr std::size_t kMaxFileSize = 8u * 1024u * 1024u;

    // The process-wide store that string loading reads.
    static StringStore& Shared();

    // Names the file to read; the file is read once, at the first look-up after this call.
    void SetPath(const std::string& path);
    const std::string& GetPath() const { return mPath; }

    // Reads a file now. On failure the store is left as it was and 'error' (when given) says why.
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    // Parses the contents of a file. On failure the store is left as it was.
    bool LoadText(std::string_view text, std::string* error = nullptr);

    void Clear();
    std::size_t GetCount() const { return mTexts.size(); }

    // The text with this id, or nullptr when there is none.
    const std::string* Find(std::uint16_t id);

    // Copies the text with this id into 'buffer' (at most capacity - 1 bytes and a terminator) and returns
    // the number of bytes copied: 0 when there is no such text, or it is empty, or capacity is below 2.
    int Lookup(std::uint16_t id, char* buffer, int capacity);

    // Encodes a text for one line of the file (the inverse of the escapes above).
    static std::string Escape(std::string_view text);

private:
    void LoadPendingPath();

    std::unordered_map<std::uint16_t, std::string> mTexts;
    std::string mPath;
    bool mPathPending = false;
};
