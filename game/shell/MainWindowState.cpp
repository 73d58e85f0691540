// The main window's piece of a saved game's session block: the mode byte, the 25 control-bar button states, then
// the battlefield pane's own bytes. Every field goes through the file one byte at a time, with no byte-order
// change.
#include "framework/base/zFile.h"
#include "framework/base/zException.h"
#include "framework/ui/PushButton.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowParts.h"

namespace {

constexpr char kContinueReview[] = "General, please continue reviewing your battlefield...";

// A state the control bar knows; anything else from a damaged file is taken as disabled.
int32_t SoundState(uint8_t byte)
{
    const auto state = int32_t(int8_t(byte));
    return state == PushButton::kStateUp || state == PushButton::kStateLatched ? state : PushButton::kStateDisabled;
}

// One byte; a file cut short is reported through the file.
uint8_t ReadByte(zFile& file)
{
    uint8_t byte = 0;
    if (file.Read(&byte, 1, 1) != 0 || file.GetLastCount() != 1) {
        file.HandleError(kErr_EndOfFile);
        ThrowExceptionByName("exFileError");
    }
    return byte;
}

}  // namespace

void MainWindow::WriteState(zFile& file)
{
    const auto mode = uint8_t(mMode & 0xFF);
    file.Write(&mode, 1, 1);
    uint8_t states[kButtonCount] = {};
    for (int32_t i = 0; i < kButtonCount; ++i) states[i] = uint8_t(mTurns.ButtonStateToKeep(i));
    file.Write(states, 1, kButtonCount);
    if (battlefieldPane != nullptr) {
        battlefieldPane->WriteState(file);
    } else {
        const uint8_t none[kBattlefieldStateBytes] = {};
        file.Write(none, 1, kBattlefieldStateBytes);
    }
}

void MainWindow::ReadState(zFile& file)
{
    // Everything is read before anything changes: a file cut short leaves the window as it was.
    const uint8_t modeByte = ReadByte(file);
    uint8_t states[kButtonCount] = {};
    for (uint8_t& state : states) state = ReadByte(file);
    if (battlefieldPane != nullptr) battlefieldPane->ReadState(file);
    else
        for (int32_t i = 0; i < kBattlefieldStateBytes; ++i) ReadByte(file);

    const int32_t mode = (mMode & ~0xFF) | modeByte;
    mMode = mode >= kModePlay && mode <= kModeDeployment ? mode : kModePlay;
    for (int32_t i = 0; i < kButtonCount; ++i) mControlBar.SetButtonState(i, SoundState(states[i]));
    if (mMode == kModeReview) {
        mTurns.EnterBattlefieldReview();
        AskMainQuestion("OK", "Cancel", "Cancel", kContinueReview, 1);
    } else if (battlefieldPane != nullptr) {
        battlefieldPane->SetWantsMouseDown(zTriState(1));
    }
}
