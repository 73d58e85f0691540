/*
 * Makes a roll-up button from two consecutive rows of a picture table and has its control
 * reconcile the window height before the button paints.
 */
#include "framework/ui/RollUpButton.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/zWindow.h"

RollUpButton* RollUpButton::Create(RollUpControl* control, zWindow* window, const zRect& rect, int32_t& row,
                                   const SideNameRow* table)
{
    const SideArt pressed(table[row][0], 0, kBlack, table[row][1], 0, kBlack, table[row][2], 0, kBlack);
    const SideArt up(table[row + 1][0], 0, kBlack, table[row + 1][1], 0, kBlack, table[row + 1][2], 0, kBlack);
    // Leaves row on the up picture, not past it: a start at 0 ends at 1, and the caller takes the
    // second step to the next pair.
    ++row;
    return OpenNewButton(new (std::nothrow)
                             RollUpButton(control, window, rect, pressed.Picture().GetName(), up.Picture().GetName()));
}

RollUpButton::RollUpButton(RollUpControl* control, zWindow* window, const zRect& rect, const char* pressedName,
                           const char* upName)
    : PushButton(window, rect, pressedName, upName), mControl(control)
{
}

void RollUpButton::Draw(const zRect& rect)
{
    // Saved and put back, not cleared, so a draw inside an already quiet call leaves the mute on.
    const uint8_t wasQuiet = gRollUpQuiet;
    gRollUpQuiet = 1;
    if (mControl != nullptr) mControl->EnforceState();
    PushButton::Draw(rect);
    gRollUpQuiet = wasQuiet;
}
