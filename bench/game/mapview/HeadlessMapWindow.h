#pragma once
// The map view as the program shows it, for the benchmarks: the headless window system on a 1024 x 768 screen,
// the demo data's program resources, art and tile art, the unit and flag sheets, a started application and one
// opened window to hold a map pane (shown by the caller once the pane is in it). Everything goes again in reverse
// order; the pane given to it goes first.
#include <memory>
#include <string>

#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zPane.h"
#include "framework/ui/zWindow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/mapview/MapPictureSheets.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"

class HeadlessMapWindow {
public:
    explicit HeadlessMapWindow(const zRect& windowFrame)
    {
        auto backend = std::make_unique<WsHeadless>();
        headless = backend.get();
        WsStartup(std::move(backend));
        WsSetScreenSize(1024, 768);
        SetProgramResourcePath(ORRINDEL_DEMO_DIR "/Shared/Program.dat");
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(ORRINDEL_DEMO_DIR "/Shared/Art/");
        mArtFile = std::make_unique<zFile>(zString("Art.dat"));
        mArt = std::make_unique<zResourceFile>(*mArtFile);
        gArtResources = mArt.get();
        mTileFile = std::make_unique<zFile>();
        aimGameFileAt(*mTileFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art/TileArt.dat");
        mTiles = std::make_unique<zResourceFile>(*mTileFile);
        gTileArtResources = mTiles.get();
        loadUnitAndFlagSheets();
        app = new zApplication();
        app->Start();
        window = new zWindow(windowFrame);
        window->Open();
    }
    ~HeadlessMapWindow()
    {
        delete pane;
        delete window;
        delete app;
        WsShutdown();
        releaseUnitAndFlagSheets();
        gTileArtResources = nullptr;
        gArtResources = nullptr;
        mTiles.reset();
        mTileFile.reset();
        mArt.reset();
        mArtFile.reset();
        sysSetProgramFolder(mOldFolder);
    }
    HeadlessMapWindow(const HeadlessMapWindow&) = delete;
    HeadlessMapWindow& operator=(const HeadlessMapWindow&) = delete;

    WsHeadless* headless = nullptr;
    zApplication* app = nullptr;
    zWindow* window = nullptr;
    // The pane put in the window; deleted before the window.
    zPane* pane = nullptr;

private:
    std::string mOldFolder;
    std::unique_ptr<zFile> mArtFile;
    std::unique_ptr<zResourceFile> mArt;
    std::unique_ptr<zFile> mTileFile;
    std::unique_ptr<zResourceFile> mTiles;
};
