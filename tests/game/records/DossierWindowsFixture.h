// The dossier windows on the demo art: a headless window system with the art, scripted alerts, text prompts and
// file dialogs (DossierFixture.h), dossier files written from their byte layout, and input given as a person gives
// it (clicks on the window's buttons and slots, keys).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DossierFixture.h"
#include "tests/framework/ui/UiFixture.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/ui/PushButton.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierWindow.h"

class DossierWindowsTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        resetEngineSeams();
        setWindowsSeam(&windows);
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        mPreviousTime = SetLocalTimeSource(&fixedLocalTime);
        SeedRandom(1);
        savedGameHooks = SavedGameHooks{};
        dossierHooks = DossierHooks{};
        dossierHooks.playerName = &testPlayerName;
        dossierHooks.showWindow = &showDossierWindow;
        dossierHooks.runAssignmentWindow = &runDossierAssignmentWindow;
        resetDossierSlotClicks();
        sideIsComputer[0] = sideIsComputer[1] = 0;
        // The buttons' press and release sounds.
        mSoundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*mSoundFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/Sounds.dat"));
        mSoundResources = std::make_unique<zResourceFile>(*mSoundFile);
        mPlayer = std::make_unique<zDigitalSoundPlayer>(11000, 0);
        gSoundFile = mSoundFile.get();
        gSoundResources = mSoundResources.get();
        gSoundPlayer = mPlayer.get();
        ResetSoundCache();
    }
    void TearDown() override
    {
        releaseAssignedDossiers();
        gSoundFile = nullptr;
        gSoundResources = nullptr;
        gSoundPlayer = nullptr;
        ResetSoundCache();
        mPlayer.reset();
        mSoundResources.reset();
        mSoundFile.reset();
        DemoArtTest::TearDown();
        GetScriptedFileDialogs().ClearAnswers();
        SetLocalTimeSource(mPreviousTime);
        savedGameHooks = SavedGameHooks{};
        dossierHooks = DossierHooks{};
        sideIsComputer[0] = sideIsComputer[1] = 0;
        resetEngineSeams();
    }

    static zScriptedFileDialogs& dialogs() { return GetScriptedFileDialogs(); }

    static DossierImage General(const std::string& name, int32_t side, const std::string& password = "pw")
    {
        DossierImage image;
        image.name = name;
        image.password = password;
        image.created = "Wednesday, April 10, 1996, 12:05 AM";
        image.values[DossierFile::kSide] = side;
        return image;
    }
    // The file name of a dossier written into the test's folder.
    std::string Write(const DossierImage& image, const std::string& name)
    {
        dir.Write(name, image.Bytes());
        return dir.File(name);
    }
    // A dossier read from a file written from the image.
    DossierFile* Load(const DossierImage& image, const std::string& name)
    {
        auto* dossier = new DossierFile();
        if (!aimGameFileAt(*dossier, Write(image, name)))
            ADD_FAILURE() << name;
        dossier->ChooseFile(false);
        if (!dossier->IsFound())
            ADD_FAILURE() << "not found: " << name;
        return dossier;
    }

    // A press and release on the point (window coordinates), then time for the press to show and the click to
    // act.
    void ClickAt(zWindow* window, int x, int y)
    {
        const GdiPoint at = ScreenOf(window, x, y);
        headless->MoveMouse(at.x, at.y, 10);
        headless->Press(0, 40);
        headless->Release(0, 110);
        StepFor(450);
    }
    void ClickButton(DossierAssignmentWindow* window, int32_t index)
    {
        const zRect frame = window->Button(index)->GetFrameInParent();
        ClickAt(window, (frame.mLeft + frame.mRight) / 2, (frame.mTop + frame.mBottom) / 2);
    }
    void PressKey(uint8_t key)
    {
        headless->KeyDown(key, 10);
        headless->KeyUp(key, 70);
        StepFor(400);
    }
    // The top-level dossier window on the screen, if any.
    static DossierWindow* ShownDossierWindow()
    {
        zListIterator it(&gWindowList);
        zWindow* window = nullptr;
        while (it.Next(window) != nullptr)
            if (auto* shown = dynamic_cast<DossierWindow*>(window); shown != nullptr && shown->IsVisible())
                return shown;
        return nullptr;
    }
    static std::string NameIn(const DossierFile* dossier)
    {
        return dossier != nullptr ? dossier->GetName().GetText() : "(none)";
    }

    DossierWindows windows;
    TempDir dir;

private:
    zLocalTimeSource mPreviousTime = nullptr;
    std::unique_ptr<zFile> mSoundFile;
    std::unique_ptr<zResourceFile> mSoundResources;
    std::unique_ptr<zDigitalSoundPlayer> mPlayer;
};
