// The service record window reached as a player reaches it: from the game selection's File menu ("Org Table..."),
// showing the name given at the start, and closed with its "Ok".
#include <gtest/gtest.h>

#include "framework/base/zList.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/shell/ConfigurationWindow.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"

namespace {

ConfigurationWindow* shownConfigurationWindow()
{
    zListIterator it(&gWindowList);
    zWindow* w = nullptr;
    while (it.Next(w) != nullptr)
        if (auto* c = dynamic_cast<ConfigurationWindow*>(w); c != nullptr && c->IsVisible()) return c;
    return nullptr;
}

class ConfigurationWindowProgram : public PlayFlowSteps {
protected:
    ConfigurationWindowProgram() : PlayFlowSteps(7) {}
};

TEST_F(ConfigurationWindowProgram, OrgTableFromTheFileMenuShowsTheRecordAndOkClosesIt)
{
    StartToGameSelection("org-table");
    // File, then up from the first item: past "Exit" to "Org Table...".
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Return);
    zRect ok;
    std::string officer;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            ConfigurationWindow* window = shownConfigurationWindow();
            if (window == nullptr) return false;
            ok = ScreenRectOf(window->OkButton());
            for (const auto& d : window->DrawnTexts())
                if (d.text.rfind("    General ", 0) == 0) officer = d.text;
            return !officer.empty();
        },
        ProgramDriver::kDefaultLimitMs, "the configuration window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("org-table-05-configuration").empty());
    EXPECT_EQ(officer, "    General Guderian");

    driver.Click((ok.mLeft + ok.mRight) / 2, (ok.mTop + ok.mBottom) / 2);
    EXPECT_TRUE(driver.RunUntil([] { return shownConfigurationWindow() == nullptr; }, 5000, "the window closed"));
}

}  // namespace
