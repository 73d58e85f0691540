#pragma once
// zCommandStateTable: one enabled byte and one checked byte per item of a window's menu bar, in bar order
// (separators and items without a code have code 0). Game code sets the enabled bytes at any time; the window
// writes them into its menus when the bar is about to open (zWindow::UpdateMenus on WsMsg::InitMenu).
#include <cstdint>

#include "framework/base/zCommandCode.h"

class zMenuBar;

struct zCommandState {
    zCommandCode code;
    uint8_t enabled = 0;
    uint8_t checked = 0;
};

class zCommandStateTable {
public:
    zCommandStateTable() = default;
    ~zCommandStateTable();

    zCommandStateTable(const zCommandStateTable&) = delete;
    zCommandStateTable& operator=(const zCommandStateTable&) = delete;

    // One record per item of menus 1 to n of the bar (all greyed and unchecked), replacing the old records; the
    // bar is remembered. A bar without menus leaves the table empty. "exNilPtr" when memory runs out (the old
    // records are then kept).
    void Build(zMenuBar* menuBar);
    // The enabled byte of the first record with that code; nothing when none has it.
    void SetEnabled(const zCommandCode& code, bool enabled);
    void SetEnabled(const char* code, bool enabled);
    // Every coded record into the remembered bar: check mark, then enabled or greyed.
    void PushToMenuBar();
    static void PushRecord(const zCommandState& record, zMenuBar* menuBar);

    uint32_t Count() const { return mCount; }
    // The record at index 0 .. count - 1, or null.
    const zCommandState* RecordAt(uint32_t index) const { return index < mCount ? &mRecords[index] : nullptr; }
    zMenuBar* MenuBar() const { return mMenuBar; }

private:
    zCommandState* mRecords = nullptr;
    uint32_t mCount = 0;
    zMenuBar* mMenuBar = nullptr;
};
