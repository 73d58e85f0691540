#pragma once
// ConfigurationWindow: the player's service record on this machine ("Org Table..."): the program's version, the
// commanding officer, the generals assigned to the game in progress, four running clocks (all play, this run, the
// campaign, the scenario) and the campaign and scenario result counters. A modal pop-up without a frame; "Ok"
// closes it, "Reset" starts the record over and asks for a new name. The clocks are redrawn once a second: only
// their values, each over the clock patch, so the rest of the listing stays as drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/zGeometry.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class PushButton;
class zFont;
class zPicture;
class zStyledText;

class ConfigurationWindow : public zWindow {
public:
    static constexpr int32_t kButtonTop = 393;
    static constexpr int32_t kFirstLineTop = 60;
    static constexpr int32_t kLineHeight = 12;
    static constexpr int32_t kPatchShift = 30;      // the clock patch starts this far left of the value column
    static constexpr int32_t kDragHeight = 20;
    static constexpr uint32_t kRefreshMs = 1000;

    // Builds the window, centred on the screen and shown. "exNilPtr" when a part cannot be made.
    ConfigurationWindow();
    ~ConfigurationWindow() override;

    // ---- zWindow ----
    // The background and the whole listing; while refreshing only the four clock values over their patches.
    void Draw(const zRect& rect) override;
    void Tick() override { Idle(); }
    void BuildMenus() override {}

    // The once-a-second refresh: once the next refresh time has passed, the clocks are redrawn.
    void Idle();
    // "Reset": asks first; accepted, the service record starts over and a new name is asked for until one is given.
    void ResetRecords(zPaneByteEvent* event = nullptr);
    // "Ok": closes the window.
    void Dismiss(zPaneByteEvent* event = nullptr);

    // One line of the listing: the label in the label column, the value in the value column (empty texts are not
    // drawn; both empty give a blank line). The first line starts the listing at its top.
    void DrawLine(const char* label, const char* value, bool first);
    // A clock line: the label, then the duration as "ddd : hh : mm : ss" (whole years left out) over the patch.
    void DrawClockLine(const char* label, uint32_t duration);

    PushButton* OkButton() const { return mOkButton.get(); }
    PushButton* ResetButton() const { return mResetButton.get(); }
    int32_t ListingX() const { return mListingX; }
    int32_t ValueOffset() const { return mValueOffset; }
    bool IsRefreshing() const { return mRefreshing != 0; }
    uint32_t RefreshCount() const { return mRefreshCount; }

    struct DrawnText {
        std::string text;
        zRect frame;
    };
    // The texts the last whole draw wrote, in order.
    const std::vector<DrawnText>& DrawnTexts() const { return mDrawn; }
    // The texts and the clock patches the last refresh wrote.
    const std::vector<DrawnText>& RefreshedTexts() const { return mRefreshed; }
    const std::vector<zRect>& PatchesDrawn() const { return mPatches; }

private:
    void ReleaseParts();
    void Write(const char* text, const zRect& frame);

    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<zPicture> mClockPatch;
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zStyledText> mText;
    std::unique_ptr<PushButton> mOkButton;
    std::unique_ptr<PushButton> mResetButton;
    uint8_t mRefreshing = 0;
    int32_t mListingX = 0;
    int32_t mValueOffset = 0;
    uint32_t mNextRefresh = 0;
    uint32_t mRefreshCount = 0;
    std::vector<DrawnText> mDrawn;
    std::vector<DrawnText> mRefreshed;
    std::vector<zRect> mPatches;
};

// The "conf" command: a new configuration window. "exNilPtr" when it cannot be made.
ConfigurationWindow* openConfigurationWindow();

// The last n characters of the number written as "0000%d": a field of n digits, zero-padded, for numbers below
// 10 to the n. `buffer` holds at least 12 characters; the answer points into it.
char* formatClockField(char* buffer, int16_t number, int16_t digits);

// The clock text of a duration: days (3 digits), hours, minutes and seconds (2 digits each) as
// "%s : %s : %s : %s"; whole years of 365 days are left out.
std::string clockText(uint32_t duration);

// The general's name shown for a side's assigned dossier ("None" when no dossier is assigned).
std::string assignedDossierCaption(bool allied);

// Fills the "conf" entry of the shell's hooks.
void installConfigurationWindow();
