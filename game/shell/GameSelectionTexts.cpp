/*
 * Looks up the texts and starting numbers of the game selection in constant tables, by an index
 * that counts from 0. Scenario numbers count from 1, so index and number differ by one when the
 * scenario table is asked. An index outside a table gives an empty text or 0 rather than an error.
 * Only the scenario text shown to the player is put together at run time, from the constant
 * description and the orders in the scenario's record.
 */
#include "game/shell/GameSelectionTexts.h"

#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"

namespace {

// One slot per scenario, in scenario order: the date and the situation; every text ends well inside its slot. The
// orders follow them from the scenario's own record.
const char kScenarioTexts[kScenarioTextCount][kScenarioTextSlot] = {
    // Poland
    "1 September 1939. The war opens on the Polish frontier.",
    // Warsaw
    "11 September 1939. The Polish armies fall back on their capital.",
    // Norway
    "9 April 1940. Landings along a long and rugged coast.",
    // Low Countries
    "10 May 1940. The offensive in the west begins.",
    // France
    "5 June 1940. A new French line stands along the Somme and the Aisne.",
    // Sealion (40)
    "1 September 1940. The Channel has been crossed.",
    // North Africa
    "31 March 1941. A small armoured force probes the British line in Cyrenaica.",
    // Middle East
    "1 September 1941. Beyond Egypt lie the oil fields and ports of the Middle East.",
    // El Alamein
    "26 May 1942. The desert army attacks once more, aiming for the Nile.",
    // Caucasus
    "30 June 1942. The summer drive turns south toward the mountains and their oil.",
    // Sealion (43)
    "15 June 1943. A late invasion of Britain, against an island that has had years to prepare.",
    // Torch
    "8 November 1942. Allied armies land in North West Africa.",
    // Husky
    "10 July 1943. The invasion of Sicily has begun.",
    // Anzio
    "22 January 1944. A landing behind the lines south of Rome.",
    // D-Day
    "6 June 1944. The great invasion strikes the Normandy coast.",
    // Anvil
    "6 August 1944. A second invasion lands on the Mediterranean coast of France.",
    // Ardennes
    "16 December 1944. A winter offensive through the forests of the Ardennes.",
    // Cobra
    "25 July 1944. After weeks in the hedgerows the enemy breaks out of Normandy.",
    // Market-Garden
    "17 September 1944. Airborne troops land along a single road to the Rhine.",
    // Berlin (West)
    "1 April 1945. The western Allies stand on the Rhine and beyond.",
    // Balkans
    "6 April 1941. A campaign through the mountains of Yugoslavia and Greece.",
    // Crete
    "20 May 1941. Paratroopers descend on the island of Crete.",
    // Barbarossa
    "22 June 1941. The invasion of the Soviet Union begins along a front of a thousand miles.",
    // Kiev
    "23 August 1941. Huge Soviet forces hold out around Kiev.",
    // Moscow (41)
    "2 October 1941. The drive on Moscow, with winter close behind.",
    // Sevastopol
    "7 June 1942. The fortress port of Sevastopol still holds.",
    // Moscow (42)
    "1 October 1942. A second attempt on Moscow.",
    // Stalingrad
    "25 June 1942. The summer offensive sweeps toward the Volga.",
    // Kharkov
    "21 February 1943. After the disaster on the Volga, a counter-stroke.",
    // Kursk
    "5 July 1943. A great salient bulges west around Kursk.",
    // Moscow (43)
    "9 October 1943. A third, desperate drive on Moscow.",
    // Byelorussia
    "22 June 1944. The Soviet summer offensive falls on the centre of the front.",
    // Budapest
    "6 March 1945. A last offensive around Lake Balaton to save the oil fields of Hungary.",
    // Berlin (East)
    "1 April 1945. The Red Army stands on the Oder, an hour's drive from the capital.",
    // Berlin
    "1 April 1945. Armies from east and west converge on the capital.",
    // Washington
    "1 June 1945. A war that went very differently: an invasion of the American east coast.",
    // Early Moscow
    "8 September 1941. The drive on Moscow begins weeks ahead of time.",
    // Sealion Plus
    "1 September 1940. The invasion of Britain with greater strength on the ground and at sea.",
};

// The order is that of kCampaignFirstScenarios below, and one index reads both tables, so a
// campaign moved in one has to move in the other.
const char* const kCampaignTexts[kCampaignTextCount] = {
    "1939: Poland\r\rThe war begins, and a long road may lead from the Polish border to the far corners of Europe.",
    "1941 East: Barbarossa\r\rThe armies stand ready on the Soviet frontier, with the summer ahead and Moscow far "
    "to the east.",
    "1941 West: North Africa\r\rA small desert force lands in Libya to stiffen a faltering ally against the "
    "British.",
    "1943 East: Kharkov\r\rThe eastern front is reeling after the Volga, and only a bold counter-stroke can restore "
    "it.",
    "1943 West: Husky\r\rAfrica is lost, and the Allies gather in the Mediterranean for a landing on southern "
    "Europe.",
};

// Poland, Barbarossa, North Africa, Kharkov, Husky.
const uint32_t kCampaignFirstScenarios[kCampaignTextCount] = {1, 23, 7, 29, 13};

}  // namespace

// The pointer leads into the constant table and stays valid for the whole run, so callers never
// free it. Index 37 gives the last slot; -1 and 38 give the empty text.
const char* scenarioDescriptionOf(int32_t index)
{
    return index >= 0 && index < kScenarioTextCount ? kScenarioTexts[index] : "";
}

std::string shownScenarioDescription(int32_t index)
{
    std::string text = scenarioDescriptionOf(index);
    ScenarioRecord record;
    // An empty description marks an index outside the table, and testing it first keeps such an
    // index from being turned into a scenario number: -1 would become 0. For index 4 the record is
    // looked up under the name of scenario 5. When the lookup fails the description stands alone.
    if (text.empty() || !findScenarioRecord(scenarioNameOf(uint32_t(index + 1)), record)) return text;
    const std::string orders = record.texts[0].GetText();
    // The orders follow after one space; a record with empty orders adds nothing, so that no space
    // is left hanging at the end.
    return orders.empty() ? text : text + " " + orders;
}

const char* campaignDescriptionOf(int32_t index)
{
    return index >= 0 && index < kCampaignTextCount ? kCampaignTexts[index] : "";
}

// The result is a scenario number, not an index: campaign 1 gives 23, whose description stands at
// index 22, Barbarossa. No scenario has the number 0, so it can mean that there is no such
// campaign.
uint32_t campaignFirstScenarioOf(int32_t index)
{
    return index >= 0 && index < kCampaignTextCount ? kCampaignFirstScenarios[index] : 0;
}
