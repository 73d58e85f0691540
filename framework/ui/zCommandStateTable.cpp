/*
 * Keeps a flat array of item states beside a menu bar. Build sizes the array from the bar's menus
 * and copies the item codes into it; SetEnabled then changes only the array, and the menus follow
 * when PushToMenuBar writes the records out. The bar is remembered by pointer and not owned, so it
 * must still exist at the next push.
 */
#include "framework/ui/zCommandStateTable.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/ui/zMenuBar.h"

zCommandStateTable::~zCommandStateTable()
{
    delete[] mRecords;
}

void zCommandStateTable::Build(zMenuBar* menuBar)
{
    uint32_t total = 0;
    const int16_t n = menuBar != nullptr ? menuBar->MenuCount() : 0;
    for (int16_t m = 1; m <= n; ++m) {
        if (const zMenu* menu = menuBar->MenuAt(m)) total += static_cast<uint32_t>(menu->ItemCount());
    }
    zCommandState* records = nullptr;
    if (total != 0) {
        // Allocated before the old array is deleted, so a throw here leaves the table as it was.
        records = new (std::nothrow) zCommandState[total];
        if (records == nullptr) ThrowException(exNilPtr);
    }
    delete[] mRecords;
    mRecords = records;
    mCount = total;
    mMenuBar = menuBar;
    uint32_t next = 0;
    for (int16_t m = 1; m <= n; ++m) {
        const zMenu* menu = menuBar->MenuAt(m);
        if (menu == nullptr) continue;
        for (int16_t p = 1; p <= menu->ItemCount() && next < total; ++p) {
            // Menus of 3 and 2 items fill records 0 to 2 and 3 to 4; a null item still uses up its
            // record.
            if (const zMenuItem* item = menu->ItemAtPosition(p)) mRecords[next].code.Assign(item->Code());
            ++next;
        }
    }
}

void zCommandStateTable::SetEnabled(const zCommandCode& code, bool enabled)
{
    for (uint32_t i = 0; i < mCount; ++i) {
        if (mRecords[i].code != code) continue;
        mRecords[i].enabled = enabled ? 1 : 0;
        return;
    }
}

void zCommandStateTable::SetEnabled(const char* code, bool enabled)
{
    SetEnabled(MenuCode(code), enabled);
}

void zCommandStateTable::PushToMenuBar()
{
    if (mRecords == nullptr || mMenuBar == nullptr) return;
    for (uint32_t i = 0; i < mCount; ++i) PushRecord(mRecords[i], mMenuBar);
}

void zCommandStateTable::PushRecord(const zCommandState& record, zMenuBar* menuBar)
{
    if (record.code.IsEmpty() || menuBar == nullptr) return;
    menuBar->SetItemChecked(record.code, record.checked != 0);
    menuBar->SetItemEnabled(record.code, record.enabled != 0);
}
