#pragma once
// zMenu: one pop-up menu of the bar: its items (position 0 holds nothing, items at 1 to count, owned), a media
// reference (empty in every menu the system builds), a tag (the code after the '#' of its title, "file"), its
// 1-based position in the owning bar, an enabled flag, the owning bar, the native pop-up and the title shown.
//
// Every zMenu belongs to the main menu bar, which builds them from the menu resource; the window bars hold the
// same objects, so an item's state is one state in every window that shows the menu.
#include <cstdint>

#include "framework/base/zArray.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zFileType.h"
#include "framework/base/zString.h"
#include "framework/ui/zMenuItem.h"
#include "platform/ws/WsMenu.h"

class zMenuBar;

class zMenu {
public:
    // Takes the pop-up and builds its items (SetNativeHandle).
    zMenu(WsMenu popup, zMenuBar* owner);
    // Deletes its items; the native pop-up is the menu resource's.
    virtual ~zMenu();

    zMenu(const zMenu&) = delete;
    zMenu& operator=(const zMenu&) = delete;

    // ---- virtual operations, in this order ----
    // Sends the item's code through the owning bar (zMenuBar::SendCommand); answers the code (0 outside).
    virtual uint32_t InvokeItem(int16_t position);
    // The first item whose code word equals the code, or null.
    virtual zMenuItem* FindItem(const zCommandCode& code) const;
    // The item's code word, 0 outside 1 to count.
    virtual uint32_t ItemCode(int16_t position) const;
    virtual bool IsEnabled() const { return mEnabled != 0; }
    virtual void EnableItem(const zCommandCode& code);
    virtual void DisableItem(const zCommandCode& code);
    // Not built on this system: each traces "unimplemented method" (and answers 0).
    virtual int32_t CheckItem(const zCommandCode& code);
    virtual int32_t UncheckItem(const zCommandCode& code);
    virtual int32_t IsItemChecked(const zCommandCode& code);
    virtual int32_t IsItemEnabled(const zCommandCode& code);
    virtual int32_t SetItemText(const zCommandCode& code, const zString& text);
    virtual int32_t InsertItem(const zString& text, int16_t position);
    virtual int32_t AppendItem(const zString& text);
    virtual int32_t RemoveItem(int16_t position);
    virtual int32_t ItemAt(int16_t position);
    virtual void DeleteItems();
    virtual void SetTag(const zCommandCode& tag) { mTag.Assign(tag); }
    virtual const zCommandCode& Tag() const { return mTag; }
    virtual int16_t MediaId() const { return mMediaRef.GetId(); }
    virtual int16_t ItemCount() const;
    virtual void SetPosition(int16_t position) { mPosition = position; }
    virtual int16_t Position() const { return mPosition; }
    virtual void SetTitle(const zString& title) { mTitle.Assign(title); }
    virtual const zString& Title() const { return mTitle; }
    // Set the flag when it differs; the owning bar's native entry follows ("exTrue" when refused) and the bar is
    // marked dirty.
    virtual void Enable();
    virtual void Disable();
    // Keeps the reference and builds the items again.
    virtual void LoadFromMedia(const zMediaRef& ref);
    // Keeps the pop-up and builds its items (BuildItems).
    virtual void SetNativeHandle(WsMenu popup);

    // DeleteItems, then one item per native entry (ids from gNextMenuItemId), each parsed for its code.
    // "exTrue" when the pop-up is no menu, "exNilPtr" when memory runs out.
    void BuildItems();

    // The item at a 1-based position, or null.
    zMenuItem* ItemAtPosition(int16_t position) const;
    WsMenu NativeHandle() const { return mPopup; }
    zMenuBar* Owner() const { return mOwner; }

private:
    void SetEnabledFlag(bool enabled);

    zArrayOf<zMenuItem> mItems;
    zMediaRef mMediaRef;
    zCommandCode mTag;
    int16_t mPosition = 0;
    uint8_t mEnabled = 0;
    zMenuBar* mOwner;
    WsMenu mPopup = 0;
    zString mTitle;
};
