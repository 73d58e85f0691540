#pragma once
// CasualtiesWindow: how many units of each of the 18 classes each side has lost, in the current scenario or (in a
// campaign, through the view button) over the whole campaign. A modal pop-up of 448 x 441 whose background prints
// the class names and column headings; the window writes the title and the counts. Enter closes it; Escape does
// nothing. It only reads scenarioLosses and campaignLosses.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class PushButton;
class zFont;
class zPicture;
class zStyledText;

// The class shown in each row: the left group's nine rows, then the right group's.
extern const uint8_t casualtyRowClasses[18];
extern const zColor kCasualtyTextColor;
extern const zColor kCasualtyLabelColor;
extern const SideArt casualtiesWindowArt;

class CasualtiesWindow : public zWindow {
public:
    static constexpr int32_t kWidth = 448;
    static constexpr int32_t kHeight = 441;

    // Builds, centres and shows the window. "exNilPtr" when a part cannot be made.
    CasualtiesWindow();
    ~CasualtiesWindow() override;

    void Draw(const zRect& rect) override;
    bool KeyDown(uint32_t key) override;
    void BuildMenus() override {}

    // Every part built again for the current art side, back on the scenario view ("Arrt"; the argument unused).
    void Layout(int32_t unused = 0);
    // The view button: scenario and campaign views swap; the label names the view it switches to.
    void ToggleView(zPaneByteEvent* event);
    // "OK": the window closes.
    void Dismiss(zPaneByteEvent* event);

    // ---- for tests ----
    bool ShowsScenario() const { return mScenarioView != 0; }
    PushButton* ViewButton() const { return mViewButton.get(); }
    PushButton* OkButton() const { return mOkButton.get(); }
    struct DrawnText {
        std::string text;
        zRect frame;
    };
    // The title and the counts written by the last draw, in the order written.
    const std::vector<DrawnText>& DrawnTexts() const { return mDrawn; }

private:
    void ReleaseParts();
    void Write(zStyledText* text, const std::string& s, const zRect& frame);

    uint8_t mScenarioView = 1;
    std::unique_ptr<zFont> mCountFont;
    std::unique_ptr<zStyledText> mCountText;
    std::unique_ptr<zFont> mTitleFont;
    std::unique_ptr<zStyledText> mTitleText;
    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<PushButton> mViewButton;
    std::unique_ptr<PushButton> mOkButton;
    std::vector<DrawnText> mDrawn;
    // "Arrt" lays the window out again while it lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};

// Registers the window's creator for game window kind 4 through the factory's registration.
void installCasualtiesWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()));
