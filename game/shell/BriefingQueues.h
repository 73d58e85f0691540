#pragma once
// The briefings waiting for the next briefing screen: the date line of the next scenario and two queues of
// briefing ids, one for the texts (file "BDB%04d.BRF" in Data2) and one for the narrations ("Quor%04d.wav" in
// Voice). The campaign path fills them; the briefing screen shows and plays them, then empties them.
#include <cstdint>

#include "framework/base/zString.h"

struct BriefingQueue {
    static constexpr int16_t kCapacity = 20;

    uint16_t ids[kCapacity] = {};
    // The index of the last id; -1 when empty.
    int16_t index = -1;

    // Stores the id after the last; a full queue drops it (false).
    bool Push(uint16_t id);
    void Clear() { index = -1; }
    int16_t Count() const { return int16_t(index + 1); }
};

extern BriefingQueue briefingTextQueue;
extern BriefingQueue briefingSoundQueue;
// The date line shown first on the next briefing.
extern zString campaignDateText;

// Copies the text into campaignDateText.
void SetCampaignDate(const char* text);
// Pushes the id onto briefingTextQueue.
void QueueBriefingText(uint16_t id);
// Pushes each id that is not 0 onto briefingSoundQueue, in argument order.
void QueueBriefingSounds(uint16_t a, uint16_t b = 0, uint16_t c = 0, uint16_t d = 0, uint16_t e = 0);
// Empties both queues.
inline void ClearBriefingQueues()
{
    briefingTextQueue.Clear();
    briefingSoundQueue.Clear();
}
