#include "tools/demo/DemoBuilder.h"

#include <filesystem>
#include <cstdio>

bool buildDemoData(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "orr_demo_builder: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}
