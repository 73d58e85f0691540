#pragma once
// zMenuItem: one entry of a menu. It knows its command code (from the "#code" at the end of its text), the menu
// that holds it, its 1-based position there and the item id it was given when it was built. Its native calls
// address the item by position in the menu's pop-up.
//
// Item ids come from gNextMenuItemId, which starts at 100 and only grows; gMenuCommandCodes maps ids 100 to 355
// back to command codes for DispatchMenuCommand. An item with a larger id gets no table entry (and a trace).
#include <cstdint>

#include "framework/base/zCommandCode.h"
#include "framework/base/zString.h"

class zMenu;

inline constexpr uint32_t kFirstMenuItemId = 100;
inline constexpr uint32_t kMenuCommandCodeCount = 256;

class zMenuItem {
public:
    // Takes the next item id (AssignId).
    zMenuItem(const zCommandCode& code, zMenu* menu, int16_t position);
    virtual ~zMenuItem();

    zMenuItem(const zMenuItem&) = delete;
    zMenuItem& operator=(const zMenuItem&) = delete;

    // ---- virtual operations, in this order ----
    // Enable and Disable (grey) the item; "exTrue" when the native menu has no such item.
    virtual void Enable();
    virtual void Disable();
    // Not built on this system: traces "unimplemented method".
    virtual void SetStyle(int32_t style);
    // Check mark on and off; "exTrue" when the native menu has no such item.
    virtual void Check();
    virtual void Uncheck();
    // The native text ('&' marks included); a separator gives the empty text. "exFalse" when the native menu
    // answers no text.
    virtual void GetText(zString& text) const;
    // Replaces the native text, keeping the id and the grey and check states.
    virtual void SetText(const zString& text);
    // Takes the next id from gNextMenuItemId; an item with text gets it natively, keeping its states ("exFalse"
    // when refused).
    virtual void AssignId();

    // Splits the "#code" off the text: the code becomes the item's, the text without it the item's native text,
    // and the id's entry of gMenuCommandCodes gets the code (0 without one). A separator changes nothing.
    void ParseText();

    const zCommandCode& Code() const { return mCode; }
    zMenu* Menu() const { return mMenu; }
    int16_t Position() const { return mPosition; }
    uint32_t Id() const { return mId; }

private:
    zCommandCode mCode;
    zMenu* mMenu;
    int16_t mPosition;
    uint32_t mId = 0;
};

extern uint32_t gNextMenuItemId;
extern uint32_t gMenuCommandCodes[kMenuCommandCodeCount];

// Item ids start again from kFirstMenuItemId with an empty command table, as at the start of a process: a program
// run started again in the same process would otherwise hand out ids past the table's end, and its menu commands
// would do nothing.
void ResetMenuItemIds();
