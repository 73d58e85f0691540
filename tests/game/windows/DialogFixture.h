/*
 * Gives each test the demo art set-up, real button sounds and a script of dialog answers, and
 * fails the test when a scripted answer is left over. The base is set up before the answers are
 * made from `headless`, and the answers are dropped before the base is torn down.
 */
#pragma once
// The dialogs on the headless window system with the demo data's art and sound effects, answered by a script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/SoundEffects.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/windows/DialogAnswers.h"
#include "tests/framework/ui/TestSounds.h"

class DialogTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        // The buttons' press and release sounds.
        auto soundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*soundFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/Sounds.dat"));
        buttonSounds.Install(std::move(soundFile));
        answers = std::make_unique<DialogAnswers>(headless);
    }
    void TearDown() override
    {
        EXPECT_EQ(answers->Unanswered(), 0u) << "a scripted answer found no dialog";
        // The destructor puts back the observer that was installed before, so a dialog shown later
        // does not reach a destroyed object.
        answers.reset();
        DemoArtTest::TearDown();
        buttonSounds.Remove();
    }

    static zString Text(const char* text)
    {
        zString s;
        s.AssignText(text);
        return s;
    }
    static std::vector<std::string> LabelsOf(const zDialogInfo& info)
    {
        std::vector<std::string> labels;
        for (const zDialogButtonInfo& b : info.buttons) labels.push_back(b.label);
        return labels;
    }

    std::unique_ptr<DialogAnswers> answers;

private:
    TestSounds buttonSounds;
};
