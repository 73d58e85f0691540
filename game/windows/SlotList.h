#pragma once
// SlotList: a row of equipment slot buttons paging through a list of offered entries (an equipment row and its
// price each): pages of as many entries as there are buttons, the last page followed by the first, the chosen
// button kept at the same position from page to page, and each filled button marked affordable or too dear.
// The shop windows (purchase, upgrade) keep one for their equipment and one for their transports.
#include <cstdint>
#include <memory>

#include "game/model/Purchase.h"

class EquipmentSlotButton;

class SlotList {
public:
    static constexpr int16_t kMaxButtons = 7;
    static constexpr int16_t kCapacity = kPurchaseEntries;

    // pageSize buttons (at most kMaxButtons), set with SetButton. The buttons of a list whose choice must be made
    // take no presses while chosen; those of an optional one (`optional`) stay pressable, a second press taking the
    // choice back.
    SlotList(int16_t pageSize, bool optional);
    ~SlotList();
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    // The list takes the button (one already there is deleted).
    void SetButton(int16_t index, EquipmentSlotButton* button);
    EquipmentSlotButton* Button(int16_t index) const;

    // The entries: the leading ones whose row is not 0, at most `capacity` (and kCapacity). Null: none. The list
    // stands before its first page (NextPage shows the first, answering the position chosen before).
    void SetEntries(const PurchaseEntry* entries, int32_t capacity);
    // The next page (the first after the last); each button shows its entry, usable and marked affordable while
    // its price + extra is within the budget, or is empty and disabled. The chosen position is forgotten (its
    // button goes back up); the old position is answered so that the owner may choose it again.
    int16_t NextPage(uint32_t budget, uint32_t extra);
    // Marks the filled buttons again for another budget.
    void MarkAffordability(uint32_t budget, uint32_t extra);

    // The chosen button back up, none chosen.
    void Release();
    // A choice that must be made: from button v (clamped to the page) down to the first filled one, which is
    // latched; none when the page is empty. Answers the chosen index (-1 none).
    int16_t Choose(int16_t v);
    // A choice that may be left: from button v down to the first filled one; the chosen button again, or none
    // found, leaves nothing chosen. Answers the chosen index (-1 none).
    int16_t Toggle(int16_t v);

    int16_t PageSize() const { return mPageSize; }
    int16_t Count() const { return mCount; }
    int16_t First() const { return mFirst; }
    int16_t Chosen() const { return mChosen; }
    bool HasMorePages() const { return mCount > mPageSize; }
    // The list index of the chosen entry, -1 none.
    int16_t ChosenIndex() const { return mChosen >= 0 ? int16_t(mFirst + mChosen) : int16_t(-1); }
    // The chosen entry, null when none.
    const PurchaseEntry* ChosenEntry() const;
    const PurchaseEntry& Entry(int16_t index) const { return mEntries[index >= 0 && index < kCapacity ? index : 0]; }
    // The price of the chosen entry, 0 when none.
    uint16_t ChosenPrice() const;

private:
    bool IsFilled(int16_t index) const;
    void Latch(int16_t index);

    int16_t mPageSize;
    bool mOptional;
    std::unique_ptr<EquipmentSlotButton> mButtons[kMaxButtons];
    PurchaseEntry mEntries[kCapacity] = {};
    int16_t mCount = 0;
    int16_t mFirst = 0;
    int16_t mChosen = -1;
};
