#pragma once
// UnitInfoWindow: the small floating window beside the map that shows the unit under the mouse pointer: its
// class, core or auxiliary, ammunition and fuel against their maxima (red when below half), suppression,
// experience, movement mode and the combat values of its equipment, one label and one value per line.
//
// The battlefield pane tells it the hex under the pointer on every move (ShowUnitAt); a timer due on every tick
// (running also while the window is hidden) compares what is shown with the unit and redraws only the column of
// values and the three variable labels, filling each text's frame instead of drawing the background again.
//
// There is one window (gUnitInfoWindow), made hidden by the main window and destroyed with it.
#include <cstdint>
#include <memory>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zTimer.h"
#include "game/model/UnitTable.h"

class PushButton;
class RollUpControl;
class zFont;
class zPicture;
class zStyledText;

// The background per art side; its colour is the texts' background.
extern const SideArt unitInfoWindowArt;
// Low ammunition and fuel.
extern const zColor infoWarningColor;

class UnitInfoWindow;
extern UnitInfoWindow* gUnitInfoWindow;

// The unit to show at the hex, or null: the side to move's unit at the level in front (viewAirLevel), then a
// counting enemy at that level, then any unit of the side to move, then any counting enemy. An enemy counts when
// it has been seen or hidden units are off. Hexes off the map (such as (-1,-1)) hold none.
UnitRecord* findUnitAtHex(const zPoint& hex);

class UnitInfoWindow : public FloatingWindow {
public:
    static constexpr int32_t kLineCount = 19;
    // The main window's control-bar button that shows the window.
    static constexpr int32_t kInfoButton = 14;

    // A new window, hidden, which this module owns; "exNilPtr" when it cannot be allocated. Becomes gUnitInfoWindow
    // (a window there before is deleted).
    static UnitInfoWindow* Create();
    // Deletes gUnitInfoWindow, when there is one.
    static void Destroy();

    // Pop-up, not resizable, floating over the main window (gMainFrameWindow), 131 x 198, laid out for the
    // current art side, its drag strip (10,0)-(116,12), its refresh timer started, centred on the screen; hidden.
    UnitInfoWindow();
    // Stops the timer; the art change is unregistered, then the roll-up control, button, pictures, texts and fonts go.
    ~UnitInfoWindow() override;

    // ---- zWindow ----
    // The values rectangle: each value's frame filled and the value drawn, then the three variable labels.
    // Any other rectangle: the background, then every label and value.
    void Draw(const zRect& rect) override;
    // No menus and no commands of its own.
    void BuildMenus() override {}

    // ---- added ----
    // The unit to show becomes findUnitAtHex(hex).
    virtual void ShowUnitAt(const zPoint& hex);
    // The timer's action: the texts updated and the values redrawn when the unit shown, its strength, fuel,
    // ammunition, suppression or position changed; emptied once when there is no unit to show.
    void Refresh();
    // True when Refresh has something to show: a unit chosen, let go of, or changed since it was last shown.
    bool NeedsRefresh() const;
    // The contents built for the current art side (also the handler of the art change; the argument is ignored).
    void Layout(int32_t unused = 0);
    // The close button: hides the window, raises the main window's button and enables "info".
    void HideClicked();

    const zRect& ValuesRect() const { return mValuesRect; }
    UnitRecord* ShownUnit() const { return mShownUnit; }
    const zStyledText* Label(int32_t line) const;
    const zStyledText* Value(int32_t line) const;
    // The colour the line's value is drawn in.
    zColor ValueColor(int32_t line) const;
    RollUpControl* RollUp() const { return mRollUp.get(); }
    PushButton* CloseButton() const { return mCloseButton.get(); }
    zTimer& RefreshTimer() { return mRefreshTimer; }

private:
    void DeleteContents();
    void SetLine(zStyledText* text, const char* value);
    void FillAndDraw(zStyledText* text);
    void ShowValues(const UnitRecord& unit);

    zColor mTextColors[3];
    zTimer mRefreshTimer;
    std::unique_ptr<zFont> mBoldFont;
    std::unique_ptr<zFont> mRegularFont;
    std::unique_ptr<zStyledText> mLabels[kLineCount];
    std::unique_ptr<zStyledText> mValues[kLineCount];
    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<PushButton> mCloseButton;
    zRect mValuesRect;
    // The record as last shown, and which record it was.
    UnitRecord mShownCopy{};
    const UnitRecord* mShownCopyOf = nullptr;
    UnitRecord* mShownUnit = nullptr;
    std::unique_ptr<RollUpControl> mRollUp;
    zColor mBackColor{0, 0, 0};
    // "Arrt" lays the window out again while it lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};
