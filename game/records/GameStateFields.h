#pragma once
// The machinery of the game-state block's table of rows (GameStateBlock.cpp holds the table): each row's values
// through the file (little-endian, a record field after field, an array element after element), between the block
// and the game's tables, and its check. A row is made from two small functions, one answering its place in the block
// and one the game table it belongs to. Its file width is its type in the block; the game's table holds the same
// type (checked when the table is compiled) unless the row is built as a narrowed one, which names both widths.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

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

template <typename T, size_t N>
void put(GameFieldWriter& out, const std::array<T, N>& values)
{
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
template <typename T, size_t N>
void get(GameFieldReader& in, std::array<T, N>& values)
{
    for (T& value : values)
        get(in, value);
}

// ---- the shapes of stored values ----
// A list: a C array, or a std::array (which the block uses where its entries start as "none").
template <typename T>
constexpr bool kIsList = std::is_array_v<T>;
template <typename T, size_t N>
constexpr bool kIsList<std::array<T, N>> = true;

// A value's shape with every list written as a C array, so a block's std::array matches the game's C array.
template <typename T>
struct Shape {
    using type = T;
};
template <typename T, size_t N>
struct Shape<T[N]> {
    using type = typename Shape<T>::type[N];
};
template <typename T, size_t N>
struct Shape<std::array<T, N>> {
    using type = typename Shape<T>::type[N];
};
template <typename A, typename B>
constexpr bool kSameShape = std::is_same_v<typename Shape<std::remove_cvref_t<A>>::type,
                                           typename Shape<std::remove_cvref_t<B>>::type>;

// The entries of a list.
template <typename T>
constexpr size_t kLength = std::extent_v<T>;
template <typename T, size_t N>
constexpr size_t kLength<std::array<T, N>> = N;

// The tables kept per side whose entries the file interleaves: entry 0 of side 0, entry 0 of side 1, entry 1 ...
template <typename Side>
struct BySides {
    Side (&sides)[2];
};
template <typename Side>
BySides<Side> bySides(Side (&sides)[2])
{
    return {sides};
}
template <typename Side>
void put(GameFieldWriter& out, BySides<Side> table)
{
    for (size_t i = 0; i < kLength<std::remove_const_t<Side>>; ++i)
        for (int s = 0; s < 2; ++s)
            put(out, table.sides[s][i]);
}
template <typename Side>
void get(GameFieldReader& in, BySides<Side> table)
{
    for (size_t i = 0; i < kLength<Side>; ++i)
        for (int s = 0; s < 2; ++s)
            get(in, table.sides[s][i]);
}

// ---- values between the block and the game's tables ----
// A value kept as it is: the block and the table hold the same shape (lists element by element).
template <typename To, typename From>
void copyValue(To& to, const From& from)
{
    static_assert(kSameShape<To, From>, "the block and the game's table hold the value in the same type");
    if constexpr (kIsList<To>) {
        for (size_t i = 0; i < kLength<To>; ++i)
            copyValue(to[i], from[i]);
    } else {
        to = from;
    }
}

// A table's value kept in a narrower file field; false when the value does not fit (the field then holds its low
// bytes and the block must not be written).
template <typename File, typename Memory>
bool narrowValue(File& to, const Memory& from)
{
    static_assert(std::is_integral_v<File> && std::is_integral_v<Memory> && sizeof(File) < sizeof(Memory),
                  "a narrowed row keeps an integer of the table in a narrower one");
    to = static_cast<File>(from);
    return std::in_range<File>(from);
}

// The narrowed file field back into its wider table: every value the field can hold fits.
template <typename Memory, typename File>
void widenValue(Memory& to, const File& from)
{
    static_assert(std::in_range<Memory>(std::numeric_limits<File>::min()) &&
                      std::in_range<Memory>(std::numeric_limits<File>::max()),
                  "the table holds every value of the file field");
    to = static_cast<Memory>(from);
}

// Every value of a field (a list's every element) within least and most. A record has no range: its row's test
// checks it.
template <typename T>
bool allWithin(const T& value, int64_t least, int64_t most)
{
    if constexpr (kIsList<T>) {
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

// How a row is checked once the whole block is read: with `test` when given (it answers `name`, a fault of its own
// or null), otherwise every value within least and most; a row without a name takes every value.
struct Check {
    const char* name = nullptr;
    int64_t least = 0;
    int64_t most = 0;
    const char* (*test)(const GameStateBlock& block, const MapLayout& layout, const char* name) = nullptr;
};

Check within(const char* name, int64_t least, int64_t most);
Check upTo(const char* name, int64_t most);
Check tested(const char* name, const char* (*test)(const GameStateBlock&, const MapLayout&, const char*));

// The forms that carry a row: every one, or saved games only (an e-mail game's receiver keeps his own).
enum class Carried { Always, InSavedGames };

// What a row's steps are given besides the block.
struct BlockIo {
    TaggedGameFile& file;
    BlockForm form;
    bool withMap;
    const MapLayout& layout;
};

struct BlockField;
using WriteStep = void (*)(const BlockIo& io, const GameStateBlock& block);
using ReadStep = void (*)(const BlockIo& io, GameStateBlock& block);
// Takes the row's value from the game's table; false when the file's width cannot hold it.
using CaptureStep = bool (*)(GameStateBlock& block);
using CommitStep = void (*)(const GameStateBlock& block, BlockForm form);
// The row's check: the name of the table at fault, or null.
using FaultStep = const char* (*)(const BlockField& field, const GameStateBlock& block, const MapLayout& layout);

// One row of the block: its place in the file (the table's order), its width (by its type in the block, or by the
// map), the game table it belongs to and its check. Every row is built by the one constructor, which takes all its
// steps: write, read and fault always (a literal null does not compile), capture and commit null for a row no game
// table keeps.
struct BlockField {
    BlockField(Carried carried, WriteStep write, ReadStep read, CaptureStep capture, CommitStep commit,
               FaultStep fault, Check check)
        : carried(carried), write(write), read(read), capture(capture), commit(commit), fault(fault), check(check)
    {
    }
    BlockField(Carried, std::nullptr_t, ReadStep, CaptureStep, CommitStep, FaultStep, Check) = delete;
    BlockField(Carried, WriteStep, std::nullptr_t, CaptureStep, CommitStep, FaultStep, Check) = delete;
    BlockField(Carried, WriteStep, ReadStep, CaptureStep, CommitStep, std::nullptr_t, Check) = delete;

    Carried carried;
    WriteStep write;
    ReadStep read;
    CaptureStep capture;
    CommitStep commit;
    FaultStep fault;
    Check check;
};

// A check by its test alone (the rows that are more than a value); a row without a test takes everything.
const char* testedFault(const BlockField& field, const GameStateBlock& block, const MapLayout& layout);

// The check of a row whose place `Place` answers: its test, or its range over every value.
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

// ---- the steps of a row by its types ----
template <typename Place>
void writeByType(const BlockIo& io, const GameStateBlock& b)
{
    GameFieldWriter out(io.file);
    put(out, Place{}(b));
}
template <typename Place>
void readByType(const BlockIo& io, GameStateBlock& b)
{
    GameFieldReader in(io.file);
    get(in, Place{}(b));
}
template <typename Place>
void writeBySides(const BlockIo& io, const GameStateBlock& b)
{
    GameFieldWriter out(io.file);
    put(out, bySides(Place{}(b)));
}
template <typename Place>
void readBySides(const BlockIo& io, GameStateBlock& b)
{
    GameFieldReader in(io.file);
    get(in, bySides(Place{}(b)));
}
template <typename Place, typename Table>
bool captureCopy(GameStateBlock& b)
{
    copyValue(Place{}(b), Table{}());
    return true;
}
template <typename Place, typename Table>
void commitCopy(const GameStateBlock& b, BlockForm)
{
    copyValue(Table{}(), Place{}(b));
}
template <typename Place, typename Table>
bool captureNarrowed(GameStateBlock& b)
{
    return narrowValue(Place{}(b), Table{}());
}
template <typename Place, typename Table>
void commitWidened(const GameStateBlock& b, BlockForm)
{
    widenValue(Table{}(), Place{}(b));
}

// ---- the rows ----
// A row tied to the game's table (`Table` answers it) of the same type: taken from the table and put back whole,
// or put back by `commit` when given.
template <typename Place, typename Table>
BlockField tie(Place, Table, Check check = {}, Carried carried = Carried::Always, CommitStep commit = nullptr)
{
    return BlockField(carried, &writeByType<Place>, &readByType<Place>, &captureCopy<Place, Table>,
                      commit != nullptr ? commit : &commitCopy<Place, Table>, &placeFault<Place>, check);
}

// A row the file keeps narrower than the game's table: `File` and `Memory` name the two widths (checked against the
// block and the table). Its capture checks that the table's value fits.
template <typename File, typename Memory, typename Place, typename Table>
BlockField tieNarrowed(Place, Table, Check check = {})
{
    static_assert(std::is_same_v<std::remove_reference_t<decltype(Place{}(std::declval<GameStateBlock&>()))>, File>,
                  "the block holds the row in the file's width");
    static_assert(std::is_same_v<std::remove_reference_t<decltype(Table{}())>, Memory>,
                  "the game's table holds the row in the width named");
    return BlockField(Carried::Always, &writeByType<Place>, &readByType<Place>, &captureNarrowed<Place, Table>,
                      &commitWidened<Place, Table>, &placeFault<Place>, check);
}

// A per-side table the file holds entry by entry (BySides), taken and put back by the steps given.
template <typename Place>
BlockField tieBySides(Place, CaptureStep capture, CommitStep commit, Check check = {})
{
    return BlockField(Carried::Always, &writeBySides<Place>, &readBySides<Place>, capture, commit,
                      &placeFault<Place>, check);
}

// The same with the game's table (`Table` answers it) of the same shape, taken and put back whole.
template <typename Place, typename Table>
BlockField tieBySides(Place, Table, Check check = {})
{
    return tieBySides(Place{}, &captureCopy<Place, Table>, &commitCopy<Place, Table>, check);
}

bool carries(const BlockField& field, BlockForm form);

// The block's rows in file order (the table in GameStateBlock.cpp).
std::span<const BlockField> gameStateRows();

}   // namespace gameStateFields
