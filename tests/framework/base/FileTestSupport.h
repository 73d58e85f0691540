#pragma once
// A program folder of its own for each file test, restored afterwards.
#include "framework/base/zException.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
    }
    void TearDown() override { sysSetProgramFolder(mOldFolder); }

    // The program folder in the system's form, ending in a backslash.
    std::string HomeText() const { return sysProgramFolderText(); }

    TempDir mHome;
    std::string mOldFolder;
};

// The name and code of the exception that `action` raises; an empty name when it raises none.
struct Raised {
    std::string name;
    int32_t code = 0;
};

inline Raised raisedBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zException& e) {
        return {e.GetText(), e.GetCode()};
    }
    return {};
}
