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
#include "tests/framework/ui/TestSounds.h"

class DossierWindowsTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        seams.Start(windows);
        dossierHooks.showWindow = &showDossierWindow;
        dossierHooks.runAssignmentWindow = &runDossierAssignmentWindow;
        resetDossierSlotClicks();
        sideIsComputer[0] = sideIsComputer[1] = 0;
        // The buttons' press and release sounds.
        auto soundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*soundFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/Sounds.dat"));
        buttonSounds.Install(std::move(soundFile));
    }
    void TearDown() override
    {
        releaseAssignedDossiers();
        buttonSounds.Remove();
        DemoArtTest::TearDown();
        sideIsComputer[0] = sideIsComputer[1] = 0;
        seams.Stop();
    }

    static zScriptedFileDialogs& dialogs() { return GetScriptedFileDialogs(); }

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
    void ClickAt(zWindow* window, int x, int y) { clickHeadlessAt(*headless, window, x, y); }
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
    static DossierWindow* ShownDossierWindow() { return shownWindowOf<DossierWindow>(); }
    static std::string NameIn(const DossierFile* dossier)
    {
        return dossier != nullptr ? dossier->GetName().GetText() : "(none)";
    }

    DossierWindows windows;
    DossierSeams seams;
    TempDir dir;

private:
    TestSounds buttonSounds;
};
