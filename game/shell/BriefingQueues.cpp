/*
 * Collects the ids and the date line for the next briefing, silently dropping ids once a queue is
 * full.
 */
#include "game/shell/BriefingQueues.h"

#include <initializer_list>

BriefingQueue briefingTextQueue;
BriefingQueue briefingSoundQueue;
zString campaignDateText;

bool BriefingQueue::Push(uint16_t id)
{
    // With index 19 the sum is 20, so the twenty-first id is refused.
    if (index + 1 >= kCapacity) return false;
    ids[++index] = id;
    return true;
}

void SetCampaignDate(const char* text)
{
    campaignDateText.AssignText(text != nullptr ? text : "");
}

void QueueBriefingText(uint16_t id)
{
    briefingTextQueue.Push(id);
}

void QueueBriefingSounds(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t e)
{
    for (uint16_t id : {a, b, c, d, e})
        if (id != 0) briefingSoundQueue.Push(id);
}
