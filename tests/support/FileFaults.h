#pragma once
// Fails one step of the file layer while it lives (platform/sys/SysFileFault.h): the step numbered `failing`,
// counted from 0 at the scope's start, reports `errnoValue`; every step is recorded. With kNever nothing fails and
// the scope only counts, so that a run that succeeds gives the steps to fail one by one. One scope at a time.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/sys/SysFileFault.h"

class FileFaultScope {
public:
    static constexpr size_t kNever = static_cast<size_t>(-1);

    explicit FileFaultScope(size_t failing = kNever, int errnoValue = 0);
    ~FileFaultScope();
    FileFaultScope(const FileFaultScope&) = delete;
    FileFaultScope& operator=(const FileFaultScope&) = delete;

    const std::vector<SysFileStep>& Steps() const { return mSteps; }
    bool HasFailed() const { return mSteps.size() > mFailing; }

private:
    static int Hook(SysFileStep step);

    size_t mFailing;
    int mErrno;
    std::vector<SysFileStep> mSteps;
    SysFileFaultHook mPrevious = nullptr;
};

// Fails every read of the files whose path ends in `name` with `errnoValue` while it lives. One scope at a time.
class ReadFaultScope {
public:
    ReadFaultScope(std::string name, int errnoValue);
    ~ReadFaultScope();
    ReadFaultScope(const ReadFaultScope&) = delete;
    ReadFaultScope& operator=(const ReadFaultScope&) = delete;

    size_t Failed() const { return mFailed; }

private:
    static int Hook(const char* posixPath);

    std::string mName;
    int mErrno;
    size_t mFailed = 0;
    SysFileReadFaultHook mPrevious = nullptr;
};

// "write", "cut", "flush", "mode", "close" or "rename".
const char* fileStepName(SysFileStep step);
// The steps' names in order, separated by spaces, step `marked` in brackets.
std::string fileStepsText(const std::vector<SysFileStep>& steps, size_t marked = FileFaultScope::kNever);
