#pragma once
// RollUpButton: one of the two small buttons of a roll-up control. Before it draws, it makes the window's height
// agree with the control's collapsed flag (silently), so a flag set while the window was hidden takes effect at
// the first draw.
#include <cstdint>

#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"

class RollUpControl;
class zWindow;

class RollUpButton : public PushButton {
public:
    // A new button (opened and shown) on the window at rect, its pressed picture from row `row`, its up picture
    // from row `row` + 1 of the table for the current art side; the row index is advanced by one. "exNilPtr"
    // when it cannot be allocated.
    static RollUpButton* Create(RollUpControl* control, zWindow* window, const zRect& rect, int32_t& row,
                                const SideNameRow* table);

    RollUpButton(RollUpControl* control, zWindow* window, const zRect& rect, const char* pressedName,
                 const char* upName);

    void Draw(const zRect& rect) override;

    RollUpControl* Control() const { return mControl; }

private:
    RollUpControl* mControl;
};
