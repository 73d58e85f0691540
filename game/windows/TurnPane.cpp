/*
 * Composes the turn screen in a fixed order: the constructor opens the window, PrepareTurn settles
 * the weather and builds the picture name and the texts, then the background is loaded and the
 * texts become styled fields. The texts are taken once, so later changes in the game state do not
 * reach a pane already made. The work also writes to shared game state: a pending scenario start
 * is used up and a forced date is stored.
 */
#include "game/windows/TurnPane.h"

#include <algorithm>

#include "framework/base/MakeOrThrow.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/windows/ScreenWait.h"
#include "game/windows/StatusPane.h"

namespace {

const char* const kSkyStems[4] = {"clear", "overc", "rain", "sno"};
const char* const kGroundStems[3] = {"dry", "mud", "sno"};

// Limits an index to a table's last entry: 7 with a count of 4 gives 3. The count must be at least
// 1.
uint32_t Bounded(uint32_t value, int32_t count) { return std::min(value, uint32_t(count) - 1); }

// The sky and ground in force; clear and dry while the weather option is off.
uint32_t SkyShown() { return weatherOption != 0 ? currentSky : 0; }
uint32_t GroundShown() { return weatherOption != 0 ? currentGround : 0; }

}  // namespace

zString turnBackgroundName(uint32_t sky, uint32_t ground)
{
    zString name("%s%s", kSkyStems[Bounded(sky, 4)], kGroundStems[Bounded(ground, 3)]);
    // Sky 2 over ground 2 first gives "rainsno" and ends as "oversno"; a pair not listed, such as
    // "clearmud", is kept.
    if (name == "rainsno" || name == "snomud" || name == "snosno" || name == "overcsno") name = "oversno";
    if (name == "snodry") name = "clearsno";
    return name;
}

void turnScreenLines(zString lines[TurnPane::kLineCount])
{
    const char* sideName = currentSide == 0 ? "Axis" : currentSide == 1 ? "Allied" : "";
    // Counts from 1: of 20 turns, 20 left is turn 1 and 5 left is turn 16. With 22 left the
    // result, -1, wraps to 65535, which the next line turns into 1.
    uint16_t turn = static_cast<uint16_t>(totalTurns - turnsRemaining + 1);
    if (turn > 1000) turn = 1;
    lines[0].Format("%s Turn %d", sideName, int(turn));
    if (turnsRemaining > 1)
        lines[1].Format("%d Turns Remaining", int(turnsRemaining));
    else
        lines[1] = "Last Turn";
    lines[2].Format("Weather: %s", skyStateNames[Bounded(SkyShown(), kSkyStateCount)]);
    lines[3].Format("Ground: %s", groundStateNames[Bounded(GroundShown(), kGroundStateCount)]);
    // Works once: the date goes into the game state itself and the flag is cleared. It must come
    // before the date line is formatted.
    if (forceJulyFirstStart != 0) {
        gameMonth = 7;
        gameDay = 1;
        forceJulyFirstStart = 0;
    }
    // A month outside 1-12 (from a file) reads "Error", the table's first entry.
    lines[4].Format("%s %d, 19%d", monthNames[gameMonth <= 12 ? gameMonth : 0], int(gameDay), int(gameYear));
    if (turnsPerDay != 0) {
        // Hours between turns, at least 2. Three turns a day give 12 / 3 = 4, so counters 0, 1 and
        // 2 read 8:00, 12:00 and 16:00; eight turns a day give a step of 2.
        const int32_t step = std::max(2, 12 / int32_t(turnsPerDay));
        lines[5].Format("%d:00", int(8 + int32_t(dayTurnCounter) * step));
    } else {
        lines[5].Clear();
    }
}

TurnPane::TurnPane() : PresentationScreen(false)
{
    Open();
    PrepareTurn();
    LoadBackground(mWeatherPicture.GetText());
    LayoutLines();
}

TurnPane::~TurnPane() = default;

void TurnPane::PrepareTurn()
{
    if (scenarioStartPending != 0) {
        startWeather();
        // The forecast draws from the game's generator whether or not a status pane shows it, so that the rolls
        // after it are the same either way.
        if (gStatusPane != nullptr)
            gStatusPane->ForecastWeather();
        else
            (void)forecastWeather();
        weatherRolledByTurnScreen = 1;
        scenarioStartPending = 0;
        reachFirstTurn();
    } else {
        weatherRolledByTurnScreen = 0;
    }
    // Must follow the weather start above, so that the picture and the texts show the weather just
    // rolled.
    mWeatherPicture = turnBackgroundName(SkyShown(), GroundShown());
    turnScreenLines(mLineTexts);
}

void TurnPane::DeleteLines()
{
    for (std::unique_ptr<zStyledText>& field : mLineFields) field.reset();
    mLineFont.reset();
}

void TurnPane::LayoutLines()
{
    // The fields are given a plain pointer to mLineFont, so DeleteLines drops them before the
    // font.
    DeleteLines();
    const zPoint at = GetCaptionPosition();
    const zColor color = GetCaptionColor();
    zPortFocus focus(this);
    mLineFont.reset(MakeOrThrow<zFont>(zString("Arial"), kLineFontSize, 1));
    const int32_t h = mLineFont->GetFontHeight();
    for (int32_t i = 0; i < kLineCount; ++i) {
        // The first line stands at the caption and the rest 20 lower: from y 100 with height 28
        // the tops are 100, 148, 176 and so on.
        const int32_t top = at.mY + i * h + (i == 0 ? 0 : kLineGap);
        auto* field = MakeOrThrow<zStyledText>(this, mLineTexts[i]);
        mLineFields[i].reset(field);
        field->SetFont(mLineFont.get());
        field->SetFrame(at.mX, top, at.mX + kLineWidth, top + h);
        field->SetForeColor(color);
        field->SetOpaque(0);
        field->SetWordWrap(1);
        field->SetJustify(zStyledText::kCentered);
    }
}

void TurnPane::Show()
{
    zPane::Show();
    if (sideIsComputer[currentSide & 1] != 0) RestartTimer(kComputerSideMs);
}

void TurnPane::Draw(const zRect& rect)
{
    PresentationScreen::Draw(rect);
    for (const std::unique_ptr<zStyledText>& field : mLineFields)
        if (field != nullptr) field->Draw();
}

void TurnPane::ReleaseResources()
{
    PresentationScreen::ReleaseResources();
    DeleteLines();
}

const zString& TurnPane::LineText(int32_t line) const
{
    return mLineTexts[std::clamp(line, 0, kLineCount - 1)];
}

const zStyledText* TurnPane::LineField(int32_t line) const
{
    return line >= 0 && line < kLineCount ? mLineFields[line].get() : nullptr;
}
