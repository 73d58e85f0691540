#pragma once
// zMenuBar: the menus a window (or the application) shows, and the command table their choices go to.
//
// A window's bar is loaded from the window's menu reference (empty: the bar starts with no menus), takes the main
// bar's menus by tag (AddMenuFromMain: the same zMenu objects, not copies) and, once the window's platform window
// exists, installs a native bar built from their shared pop-ups. The bar owns none of its menus. Removing or
// deleting a bar never destroys the shared pop-ups (the window system counts their holders).
//
// Items are set by command code (the first item carrying it, menus in bar order); a code no item carries changes
// nothing and traces "Warning tag not found %s\n".
#include <cstdint>

#include "framework/base/zArray.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zFileType.h"
#include "framework/ui/zMenu.h"
#include "framework/ui/zMenuItem.h"
#include "platform/ws/WsMenu.h"

class zCommandTable;
class zWindow;

// Holds the command table a bar sends its commands to (none for the main bar).
class zCommandTarget {
public:
    explicit zCommandTarget(zCommandTable* table) : mCommandTable(table) {}
    virtual ~zCommandTarget() = default;

    zCommandTable* CommandTable() const { return mCommandTable; }

protected:
    zCommandTable* mCommandTable;
};

class zMenuBar : public zCommandTarget {
public:
    explicit zMenuBar(zCommandTable* table);
    // Takes the native bar off the owner window (DetachFromWindow) and destroys it; the menus stay.
    ~zMenuBar() override;

    zMenuBar(const zMenuBar&) = delete;
    zMenuBar& operator=(const zMenuBar&) = delete;

    // ---- virtual operations, in this order ----
    // Forgets the native handle, keeps the reference; a named or numbered reference loads the native menu, scans
    // it and, with install set, builds the native bar; an empty one gives the menu array its empty position 0.
    // Marks the bar dirty.
    virtual void Load(const zMediaRef& ref, bool install);
    // Sends the code of the item at that position of the menu with that media id.
    virtual void InvokeItem(int16_t menuId, int16_t position);
    // The code of that item, 0 when there is none.
    virtual uint32_t ItemCode(int16_t menuId, int16_t position) const;
    // Once per bar: BuildNativeMenuBar.
    virtual void Install();
    // When installed: clears the flag, RemoveNativeMenuBar.
    virtual void Remove();
    // The first item carrying the code (menus 1 to n, items 1 to count), or null with the trace.
    virtual zMenuItem* FindItem(const zCommandCode& code) const;
    virtual void DisableItem(const zCommandCode& code);
    virtual void SetItemEnabled(const zCommandCode& code, bool enabled);
    // Not built on this system: traces "unimplemented method".
    virtual void SetItemStyle(const zCommandCode& code, int32_t style);
    virtual void SetItemChecked(const zCommandCode& code, bool checked);
    virtual void UncheckItem(const zCommandCode& code);
    // Not built on this system: traces "unimplemented method" and answers 0.
    virtual int32_t IsItemChecked(const zCommandCode& code);
    // zMenu::Enable on the menu with that tag.
    virtual void EnableMenu(const zCommandCode& tag);
    // Not built on this system: traces "unimplemented method" and answers 0.
    virtual int32_t IsMenuEnabled(const zCommandCode& tag);
    virtual void DisableMenu(const zCommandCode& tag);
    virtual void DisableAllMenus();
    virtual void EnableAllMenus();
    // Position of the first menu with that media id, else 0.
    virtual int16_t IndexOfMenuWithId(int16_t id) const;
    // The first menu whose tag's code word equals the tag's, else null.
    virtual zMenu* FindByTag(const zCommandCode& tag) const;
    virtual zMenu* FindById(int16_t id) const;
    // The menu at a 1-based position; null outside 1 to n.
    virtual zMenu* MenuAt(int16_t position) const;
    // Not built on this system: trace "unimplemented method".
    virtual void AddHelpMenu();
    virtual void RemoveHelpMenu();
    // Appends the menu (not a copy) and counts it.
    virtual void AddMenu(zMenu* menu);
    // Not built on this system: traces "unimplemented method".
    virtual void InsertMenu(zMenu* menu, int16_t position);
    // Takes the menu out and uncounts it; nothing when it is not there.
    virtual void RemoveMenu(zMenu* menu);
    // Not built on this system: trace "unimplemented method" and answer 0.
    virtual int32_t HelpMenu();
    virtual int32_t MenusChanged();
    // Deletes every menu object and empties their positions.
    virtual void DeleteMenus();
    virtual void BeforeInstallHook() {}
    virtual void AfterInstallHook() {}
    virtual void AfterRemoveHook() {}
    // Sets the dirty flag (and calls a hook); ClearDirty clears it (and calls two hooks). Nothing is redrawn.
    virtual void SetDirty();
    virtual void ClearDirty();
    virtual bool IsDirty() const { return mDirty != 0; }
    virtual bool IsActive() const { return mActive != 0; }
    // When not active: active, the application's menu bar hidden, every menu enabled.
    virtual void Activate();
    // When active: every menu greyed, the application's menu bar shown, not active.
    virtual void Deactivate();
    // Dispatches the code (mode 4, argument 0) on the bar's command table, when it has one.
    virtual void SendCommand(const zCommandCode& code);
    // Empty here; the main bar builds its menus from the native menu.
    virtual void ScanNativeMenu() {}
    virtual void ClearNativeHandle() { mNative = 0; }
    // The menu resource of the reference's name from the program's resources; "exNilPtr" when there is none.
    virtual void LoadNativeMenu();
    // With a native handle and an owner window: the window's menu becomes none.
    virtual void DetachFromWindow();
    virtual void DirtyHook() {}
    // Builds the native bar from the menus' pop-ups and titles and sets it on the owner window (see the source).
    virtual void BuildNativeMenuBar();
    // The owner window's native bar is taken off and destroyed.
    virtual void RemoveNativeMenuBar();
    virtual void CleanHook() {}
    virtual void RedrawHook() {}

    // ---- non-virtual ----
    int16_t MenuCount() const { return mMenuCount; }
    // Adds the main bar's menu of that tag (the same object); nothing when the main bar has none.
    void AddMenuFromMain(const zCommandCode& tag);
    void AddMenuFromMain(const char* tag);

    // The window whose command table the bar holds, or null.
    zWindow* OwnerWindow() const;
    WsMenu NativeHandle() const { return mNative; }
    const zMediaRef& Reference() const { return mRef; }
    bool IsInstalled() const { return mInstalled != 0; }
    // Positions in the menu array, the empty position 0 included.
    uint32_t MenuSlots() const { return mMenus.GetCount(); }

protected:
    zArrayOf<zMenu> mMenus;   // position 0 holds nothing
    int16_t mMenuCount = 0;
    zMediaRef mRef;
    uint8_t mInstalled = 0;
    uint8_t mDirty = 0;
    uint8_t mActive = 0;
    WsMenu mNative = 0;
};

// The id of a WsMsg::Command from a window's menu bar: ids 100 to 355 dispatch their command code (mode 4,
// argument 0) on the window's command table; other ids are ignored.
void DispatchMenuCommand(zWindow* window, uint32_t id);

// A zCommandCode from up to four characters of text (blanks are part of the code: "new ").
zCommandCode MenuCode(const char* text);
