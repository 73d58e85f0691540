#pragma once
// Writes tokenised text tables (".tdb"): the separator first, the header (column count, row count), then one
// line per row of fixed-width fields padded with blanks, each field ended by the separator, rows sorted by
// their key (the first field without its trailing blanks, in strcmp order). Each line starts with the
// separator and ends with a newline, so every row has the same length and the newlines are the fillers
// between rows.
#include <cstddef>
#include <string>
#include <vector>

class TextTableWriter {
public:
    // Widest column a reader takes.
    static constexpr size_t kMaxWidth = 255;

    // One width per column, the key column first; every width 1 to kMaxWidth. The separator must not be a
    // blank, a newline, a zero byte or a digit.
    explicit TextTableWriter(std::vector<size_t> widths, char separator = '|');

    // Adds a row of exactly one field per column. Refused (false, with the reason in `error`) when a field is
    // wider than its column or holds the separator, or the key (without trailing blanks) is already used.
    bool AddRow(const std::vector<std::string>& fields, std::string* error = nullptr);

    size_t GetRowCount() const { return mRows.size(); }

    // The whole file.
    std::string Build() const;

    // Writes the file through a temporary file beside it, flushed and renamed over the target.
    // `path` is a POSIX path or one of the system's form. Returns 0 or an errno value.
    int Write(const std::string& path) const;

private:
    std::vector<size_t> mWidths;
    char mSeparator;
    bool mValid;
    std::vector<std::vector<std::string>> mRows;
};
