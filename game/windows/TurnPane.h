#pragma once
// TurnPane (screen code 2): the screen that opens every side's turn. Over a picture of the sky and the ground it
// names the side and the turn, the turns remaining, the weather, the ground, the date and, in scenarios of several
// turns a day, the hour. A click ends it; for a side the computer plays it also ends by itself after 5000 ms.
//
// The turn screen of a new scenario's sequence (scenarioStartPending set) starts the weather: it rolls the first
// phase and the day's sky with the daily step's rule, has the status pane forecast tomorrow, and sets
// weatherRolledByTurnScreen so that the first new-turn step neither rolls again nor forecasts again. Every other turn
// screen only reports, and clears that flag.
#include <cstdint>
#include <memory>

#include "framework/base/zString.h"
#include "game/windows/PresentationScreen.h"

class zFont;
class zStyledText;

class TurnPane : public PresentationScreen {
public:
    static constexpr int32_t kLineCount = 6;
    static constexpr int32_t kComputerSideMs = 5000;
    static constexpr int32_t kLineWidth = 300;
    static constexpr int32_t kLineGap = 20;
    static constexpr int16_t kLineFontSize = 24;

    // Opened; the weather step and the texts; the background of the weather; the lines laid out.
    TurnPane();
    ~TurnPane() override;

    // Shown; for a computer-played side the timer ends the screen after 5000 ms.
    void Show() override;
    // Background and caption, then the lines.
    void Draw(const zRect& rect) override;
    // The base's resources, then the line fields.
    void ReleaseResources() override;
    // The font and the six fields at the caption's place and colour.
    virtual void LayoutLines();

    const zString& LineText(int32_t line) const;
    const zStyledText* LineField(int32_t line) const;
    const zString& WeatherPicture() const { return mWeatherPicture; }
    const zFont* LineFont() const { return mLineFont.get(); }

protected:
    // The weather start when a scenario starts, then the background's name and the six texts.
    void PrepareTurn();
    void DeleteLines();

    std::unique_ptr<zFont> mLineFont;
    std::unique_ptr<zStyledText> mLineFields[kLineCount];
    zString mLineTexts[kLineCount];
    zString mWeatherPicture;
};

// The background of a sky (0 clear, 1 overcast, 2 rain, 3 snow) over a ground (0 dry, 1 muddy, 2 frozen): the sky's
// stem and the ground's, with the pictures the art does not have replaced ("oversno" for snowfall on any ground, rain
// or overcast over frozen ground; "clearsno" for a clear sky over frozen ground). Values past the tables count as
// their last entry.
zString turnBackgroundName(uint32_t sky, uint32_t ground);
// The six lines of the turn screen from the game's tables: side and turn, turns remaining, weather, ground, date,
// hour (empty without turns of the day).
void turnScreenLines(zString lines[TurnPane::kLineCount]);
