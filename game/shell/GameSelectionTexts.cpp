#include "game/shell/GameSelectionTexts.h"

namespace {

// One slot per scenario, in scenario order; every text ends well inside its slot.
const char kScenarioTexts[kScenarioTextCount][kScenarioTextSlot] = {
    // Poland
    "1 September 1939. The war opens on the Polish frontier. Break through the border defences and drive for the "
    "Vistula before the defenders can form a line.",
    // Warsaw
    "11 September 1939. The Polish armies fall back on their capital. Close the ring around Warsaw and take the "
    "city before the autumn rains.",
    // Norway
    "9 April 1940. Landings along a long and rugged coast. Seize the ports and airfields, then hold them against "
    "the relief forces coming by sea.",
    // Low Countries
    "10 May 1940. The offensive in the west begins. Cross the rivers and canals of Holland and Belgium quickly, "
    "before the bridges are blown.",
    // France
    "5 June 1940. A new French line stands along the Somme and the Aisne. Tear it open and push deep into France.",
    // Sealion (40)
    "1 September 1940. The Channel has been crossed. Build up the beachhead in southern England and march on London "
    "before the Royal Navy cuts the supply lines.",
    // North Africa
    "31 March 1941. A small armoured force probes the British line in Cyrenaica. Strike before the enemy recovers, "
    "and race across the desert toward Tobruk.",
    // Middle East
    "1 September 1941. Beyond Egypt lie the oil fields and ports of the Middle East. Press on through open desert "
    "where water and fuel decide every move.",
    // El Alamein
    "26 May 1942. The desert army attacks once more, aiming for the Nile. Break the defences and take the coast road "
    "east before the enemy digs in for good.",
    // Caucasus
    "30 June 1942. The summer drive turns south toward the mountains and their oil. Cover vast distances with "
    "stretched supply lines and seize the passes.",
    // Sealion (43)
    "15 June 1943. A late invasion of Britain, against an island that has had years to prepare. Every beach is "
    "defended and the skies are contested.",
    // Torch
    "8 November 1942. Allied armies land in North West Africa. Hold the Tunisian ports and block the advance from "
    "the west while the enemy is still unsteady.",
    // Husky
    "10 July 1943. The invasion of Sicily has begun. Contain the landings in the south, then fall back in good order "
    "toward the straits.",
    // Anzio
    "22 January 1944. A landing behind the lines south of Rome. Seal the beachhead quickly and drive the invaders "
    "back into the sea.",
    // D-Day
    "6 June 1944. The great invasion strikes the Normandy coast. Bring up the armoured reserves and destroy the "
    "beachheads before they can join.",
    // Anvil
    "6 August 1944. A second invasion lands on the Mediterranean coast of France. Defend the ports and the Rhone "
    "valley with thinly spread forces.",
    // Ardennes
    "16 December 1944. A winter offensive through the forests of the Ardennes. Cross the Meuse while low clouds keep "
    "the enemy's aircraft on the ground.",
    // Cobra
    "25 July 1944. After weeks in the hedgerows the enemy breaks out of Normandy. Stop the armoured columns before "
    "the whole front collapses.",
    // Market-Garden
    "17 September 1944. Airborne troops land along a single road to the Rhine. Hold the bridges and cut the corridor "
    "before the ground forces arrive.",
    // Berlin (West)
    "1 April 1945. The western Allies stand on the Rhine and beyond. Defend the approaches to the capital from the "
    "west with whatever is left.",
    // Balkans
    "6 April 1941. A campaign through the mountains of Yugoslavia and Greece. Move fast along the few roads and "
    "reach the southern coast.",
    // Crete
    "20 May 1941. Paratroopers descend on the island of Crete. Capture an airfield so that reinforcements can fly "
    "in, then clear the island.",
    // Barbarossa
    "22 June 1941. The invasion of the Soviet Union begins along a front of a thousand miles. Encircle the border "
    "armies and drive east.",
    // Kiev
    "23 August 1941. Huge Soviet forces hold out around Kiev. Close the pincers from north and south and trap them "
    "in the pocket.",
    // Moscow (41)
    "2 October 1941. The drive on Moscow, with winter close behind. Take the capital before the roads freeze and "
    "fresh armies arrive from the east.",
    // Sevastopol
    "7 June 1942. The fortress port of Sevastopol still holds. Reduce its belts of forts with heavy guns and take "
    "the city.",
    // Moscow (42)
    "1 October 1942. A second attempt on Moscow. The defences are deeper and the winter is no kinder; break through "
    "before the season turns.",
    // Stalingrad
    "25 June 1942. The summer offensive sweeps toward the Volga. Take the city that bears the enemy leader's name "
    "and hold the river line.",
    // Kharkov
    "21 February 1943. After the disaster on the Volga, a counter-stroke. Catch the overextended Soviet spearheads "
    "and retake Kharkov.",
    // Kursk
    "5 July 1943. A great salient bulges west around Kursk. Pinch it off from north and south through minefields "
    "and prepared defences.",
    // Moscow (43)
    "9 October 1943. A third, desperate drive on Moscow. Victory here could still change the course of the war in "
    "the east.",
    // Byelorussia
    "22 June 1944. The Soviet summer offensive falls on the centre of the front. Hold what you can and keep the "
    "armies from being cut off.",
    // Budapest
    "6 March 1945. A last offensive around Lake Balaton to save the oil fields of Hungary. Strike through the thaw "
    "and the mud.",
    // Berlin (East)
    "1 April 1945. The Red Army stands on the Oder, an hour's drive from the capital. Hold the river and the heights "
    "beyond it.",
    // Berlin
    "1 April 1945. Armies from east and west converge on the capital. Defend the city against both of them with "
    "the last reserves.",
    // Washington
    "1 June 1945. A war that went very differently: an invasion of the American east coast. Take the capital before "
    "the nation rallies.",
    // Early Moscow
    "8 September 1941. The drive on Moscow begins weeks ahead of time. Reach the capital while the weather still "
    "holds and the roads are dry.",
    // Sealion Plus
    "1 September 1940. The invasion of Britain with greater strength on the ground and at sea. Secure the ports and "
    "take London.",
};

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

const char* scenarioDescriptionOf(int32_t index)
{
    return index >= 0 && index < kScenarioTextCount ? kScenarioTexts[index] : "";
}

const char* campaignDescriptionOf(int32_t index)
{
    return index >= 0 && index < kCampaignTextCount ? kCampaignTexts[index] : "";
}

uint32_t campaignFirstScenarioOf(int32_t index)
{
    return index >= 0 && index < kCampaignTextCount ? kCampaignFirstScenarios[index] : 0;
}
