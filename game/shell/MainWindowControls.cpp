// The main window's ground: whether it is still the program's main window, its layout size, its command states,
// the deployment mode, and the keys that stand for buttons.
#include "game/shell/MainWindowControls.h"

#include <iterator>

#include "framework/base/zCommandCode.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/zKeyTable.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EngineSeams.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"

namespace {

// ---- keys ----
// A key that stands for a button: the button's press and action while it is enabled; "Name Unit" never during
// an e-mail game.
class ButtonKeyTarget {
public:
    void Bind(MainWindowControls* window, int32_t button)
    {
        mWindow = window;
        mButton = button;
    }
    // The int32_t argument goes unused: each target already knows its button from Bind, so one
    // Fire serves every key in kButtonKeys.
    void Fire(int32_t)
    {
        // An unbound target, or one whose window has given up the main-window role, ignores the
        // key. The null test must stay first, since the second test calls through the pointer.
        if (mWindow == nullptr || !mWindow->IsTheMainWindow()) return;
        if (mButton == kNameButton && recordsSeam().EMailGameUnderWay()) return;
        mWindow->ControlBar().RunButton(mButton);
    }

private:
    MainWindowControls* mWindow = nullptr;
    int32_t mButton = 0;
};
// Static, because the key table is given the addresses of these elements. The array is shared, so
// the window that last ran BuildKeyTable is the one the keys work on.
ButtonKeyTarget sButtonKeys[std::size(kButtonKeys)];

RollUpControl* StrategicMapRollUp()
{
    return gStrategicMapWindow != nullptr ? gStrategicMapWindow->RollUp() : nullptr;
}
RollUpControl* PagedAboutRollUp()
{
    return gPagedAboutWindow != nullptr ? gPagedAboutWindow->GetRollUp() : nullptr;
}
RollUpControl* ReconRollUp()
{
    return ReconWindow::Instance() != nullptr ? ReconWindow::Instance()->RollUp() : nullptr;
}
RollUpControl* InfoRollUp()
{
    return gUnitInfoWindow != nullptr ? gUnitInfoWindow->RollUp() : nullptr;
}

// Ctrl with a key: the roll-up control of a floating window toggled.
class RollUpKeyTarget {
public:
    // Takes a finder instead of a control: the targets below are static and the floating windows
    // may not exist yet, so the control is looked up at each key press. A finder that returns null
    // makes the key do nothing.
    explicit constexpr RollUpKeyTarget(RollUpControl* (*find)()) : mFind(find) {}
    void Fire(int32_t)
    {
        if (RollUpControl* control = mFind()) control->PressToggle();
    }

private:
    RollUpControl* (*mFind)();
};
RollUpKeyTarget sReconRollUpKey(&ReconRollUp);
RollUpKeyTarget sInfoRollUpKey(&InfoRollUp);
RollUpKeyTarget sMapRollUpKey(&StrategicMapRollUp);
RollUpKeyTarget sAboutRollUpKey(&PagedAboutRollUp);

// The window that is the program's main window now.
const MainWindowControls* sTheMainWindow = nullptr;

}  // namespace

// ---- the window's ground ----
MainWindowControls::MainWindowControls(const zRect& rect) : zWindow(rect)
{
    // The window constructed last takes the role, even if an earlier one still exists.
    sTheMainWindow = this;
}

MainWindowControls::~MainWindowControls()
{
    StopBeingTheMainWindow();
}

bool MainWindowControls::IsTheMainWindow() const
{
    return sTheMainWindow == this;
}

void MainWindowControls::StopBeingTheMainWindow()
{
    // The comparison keeps an older window from clearing the role of a newer one, and makes a
    // second call, such as the destructor's after an earlier one, harmless.
    if (sTheMainWindow == this) sTheMainWindow = nullptr;
}

zRect& MainWindowControls::GetBattlefieldRect(zRect& rect) const
{
    const zPoint size = LayoutSize();
    // A layout of 800 x 600 gives (45, 57, 758, 596). The caller's rect is overwritten, and the
    // returned reference is that same rect.
    rect = zRect(45, 57, size.mX - 42, size.mY - 4);
    return rect;
}

zPoint MainWindowControls::LayoutSize() const
{
    return GetSize();
}

void MainWindowControls::SetCommandEnabled(const char* code, bool enabled)
{
    CommandStates().SetEnabled(code, enabled);
}

// Searches the state table in order and answers from the first record with this code. A code
// without a record gives false, just like a greyed one.
bool MainWindowControls::IsCommandEnabled(const char* code)
{
    zCommandCode command;
    command.InitFromText(code);
    const zCommandStateTable& states = CommandStates();
    for (uint32_t i = 0; i < states.Count(); ++i) {
        const zCommandState* record = states.RecordAt(i);
        if (record->code == command) return record->enabled != 0;
    }
    return false;
}

// ---- keys ----
void MainWindowControls::BuildKeyTable()
{
    // A repeated call discards the previous table, so the keys are added afresh instead of twice.
    mKeyTable.reset(zKeyTable::Create(kKeyTableCapacity));
    for (size_t i = 0; i < std::size(kButtonKeys); ++i) {
        sButtonKeys[i].Bind(this, kButtonKeys[i].button);
        mKeyTable->Add(kButtonKeys[i].key, &sButtonKeys[i], &ButtonKeyTarget::Fire, kNoModifier);
    }
    mKeyTable->Add('r', &sReconRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
    mKeyTable->Add('i', &sInfoRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
    mKeyTable->Add('m', &sMapRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
    mKeyTable->Add(kSlashKey, &sAboutRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
}

bool MainWindowControls::KeyDown(uint32_t key)
{
    if (mKeyTable != nullptr) mKeyTable->Dispatch(key);
    // The pane gets the key even when the table has acted on it. The role is tested after the
    // dispatch, so a change made by the key's action counts here.
    if (IsTheMainWindow() && battlefieldPane != nullptr) battlefieldPane->KeyDown(key);
    return false;
}

void MainWindowControls::EnterDeploymentMode(bool placingPurchase)
{
    mMode = kModeDeployment;
    mControlBar.EnableForDeployment(placingPurchase);
}

void MainWindowControls::LeaveDeploymentMode()
{
    // Outside deployment nothing happens; without this test a call during battlefield review would
    // switch the window to play and enable the turn buttons.
    if (mMode != kModeDeployment) return;
    mMode = kModePlay;
    if (battlefieldPane != nullptr) battlefieldPane->SetPlacementUnit(nullptr);
    mControlBar.EnableTurnButtons(true);
}
