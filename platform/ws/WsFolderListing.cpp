// Folder listings of the file dialogs (see WsFolderListing.h).
#include "platform/ws/WsFolderListing.h"

#include "platform/gdi/GdiCodePage.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <sys/stat.h>

namespace {
// Letters of the 8-bit set folded to small: A-Z, and the accented capitals 0xC0-0xDE but the sign 0xD7; the pairs
// 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E and 0x9F/0xFF.
unsigned char fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x8A || c == 0x8C || c == 0x8E) return c + 16;
    if (c == 0x9F) return 0xFF;
    return c;
}

bool matchOne(const unsigned char* name, size_t n, const unsigned char* pattern, size_t p) {
    // Iterative glob: remembers the last '*' to retry from.
    size_t i = 0, j = 0, star = SIZE_MAX, resume = 0;
    while (i < n) {
        if (j < p && pattern[j] != '*' && (pattern[j] == '?' || fold(pattern[j]) == fold(name[i]))) {
            ++i;
            ++j;
        } else if (j < p && pattern[j] == '*') {
            star = j++;
            resume = i;
        } else if (star != SIZE_MAX) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < p && pattern[j] == '*') ++j;
    return j == p;
}

}  // namespace

bool WsMatchesPatterns(const std::string& name, const std::string& patterns) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        size_t a = start, b = end;
        while (a < b && patterns[a] == ' ') ++a;
        while (b > a && patterns[b - 1] == ' ') --b;
        const std::string pattern = patterns.substr(a, b - a);
        if (pattern == "*.*" ||
            (!pattern.empty() && matchOne(reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                                          reinterpret_cast<const unsigned char*>(pattern.data()), pattern.size())))
            return true;
        start = end + 1;
    }
    return false;
}

std::string WsDiskNameToText(const std::string& disk) {
    std::string text;
    for (size_t at = 0; at < disk.size();) {
        uint32_t code = 0;
        if (!GdiUtf8Next(disk, at, code)) return disk;   // not UTF-8
        const int byte = GdiCodePageFromUnicode(code);
        if (byte < 0) return disk;                       // a character the 8-bit set does not hold
        text += char(byte);
    }
    return text;
}

std::string WsTextToDiskName(const std::string& text) { return GdiCodePageToUtf8(text); }

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Compares the names as runs of digits and single other characters: runs by their numbers ("2" before "10",
// "007" equal to "7"), other characters folded to small. Answers <0, 0 or >0.
int compareNatural(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
        if (isDigit(x) && isDigit(y)) {
            size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(static_cast<unsigned char>(a[endA]))) ++endA;
            while (endB < b.size() && isDigit(static_cast<unsigned char>(b[endB]))) ++endB;
            // Leading zeros do not count; then the longer number is the larger, then the first differing digit.
            size_t startA = i, startB = j;
            while (startA + 1 < endA && a[startA] == '0') ++startA;
            while (startB + 1 < endB && b[startB] == '0') ++startB;
            if (endA - startA != endB - startB) return endA - startA < endB - startB ? -1 : 1;
            for (size_t k = 0; k < endA - startA; ++k)
                if (a[startA + k] != b[startB + k]) return a[startA + k] < b[startB + k] ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        const unsigned char fx = fold(x), fy = fold(y);
        if (fx != fy) return fx < fy ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool WsNameLess(const std::string& a, const std::string& b) {
    if (const int natural = compareNatural(a, b); natural != 0) return natural < 0;
    // Names that differ only in case or in leading zeros: without regard to case, then by their bytes.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = fold(static_cast<unsigned char>(a[i])), y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

bool WsNameEqual(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool WsListFolder(const std::string& folder, const std::string& patterns, std::vector<WsFolderEntry>& folders,
                  std::vector<WsFolderEntry>& files) {
    folders.clear();
    files.clear();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string disk = entry->d_name;
        if (disk.empty() || disk[0] == '.' || disk.find('\\') != std::string::npos) continue;
        struct stat info;
        if (stat((folder + disk).c_str(), &info) != 0) continue;
        WsFolderEntry e{WsDiskNameToText(disk), disk};
        if (S_ISDIR(info.st_mode))
            folders.push_back(std::move(e));
        else if (S_ISREG(info.st_mode) && WsMatchesPatterns(e.text, patterns))
            files.push_back(std::move(e));
    }
    closedir(dir);
    const auto byText = [](const WsFolderEntry& x, const WsFolderEntry& y) { return WsNameLess(x.text, y.text); };
    std::sort(folders.begin(), folders.end(), byText);
    std::sort(files.begin(), files.end(), byText);
    return true;
}
