#pragma once
// The machinery of the game-state block's table of fields (GameStateBlock.cpp holds the table): each field's
// values through the file (little-endian, a record field after field, an array element after element), between
// the block and the game's tables, and its check. A field is made from two small functions, one answering its place
// in the block and one the game table it belongs to; its width follows from its type.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/opponent/Targets.h"
#include "game/records/GameStateBlock.h"

namespace gameStateFields {

// ---- values through the file ----
// Every value little-endian, a record field after field, an array element after element (bytes and words in one
// transfer).
void put(GameFieldWriter& out, uint8_t value);
void put(GameFieldWriter& out, uint16_t value);
void put(GameFieldWriter& out, int16_t value);
void put(GameFieldWriter& out, int32_t value);
void put(GameFieldWriter& out, uint32_t value);
void put(GameFieldWriter& out, const HexPosition& hex);
void put(GameFieldWriter& out, const PlayerRecord& player);
void put(GameFieldWriter& out, const UnitRecord& unit);
void put(GameFieldWriter& out, const ComputerTarget& t);
void put(GameFieldWriter& out, const CityHex& hex);
template <typename T, size_t N>
void put(GameFieldWriter& out, const T (&values)[N])
{
    if constexpr (std::is_same_v<std::remove_all_extents_t<T>, uint8_t>)
        out.Bytes(values, sizeof values);
    else if constexpr (std::is_same_v<T, uint16_t>)
        out.U16Array(values, N);
    else
        for (const T& value : values)
            put(out, value);
}

void get(GameFieldReader& in, uint8_t& value);
void get(GameFieldReader& in, uint16_t& value);
void get(GameFieldReader& in, int16_t& value);
void get(GameFieldReader& in, int32_t& value);
void get(GameFieldReader& in, uint32_t& value);
void get(GameFieldReader& in, HexPosition& hex);
void get(GameFieldReader& in, PlayerRecord& player);
void get(GameFieldReader& in, UnitRecord& unit);
void get(GameFieldReader& in, ComputerTarget& t);
void get(GameFieldReader& in, CityHex& hex);
template <typename T, size_t N>
void get(GameFieldReader& in, T (&values)[N])
{
    if constexpr (std::is_same_v<std::remove_all_extents_t<T>, uint8_t>)
        in.Bytes(values, sizeof values);
    else if constexpr (std::is_same_v<T, uint16_t>)
        in.U16Array(values, N);
    else
        for (T& value : values)
            get(in, value);
}

// The tables kept per side whose entries the file interleaves: entry 0 of side 0, entry 0 of side 1, entry 1 ...
template <typename T, size_t N>
struct BySides {
    T (&sides)[2][N];
};
template <typename T, size_t N>
BySides<T, N> bySides(T (&sides)[2][N])
{
    return {sides};
}
template <typename T, size_t N>
void put(GameFieldWriter& out, BySides<T, N> table)
{
    for (size_t i = 0; i < N; ++i)
        for (int s = 0; s < 2; ++s)
            put(out, table.sides[s][i]);
}
template <typename T, size_t N>
void get(GameFieldReader& in, BySides<T, N> table)
{
    for (size_t i = 0; i < N; ++i)
        for (int s = 0; s < 2; ++s)
            get(in, table.sides[s][i]);
}

// ---- values between the block and the game's tables ----
// Arrays element by element; a value of another width in the tables is converted to the file's width.
template <typename To, typename From>
void copyValue(To& to, const From& from)
{
    if constexpr (std::is_array_v<To>) {
        static_assert(std::extent_v<To> == std::extent_v<From>, "the block and the table hold as many values");
        for (size_t i = 0; i < std::extent_v<To>; ++i)
            copyValue(to[i], from[i]);
    } else {
        to = static_cast<To>(from);
    }
}

// Every value of a field (an array's every element) within least and most. A record has no range: its field's
// test checks it.
template <typename T>
bool allWithin(const T& value, int64_t least, int64_t most)
{
    if constexpr (std::is_array_v<T>) {
        for (const auto& element : value)
            if (!allWithin(element, least, most))
                return false;
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<int64_t>(value) >= least && static_cast<int64_t>(value) <= most;
    } else {
        return true;
    }
}

// How a field is checked once the whole block is read: with `test` when given (it answers `name`, a fault of its
// own or null), otherwise every value within least and most; a field without a name takes every value.
struct Check {
    const char* name = nullptr;
    int64_t least = 0;
    int64_t most = 0;
    const char* (*test)(const GameStateBlock& block, const MapLayout& layout, const char* name) = nullptr;
};

Check within(const char* name, int64_t least, int64_t most);
Check upTo(const char* name, int64_t most);
Check tested(const char* name, const char* (*test)(const GameStateBlock&, const MapLayout&, const char*));

// The forms that carry a field: every one, or saved games only (an e-mail game's receiver keeps his own).
enum class Carried { Always, InSavedGames };

// What a field's steps are given besides the block.
struct BlockIo {
    TaggedGameFile& file;
    BlockForm form;
    bool withMap;
    const MapLayout& layout;
};

// One field of the block: its place in the file (the table's order), its width (by its type in the block, or by
// the map), the game table it belongs to and its check. Capture and commit are null for a field no table keeps.
struct BlockField {
    Carried carried;
    void (*write)(const BlockIo& io, const GameStateBlock& block);
    void (*read)(const BlockIo& io, GameStateBlock& block);
    void (*capture)(GameStateBlock& block);
    void (*commit)(const GameStateBlock& block, BlockForm form);
    const char* (*fault)(const BlockField& field, const GameStateBlock& block, const MapLayout& layout);
    Check check;
};

// A check by its test alone (the fields that are more than a value).
const char* testedFault(const BlockField& field, const GameStateBlock& block, const MapLayout& layout);

// The check of a field whose place `Place` answers: its test, or its range over every value.
template <typename Place>
const char* placeFault(const BlockField& field, const GameStateBlock& block, const MapLayout& layout)
{
    const Check& check = field.check;
    if (check.test != nullptr)
        return check.test(block, layout, check.name);
    if (check.name == nullptr)
        return nullptr;
    return allWithin(Place{}(block), check.least, check.most) ? nullptr : check.name;
}

// A field of the block (`Place` answers it) kept in the file only: written and read by its type.
template <typename Place>
BlockField keep(Place, Check check = {}, Carried carried = Carried::Always)
{
    BlockField field{};
    field.carried = carried;
    field.write = [](const BlockIo& io, const GameStateBlock& b) {
        GameFieldWriter out(io.file);
        put(out, Place{}(b));
    };
    field.read = [](const BlockIo& io, GameStateBlock& b) {
        GameFieldReader in(io.file);
        get(in, Place{}(b));
    };
    field.fault = &placeFault<Place>;
    field.check = check;
    return field;
}

// The same for a per-side table the file holds entry by entry (BySides).
template <typename Place>
BlockField keepBySides(Place, Check check = {})
{
    BlockField field = keep(Place{}, check);
    field.write = [](const BlockIo& io, const GameStateBlock& b) {
        GameFieldWriter out(io.file);
        put(out, bySides(Place{}(b)));
    };
    field.read = [](const BlockIo& io, GameStateBlock& b) {
        GameFieldReader in(io.file);
        get(in, bySides(Place{}(b)));
    };
    return field;
}

// The field tied to the game's table (`Table` answers it): taken from the table and put back into it whole.
template <typename Place, typename Table>
BlockField tied(BlockField field)
{
    field.capture = [](GameStateBlock& b) { copyValue(Place{}(b), Table{}()); };
    field.commit = [](const GameStateBlock& b, BlockForm) { copyValue(Table{}(), Place{}(b)); };
    return field;
}

template <typename Place, typename Table>
BlockField tie(Place, Table, Check check = {}, Carried carried = Carried::Always)
{
    return tied<Place, Table>(keep(Place{}, check, carried));
}

template <typename Place, typename Table>
BlockField tieBySides(Place, Table, Check check = {})
{
    return tied<Place, Table>(keepBySides(Place{}, check));
}

BlockField committedBy(BlockField field, void (*commit)(const GameStateBlock&, BlockForm));

BlockField capturedBy(BlockField field, void (*capture)(GameStateBlock&));

bool carries(const BlockField& field, BlockForm form);

}   // namespace gameStateFields
