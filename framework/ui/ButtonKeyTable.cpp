/*
 * Turns key presses into a choice among a window's buttons. Add fills the slots from index 0, and
 * HandleKey tries the default key, the cancel key and then the labels in the order of adding. The
 * default and cancel buttons are held apart from the slots, so they work without being added.
 */
#include "framework/ui/ButtonKeyTable.h"

#include <new>

#include "framework/base/Characters.h"
#include "framework/base/DebugOutput.h"
#include "framework/base/zException.h"
#include "framework/ui/PushButton.h"

ButtonKeyTable* ButtonKeyTable::Create(int16_t n)
{
    ButtonKeyTable* table = new (std::nothrow) ButtonKeyTable(n);
    if (table == nullptr) ThrowException(exNilPtr);
    return table;
}

ButtonKeyTable::ButtonKeyTable(int16_t n) : mCapacity(n > 0 ? n : 0)
{
    if (mCapacity > 0) {
        // The closing parentheses set each slot to null, which is how HandleKey recognises unused
        // ones.
        mButtons = new (std::nothrow) PushButton*[size_t(mCapacity)]();
        if (mButtons == nullptr) ThrowException(exNilPtr);
    }
}

ButtonKeyTable::~ButtonKeyTable()
{
    delete[] mButtons;
}

bool ButtonKeyTable::Add(PushButton* button)
{
    // mLast is the last used index: with capacity 2 and mLast 1, a third button is refused.
    if (mLast + 1 >= mCapacity) {
        DebugOutput("ButtonKeyTable: no slot left for another button\n");
        return false;
    }
    mButtons[++mLast] = button;
    return true;
}

void ButtonKeyTable::Choose(PushButton* button)
{
    if (button == nullptr || button->State() != PushButton::kStateUp) return;
    button->FlashPress();
    mChosen = button;
}

bool ButtonKeyTable::HandleKey(uint32_t key, bool matchLetters)
{
    if (key == 3 || key == 13) {
        Choose(mDefault);
    } else if (key == 27) {
        Choose(mCancel);
    } else if (matchLetters && key <= 0xFF) {
        for (int16_t i = 0; i < mCapacity; ++i) {
            PushButton* button = mButtons[i];
            if (button == nullptr) continue;
            button->GetLabelText(mLabel);
            const char first = mLabel.GetText()[0];
            // The state is tested here as well as in Choose so that a button that is not up does
            // not end the search; a later one with the same letter can still match.
            if (first != 0 && CharsEqualNoCase(char(key), first) && button->State() == PushButton::kStateUp) {
                Choose(button);
                break;
            }
        }
    }
    return mChosen != nullptr;
}
