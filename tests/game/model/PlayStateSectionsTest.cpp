// The check a saved game's play-state sections pass before anything is taken: the new-equipment words among
// them, refused when a month or year is none this game writes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/model/PlayStateSections.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/support/TempDir.h"

namespace {

// The five sections of a game without its windows, with the new-equipment words replaced.
std::string Sections(const std::string& path, const std::string& counters)
{
    EXPECT_EQ(writeGameFileAt(path,
                              [](zFile& f) {
                                  writeDefaultWindowPlacements(f);
                                  writeDefaultMainWindowState(f);
                                  writeDefaultNewEquipmentCounters(f);
                                  writeEmptyDossierBlock(f);
                                  writeDefaultDeploymentState(f);
                              }),
              0);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.replace(kWindowPlacementsBytes + kMainWindowStateBytes, kNewEquipmentBytes, counters);
    return bytes;
}

bool Accepted(const std::string& path, const std::string& bytes)
{
    {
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
