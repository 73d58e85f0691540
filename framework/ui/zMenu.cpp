/*
 * Turns a native pop-up into a list of item objects and handles lookup, enabling and command
 * sending for them. Taking a pop-up rebuilds the list: the old items are deleted, then one item
 * per native entry is created and parsed for its code. Positions here count from 1 with slot 0
 * empty, while the native calls count from 0, hence the subtraction of 1. Commands and the enabled
 * state go out through the owning bar, which may be null.
 */
#include "framework/ui/zMenu.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/ui/zMenuBar.h"

zMenu::zMenu(WsMenu popup, zMenuBar* owner) : mOwner(owner)
{
    try {
        SetNativeHandle(popup);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the items built before the
        // failure are deleted here.
        DeleteItems();
        throw;
    }
}

zMenu::~zMenu()
{
    DeleteItems();
}

uint32_t zMenu::InvokeItem(int16_t position)
{
    const zMenuItem* item = ItemAtPosition(position);
    if (item == nullptr) return 0;
    const zCommandCode code = item->Code();
    if (mOwner != nullptr) mOwner->SendCommand(code);
    return code.CodeOf();
}

zMenuItem* zMenu::FindItem(const zCommandCode& code) const
{
    for (uint32_t p = 1; p < mItems.GetCount(); ++p) {
        zMenuItem* item = mItems.GetAt(p);
        if (item != nullptr && item->Code() == code) return item;
    }
    return nullptr;
}

uint32_t zMenu::ItemCode(int16_t position) const
{
    const zMenuItem* item = ItemAtPosition(position);
    return item != nullptr ? item->Code().CodeOf() : 0;
}

void zMenu::EnableItem(const zCommandCode& code)
{
    if (zMenuItem* item = FindItem(code)) item->Enable();
}

void zMenu::DisableItem(const zCommandCode& code)
{
    if (zMenuItem* item = FindItem(code)) item->Disable();
}

int32_t zMenu::CheckItem(const zCommandCode&)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::UncheckItem(const zCommandCode&)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::IsItemChecked(const zCommandCode&)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::IsItemEnabled(const zCommandCode&)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::SetItemText(const zCommandCode&, const zString&)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::InsertItem(const zString&, int16_t)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::AppendItem(const zString&)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::RemoveItem(int16_t)
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenu::ItemAt(int16_t)
{
    DebugPrint("unimplemented method");
    return 0;
}

void zMenu::DeleteItems()
{
    for (uint32_t p = 0; p < mItems.GetCount(); ++p) {
        delete mItems.GetAt(p);
        mItems.SetAt(p, nullptr);
    }
    mItems.SetCount(0);
}

int16_t zMenu::ItemCount() const
{
    const uint32_t count = mItems.GetCount();
    // Slot 0 is counted by the array but is no item: 6 slots answer 5. After DeleteItems there are
    // no slots, and the answer is 0 instead of -1.
    return count == 0 ? 0 : static_cast<int16_t>(count - 1);
}

zMenuItem* zMenu::ItemAtPosition(int16_t position) const
{
    // Tested before the cast, which would turn -1 into 4294967295; 0 is the empty slot.
    if (position < 1) return nullptr;
    return mItems.GetAt(static_cast<uint32_t>(position));
}

void zMenu::SetEnabledFlag(bool enabled)
{
    const uint8_t flag = enabled ? 1 : 0;
    if (mEnabled == flag) return;
    mEnabled = flag;
    // The native entry belongs to the owner's bar, not to this pop-up: a menu at position 2
    // changes entry 1 there.
    if (mOwner != nullptr && mOwner->NativeHandle() != 0) {
        const uint32_t flags = enabled ? WsMenuFlag::Enabled : (WsMenuFlag::Disabled | WsMenuFlag::Grayed);
        if (WsEnableMenuItem(mOwner->NativeHandle(), mPosition - 1, flags) == -1) ThrowException(exTrue);
    }
    if (mOwner != nullptr) mOwner->SetDirty();
}

void zMenu::Enable()
{
    SetEnabledFlag(true);
}

void zMenu::Disable()
{
    SetEnabledFlag(false);
}

void zMenu::LoadFromMedia(const zMediaRef& ref)
{
    mMediaRef = ref;
    BuildItems();
}

void zMenu::SetNativeHandle(WsMenu popup)
{
    // Stored before building, because each new item reads its text through NativeHandle() in its
    // constructor.
    mPopup = popup;
    BuildItems();
}

void zMenu::BuildItems()
{
    // Item pointers handed out earlier become invalid here, and the new items draw new ids.
    DeleteItems();
    const int count = WsGetMenuItemCount(mPopup);
    if (count < 0) ThrowException(exTrue);
    mItems.SetCount(static_cast<uint32_t>(count) + 1);
    for (int p = 1; p <= count; ++p) {
        zMenuItem* item = new (std::nothrow) zMenuItem(zCommandCode(), this, static_cast<int16_t>(p));
        if (item == nullptr) ThrowException(exNilPtr);
        // Stored before parsing, so DeleteItems still reaches the item if ParseText throws.
        mItems.SetAt(static_cast<uint32_t>(p), item);
        item->ParseText();
    }
}
