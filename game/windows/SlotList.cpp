/*
 * Pages through a copied list of entries with a fixed row of owned buttons. mFirst is the list
 * index behind button 0 and mChosen a position within the page, so button i shows mEntries[mFirst
 * + i] when IsFilled(i) holds. The owner sets the buttons and entries, calls NextPage to show a
 * page, and then Choose or Toggle, because paging drops the choice.
 */
#include "game/windows/SlotList.h"

#include <algorithm>

#include "game/windows/EquipmentSlotButton.h"

// The clamp keeps indexes below mPageSize inside mButtons: 0 becomes 1, and 12 becomes 7.
SlotList::SlotList(int16_t pageSize, bool optional)
    : mPageSize(std::clamp<int16_t>(pageSize, 1, kMaxButtons)), mOptional(optional)
{
}

SlotList::~SlotList() = default;

void SlotList::SetButton(int16_t index, EquipmentSlotButton* button)
{
    if (index >= 0 && index < mPageSize) mButtons[index].reset(button);
}

EquipmentSlotButton* SlotList::Button(int16_t index) const
{
    return index >= 0 && index < mPageSize ? mButtons[index].get() : nullptr;
}

void SlotList::SetEntries(const PurchaseEntry* entries, int32_t capacity)
{
    mCount = 0;
    const int32_t room = std::min<int32_t>(capacity, kCapacity);
    if (entries != nullptr)
        while (mCount < room && entries[mCount].row != 0) {
            mEntries[mCount] = entries[mCount];
            ++mCount;
        }
    // Clears what a longer earlier list left behind.
    for (int16_t i = mCount; i < kCapacity; ++i) mEntries[i] = PurchaseEntry{};
    // Before the first page: the next page is the first, and the chosen position carries over to it.
    mFirst = mCount;
}

bool SlotList::IsFilled(int16_t index) const
{
    return index >= 0 && index < mPageSize && mFirst + index < mCount;
}

int16_t SlotList::NextPage(uint32_t budget, uint32_t extra)
{
    const int16_t old = mChosen;
    Release();
    // With 7 buttons and 10 entries, mFirst goes 10 (just set), 0, 7, 0; the second page fills
    // three buttons.
    mFirst = int16_t(mFirst + mPageSize < mCount ? mFirst + mPageSize : 0);
    for (int16_t i = 0; i < mPageSize; ++i) {
        EquipmentSlotButton* button = mButtons[i].get();
        if (button == nullptr) continue;
        if (IsFilled(i)) {
            button->SetItem(mEntries[mFirst + i].row, true);
            button->SetState(EquipmentSlotButton::kStateUp);
            button->SetNoPressFeedback(false);
        } else {
            button->SetState(EquipmentSlotButton::kStateDisabled);
            button->ClearItem(true);
        }
    }
    MarkAffordability(budget, extra);
    return old;
}

void SlotList::MarkAffordability(uint32_t budget, uint32_t extra)
{
    for (int16_t i = 0; i < mPageSize; ++i) {
        EquipmentSlotButton* button = mButtons[i].get();
        if (button == nullptr || !IsFilled(i)) continue;
        // A sum equal to the budget is still affordable: price 300 with extra 120 fits 420.
        if (uint32_t(mEntries[mFirst + i].price) + extra <= budget) button->MarkAffordable();
        else button->MarkUnaffordable();
    }
}


void SlotList::Release()
{
    if (EquipmentSlotButton* button = Button(mChosen)) {
        // Only a latched button is raised, so a disabled one stays disabled.
        if (button->State() == EquipmentSlotButton::kStateLatched) button->SetState(EquipmentSlotButton::kStateUp);
        if (!mOptional) button->SetNoPressFeedback(false);
    }
    mChosen = -1;
}

void SlotList::Latch(int16_t index)
{
    mChosen = index;
    if (EquipmentSlotButton* button = Button(index)) {
        button->SetState(EquipmentSlotButton::kStateLatched);
        if (!mOptional) button->SetNoPressFeedback(true);
    }
}

int16_t SlotList::Choose(int16_t v)
{
    // Choosing the same button again changes nothing, unlike in Toggle.
    if (v == mChosen && v >= 0) return mChosen;
    Release();
    // With three filled buttons, v = 5 steps down to 2; a negative v starts at 0.
    v = std::clamp<int16_t>(v, 0, int16_t(mPageSize - 1));
    while (v > 0 && !IsFilled(v)) --v;
    // An empty page offers nothing to choose.
    if (IsFilled(v)) Latch(v);
    return mChosen;
}

int16_t SlotList::Toggle(int16_t v)
{
    const int16_t old = mChosen;
    Release();
    if (v >= mPageSize) v = int16_t(mPageSize - 1);
    while (v >= 0 && !IsFilled(v)) --v;
    // The comparison uses the button found, so with only button 0 filled and chosen, pressing 2
    // also clears the choice.
    if (v >= 0 && v != old) Latch(v);
    return mChosen;
}

const PurchaseEntry* SlotList::ChosenEntry() const
{
    if (!IsFilled(mChosen)) return nullptr;
    return &mEntries[mFirst + mChosen];
}

uint16_t SlotList::ChosenPrice() const
{
    const PurchaseEntry* entry = ChosenEntry();
    return entry != nullptr ? entry->price : 0;
}
