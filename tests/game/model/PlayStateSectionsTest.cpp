// The play-state sections' table: what a game without the windows writes, and the check a saved game's sections
// pass before anything is taken (the values each section refuses, the new-equipment words among them).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/model/EngineSeams.h"
#include "game/model/PlayStateSections.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"
#include "tests/support/TempDir.h"

namespace {

// Writes a file through writeGameFileAt and hands back its raw bytes, so the tests can compare and
// patch sections by offset. The writer is a plain function pointer, so a lambda passed here can't
// capture anything. A failed write is reported, but the function still goes on to read whatever is
// at the path.
std::string Written(const std::string& path, void (*write)(zFile&))
{
    EXPECT_EQ(writeGameFileAt(path, write), 0);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The five sections of a game without its windows.
std::string DefaultSections(const std::string& path)
{
    // The sections follow each other in the order of playStateSections(), and the offsets used
    // below rest on that order.
    return Written(path, [](zFile& f) {
        for (const PlayStateSection& section : playStateSections())
            section.writeDefault(f);
    });
}

// The same with the new-equipment words replaced.
std::string Sections(const std::string& path, const std::string& counters)
{
    std::string bytes = DefaultSections(path);
    // The words begin after the window placements and the main window state. The counters must be
    // exactly kNewEquipmentBytes long, or the sections behind them would move and a refusal would
    // have another cause.
    bytes.replace(kWindowPlacementsBytes + kMainWindowStateBytes, kNewEquipmentBytes, counters);
    return bytes;
}

// Puts the bytes in a file and runs the sections' check over it. A zException from the reader or
// from the check counts as a refusal; other exceptions pass through to the test.
bool Accepted(const std::string& path, const std::string& bytes)
{
    {
        // The inner block closes the stream, so the bytes are on disk before zFile opens the same
        // path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    zFile file;
    EXPECT_TRUE(aimGameFileAt(file, path));
    try {
        readWholeGameFile(file, [](zFile& f) {
            GameFieldReader in(f);
            checkPlayStateSections(in);
            in.RequireEnd();
        });
    } catch (const zException&) {
        return false;
    }
    return true;
}

}  // namespace

TEST(PlayStateSections, NewEquipmentWordsTakeMonthsUpToTwelveAndYearsUpTo255)
{
    TempDir dir;
    const std::string path = dir.Path() + "/sections.bin";
    const struct {
        const char* name;
        // The length is given with each string because the words contain zero bytes, at which a
        // plain literal would end. In "month 13" side 1's word is 0D 00 = 13; in "year 256" side
        // 0's year is 00 01 = 256.
        std::string counters;   // months of sides 0 and 1, then years, little-endian
        bool accepted;
    } cases[] = {
        {"never looked", std::string(8, '\0'), true},
        {"December 1943 and 1955", std::string("\x0c\x00\x01\x00\x2b\x00\xff\x00", 8), true},
        {"month 13", std::string("\x01\x00\x0d\x00\x2b\x00\x2b\x00", 8), false},
        {"negative month", std::string("\xff\xff\x01\x00\x2b\x00\x2b\x00", 8), false},
        {"year 256", std::string("\x01\x00\x01\x00\x00\x01\x2b\x00", 8), false},
        {"negative year", std::string("\x01\x00\x01\x00\x2b\x00\x00\x80", 8), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Accepted(path, Sections(path, c.counters)), c.accepted) << c.name;
}

TEST(PlayStateSections, TheNullSeamsWriteTheSectionsOfAGameWithoutWindows)
{
    TempDir dir;
    const std::string path = dir.Path() + "/sections.bin";
    resetEngineSeams();
    // Set before either writer runs, so that both must show 1 in this byte. It is a global, hence
    // the return to 0 at the end for the tests that follow.
    gameStartFlag = 1;
    const std::string defaults = DefaultSections(path);
    EXPECT_EQ(defaults.size(), kWindowPlacementsBytes + kMainWindowStateBytes + kNewEquipmentBytes + 2 +
                                   kDeploymentStateBytes);
    EXPECT_EQ(defaults[kWindowPlacementsBytes + 27], 1) << "gameStartFlag";
    // With the seams reset, the normal writer must give the same bytes as the default writers.
    EXPECT_EQ(Written(path, writePlayStateSections), defaults);
    EXPECT_TRUE(Accepted(path, defaults));
    gameStartFlag = 0;
}

// One value each section refuses, placed in the sections of a game without windows.
TEST(PlayStateSections, EachSectionRefusesTheValuesNoGameWrites)
{
    TempDir dir;
    const std::string path = dir.Path() + "/sections.bin";
    const std::string defaults = DefaultSections(path);
    constexpr size_t kMain = kWindowPlacementsBytes;
    constexpr size_t kDossiers = kMain + kMainWindowStateBytes + kNewEquipmentBytes;
    constexpr size_t kDeployment = kDossiers + 2;
    const struct {
        const char* name;
        // Offset from the start of the sections. A window placement takes 13 bytes with the slot
        // last, so the first slot is at 12 and the third at 3 x 13 - 1 = 38. The deployment state
        // has its count at 200, behind 100 two-byte entries, which makes a count of 101 one too
        // many.
        size_t at;
        std::string bytes;
    } cases[] = {
        {"placement slot 2", 12, std::string("\x02", 1)},
        {"third window's slot 2", 3 * 13 - 1, std::string("\x02", 1)},
        {"window mode 4", kMain, std::string("\x04", 1)},
        {"button state 5", kMain + 1 + 24, std::string("\x05", 1)},
        {"spare byte set", kMain + 26, std::string("\x01", 1)},
        {"gameStartFlag 2", kMain + 27, std::string("\x02", 1)},
        {"placementActive 2", kMain + 28, std::string("\x02", 1)},
        {"three dossier references", kDossiers, std::string("\x03\x00", 2)},
        {"deployment count 101", kDeployment + 200, std::string("\x65\x00", 2)},
        {"a counted entry past the slots", kDeployment + 200, std::string("\x01\x00", 2)},
        {"closed flag 2", kDeployment + 202, std::string("\x02", 1)},
        {"window flag 2", kDeployment + 203, std::string("\x02", 1)},
    };
    for (const auto& c : cases) {
        // Starting from the defaults each time leaves one fault per case.
        std::string bytes = defaults;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        // This case needs two changes: the count of 1 brings the first entry into use, and the
        // entry itself must then name slot 200.
        if (std::string(c.name) == "a counted entry past the slots")
            bytes.replace(kDeployment, 2, std::string("\xC8\x00", 2));   // slot 200
        EXPECT_FALSE(Accepted(path, bytes)) << c.name;
    }
    // The bytes the cases change are taken with their good values.
    EXPECT_TRUE(Accepted(path, defaults));
}
