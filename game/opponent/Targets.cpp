/*
 * Ranks a computer side's own special hexes by worth and danger and keeps the best as its targets.
 * chooseTargets() scores each entry of the side's two watch lists and gathers the highest as
 * candidates; these are then copied over the old targets or merged with them, depending on
 * retargetFlag. A last pass pairs each target with an enemy victory hex and works out the force
 * ratio there. The watch lists must already be built and their nearby units counted for the same
 * currentSide, because scores and ratios read those counts. The flag is only read during the
 * choice, not cleared.
 */
#include "game/opponent/Targets.h"

#include <algorithm>
#include <cstring>

#include "game/model/HexGrid.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/opponent/WatchLists.h"

ComputerTarget computerTargets[2][kComputerTargetRoom];
ComputerTarget targetCandidates[2][kComputerTargetRoom];
uint8_t targetCandidateCount[2];
uint8_t retargetFlag[2];

uint16_t scoreOwnHex(unsigned index, unsigned isVictory)
{
    const unsigned side = currentSide & 1;
    if (isVictory == 1) {
        if (index >= victoryHexListCount[side])
            return 0;
        // A side's only victory hex is worth twice as much as one of several, and a side that is
        // not on the offensive doubles the base again. With two victory hexes, a defending side
        // and 3 hostiles near, the score is 20 * 2 + 2 * 3 = 46.
        uint32_t base = victoryHexListCount[side] > 1 ? 20 : 40;
        if (sideOffensive[side] == 0)
            base *= 2;
        return static_cast<uint16_t>(base + 2u * victoryHexList[side][index].hostilesNear);
    }
    if (isVictory != 0 || index >= otherHexListCount[side])
        return 0;
    const HexWatch& e = otherHexList[side][index];
    // The last airfield, port or city hex is worth double. Kinds outside 1 to 4 keep a base of 0
    // and score only through the hostiles near them. The three counts belong to the side to move,
    // which is why the function takes no side.
    uint32_t base = 0;
    switch (e.hexKind) {
    case 1: base = ownAirfieldCount > 1 ? 15 : 30; break;
    case 2: base = ownPortCount > 1 ? 10 : 20; break;
    case 3:
    case 4: base = ownCityHexCount > 1 ? 10 : 20; break;
    default: break;
    }
    return static_cast<uint16_t>(base + 2u * e.hostilesNear);
}

namespace {

bool sameHex(const ComputerTarget& a, const ComputerTarget& b)
{
    return a.ownColumn == b.ownColumn && a.ownRow == b.ownRow;
}

void collectCandidates(unsigned side, unsigned n)
{
    ComputerTarget* c = targetCandidates[side];
    unsigned filled = 0, lowest = 0;
    // Fills the first n places in list order, then replaces the weakest entry only for a strictly
    // higher score. With n 2 and scores 40, 20, 30, 30, the first 30 replaces the 20 and the
    // second is dropped. Victory hexes are offered first, so they win ties against the other list.
    auto offer = [&](const HexWatch& e, uint16_t score) {
        unsigned written;
        if (filled < n) {
            written = filled++;
        } else if (score > c[lowest].score) {
            written = lowest;
        } else {
            return;
        }
        // The enemy hex and force ratio start at 0; chooseTargets() fills them in once the entry
        // has become a target.
        c[written] = {e.column, e.row, 0, 0, score, 0};
        lowest = written;
        // The weakest entry must be found again after each write, since the one just written may
        // no longer be the lowest.
        for (unsigned i = 0; i < filled; ++i)
            if (c[i].score < c[lowest].score)
                lowest = i;
    };
    for (unsigned i = 0; i < victoryHexListCount[side]; ++i)
        offer(victoryHexList[side][i], scoreOwnHex(i, 1));
    for (unsigned i = 0; i < otherHexListCount[side]; ++i)
        offer(otherHexList[side][i], scoreOwnHex(i, 0));
    targetCandidateCount[side] = static_cast<uint8_t>(filled);
}

void reconcile(unsigned side, unsigned n)
{
    ComputerTarget* t = computerTargets[side];
    const ComputerTarget* c = targetCandidates[side];
    const unsigned filled = targetCandidateCount[side];
    // One bit for each index: stale marks targets open to replacement, fresh marks candidates not
    // yet held as targets. At most ten entries fit easily in 32 bits.
    uint32_t stale = 0, fresh = 0;
    for (unsigned g = 0; g < n; ++g) {
        bool found = false;
        for (unsigned i = 0; i < filled && !found; ++i)
            found = sameHex(t[g], c[i]);
        // A target that is still among the candidates keeps its slot and is not open to
        // replacement this turn.
        if (found)
            continue;
        bool listed = false;
        for (unsigned i = 0; i < victoryHexListCount[side] && !listed; ++i)
            if (victoryHexList[side][i].column == t[g].ownColumn && victoryHexList[side][i].row == t[g].ownRow) {
                // The hex is still owned but fell out of the best n, so its score is brought up to
                // date before candidates are measured against it.
                t[g].score = scoreOwnHex(i, 1);
                listed = true;
            }
        for (unsigned i = 0; i < otherHexListCount[side] && !listed; ++i)
            if (otherHexList[side][i].column == t[g].ownColumn && otherHexList[side][i].row == t[g].ownRow) {
                t[g].score = scoreOwnHex(i, 0);
                listed = true;
            }
        stale |= 1u << g;
        if (!listed) {
            // Lost to the enemy: one more turn at score 1, then 0 and open to replacement.
            if (t[g].score > 1) {
                // Clearing the stale bit is what protects the slot for this turn. Next turn the
                // score is 1, so it drops to 0, the bit stays set and any fresh candidate scoring
                // above 0 can take the slot.
                t[g].score = 1;
                stale &= ~(1u << g);
            } else {
                t[g].score = 0;
            }
        }
    }
    for (unsigned g = 0; g < filled; ++g) {
        bool found = false;
        for (unsigned i = 0; i < n && !found; ++i)
            found = sameHex(c[g], t[i]);
        if (!found)
            fresh |= 1u << g;
    }
    // Stale targets are handled from the highest score down, the later index first on a tie, so
    // the strongest has first call on the best candidate. One stale bit is cleared each time
    // round, which ends the loop.
    while (stale != 0) {
        int target = -1;
        for (unsigned g = 0; g < n; ++g)
            if ((stale & (1u << g)) && (target < 0 || t[g].score >= t[target].score))
                target = static_cast<int>(g);
        // Integer division rounds down: a score of 20 needs a candidate of at least 31, and a
        // score of 21 gives 63 / 2 = 31 and needs 32.
        const uint32_t threshold = t[target].score * 3u / 2u;
        int best = -1;
        for (unsigned g = 0; g < filled; ++g)
            if ((fresh & (1u << g)) && c[g].score > threshold && (best < 0 || c[g].score > c[best].score))
                best = static_cast<int>(g);
        if (best >= 0) {
            t[target] = c[best];
            // Taken out of the fresh set so that the same hex cannot fill two target slots.
            fresh &= ~(1u << best);
        }
        stale &= ~(1u << target);
    }
}

}  // namespace

void chooseTargets()
{
    const unsigned side = currentSide & 1;
    const unsigned enemy = 1 - side;
    const unsigned n = std::min<unsigned>(computerTargetCount, kComputerTargetRoom);
    collectCandidates(side, n);
    if (retargetFlag[side] != 0) {
        // Only candidates filled this turn replace targets; the rest keep theirs.
        for (unsigned i = 0; i < targetCandidateCount[side]; ++i)
            computerTargets[side][i] = targetCandidates[side][i];
    } else {
        reconcile(side, n);
    }
    for (unsigned g = 0; g < n; ++g) {
        ComputerTarget& t = computerTargets[side][g];
        int nearest = -1;
        uint16_t best = 0;
        for (unsigned i = 0; i < victoryHexListCount[enemy]; ++i) {
            const HexWatch& e = victoryHexList[enemy][i];
            const uint16_t d = hexDistance(t.ownColumn, t.ownRow, e.column, e.row);
            // Strictly less, so of several enemy victory hexes at the same distance the first in
            // the list is kept.
            if (nearest < 0 || d < best) {
                nearest = static_cast<int>(i);
                best = d;
            }
        }
        // With no enemy victory hex listed, the target keeps the enemy hex and ratio it already
        // had.
        if (nearest < 0)
            continue;
        const HexWatch& e = victoryHexList[enemy][nearest];
        t.enemyColumn = e.column;
        t.enemyRow = e.row;
        // In the enemy's list hostilesNear counts this side's units. Adding 1 to both avoids
        // dividing by zero, and fractions are dropped: 5 own units against 1 enemy give 6 / 2 = 3,
        // while 2 against 3 give 3 / 4 = 0.
        t.forceRatio = static_cast<uint16_t>((e.hostilesNear + 1u) / (e.friendsNear + 1u));
    }
}

void clearComputerTargets()
{
    std::memset(computerTargets, 0, sizeof computerTargets);
    std::memset(targetCandidates, 0, sizeof targetCandidates);
    targetCandidateCount[0] = targetCandidateCount[1] = 0;
    retargetFlag[0] = retargetFlag[1] = 1;
}
