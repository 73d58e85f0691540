// A person puts a general in command before the first scenario, from the program's start: the preferences, the
// question before the game, the assignment window, the file chooser, the question and the password prompt (wrong,
// then right), then the game starts with the general assigned and his time on duty stamped.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/shell/GameSelectionWindow.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

// A dossier file of no results: three text fields (each character complemented, then zero filler) and the ten
// values, of which only the side is set.
std::string dossierBytes(const std::string& name, const std::string& password, int32_t side)
{
    auto field = [](const std::string& text) {
        std::string bytes(100, '\0');
        for (size_t i = 0; i < text.size(); ++i)
            bytes[i] = static_cast<char>(255 - static_cast<uint8_t>(text[i]));
        return bytes;
    };
    std::string bytes = field(name) + field(password) + field("Wednesday, April 10, 1996, 12:05 AM");
    std::string values(40, '\0');
    values[0] = static_cast<char>(side);
    return bytes + values;
}

class DossierAssignmentFlow : public PlayFlowSteps {
protected:
    DossierAssignmentFlow() : PlayFlowSteps(1944) {}

    // Where the window's button is on the screen, read while the program is stopped with the window up.
    ::testing::AssertionResult RunUntilAssignmentWindow(int32_t& mode)
    {
        return driver.RunUntil(
            [&] {
                auto* w = shownWindowOf<DossierAssignmentWindow>();
                if (w == nullptr)
                    return false;
                mode = w->GetMode();
                for (int32_t i = 0; i < DossierAssignmentWindow::kButtonCount; ++i) {
                    const zRect r = ScreenRectOf(w->Button(i));
                    buttons[i] = {(r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2};
                }
                return true;
            },
            ProgramDriver::kDefaultLimitMs, "the assignment window");
    }
    void ClickButton(int32_t index) { driver.Click(buttons[index].first, buttons[index].second); }

    std::pair<int, int> buttons[DossierAssignmentWindow::kButtonCount];
};

TEST_F(DossierAssignmentFlow, AGeneralIsPutInCommandBeforeTheFirstScenario)
{
    // The general's file waits in the player's folder.
    {
        std::ofstream out(driver.ProgramFolder() + "/rommel.dsr", std::ios::binary);
        out << dossierBytes("Rommel", "Afrika", 1);
    }

    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("dossier"));
    driver.Answer(kDossierQuestion, "Yes");
    // The scenario list, then Start on scenario 1.
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    driver.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    // The preferences as they are (the Axis side the player's), then the question.
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    int32_t mode = -1;
    ASSERT_TRUE(RunUntilAssignmentWindow(mode));
    EXPECT_EQ(mode, DossierAssignmentWindow::kModeGame);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("dossier-flow-01-assignment").empty());

    // A wrong password first: nothing is assigned.
    driver.Answer("", "rommel.dsr");   // the file chooser
    driver.Answer("Assign Axis General Rommel?", "OK");
    driver.Answer("Please Enter Dossier Password:", "afrika");
    driver.Answer("Incorrect password. Unable to make assigment.", "Ok");
    ClickButton(DossierAssignmentWindow::kAssign);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(gAxisDossier, nullptr);

    driver.Answer("", "rommel.dsr");
    driver.Answer("Assign Axis General Rommel?", "OK");
    driver.Answer("Please Enter Dossier Password:", "Afrika");
    ClickButton(DossierAssignmentWindow::kAssign);
    ASSERT_TRUE(driver.RunUntil([] { return gAxisDossier != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "Rommel assigned"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("dossier-flow-02-assigned").empty());

    // OK: the game starts with the general in command, his time on duty counted from now.
    ClickButton(DossierAssignmentWindow::kOk);
    ASSERT_TRUE(RunUntilScreen(kScreenMovie, "the scenario's movie"));
    EXPECT_FALSE(isDossierAssignmentOpen());
    ASSERT_NE(gAxisDossier, nullptr);
    EXPECT_STREQ(gAxisDossier->GetName().GetText(), "Rommel");
    EXPECT_NE(gDossierStartTime, 0u);
    for (const std::string& asked : driver.QuestionsAsked())
        EXPECT_EQ(asked.find("Afrika ->"), std::string::npos) << "no dialog shows the password: " << asked;
}

}  // namespace
