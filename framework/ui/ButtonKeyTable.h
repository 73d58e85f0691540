#pragma once
// ButtonKeyTable: keyboard choice among a window's buttons. Enter (key 13, or 3) chooses the default button,
// Escape (27) the cancel button, and with letter matching on any other key chooses the first added button whose
// label begins with it (letters compared without regard to case). Only buttons in state 1 are chosen; the
// chosen one is flashed (no click is sent) and recorded for the owner to act on. The record stays until the
// table goes, so once a button has been chosen HandleKey keeps answering true.
//
// The table holds n slots; it does not own the buttons.
#include <cstdint>

#include "framework/base/zString.h"

class PushButton;

class ButtonKeyTable {
public:
    // A new table of n slots; "exNilPtr" when it cannot be allocated.
    static ButtonKeyTable* Create(int16_t n);
    explicit ButtonKeyTable(int16_t n);
    ~ButtonKeyTable();
    ButtonKeyTable(const ButtonKeyTable&) = delete;
    ButtonKeyTable& operator=(const ButtonKeyTable&) = delete;
    void Delete() { delete this; }

    // Puts the button in the next slot; refused (false, with a trace) when all n are taken.
    bool Add(PushButton* button);
    void SetDefault(PushButton* button) { mDefault = button; }
    void SetCancel(PushButton* button) { mCancel = button; }
    // Whether a chosen button is recorded after the key.
    bool HandleKey(uint32_t key, bool matchLetters);
    PushButton* Chosen() const { return mChosen; }

    int16_t Count() const { return int16_t(mLast + 1); }
    int16_t Capacity() const { return mCapacity; }

private:
    // Flashes and records the button when it is in state 1.
    void Choose(PushButton* button);

    PushButton** mButtons = nullptr;
    PushButton* mDefault = nullptr;
    PushButton* mCancel = nullptr;
    PushButton* mChosen = nullptr;
    int16_t mLast = -1;
    int16_t mCapacity;
    zString mLabel;
};
