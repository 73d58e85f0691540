// The turn screen: its six lines from the game's tables, the background of the sky and the ground, the layout at the
// caption of its picture, the weather start of a new scenario with its hand-over to the first new turn, the 5000 ms
// timer of a computer-played side, and a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/windows/ScreenWait.h"
#include "game/windows/TurnPane.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

class TurnPaneTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        const std::string demo = ORRINDEL_DEMO_DIR;
        ASSERT_TRUE(aimGameFileAt(mData, demo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(mScenarios, demo + "/Shared/Scenario/x"));
        setEngineDataFolders(&mData.GetFileSpec(), &mScenarios.GetFileSpec());
        openScenarioDatabases();
        resetGameTables();
        SeedRandom(7);
        host = new CountingWindow(zRect(0, 0, 810, 610));
        host->SetFramed(zTriState(0));
        host->Open();
        host->Show();
        SetSequenceHost(host);
        totalTurns = 20;
        turnsRemaining = 17;
        currentSide = 1;
        gameDay = 22;
        gameMonth = 6;
        gameYear = 41;
        turnsPerDay = 0;
        weatherOption = 1;
    }
    void TearDown() override
    {
        SetSequenceHost(nullptr);
        gScreenWaitFlag = 0;
        scenarioStartPending = 0;
        forceJulyFirstStart = 0;
        resetGameTables();
        SeedRandom(1);
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        DemoArtTest::TearDown();
    }
    static std::vector<std::string> Lines()
    {
        zString lines[TurnPane::kLineCount];
        turnScreenLines(lines);
        std::vector<std::string> out;
        for (const zString& l : lines) out.push_back(l.GetText());
        return out;
    }

    zFile mData, mScenarios;
    CountingWindow* host = nullptr;
};

TEST_F(TurnPaneTest, TheLinesNameSideTurnWeatherDateAndHour)
{
    currentSky = SKY_RAIN;
    currentGround = GROUND_MUDDY;
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Allied Turn 4", "17 Turns Remaining", "Weather: Raining",
                                                 "Ground: Muddy", "June 22, 1941", ""}));
    const struct {
        const char* what;
        uint8_t side, remaining, perDay, ofDay, month;
        uint8_t weather;
        std::vector<std::string> lines;
    } cases[] = {
        {"Axis, two left", 0, 2, 0, 0, 6, 1, {"Axis Turn 19", "2 Turns Remaining", "Weather: Raining", "Ground: Muddy",
                                              "June 22, 1941", ""}},
        {"last turn", 1, 1, 0, 0, 6, 1, {"Allied Turn 20", "Last Turn", "Weather: Raining", "Ground: Muddy",
                                         "June 22, 1941", ""}},
        {"weather off", 0, 17, 0, 0, 6, 0, {"Axis Turn 4", "17 Turns Remaining", "Weather: Clear", "Ground: Dry",
                                            "June 22, 1941", ""}},
        {"side out of range", 2, 17, 0, 0, 6, 1, {" Turn 4", "17 Turns Remaining", "Weather: Raining", "Ground: Muddy",
                                                  "June 22, 1941", ""}},
        {"month from a bad file", 0, 17, 0, 0, 13, 1, {"Axis Turn 4", "17 Turns Remaining", "Weather: Raining",
                                                        "Ground: Muddy", "Error 22, 1941", ""}},
        {"a count past the total", 0, 30, 0, 0, 6, 1, {"Axis Turn 1", "30 Turns Remaining", "Weather: Raining",
                                                        "Ground: Muddy", "June 22, 1941", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        currentSide = c.side;
        turnsRemaining = c.remaining;
        turnsPerDay = c.perDay;
        dayTurnCounter = c.ofDay;
        gameMonth = c.month;
        weatherOption = c.weather;
        EXPECT_EQ(Lines(), c.lines);
    }
    // Hours: 8 + turn of the day x (12 / turns a day, at least 2).
    gameMonth = 6;
    const struct {
        uint8_t perDay, ofDay;
        const char* hour;
    } hours[] = {{4, 0, "8:00"}, {4, 1, "11:00"}, {4, 2, "14:00"}, {4, 3, "17:00"}, {8, 1, "10:00"},
                 {8, 3, "14:00"}, {2, 1, "14:00"}, {1, 0, "8:00"}, {0, 3, ""}};
    for (const auto& h : hours) {
        SCOPED_TRACE(std::to_string(h.perDay) + " a day, turn " + std::to_string(h.ofDay));
        turnsPerDay = h.perDay;
        dayTurnCounter = h.ofDay;
        EXPECT_EQ(Lines()[5], h.hour);
    }
    // The campaign's July 1 request dates this turn and is used up.
    forceJulyFirstStart = 1;
    gameMonth = 9;
    gameDay = 14;
    EXPECT_EQ(Lines()[4], "July 1, 1941");
    EXPECT_EQ(forceJulyFirstStart, 0);
    EXPECT_EQ(gameMonth, 7);
    EXPECT_EQ(gameDay, 1);
}

TEST_F(TurnPaneTest, TheBackgroundShowsTheSkyOverTheGround)
{
    const char* const expected[4][3] = {
        {"cleardry", "clearmud", "clearsno"},
        {"overcdry", "overcmud", "oversno"},
        {"raindry", "rainmud", "oversno"},
        {"clearsno", "oversno", "oversno"},
    };
    for (uint32_t sky = 0; sky < 4; ++sky)
        for (uint32_t ground = 0; ground < 3; ++ground)
            EXPECT_EQ(std::string(turnBackgroundName(sky, ground).GetText()), expected[sky][ground])
                << "sky " << sky << " ground " << ground;
    EXPECT_EQ(std::string(turnBackgroundName(9, 9).GetText()), "oversno") << "values past the tables";
}

// A new scenario's turn screen starts the weather once and tells the first new turn so; later screens only report.
TEST_F(TurnPaneTest, TheScenariosFirstTurnScreenStartsTheWeather)
{
    weatherZone = 3;
    gameMonth = 1;
    rolledSky = SKY_OVERCAST;
    mudCounter = 5;
    currentSide = 1;
    scenarioStartPending = 1;
    weatherRolledByTurnScreen = 0;
    {
        TurnPane pane;
        EXPECT_EQ(scenarioStartPending, 0);
        EXPECT_EQ(weatherRolledByTurnScreen, 1);
        EXPECT_EQ(currentSide, 0) << "the scenario starts with side 0";
        EXPECT_LE(mudCounter, 2) << "the mud counter starts from 0";
        EXPECT_EQ(currentSky, rolledSky);
        EXPECT_EQ(std::string(pane.WeatherPicture().GetText()),
                  turnBackgroundName(currentSky, currentGround).GetText());
        EXPECT_EQ(std::string(pane.LineText(0).GetText()), "Axis Turn 4");
    }
    // The next turn screen leaves the weather alone and clears the hand-over.
    const uint32_t sky = rolledSky;
    const uint8_t phase = weatherPhaseTurns, mud = mudCounter;
    {
        TurnPane pane;
        EXPECT_EQ(weatherRolledByTurnScreen, 0);
        EXPECT_EQ(rolledSky, sky);
        EXPECT_EQ(weatherPhaseTurns, phase);
        EXPECT_EQ(mudCounter, mud);
    }
    // A scenario without a zone starts clear for 5 turns.
    weatherZone = 0;
    rolledSky = SKY_RAIN;
    scenarioStartPending = 1;
    {
        TurnPane pane;
        EXPECT_EQ(rolledSky, uint32_t(SKY_CLEAR));
        EXPECT_EQ(weatherPhaseTurns, 5);
        EXPECT_EQ(std::string(pane.WeatherPicture().GetText()), "cleardry");
    }
}

// Six fields of Arial 24 bold, centred and transparent, 300 pixels wide at the caption of the picture's row in
// "PntInfo.tdb" ("cleardry" at (170, 120), which puts the caption at (170, 84)), in its colour; the first field at
// the caption, each further one a line lower and 20 pixels more.
TEST_F(TurnPaneTest, TheLinesStandAtTheCaptionOfThePicture)
{
    currentSky = SKY_CLEAR;
    currentGround = GROUND_DRY;
    auto* pane = new TurnPane();
    EXPECT_EQ(std::string(pane->WeatherPicture().GetText()), "cleardry");
    ASSERT_NE(pane->Background(), nullptr);
    const zPoint at = pane->GetCaptionPosition();
    EXPECT_EQ(at, zPoint(170, 84));
    ASSERT_NE(pane->LineFont(), nullptr);
    EXPECT_EQ(pane->LineFont()->GetSize(), 24);
    EXPECT_EQ(pane->LineFont()->GetStyle(), 1);
    const int32_t h = const_cast<zFont*>(pane->LineFont())->GetFontHeight();
    EXPECT_GT(h, 0);
    for (int32_t i = 0; i < TurnPane::kLineCount; ++i) {
        SCOPED_TRACE(i);
        const zStyledText* field = pane->LineField(i);
        ASSERT_NE(field, nullptr);
        const int32_t top = at.mY + i * h + (i == 0 ? 0 : 20);
        EXPECT_EQ(field->GetFrame(), zRect(at.mX, top, at.mX + 300, top + h));
        EXPECT_EQ(field->GetFormat().justify, 3);
        EXPECT_EQ(field->GetFormat().opaque, 0);
        EXPECT_EQ(field->GetFormat().wordWrap, 1);
        EXPECT_TRUE(field->GetFormat().foreColor.IsEqual(pane->GetCaptionColor()));
        EXPECT_EQ(std::string(field->GetText()), pane->LineText(i).GetText());
    }
    pane->ReleaseResources();
    for (int32_t i = 0; i < TurnPane::kLineCount; ++i) EXPECT_EQ(pane->LineField(i), nullptr);
    delete pane;
}

// A computer-played side's screen ends by itself after 5000 ms and hides; a human side's waits for a click.
TEST_F(TurnPaneTest, AComputerSidesScreenEndsAfterFiveSecondsAHumansWaits)
{
    for (const bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "computer" : "human");
        currentSide = 1;
        sideIsComputer[1] = computer ? 1 : 0;
        auto* pane = new TurnPane();
        gScreenWaitFlag = 1;
        pane->Show();
        EXPECT_EQ(pane->ScreenTimer().IsRunning(), computer);
        StepFor(4990);
        EXPECT_EQ(gScreenWaitFlag, 1);
        StepFor(40);
        EXPECT_EQ(gScreenWaitFlag, computer ? 0 : 1);
        EXPECT_EQ(pane->IsShown(), !computer);
        if (!computer) {
            StepFor(60000);
            EXPECT_EQ(gScreenWaitFlag, 1) << "no time limit for a human player";
            const GdiPoint at = ScreenOf(pane, 100, 100);
            headless->Click(at.x, at.y, 0, 10);
            StepFor(100);
            EXPECT_EQ(gScreenWaitFlag, 0) << "a click ends it";
        }
        delete pane;
    }
    sideIsComputer[1] = 0;
}

// A picture of the screen kept for a person to look at; the pixels checked are the ones a fault of the drawing
// changes: the weather's picture fills the screen, and each of the six lines is drawn over it at its place.
TEST_F(TurnPaneTest, Screenshot)
{
    currentSide = 0;
    turnsPerDay = 4;
    dayTurnCounter = 2;
    currentSky = SKY_RAIN;
    currentGround = GROUND_MUDDY;
    auto* pane = new TurnPane();
    host->SetPalette(pane->ScreenPalette());
    pane->Show();
    StepFor(20);
    EXPECT_NE(SaveScreen("turn-screen-rain-mud"), "");
    ASSERT_NE(pane->Background(), nullptr);
    const zRect picture = pane->Background()->GetFrame();
    EXPECT_GT(ColourCount(ScreenArea(pane, picture)), 8u) << "the weather's picture is not drawn";
    // Under the lines, the ground of a muddy day: browns (red above blue) fill most of the picture's lowest tenth.
    const std::vector<uint32_t> ground = ScreenArea(
        pane, zRect(picture.mLeft, picture.mBottom - int32_t(picture.Height() / 10), picture.mRight, picture.mBottom));
    const auto brown = std::count_if(ground.begin(), ground.end(),
                                     [](uint32_t colour) { return ((colour >> 16) & 0xFF) > (colour & 0xFF) + 16; });
    EXPECT_GT(brown * 10, long(ground.size()) * 8) << "the muddy ground is not drawn";
    std::vector<std::vector<uint32_t>> lines;
    for (int32_t i = 0; i < TurnPane::kLineCount; ++i) {
        ASSERT_NE(pane->LineField(i), nullptr);
        lines.push_back(ScreenArea(pane, pane->LineField(i)->GetFrame()));
    }
    // The picture alone, without the lines: every line's place looks other than with its text.
    {
        zPortFocus focus(pane->DrawingPort());
        const_cast<zPicture*>(pane->Background())->Draw();
    }
    for (int32_t i = 0; i < TurnPane::kLineCount; ++i)
        EXPECT_TRUE(ScreenArea(pane, pane->LineField(i)->GetFrame()) != lines[size_t(i)])
            << "line " << i << " (" << pane->LineText(i).GetText() << ") is not drawn";
    host->SetPalette(nullptr);
    delete pane;
}


// Relative luminance of a colour (0x00RRGGBB) and the contrast ratio of two luminances, from 1 (the same) to 21
// (black on white): the usual measure of how well text stands out from what it is drawn on.
double Luminance(uint32_t colour)
{
    const auto channel = [](uint32_t c) {
        const double v = double(c & 0xFF) / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour >> 16) + 0.7152 * channel(colour >> 8) + 0.0722 * channel(colour);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Every line can be read on every weather picture: under each line's box the picture, drawn without the lines,
// stands off the line's colour by a contrast of at least 4.5 at every pixel, clouds, raindrops and flakes included.
// The screens with their lines are kept for a person to look at.
TEST_F(TurnPaneTest, EveryLineStandsOutFromEveryWeatherPicture)
{
    currentSide = 0;
    turnsPerDay = 4;
    dayTurnCounter = 1;
    std::set<std::string> seen;
    for (uint32_t sky = SKY_CLEAR; sky <= SKY_SNOW; ++sky)
        for (uint32_t ground = GROUND_DRY; ground <= GROUND_FROZEN; ++ground) {
            currentSky = sky;
            currentGround = ground;
            auto* pane = new TurnPane();
            const std::string picture = pane->WeatherPicture().GetText();
            if (!seen.insert(picture).second) {
                delete pane;
                continue;
            }
            SCOPED_TRACE(picture);
            host->SetPalette(pane->ScreenPalette());
            pane->Show();
            StepFor(20);
            EXPECT_NE(SaveScreen("turn-screen-" + picture), "");
            {
                zPortFocus focus(pane->DrawingPort());
                const_cast<zPicture*>(pane->Background())->Draw();
            }
            const zColor ink = pane->GetCaptionColor();
            const double text = Luminance(uint32_t(ink.GetRed()) << 16 | uint32_t(ink.GetGreen()) << 8 | ink.GetBlue());
            for (int32_t i = 0; i < TurnPane::kLineCount; ++i) {
                SCOPED_TRACE(pane->LineText(i).GetText());
                ASSERT_NE(pane->LineField(i), nullptr);
                const std::vector<uint32_t> under = ScreenArea(pane, pane->LineField(i)->GetFrame());
                ASSERT_FALSE(under.empty());
                double worst = 21;
                for (uint32_t colour : under) worst = std::min(worst, Contrast(text, Luminance(colour)));
                EXPECT_GE(worst, 4.5) << "the faintest pixel under the line";
            }
            host->SetPalette(nullptr);
            delete pane;
        }
    EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
