/*
 * Gives each native menu entry an id and a command code and changes its grey, check and text
 * state. The constructor draws the id, then ParseText strips the code from the text and records it
 * in gMenuCommandCodes under that id, where DispatchMenuCommand looks it up. The id counter and
 * the table are shared by all items, so ids depend on the order in which menus are built.
 */
#include "framework/ui/zMenuItem.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/ui/zMenu.h"
#include "platform/ws/WsMenu.h"

uint32_t gNextMenuItemId = kFirstMenuItemId;
uint32_t gMenuCommandCodes[kMenuCommandCodeCount] = {};

void ResetMenuItemIds()
{
    // Items already built keep their old ids while their table entries become 0, so this belongs
    // before the menus are built.
    gNextMenuItemId = kFirstMenuItemId;
    for (uint32_t& code : gMenuCommandCodes) code = 0;
}

namespace {

WsMenu PopupOf(const zMenu* menu)
{
    return menu != nullptr ? menu->NativeHandle() : 0;
}

}  // namespace

zMenuItem::zMenuItem(const zCommandCode& code, zMenu* menu, int16_t position) : mMenu(menu), mPosition(position)
{
    mCode.Assign(code);
    AssignId();
}

zMenuItem::~zMenuItem() = default;

void zMenuItem::Enable()
{
    // Positions count from 1 and native entries from 0: the item at position 3 is entry 2.
    if (WsEnableMenuItem(PopupOf(mMenu), mPosition - 1, WsMenuFlag::Enabled) == -1) ThrowException(exTrue);
}

void zMenuItem::Disable()
{
    if (WsEnableMenuItem(PopupOf(mMenu), mPosition - 1, WsMenuFlag::Disabled | WsMenuFlag::Grayed) == -1)
        ThrowException(exTrue);
}

void zMenuItem::SetStyle(int32_t)
{
    DebugPrint("unimplemented method");
}

void zMenuItem::Check()
{
    if (WsCheckMenuItem(PopupOf(mMenu), mPosition - 1, true) == -1) ThrowException(exTrue);
}

void zMenuItem::Uncheck()
{
    if (WsCheckMenuItem(PopupOf(mMenu), mPosition - 1, false) == -1) ThrowException(exTrue);
}

void zMenuItem::GetText(zString& text) const
{
    const WsMenu popup = PopupOf(mMenu);
    // A separator has no text, so it is recognised first; otherwise the zero length below would
    // end in exFalse.
    if (WsGetMenuState(popup, mPosition - 1) & WsMenuFlag::Separator) {
        text.Clear();
        return;
    }
    char buffer[zString::kBufferSize] = {};
    if (WsGetMenuString(popup, mPosition - 1, buffer, int(sizeof buffer)) == 0) ThrowException(exFalse);
    text.AssignText(buffer);
}

void zMenuItem::SetText(const zString& text)
{
    // The window system keeps the item's grey and check states.
    WsModifyMenu(PopupOf(mMenu), mPosition - 1, 0, mId, text.GetText());
}

void zMenuItem::AssignId()
{
    // Separators use up an id too, though it is not set natively: text, separator, text starting
    // at 100 take 100, 101 and 102.
    mId = gNextMenuItemId;
    ++gNextMenuItemId;
    zString text;
    GetText(text);
    if (text.IsEmpty()) return;
    if (!WsModifyMenu(PopupOf(mMenu), mPosition - 1, 0, mId, text.GetText())) ThrowException(exFalse);
}

void zMenuItem::ParseText()
{
    zString text;
    GetText(text);
    MenuCommandCodeSplit(mCode, text.GetText(), '#', true);
    // A separator leaves here, so its table entry is not written.
    if (text.IsEmpty()) return;
    SetText(text);
    if (mId >= kFirstMenuItemId && mId - kFirstMenuItemId < kMenuCommandCodeCount) {
        // "New#new " with id 100 leaves the native text "New" and puts the code "new " in entry 0.
        gMenuCommandCodes[mId - kFirstMenuItemId] = mCode.CodeOf();
    } else {
        DebugPrint("Warning menu item id %u has no command entry\n", static_cast<unsigned>(mId));
    }
}
