#pragma once
// What the file dialogs show of a folder: its sub-folders and the files that match a filter line's patterns.
//
// Names on the disk are bytes, normally UTF-8; the dialogs show and take text in the system's 8-bit character set
// (Windows-1252). A name whose characters that set holds is shown converted; any other name is shown byte for
// byte. Each entry keeps both forms, so a chosen entry always names the file on the disk.
#include <string>
#include <vector>

struct WsFolderEntry {
    std::string text;   // as shown (8-bit text)
    std::string disk;   // as the folder holds it
};

// True when the name matches one of the patterns, separated by ';' ("*.sav;*.SAV"): '*' stands for any run of
// characters, '?' for one; letters match without regard to case. Blanks around a pattern do not count, "*.*" and
// "*" match every name, and an empty list matches nothing.
bool WsMatchesPatterns(const std::string& name, const std::string& patterns);

// Lists a folder (POSIX, ending in '/'): its sub-folders, and its plain files whose shown names match the patterns.
// Links count as what they point to. Each list is sorted by shown name (WsNameLess). Names beginning with '.'
// (hidden) and names holding a backslash (which the system's paths cannot carry) are left out. False when the
// folder cannot be read; both lists are then empty.
bool WsListFolder(const std::string& folder, const std::string& patterns, std::vector<WsFolderEntry>& folders,
                  std::vector<WsFolderEntry>& files);

// A disk name as text: UTF-8 whose characters the 8-bit set holds is converted; anything else is kept as it is.
std::string WsDiskNameToText(const std::string& disk);
// Text as a disk name: each 8-bit character as UTF-8.
std::string WsTextToDiskName(const std::string& text);

// Orders two shown names as a player reads them: runs of digits by their numbers ("Move2" before "Move10"), the
// other characters without regard to case (letters of the 8-bit set); names equal that way without regard to
// case, then by their bytes.
bool WsNameLess(const std::string& a, const std::string& b);
// Whether two shown names are equal without regard to case.
bool WsNameEqual(const std::string& a, const std::string& b);
