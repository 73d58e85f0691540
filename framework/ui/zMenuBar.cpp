/*
 * Keeps an ordered list of shared menu objects, builds a native menu bar from their pop-ups and
 * sends chosen commands to a command table. Load prepares the list, AddMenuFromMain fills it with
 * menus of the main bar, and Install builds the native bar and sets it on the owner window. A
 * native choice comes back through DispatchMenuCommand, which turns the item id into a command
 * code and dispatches it on the window directly. Slot 0 of the list stays empty, so positions run
 * from 1 to mMenuCount.
 */
#include "framework/ui/zMenuBar.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zException.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zCommandTable.h"
#include "framework/ui/zMainMenuBar.h"
#include "framework/ui/zWindow.h"

zCommandCode MenuCode(const char* text)
{
    zCommandCode code;
    code.InitFromText(text);
    return code;
}

zMenuBar::zMenuBar(zCommandTable* table) : zCommandTarget(table) {}

zMenuBar::~zMenuBar()
{
    // The window lets go of the bar before the bar is destroyed. Inside a destructor this virtual
    // call reaches zMenuBar's own version, whatever a derived bar overrides.
    DetachFromWindow();
    // The bar built for the window; its pop-ups are held by the menu resource too and stay.
    if (mNative != 0 && WsIsMenu(mNative)) WsDestroyMenu(mNative);
    mNative = 0;
}

zWindow* zMenuBar::OwnerWindow() const
{
    // Null when there is no table or when the table is not a window; such a bar can still send
    // commands to its table but has no window to install on.
    return dynamic_cast<zWindow*>(mCommandTable);
}

void zMenuBar::Load(const zMediaRef& ref, bool install)
{
    ClearNativeHandle();
    mRef = ref;
    if (ref != kEmptyMediaRef) {
        LoadNativeMenu();
        ScanNativeMenu();
        if (install) BuildNativeMenuBar();
    } else {
        // Fills the empty slot 0, so the first menu added lands at position 1. The install
        // argument has no effect on this path.
        mMenus.Insert(nullptr);
    }
    SetDirty();
}

void zMenuBar::InvokeItem(int16_t menuId, int16_t position)
{
    const zMenu* menu = FindById(menuId);
    if (menu == nullptr) return;
    zCommandCode code;
    // The code is read here and sent through this bar's own table. zMenu::InvokeItem would send it
    // through the menu's owner, the main bar, which has no table and drops it.
    code.InitFromNumber(menu->ItemCode(position));
    SendCommand(code);
}

uint32_t zMenuBar::ItemCode(int16_t menuId, int16_t position) const
{
    const zMenu* menu = FindById(menuId);
    return menu != nullptr ? menu->ItemCode(position) : 0;
}

void zMenuBar::Install()
{
    // Repeated calls do nothing until Remove clears the flag, so menus added after Install do not
    // reach the native bar through a second Install.
    if (mInstalled) return;
    mInstalled = 1;
    BuildNativeMenuBar();
}

void zMenuBar::Remove()
{
    if (!mInstalled) return;
    mInstalled = 0;
    RemoveNativeMenuBar();
}

zMenuItem* zMenuBar::FindItem(const zCommandCode& code) const
{
    for (int16_t m = 1; m <= mMenuCount; ++m) {
        const zMenu* menu = MenuAt(m);
        if (menu == nullptr) continue;
        for (int16_t p = 1; p <= menu->ItemCount(); ++p) {
            zMenuItem* item = menu->ItemAtPosition(p);
            if (item != nullptr && item->Code() == code) return item;
        }
    }
    // Unpacks the code word lowest byte first for the trace: 0x656C6966 gives "file". The fifth
    // byte stays 0 and ends the string.
    char text[5] = {};
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((code.CodeOf() >> (8 * i)) & 0xFF);
    DebugPrint("Warning tag not found %s\n", text);
    return nullptr;
}

void zMenuBar::DisableItem(const zCommandCode& code)
{
    if (zMenuItem* item = FindItem(code)) item->Disable();
}

void zMenuBar::SetItemEnabled(const zCommandCode& code, bool enabled)
{
    zMenuItem* item = FindItem(code);
    if (item == nullptr) return;
    if (enabled) item->Enable();
    else item->Disable();
}

void zMenuBar::SetItemStyle(const zCommandCode&, int32_t)
{
    DebugPrint("unimplemented method");
}

void zMenuBar::SetItemChecked(const zCommandCode& code, bool checked)
{
    zMenuItem* item = FindItem(code);
    if (item == nullptr) return;
    if (checked) item->Check();
    else item->Uncheck();
}

void zMenuBar::UncheckItem(const zCommandCode& code)
{
    if (zMenuItem* item = FindItem(code)) item->Uncheck();
}

int32_t zMenuBar::IsItemChecked(const zCommandCode&)
{
    DebugPrint("unimplemented method");
    return 0;
}

void zMenuBar::EnableMenu(const zCommandCode& tag)
{
    if (zMenu* menu = FindByTag(tag)) menu->Enable();
}

int32_t zMenuBar::IsMenuEnabled(const zCommandCode&)
{
    DebugPrint("unimplemented method");
    return 0;
}

void zMenuBar::DisableMenu(const zCommandCode& tag)
{
    if (zMenu* menu = FindByTag(tag)) menu->Disable();
}

void zMenuBar::DisableAllMenus()
{
    // The menu objects are shared, so greying them here changes their state for the other bars
    // that hold them too.
    for (int16_t m = 1; m <= mMenuCount; ++m) {
        if (zMenu* menu = MenuAt(m)) menu->Disable();
    }
}

void zMenuBar::EnableAllMenus()
{
    for (int16_t m = 1; m <= mMenuCount; ++m) {
        if (zMenu* menu = MenuAt(m)) menu->Enable();
    }
}

int16_t zMenuBar::IndexOfMenuWithId(int16_t id) const
{
    for (int16_t m = 1; m <= mMenuCount; ++m) {
        const zMenu* menu = MenuAt(m);
        if (menu != nullptr && menu->MediaId() == id) return m;
    }
    // 0 can mean "not found" because position 0 never holds a menu.
    return 0;
}

zMenu* zMenuBar::FindByTag(const zCommandCode& tag) const
{
    for (int16_t m = 1; m <= mMenuCount; ++m) {
        zMenu* menu = MenuAt(m);
        if (menu != nullptr && menu->Tag() == tag) return menu;
    }
    return nullptr;
}

zMenu* zMenuBar::FindById(int16_t id) const
{
    const int16_t m = IndexOfMenuWithId(id);
    return m != 0 ? MenuAt(m) : nullptr;
}

zMenu* zMenuBar::MenuAt(int16_t position) const
{
    if (position < 1 || position > mMenuCount) return nullptr;
    return mMenus.GetAt(static_cast<uint32_t>(position));
}

void zMenuBar::AddHelpMenu()
{
    DebugPrint("unimplemented method");
}

void zMenuBar::RemoveHelpMenu()
{
    DebugPrint("unimplemented method");
}

void zMenuBar::AddMenu(zMenu* menu)
{
    // A bar loaded without a native menu has its empty position 0; one that never loaded gets it here.
    if (mMenus.GetCount() == 0) mMenus.Insert(nullptr);
    // Slots and count grow together: the first menu on a bar that never loaded leaves 2 slots and
    // a count of 1. Duplicates are not checked for, so a menu added twice is listed twice.
    mMenus.Insert(menu);
    ++mMenuCount;
}

void zMenuBar::InsertMenu(zMenu*, int16_t)
{
    DebugPrint("unimplemented method");
}

void zMenuBar::RemoveMenu(zMenu* menu)
{
    // Null has to be turned away, since it would match a slot emptied by DeleteMenus.
    if (menu == nullptr) return;
    for (uint32_t p = 1; p < mMenus.GetCount(); ++p) {
        if (mMenus.GetAt(p) != menu) continue;
        mMenus.RemoveAt(static_cast<int32_t>(p));
        --mMenuCount;
        // One call takes out the first match only. The native bar keeps its entry until it is
        // built again.
        return;
    }
}

int32_t zMenuBar::HelpMenu()
{
    DebugPrint("unimplemented method");
    return 0;
}

int32_t zMenuBar::MenusChanged()
{
    DebugPrint("unimplemented method");
    return 0;
}

void zMenuBar::DeleteMenus()
{
    // This is for the bar that owns its menus; on a window bar it would delete objects the main
    // bar and other windows still hold. The slots and mMenuCount stay as they are, which is why
    // the loops over menus test for null.
    for (uint32_t p = 0; p < mMenus.GetCount(); ++p) {
        delete mMenus.GetAt(p);
        mMenus.SetAt(p, nullptr);
    }
}

void zMenuBar::SetDirty()
{
    mDirty = 1;
    DirtyHook();
}

void zMenuBar::ClearDirty()
{
    mDirty = 0;
    CleanHook();
    RedrawHook();
}

void zMenuBar::Activate()
{
    // The early return pairs each HideMenuBar with one ShowMenuBar: a second Activate without a
    // Deactivate between them changes nothing.
    if (mActive) return;
    mActive = 1;
    if (gTheApplication != nullptr) gTheApplication->HideMenuBar();
    EnableAllMenus();
}

void zMenuBar::Deactivate()
{
    if (!mActive) return;
    DisableAllMenus();
    if (gTheApplication != nullptr) gTheApplication->ShowMenuBar();
    mActive = 0;
}

void zMenuBar::SendCommand(const zCommandCode& code)
{
    if (mCommandTable == nullptr) return;
    mCommandTable->Dispatch(zCommandBinding(code, kCommandModeContinue), 0);
}

void zMenuBar::LoadNativeMenu()
{
    mNative = LoadProgramMenu(mRef);
    if (mNative == 0) ThrowException(exNilPtr);
}

void zMenuBar::DetachFromWindow()
{
    if (mNative == 0) return;
    const zWindow* window = OwnerWindow();
    if (window == nullptr || window->Handle() == 0) return;
    // mNative is kept, so the destructor can still destroy the bar after it has left the window.
    WsSetMenu(window->Handle(), 0);
}

void zMenuBar::BuildNativeMenuBar()
{
    // No slots at all means the bar was never loaded or given a menu. A bar with just the empty
    // slot 0 goes on and gets a native bar without entries.
    if (mMenus.GetCount() == 0) return;
    const zWindow* window = OwnerWindow();
    const WsHandle handle = window != nullptr ? window->Handle() : 0;
    RemoveNativeMenuBar();
    mNative = WsCreateMenu();
    for (uint32_t p = 1; p < mMenus.GetCount(); ++p) {
        const zMenu* menu = mMenus.GetAt(p);
        if (menu == nullptr) continue;
        // The pop-up is attached by handle, not copied, so item states and texts changed later
        // show in this bar as well.
        WsAppendMenu(mNative, WsMenuFlag::Popup, menu->NativeHandle(), menu->Title().GetText());
    }
    // Without a platform window the new bar is kept in mNative but shown nowhere.
    if (handle == 0) return;
    // The old bar is read before the new one is set and destroyed after it, so the window never
    // refers to a destroyed menu.
    const WsMenu old = WsGetMenu(handle);
    WsSetMenu(handle, mNative);
    // Only the bar goes: the pop-ups it holds are the menu resource's too.
    if (old != 0 && old != mNative) WsDestroyMenu(old);
}

void zMenuBar::RemoveNativeMenuBar()
{
    const zWindow* window = OwnerWindow();
    if (window == nullptr || window->Handle() == 0) return;
    // Read before the window's menu is cleared, as the handle could not be asked for afterwards.
    const WsMenu had = WsGetMenu(window->Handle());
    WsSetMenu(window->Handle(), 0);
    if (had != 0) WsDestroyMenu(had);
}

void zMenuBar::AddMenuFromMain(const zCommandCode& tag)
{
    // The main bar has to be built first; without it, or without a menu of that tag, the bar is
    // left unchanged and nothing is traced.
    if (gMainMenuBar == nullptr) return;
    if (zMenu* menu = gMainMenuBar->FindByTag(tag)) AddMenu(menu);
}

void zMenuBar::AddMenuFromMain(const char* tag)
{
    AddMenuFromMain(MenuCode(tag));
}

void DispatchMenuCommand(zWindow* window, uint32_t id)
{
    // One unsigned comparison covers both ends of the range: id 99 wraps to 4294967295 and is
    // refused, 355 gives index 255 and passes, 356 gives 256 and is refused.
    if (window == nullptr || id - kFirstMenuItemId >= kMenuCommandCodeCount) return;
    zCommandCode code;
    code.InitFromNumber(gMenuCommandCodes[id - kFirstMenuItemId]);
    window->Dispatch(zCommandBinding(code, kCommandModeContinue), 0);
}
