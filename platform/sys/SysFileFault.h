#pragma once
// A seam for tests of the file layer's failures: while a hook is set, it is asked before each step of SysFile that
// writes or commits a file, and the step reports the errno value the hook returns as if the system had failed it
// (nothing of the step is done; a failed close still releases the descriptor). With no hook set (the program's
// case) the steps run as they are.
#include <cstdint>

enum class SysFileStep : uint8_t {
    kWrite,    // one write system call
    kCut,      // the cut of SetEnd
    kFlush,    // the flush of a replacing write at Close
    kMode,     // the permissions given to a replacing write at Close
    kClose,    // the close of a file open for writing
    kRename,   // a replacing write renamed over its target
};

// Returns 0 to let the step run, or the errno value it reports instead.
using SysFileFaultHook = int (*)(SysFileStep step);

// Sets the hook (null: none) and returns the one it replaces.
SysFileFaultHook sysSetFileFaultHook(SysFileFaultHook hook);
// 0, or the errno value the hook gives the step (for the other writers of the platform layer).
int sysFileFault(SysFileStep step);

// The same for reads: while set, asked before each read system call with the file's path (of the system's own form);
// a non-zero errno value fails that read. Kept apart from the hook above, whose steps tests count.
using SysFileReadFaultHook = int (*)(const char* posixPath);
SysFileReadFaultHook sysSetFileReadFaultHook(SysFileReadFaultHook hook);
