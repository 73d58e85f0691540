#pragma once
// The files of replacing writes (SysFile::kReplace): a write of NAME goes into ".NAME.orrindel-PID-XXXXXX.part"
// beside it (PID the writing process, XXXXXX random), so that one left by a process that was killed is known as
// the program's own and can be removed.
#include <string>

inline constexpr char kWriteFilePrefix[] = ".orrindel-";
inline constexpr char kWriteFileSuffix[] = ".part";
// A write file not changed for this long, whose process is gone, is a leftover.
inline constexpr long kStaleWriteFileSeconds = 60;

// ".NAME.orrindel-"
std::string sysWriteFilePrefix(const std::string& name);

// Removes, from the folder (of the system's own form, ending in '/'; empty: the current one), the write files of
// NAME whose process is no longer running and that were not changed for kStaleWriteFileSeconds; every other file
// is left alone. Opening a replacing write does it beside its target. Returns the number removed.
int sysRemoveStaleWriteFiles(const std::string& posixFolder, const std::string& name);
// The same in the folder open as that descriptor (a folder held open; see SysHeldFolder.h).
int sysRemoveStaleWriteFilesAt(int folderFd, const std::string& name);
