#pragma once
// DeploymentWindow: the floating, non-modal "Unit Deployment" window in which the player sets the core units carried
// over from the last scenario down on the deployment hexes before the first turn. It lists the units (DeployListPane),
// marks where the chosen one may go, and the map's clicks place it (left) or pick a placed unit up again (right,
// during the deployment turn). Its close button ends the deployment; its upgrade button opens the upgrade window for
// the chosen unit. The state it works on lives in deploymentState (DeploymentState.h) and outlives it.
#include <cstdint>
#include <memory>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"
#include "game/model/PlayStateSections.h"
#include "game/windows/DeploymentState.h"

class DeployListPane;
class PushButton;
class RollUpControl;
class zFile;
class zPicture;

// The prompts.
extern const char kDeployPromptText[];
extern const char kContinueDeployingText[];

class DeploymentWindow : public zWindow {
public:
    // The control bar's "Deploy Units" button.
    static constexpr int32_t kDeployButton = 18;

    // ---- operations on the record (the window need not exist) ----
    // Empties the list; "Deploy Units" greyed.
    static void Reset();
    // Puts side 0's unit of the slot on the list, waiting, off the map, refreshed; "Deploy Units" usable.
    static void PrepareUnit(uint16_t slot);
    // Shows the window, making it when there is none (an out-of-memory failure is reported and followed by the
    // emergency save).
    static void OpenWindow();
    // Deletes the window at once, when there is one.
    static void CloseWindow();
    // Finish when the window exists, else Open.
    static void Toggle();
    // Ends the deployment (the close button): closed, the window closed.
    static void Finish();
    static bool HasUndeployed();
    // The scenario's first turn, not closed, and a list.
    static bool IsDeploymentTurn();
    // The window is shown and a unit chosen.
    static bool IsPlacing();
    static UnitRecord* SelectedUnit();
    // The map's left click: the chosen unit goes onto a marked hex that takes it.
    static void PlaceUnit(const zPoint& hex, bool noAdvance);
    // The map's right click: a unit deployed there goes back on the list (during the deployment turn).
    static void PickUpUnit(const zPoint& hex);
    // The saved section, laid out and checked by the play-state sections' description. ReadState reads and
    // checks the whole section before anything changes ("exFileError" for one cut short or refused), then takes it.
    static void WriteState(zFile& file);
    static void ReadState(zFile& file);
    static void TakeState(const DeploymentSection& section);
    // A game read with the window up gets it back here, once the load is over and its wait message gone: the
    // window's notice must not come up under that message, which holds the input while it is shown.
    static void OpenWhenLoaded();
    // The game is about to be kept (true) before the scenario's start has shown the window (the run ends at a
    // campaign step's briefing, its other start screens or the notice to deploy), or has been kept (false). While
    // set, a deployment turn with units waiting is saved as if the window were up, so that the resumed game goes on
    // with the deployment, its notice and its window, as a game saved while deploying does.
    static void KeepAsShown(bool keeping);
    // The main window's control-bar buttons.
    static void EnableMainButton(int32_t button);
    static void DisableMainButton(int32_t button);
    static bool HasMainWindow();
    // Makes the next unit waiting after the chosen one (from the start when none is after it) the chosen one.
    static void SelectNextUndeployed();

    // ---- the window ----
    DeploymentWindow();
    ~DeploymentWindow() override;

    void Show() override;
    void Draw(const zRect& rect) override;
    void BuildMenus() override {}

    // Chooses a list entry: -1 none, past the end the last one. A deployed unit is shown on the map and not kept.
    void Select(int32_t index);
    // The upgrade button: the upgrade window for the chosen unit.
    void OpenUpgrade(zPaneByteEvent* event);
    // The close button.
    void CloseButton(zPaneByteEvent* event);
    // A loaded game changed the art side: the pictures of the new side.
    void OnArtThemeChanged(int32_t value);
    // Scrolls the map to the middle of the marked hexes.
    static void CentreOnPlacementHexes();

    DeployListPane* ListPane() const { return mListPane.get(); }
    PushButton* FinishButton() const { return mCloseButton.get(); }
    PushButton* UpgradeButton() const { return mUpgradeButton.get(); }
    bool IsUpgradeOpen() const { return mUpgradeOpen != 0; }

private:
    void BuildArt();
    // The game without this window: no longer its window, the map out of placement, "Deploy Units" as the list
    // asks, no unit chosen. Its end, or a start that failed.
    void LeaveWindowState();
    // Back from the upgrade window: the chosen unit's placement on the map again.
    void ResumePlacement();

    zPoint mLastCentre{-1, -1};
    uint8_t mUpgradeOpen = 0;
    std::unique_ptr<zPicture> mBackdrop;
    std::unique_ptr<DeployListPane> mListPane;
    std::unique_ptr<PushButton> mCloseButton;
    std::unique_ptr<PushButton> mUpgradeButton;
    std::unique_ptr<RollUpControl> mRollUp;
    // "Arrt" redraws the window in the new side's art while it lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};

// The deployment window's reach into the battlefield's clicks and its opener through the factory's registration.
void installDeploymentWindow(void (*setOpener)(void (*opener)()));
