// The data records of the event journal: one per event kind, in the packed little-endian form that the e-mail move
// file stores (the journal keeps every event in this form). Each record knows its size, packs itself into that
// many bytes and unpacks from them. A "point" is two 32-bit coordinates; a hex coordinate a 16-bit word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct UnitMoveRecord {   // UNIT_MOVE
    static constexpr size_t kBytes = 11;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint16_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    void Pack(uint8_t* out) const;
    static UnitMoveRecord Unpack(const uint8_t* in);
};

struct CombatEventRecord {   // COMBAT
    static constexpr size_t kBytes = 247;
    static constexpr int kValues = 6;
    static constexpr int kRows = 7;
    static constexpr int kColumns = 15;
    uint8_t mode = 0;   // 1 a city bombed, 2 an ambush, other values an attack
    uint8_t side = 0;
    uint16_t attackerSlot = 0;
    uint16_t otherSlot = 0;   // the other side's unit
    uint16_t x = 0, y = 0;
    uint8_t valueMask = 0;
    uint16_t values[kValues] = {};
    uint16_t rowMasks[kRows] = {};
    uint16_t table[kRows * kColumns] = {};
    void Pack(uint8_t* out) const;
    static CombatEventRecord Unpack(const uint8_t* in);
};

struct DeployEventRecord {   // DEPLOY: the placed unit's whole record in its 49-byte form
    static constexpr size_t kBytes = 52;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint8_t unit[49] = {};
    void Pack(uint8_t* out) const;
    static DeployEventRecord Unpack(const uint8_t* in);
    // The column and row of the packed unit record.
    uint16_t UnitX() const;
    uint16_t UnitY() const;
};

struct SupportFireEventRecord {   // SUPPORT_FIRE: two spare bytes (written zero), the hex, the fire's kind
    static constexpr size_t kBytes = 14;
    static constexpr int32_t kDefensiveArtillery = 4;
    static constexpr int32_t kInterceptors = 8;
    int32_t x = 0, y = 0;
    int32_t kind = 0;
    void Pack(uint8_t* out) const;
    static SupportFireEventRecord Unpack(const uint8_t* in);
};

struct CommentEventRecord {   // COMMENT: the text and zeros after it
    static constexpr size_t kBytes = 256;
    char text[kBytes] = {};
    void Pack(uint8_t* out) const;
    static CommentEventRecord Unpack(const uint8_t* in);
};

struct UnitAtHexRecord {   // DISBAND, MOUNT, EMBARK
    static constexpr size_t kBytes = 7;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint16_t x = 0, y = 0;
    void Pack(uint8_t* out) const;
    static UnitAtHexRecord Unpack(const uint8_t* in);
};

struct DisembarkRecord {   // DISEMBARK: the landing hex and the drawn landing hex (1234, 1234 = none)
    static constexpr size_t kBytes = 11;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint16_t x = 0, y = 0;
    uint16_t randomX = 0, randomY = 0;
    void Pack(uint8_t* out) const;
    static DisembarkRecord Unpack(const uint8_t* in);
};

struct RetreatEventRecord {   // RETREAT: side = the side that caused it; slot = the other side's unit
    static constexpr size_t kBytes = 19;
    uint8_t side = 0;
    uint16_t slot = 0;
    int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
    void Pack(uint8_t* out) const;
    static RetreatEventRecord Unpack(const uint8_t* in);
};

struct SurrenderEventRecord {   // SURRENDER: as a retreat; the point is always (0, 0)
    static constexpr size_t kBytes = 11;
    uint8_t side = 0;
    uint16_t slot = 0;
    int32_t x = 0, y = 0;
    void Pack(uint8_t* out) const;
    static SurrenderEventRecord Unpack(const uint8_t* in);
};

struct CaptureEventRecord {   // CAPTURE: the place name terminated within its 200 bytes
    static constexpr size_t kBytes = 212;
    static constexpr size_t kNameBytes = 200;
    uint8_t side = 0;
    uint16_t slot = 0;
    int32_t x = 0, y = 0;
    uint8_t flag = 1;
    char name[kNameBytes] = {};
    void Pack(uint8_t* out) const;
    static CaptureEventRecord Unpack(const uint8_t* in);
};

struct LossesEventRecord {   // LOSSES
    static constexpr size_t kBytes = 8;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint16_t otherSlot = 0;
    uint8_t suffered = 0;   // non-zero: this unit took the loss; 0: it inflicted it
    uint8_t before = 0, after = 0;
    void Pack(uint8_t* out) const;
    static LossesEventRecord Unpack(const uint8_t* in);
};

struct ReplacementsRecord {   // REPLACEMENTS
    static constexpr size_t kBytes = 4;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint8_t elite = 0;
    void Pack(uint8_t* out) const;
    static ReplacementsRecord Unpack(const uint8_t* in);
};

struct ResupplyRecord {   // RESUPPLY
    static constexpr size_t kBytes = 3;
    uint8_t side = 0;
    uint16_t slot = 0;
    void Pack(uint8_t* out) const;
    static ResupplyRecord Unpack(const uint8_t* in);
};

struct UpgradeRecord {   // UPGRADE
    static constexpr size_t kBytes = 7;
    uint8_t side = 0;
    uint16_t slot = 0;
    uint16_t equipment = 0, transport = 0;
    void Pack(uint8_t* out) const;
    static UpgradeRecord Unpack(const uint8_t* in);
};

// The packed bytes of a record.
template <typename Record>
std::vector<uint8_t> packRecord(const Record& record)
{
    std::vector<uint8_t> bytes(Record::kBytes, 0);
    record.Pack(bytes.data());
    return bytes;
}

// The record of packed bytes; a default record when there are too few of them.
template <typename Record>
Record unpackRecord(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= Record::kBytes ? Record::Unpack(bytes.data()) : Record{};
}
