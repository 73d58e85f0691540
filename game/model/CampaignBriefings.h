// The briefings a campaign step leaves for the briefing screen: the date line
// of the next scenario and two queues of briefing ids (texts and narrations),
// which the briefing screen shows in order and then empties. Memory only: a
// saved game does not keep them.
#pragma once

#include <cstdint>

#include "framework/base/zString.h"

constexpr int kBriefingQueueRoom = 20;

struct BriefingQueue {
    uint16_t ids[kBriefingQueueRoom] = {};
    int16_t last = -1;   // index of the last id; -1 when empty

    // Appends an id; a full queue drops it.
    void Push(uint16_t id);
    void Clear() { last = -1; }
    int32_t Count() const { return last + 1; }
    bool Empty() const { return last < 0; }
};

extern BriefingQueue briefingTextQueue;
extern BriefingQueue briefingSoundQueue;
extern zString campaignDateText;

// Copies the text into campaignDateText.
void SetCampaignDate(const char* text);
// Pushes one id onto briefingTextQueue.
void QueueBriefingText(uint16_t id);
// Pushes each id that is not 0 onto briefingSoundQueue, in argument order.
void QueueBriefingSounds(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e);
// Empties both queues.
void ClearBriefingQueues();
