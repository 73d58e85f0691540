// Program entry: checks the fonts, starts the window system on the SDL2 presenter and the media system on the
// machine's sound device, and shows the start window until it is closed.
//
//   orrindel [--data <folder>] [--screenshot <file.png>]
//
// --data names the game data folder (default: "demo" beside the program). --screenshot writes the screen to a PNG
// file after the window's first paint and quits; such a run stays silent (the media system's null sink).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/ui/ProgramEntry.h"
#include "framework/ui/WindowFileDialogs.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "game/shell/FatalErrorText.h"
#include "game/shell/ScreenPng.h"
#include "game/shell/StartupWindow.h"
#include "platform/backend/SdlBackend.h"
#include "platform/media/MediaSystem.h"
#include "platform/ws/WsApi.h"

namespace {

struct Options {
    std::string data;
    std::string screenshot;
};
Options gOptions;

std::string programFolder(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

void runStartupWindow()
{
    zApplication* app = new zApplication();
    try {
        app->Start();
        auto* window = new StartupWindow(gOptions.data + "/Shared/Art", "The game is not yet playable.");
        window->Open();
        if (!gOptions.screenshot.empty()) {
            for (int i = 0; i < 1000 && window->PaintCount() == 0; ++i) ProcessEvent();
            WsPresent(true);
            std::string error;
            if (window->PaintCount() == 0) {
                std::fprintf(stderr, "Orrindel: the window was never painted\n");
                gExitCode = 1;
            } else if (!WriteScreenPng(gOptions.screenshot, error)) {
                std::fprintf(stderr, "Orrindel: cannot write the screenshot: %s\n", error.c_str());
                gExitCode = 1;
            }
        } else {
            app->Run();
        }
    } catch (const zException& e) {
        std::fprintf(stderr, "Orrindel: %s; data folder: %s\n", FatalErrorText(e).c_str(), gOptions.data.c_str());
        gExitCode = 1;
    }
    delete app;   // deletes the window too
}

int usage()
{
    std::fprintf(stderr, "usage: orrindel [--data <folder>] [--screenshot <file.png>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue) gOptions.data = argv[++i];
        else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) gOptions.screenshot = argv[++i];
        else return usage();
    }
    if (gOptions.data.empty()) gOptions.data = programFolder(argv[0]) + "/demo";
    {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(gOptions.data, ec);
        if (!ec) gOptions.data = absolute.lexically_normal().string();
        while (gOptions.data.size() > 1 && gOptions.data.back() == '/') gOptions.data.pop_back();
    }
    if (!std::filesystem::is_regular_file(gOptions.data + "/Shared/Art/splash.dat")) {
        std::fprintf(stderr, "Orrindel: no game data in %s (Shared/Art/splash.dat is missing); give the data "
                             "folder with --data <folder>\n", gOptions.data.c_str());
        return 1;
    }

    // The program's menus and cursors.
    SetProgramResourcePath(gOptions.data + "/Shared/Program.dat");

    std::string message;
    if (!zFont::CheckFontFiles(message)) {
        std::fprintf(stderr, "Orrindel: %s\n", message.c_str());
        return 1;
    }

    std::string error;
    SdlBackend::Options presenter;
    presenter.title = "Orrindel";
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(800, 600, presenter, &error);
    if (backend == nullptr) {
        std::fprintf(stderr, "Orrindel: cannot open the display: %s\n", error.c_str());
        return 1;
    }
    WsStartup(std::move(backend), 800, 600);
    zWindowFileDialogs fileDialogs;   // the open and save dialogs as windows on the screen
    SetFileDialogService(&fileDialogs);
    // Sound goes to the machine's device and music and movies are rendered; without a device the program runs
    // silent. A screenshot run never opens the device.
    if (gOptions.screenshot.empty()) {
        MediaConfig media;
        media.output = AudioOutput::kSdl;
        media.timedDevices = false;
        if (!MediaSystem::Configure(media))
            std::fprintf(stderr, "Orrindel: no sound device could be opened; playing without sound\n");
    }
    const int32_t exitCode = RunProgramEntry(uintptr_t(getpid()), 0, runStartupWindow);
    SetFileDialogService(nullptr);
    MediaSystem::Shutdown();
    WsShutdown();
    return int(exitCode);
}
