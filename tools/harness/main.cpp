// orr_harness: plays a demo scenario with the computer on both sides.
//   orr_harness --data DIR --scenario N [--seed S] [--max-turns T] [--difficulty D] [--campaign] [--time]
// Prints one line per side turn and the outcome with the game turn that settled
// it ("decided", 0 when stopped before the end) and side 0's result (decisive,
// marginal or defeat as the scenario's end judges it; undecided when stopped
// before its end). The computer's dials are a new game's defaults unless a
// difficulty (0 easy, 1 medium, 2 hard) is given. With --campaign the scenario
// is loaded as a campaign's next step loads it: side 0's core units are the
// ones the campaign carries, placed by the player on the deployment hexes (off
// the victory hexes). Exits 1 when a check of the game tables fails or the
// scenario cannot be played.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/harness/HarnessGame.h"

namespace {

bool parseNumber(const char* text, uint32_t& value)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || v > 0xFFFFFFFFul)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: orr_harness --data DIR --scenario N [--seed S] [--max-turns T] [--difficulty D] [--campaign] "
                 "[--time]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    HarnessOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--time") {
            options.showTime = true;
        } else if (arg == "--campaign") {
            options.continuing = true;
        } else if (arg == "--data" && hasValue) {
            options.dataFolder = argv[++i];
        } else if (arg == "--scenario" && hasValue) {
            if (!parseNumber(argv[++i], options.scenario))
                return usage();
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed))
                return usage();
        } else if (arg == "--max-turns" && hasValue) {
            if (!parseNumber(argv[++i], options.maxTurns))
                return usage();
        } else if (arg == "--difficulty" && hasValue) {
            uint32_t level = 0;
            if (!parseNumber(argv[++i], level) || level > 2)
                return usage();
            options.difficulty = level;
        } else {
            return usage();
        }
    }
    if (options.dataFolder.empty())
        return usage();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(options.dataFolder, error);
    if (!error)
        options.dataFolder = folder.string();
    const HarnessResult result = playScenario(options);
    for (const std::string& line : result.lines)
        std::printf("%s\n", line.c_str());
    return result.ok ? 0 : 1;
}
