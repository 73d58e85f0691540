/*
 * Collects rows in memory and turns them into one block of text that is handed over in a single
 * write. The constructor only notes whether the layout is usable, and AddRow then refuses every
 * row of an unusable one. Build relies on the checks AddRow made and has none of its own. Rows are
 * stored in the order they were added; each Build sorts pointers to them.
 */
#include "framework/base/TextTableWriter.h"

#include "framework/base/Refusal.h"

#include <algorithm>
#include <cstring>

#include "platform/sys/SysFile.h"

namespace {

std::string TrimmedKey(const std::string& key)
{
    size_t end = key.size();
    while (end > 0 && key[end - 1] == ' ') {
        --end;
    }
    return key.substr(0, end);
}

}  // namespace

TextTableWriter::TextTableWriter(std::vector<size_t> widths, char separator)
    : mWidths(std::move(widths)), mSeparator(separator), mValid(true)
{
    // The header's counts are decimal digits ended by the separator, so a digit used as separator
    // could not be told from them.
    if (mWidths.empty() || separator == ' ' || separator == '\n' || separator == '\0' ||
        (separator >= '0' && separator <= '9')) {
        mValid = false;
    }
    for (size_t width : mWidths) {
        if (width == 0 || width > kMaxWidth) {
            mValid = false;
        }
    }
}

bool TextTableWriter::AddRow(const std::vector<std::string>& fields, std::string* error)
{
    if (!mValid) {
        return Refuse(error, "bad column widths or separator");
    }
    if (fields.size() != mWidths.size()) {
        return Refuse(error, "wrong number of fields");
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].size() > mWidths[i]) {
            return Refuse(error, "field " + std::to_string(i) + " wider than its column");
        }
        if (fields[i].find(mSeparator) != std::string::npos || fields[i].find('\0') != std::string::npos) {
            return Refuse(error, "field " + std::to_string(i) + " holds the separator or a zero byte");
        }
    }
    // Keys are compared trimmed, so "ab" and "ab " collide. The scan comes before the push, so a
    // refused row leaves the table as it was.
    std::string key = TrimmedKey(fields[0]);
    for (const auto& row : mRows) {
        if (TrimmedKey(row[0]) == key) {
            return Refuse(error, "repeated key '" + key + "'");
        }
    }
    mRows.push_back(fields);
    return true;
}

std::string TextTableWriter::Build() const
{
    std::vector<const std::vector<std::string>*> order;
    order.reserve(mRows.size());
    for (const auto& row : mRows) {
        order.push_back(&row);
    }
    // No two trimmed keys are equal, so even an unstable sort gives one fixed order.
    std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return std::strcmp(TrimmedKey((*a)[0]).c_str(), TrimmedKey((*b)[0]).c_str()) < 0;
    });

    std::string out;
    out += mSeparator;
    out += std::to_string(mWidths.size());
    out += mSeparator;
    out += std::to_string(mRows.size());
    out += mSeparator;
    out += '\n';
    for (const auto* row : order) {
        out += mSeparator;
        for (size_t i = 0; i < row->size(); ++i) {
            out += (*row)[i];
            // AddRow keeps each field within its width, so this subtraction cannot wrap. With
            // widths 3 and 2, the fields ab and 7 give |ab |7 |.
            out.append(mWidths[i] - (*row)[i].size(), ' ');
            out += mSeparator;
        }
        out += '\n';
    }
    return out;
}

int TextTableWriter::Write(const std::string& path) const
{
    std::string bytes = Build();
    return sysWriteWholeFile(path, bytes.data(), bytes.size());
}
