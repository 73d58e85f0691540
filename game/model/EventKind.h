// Kinds of the events the engine posts to the event journal; the same numbers
// tag the records of the e-mail move file.
#pragma once

#include <cstdint>

enum EventKind : uint8_t {
    TURN_START = 1,
    TURN_END = 2,
    FLUSH_MARK = 3,
    UNIT_MOVE = 4,
    COMBAT = 5,
    DEPLOY = 6,
    SUPPORT_FIRE = 8,
    COMMENT = 9,
    DISBAND = 10,
    MOUNT = 11,
    EMBARK = 12,
    DISEMBARK = 13,
    RETREAT = 14,
    SURRENDER = 15,
    CAPTURE = 16,
    LOSSES = 17,
    REPLACEMENTS = 18,
    RESUPPLY = 19,
    UPGRADE = 20,
};

// Variants of a COMBAT record: a clicked attack, a level bomber's attack on its hex, and a surprise contact
// fought with the values of the move or across the naval line.
constexpr uint8_t kAttackOnUnit = 0;
constexpr uint8_t kAttackOnHex = 1;
constexpr uint8_t kSurpriseContact = 2;
constexpr uint8_t kSurpriseContactMixed = 3;

// Both scatter words of an air drop that lands on the unit's own hex.
constexpr uint16_t kLandedInPlace = 1234;

// The status of a post whose kind the operation does not take.
constexpr int kJournalWrongKind = 4;
// The status of a removal from a journal that holds no event.
constexpr int kJournalEmpty = 7;
