/*
 * Makes chosen file operations fail while a scope object lives. Each scope installs a static hook
 * and restores the previous one at its end; the hook finds its object through a file-level
 * pointer, so one scope of each kind can exist at a time.
 */
#include "FileFaults.h"

#include <cassert>
#include <utility>

namespace {

FileFaultScope* gScope = nullptr;
ReadFaultScope* gReadScope = nullptr;

}   // namespace

FileFaultScope::FileFaultScope(size_t failing, int errnoValue) : mFailing(failing), mErrno(errnoValue)
{
    assert(gScope == nullptr);
    gScope = this;
    mPrevious = sysSetFileFaultHook(&FileFaultScope::Hook);
}

FileFaultScope::~FileFaultScope()
{
    // The hook goes first, since it dereferences gScope.
    sysSetFileFaultHook(mPrevious);
    gScope = nullptr;
}

int FileFaultScope::Hook(SysFileStep step)
{
    FileFaultScope& scope = *gScope;
    // Steps count from 0, so failing 2 hits the third step alone; a number never reached just
    // records the steps.
    const size_t number = scope.mSteps.size();
    scope.mSteps.push_back(step);
    return number == scope.mFailing ? scope.mErrno : 0;
}

ReadFaultScope::ReadFaultScope(std::string name, int errnoValue) : mName(std::move(name)), mErrno(errnoValue)
{
    assert(gReadScope == nullptr);
    gReadScope = this;
    mPrevious = sysSetFileReadFaultHook(&ReadFaultScope::Hook);
}

ReadFaultScope::~ReadFaultScope()
{
    sysSetFileReadFaultHook(mPrevious);
    gReadScope = nullptr;
}

int ReadFaultScope::Hook(const char* posixPath)
{
    ReadFaultScope& scope = *gReadScope;
    const std::string path = posixPath;
    // Matches the end of the path, and the size test keeps the subtraction from wrapping.
    if (path.size() < scope.mName.size() ||
        path.compare(path.size() - scope.mName.size(), scope.mName.size(), scope.mName) != 0)
        return 0;
    ++scope.mFailed;
    return scope.mErrno;
}

const char* fileStepName(SysFileStep step)
{
    switch (step) {
    case SysFileStep::kWrite:
        return "write";
    case SysFileStep::kCut:
        return "cut";
    case SysFileStep::kFlush:
        return "flush";
    case SysFileStep::kMode:
        return "mode";
    case SysFileStep::kClose:
        return "close";
    case SysFileStep::kRename:
        return "rename";
    }
    return "?";
}

// Steps write, flush, close with marked 1 give "write [flush] close".
std::string fileStepsText(const std::vector<SysFileStep>& steps, size_t marked)
{
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!text.empty())
            text += ' ';
        text += i == marked ? std::string("[") + fileStepName(steps[i]) + "]" : fileStepName(steps[i]);
    }
    return text;
}
