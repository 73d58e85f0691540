// The program: reads its options and runs (game/shell/entry/ProgramRun.h).
//
//   orrindel [--data <folder>] [--home <folder>] [--headless] [--screenshot <file.png>] [--report-first-frame]
//            [<document>]
//
// A document (a saved game, an e-mail game, a scenario or a dossier) is opened once the game has started.
// --data names the game data folder (default: "demo" beside the program). --home names the per-user folder
// (default: ORRINDEL_HOME, else the XDG data home). --headless runs without a display or sound. --screenshot writes
// the screen to a PNG file after the first frame and quits; --report-first-frame prints when the first frame was
// painted, the resident memory then and the conversion the present uses (ORRINDEL_PRESENT=plain in the environment
// forces the table, as on processors without byte look-ups in registers), and quits. Such runs stay silent. --help
// prints the usage and quits.
#include <cstdio>
#include <cstring>

#include "game/shell/entry/ProgramRun.h"

namespace {

constexpr char kUsage[] = "usage: orrindel [--data <folder>] [--home <folder>] [--headless] "
                          "[--screenshot <file.png>] [--report-first-frame] [<document>]\n";

// A command line the program does not understand: the usage on standard error, status 2.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    ProgramOptions options;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue) options.dataFolder = argv[++i];
        else if (std::strcmp(argv[i], "--home") == 0 && hasValue) options.programFolder = argv[++i];
        else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) options.screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--headless") == 0) options.display = ProgramDisplay::kHeadless;
        else if (std::strcmp(argv[i], "--report-first-frame") == 0) options.reportFirstFrame = true;
        else if (argv[i][0] != '-' && options.document.empty()) options.document = argv[i];
        else return usage();
    }
    return RunProgram(options);
}
