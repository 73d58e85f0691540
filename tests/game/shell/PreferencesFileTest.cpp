// The preferences file "QV.prf": its 295-byte layout, the two reading phases, the defaults a missing or damaged
// file gives, the main window's placement, the crash-safe write; and the floating windows' placement records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zTimer.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/GameState.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/WindowPlacement.h"
#include "game/shell/WindowPlacementMemory.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/support/TempDir.h"

namespace {

// A file image in the stored layout.
struct PrefsImage {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(PreferencesFile::kFileSize, 0);

    void Byte(size_t at, uint8_t v) { bytes[at] = v; }
    void Word(size_t at, uint16_t v)
    {
        bytes[at] = uint8_t(v);
        bytes[at + 1] = uint8_t(v >> 8);
    }
    void Long(size_t at, uint32_t v)
    {
        for (size_t i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
    }
    uint16_t GetWord(size_t at) const { return uint16_t(bytes[at] | bytes[at + 1] << 8); }
    uint32_t GetLong(size_t at) const
    {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    }
    void Name(const std::string& name) { std::memcpy(&bytes[39], name.data(), std::min<size_t>(name.size(), 255)); }
    std::string AsString() const { return std::string(bytes.begin(), bytes.end()); }
};

// A sound file: volume 40, not muted, music off, hexsides off, animation on, logging off, backdrop hidden, the
// main window at (120, 80) sized 500 x 350, counters 1..6, "Rommel", autoscroll off.
PrefsImage SoundImage()
{
    PrefsImage image;
    image.Byte(0, 40);
    image.Byte(1, 0);
    image.Byte(2, 0);
    image.Byte(3, 0);
    image.Byte(4, 1);
    image.Byte(5, 0);
    image.Byte(6, 0);
    image.Word(7, 120);
    image.Word(9, 80);
    image.Word(11, 500);
    image.Word(13, 350);
    for (uint32_t i = 0; i < 6; ++i) image.Long(15 + 4 * i, 1000 + i);
    image.Name("Rommel");
    image.Byte(294, 0);
    return image;
}

class PreferencesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        WsSetScreenSize(1024, 768);
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        resetPlayerRecords();
        resetSoundSettings();
        SetMasterWaveVolume(70);
        // Everything away from its default, so that the defaults show.
        showHexsides = 0;
        animationOption = 1;
        gEdgeScrollEnabled = 0;
        setHistoryLogging(false);
        main = new zWindow(zRect(50, 50, 450, 350));
        main->Open();
        main->Show();
        backdrop = new zWindow(zRect(0, 0, 1024, 768));
        backdrop->Open();
        backdrop->Show();
    }
    void TearDown() override
    {
        delete main;
        delete backdrop;
        resetSoundSettings();
        showHexsides = 1;
        animationOption = 0;
        gEdgeScrollEnabled = 1;
        setHistoryLogging(true);
        resetPlayerRecords();
        sysSetProgramFolder(mOldFolder);
        UiTest::TearDown();
    }
    void Store(const std::string& bytes) { mHome.Write("QV.prf", bytes); }
    bool Stored() const { return std::filesystem::exists(mHome.File("QV.prf")); }
    PrefsImage Written() const
    {
        PrefsImage image;
        const std::string bytes = mHome.Read("QV.prf");
        image.bytes.assign(bytes.begin(), bytes.end());
        return image;
    }
    void ReadBothPhases()
    {
        PreferencesFile prefs;
        prefs.LoadSoundSettings();
        prefs.ReadSettings(main, backdrop);
    }
    void ExpectDefaults()
    {
        EXPECT_EQ(showHexsides, 1);
        EXPECT_EQ(animationOption, 0);
        EXPECT_TRUE(isHistoryLoggingOn());
        EXPECT_EQ(gEdgeScrollEnabled, 1);
    }

    TempDir mHome;
    std::string mOldFolder;
    zWindow* main = nullptr;
    zWindow* backdrop = nullptr;
};

TEST_F(PreferencesTest, NoFileGivesTheDefaultsAndExitWritesTheWholeLayout)
{
    ReadBothPhases();
    ExpectDefaults();
    EXPECT_FALSE(IsSoundMuted());
    EXPECT_EQ(GetSoundVolume(), 70);
    EXPECT_TRUE(backdrop->IsVisible());
    EXPECT_EQ(main->FrameRect(), zRect(50, 50, 450, 350));
    EXPECT_TRUE(gPlayerName.IsEmpty());

    gPlayerName.AssignText("Guderian");
    PreferencesFile prefs;
    prefs.Write(main, backdrop);
    EXPECT_EQ(prefs.GetStepError(), 0);
    const PrefsImage w = Written();
    ASSERT_EQ(w.bytes.size(), 295u);
    EXPECT_EQ(w.bytes[0], 70);
    EXPECT_EQ(w.bytes[1], 0);
    EXPECT_EQ(w.bytes[2], 1);   // music on
    EXPECT_EQ(w.bytes[3], 1);
    EXPECT_EQ(w.bytes[4], 0);
    EXPECT_EQ(w.bytes[5], 1);
    EXPECT_EQ(w.bytes[6], 1);   // backdrop shown
    EXPECT_EQ(w.GetWord(7), 50);
    EXPECT_EQ(w.GetWord(9), 50);
    EXPECT_EQ(w.GetWord(11), 400);
    EXPECT_EQ(w.GetWord(13), 300);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&w.bytes[39])), "Guderian");
    EXPECT_EQ(w.bytes[294], 1);
}

TEST_F(PreferencesTest, ASoundFileIsAppliedAndWrittenBackTheSame)
{
    const PrefsImage image = SoundImage();
    Store(image.AsString());
    ReadBothPhases();
    EXPECT_TRUE(Stored());
    EXPECT_EQ(GetSoundVolume(), 40);
    EXPECT_EQ(showHexsides, 0);
    EXPECT_EQ(animationOption, 1);
    EXPECT_FALSE(isHistoryLoggingOn());
    EXPECT_FALSE(backdrop->IsVisible());
    EXPECT_EQ(main->FrameRect(), zRect(120, 80, 620, 430));
    EXPECT_EQ(gTotalPlayTime, 1000u);
    EXPECT_EQ(gCampaignDecisiveWins, 1001u);
    EXPECT_EQ(gCampaignMarginalWins, 1002u);
    EXPECT_EQ(gScenarioWins, 1003u);
    EXPECT_EQ(gCampaignLosses, 1004u);
    EXPECT_EQ(gScenarioLosses, 1005u);
    EXPECT_STREQ(gPlayerName.GetText(), "Rommel");
    EXPECT_EQ(gEdgeScrollEnabled, 0);

    // The run lasts 5 seconds; everything else goes back as it came.
    gSessionStartTime = GetMilliseconds();
    PassMilliseconds(5000);
    PreferencesFile prefs;
    prefs.Write(main, backdrop);
    PrefsImage expected = image;
    expected.Long(15, 1000 + 5000);
    EXPECT_EQ(Written().bytes, expected.bytes);

    // Play time near the field's end holds there instead of wrapping to a few seconds.
    gTotalPlayTime = 0xFFFFF000u;
    gSessionStartTime = GetMilliseconds();
    PassMilliseconds(5000);
    PreferencesFile again;
    again.Write(main, backdrop);
    expected.Long(15, 0xFFFFFFFFu);
    EXPECT_EQ(Written().bytes, expected.bytes);
}

TEST_F(PreferencesTest, AFiveByteFileKeepsVolumeAndMuteAndIsDeleted)
{
    Store(std::string("\x28\x01\x00\x00\x01", 5));   // volume 40, muted, music off, hexsides off, animation on
    PreferencesFile prefs;
    prefs.LoadSoundSettings();
    EXPECT_TRUE(IsSoundMuted());
    EXPECT_EQ(MasterWaveVolume(), 0);
    prefs.ReadSettings(main, backdrop);
    EXPECT_NE(prefs.GetStepError(), 0);
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(IsSoundMuted());
    EXPECT_EQ(GetSoundVolume(), 40);
    ExpectDefaults();
    SetSoundMuted(false);
    EXPECT_EQ(MasterWaveVolume(), 40);   // unmuting brings back the volume read

    // The next exit writes a complete file again.
    prefs.Write(main, backdrop);
    EXPECT_EQ(Written().bytes.size(), 295u);
    EXPECT_EQ(Written().bytes[2], 1);   // music on by default
}

// Damaged files: each is deleted and leaves the defaults; what the table says about the rest.
TEST_F(PreferencesTest, DamagedFilesAreDeletedAndGiveTheDefaults)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool volumeRead;     // the sound settings of phase one were taken
        bool countersRead;   // the counters before the failing field were taken
        const char* name;    // the name as read
    };
    const PrefsImage sound = SoundImage();
    const std::vector<Case> cases = {
        {"cut inside the name", sound.AsString().substr(0, 100), true, true, ""},
        {"cut before autoscroll", sound.AsString().substr(0, 294), true, true, "Rommel"},
        {"empty", std::string(), false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetPlayerRecords();
        resetSoundSettings();
        SetMasterWaveVolume(70);
        showHexsides = 0;
        animationOption = 1;
        gEdgeScrollEnabled = 0;
        setHistoryLogging(false);
        main->SetFrameRect(zRect(50, 50, 450, 350), true);
        Store(c.bytes);
        ReadBothPhases();
        EXPECT_FALSE(Stored());
        ExpectDefaults();
        EXPECT_EQ(GetSoundVolume(), c.volumeRead ? 40 : 70);
        EXPECT_EQ(gScenarioLosses, c.countersRead ? 1005u : 0u);
        EXPECT_STREQ(gPlayerName.GetText(), c.name);
    }
}

// Bytes after the last field (a file another version or a copy tool left longer) take nothing away: every field
// is read and the file stays.
TEST_F(PreferencesTest, BytesAfterTheLayoutAreLeftAndTheFileIsKept)
{
    const PrefsImage sound = SoundImage();
    for (size_t extra : {1u, 5u, 4096u}) {
        SCOPED_TRACE(extra);
        resetPlayerRecords();
        resetSoundSettings();
        SetMasterWaveVolume(70);
        const std::string bytes = sound.AsString() + std::string(extra, '\x7F');
        Store(bytes);
        ReadBothPhases();
        EXPECT_TRUE(Stored());
        EXPECT_EQ(GetSoundVolume(), 40);
        EXPECT_EQ(gScenarioLosses, 1005u);
        EXPECT_STREQ(gPlayerName.GetText(), "Rommel");
        EXPECT_EQ(gEdgeScrollEnabled, 0);   // the last field
        EXPECT_EQ(mHome.Read("QV.prf"), bytes);
    }
}

TEST_F(PreferencesTest, GarbageValuesAreBoundedAndANameWithoutTerminatorIsCut)
{
    PrefsImage image = SoundImage();
    image.Byte(0, 250);
    for (size_t at : {1u, 2u, 3u, 4u, 5u, 6u, 294u}) image.Byte(at, 0xC7);
    image.Word(11, 0xFFFF);   // a size no window takes
    image.Word(13, 0xFFFF);
    std::memset(&image.bytes[39], 'x', 255);
    Store(image.AsString());
    ReadBothPhases();
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(IsSoundMuted());
    EXPECT_EQ(GetSoundVolume(), 100);
    EXPECT_EQ(showHexsides, 1);
    EXPECT_EQ(animationOption, 1);
    EXPECT_EQ(gEdgeScrollEnabled, 1);
    EXPECT_EQ(main->FrameRect(), zRect(120, 80, 520, 380));   // moved, the size kept
    EXPECT_EQ(gPlayerName.GetLength(), 255);
    EXPECT_EQ(std::string(gPlayerName.GetText()), std::string(255, 'x'));

    // Written back, the 255 characters fill the field without a terminator and read back the same.
    PreferencesFile prefs;
    prefs.Write(main, backdrop);
    resetPlayerRecords();
    ReadBothPhases();
    EXPECT_EQ(std::string(gPlayerName.GetText()), std::string(255, 'x'));
}

TEST_F(PreferencesTest, MainWindowPlacementOnlyWhereItsTopStripIsOnTheScreen)
{
    struct Case {
        const char* what;
        uint16_t left, top, width, height;
        zRect expected;
    };
    const Case cases[] = {
        {"left 5000 on a 1024-wide screen", 5000, 80, 400, 300, zRect(50, 50, 450, 350)},
        {"a negative top stored unsigned", 120, 0xFFF0, 400, 300, zRect(50, 50, 450, 350)},
        {"top strip just on the screen's bottom", 120, 767, 400, 300, zRect(120, 767, 520, 1067)},
        {"top below the screen", 120, 768, 400, 300, zRect(50, 50, 450, 350)},
        {"left just off the left edge", 0xFE70 /* -400 */, 80, 400, 300, zRect(50, 50, 450, 350)},
        {"same size, new position: moved only", 120, 80, 400, 300, zRect(120, 80, 520, 380)},
        {"new size and position", 120, 80, 500, 350, zRect(120, 80, 620, 430)},
        {"an empty size keeps the present one", 120, 80, 0, 350, zRect(120, 80, 520, 380)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->SetFrameRect(zRect(50, 50, 450, 350), true);
        PrefsImage image = SoundImage();
        image.Word(7, c.left);
        image.Word(9, c.top);
        image.Word(11, c.width);
        image.Word(13, c.height);
        Store(image.AsString());
        ReadBothPhases();
        EXPECT_EQ(main->FrameRect(), c.expected);
        EXPECT_TRUE(Stored());
    }
}

TEST(IsRectOnDisplayTest, TheTopTwelvePixelsMustShareAnAreaWithTheScreen)
{
    auto backend = std::make_unique<WsHeadless>();
    WsStartup(std::move(backend), 1024, 768);
    EXPECT_TRUE(IsRectOnDisplay(zRect(0, 0, 10, 10)));
    EXPECT_TRUE(IsRectOnDisplay(zRect(1023, -11, 1100, 100)));   // one pixel of the strip
    EXPECT_FALSE(IsRectOnDisplay(zRect(1024, 0, 1100, 100)));    // touching the right edge only
    EXPECT_FALSE(IsRectOnDisplay(zRect(100, -12, 300, 200)));    // strip ends on the top edge
    EXPECT_FALSE(IsRectOnDisplay(zRect(100, 100, 100, 200)));    // no width
    WsShutdown();
}

// A preferences file whose writes fail from the given call on (a full disc, a pulled drive).
class FailingPreferencesFile : public PreferencesFile {
public:
    explicit FailingPreferencesFile(int failFrom) : mFailFrom(failFrom) {}
    int32_t Write(const void* buffer, int32_t itemSize, int32_t itemCount) override
    {
        if (++mCalls >= mFailFrom) return ReportError(kErr_Locked);
        return zFile::Write(buffer, itemSize, itemCount);
    }
    using PreferencesFile::Write;

private:
    int mFailFrom;
    int mCalls = 0;
};

TEST_F(PreferencesTest, AFailedWriteLeavesTheOldFileWhole)
{
    const PrefsImage old = SoundImage();
    for (int failFrom : {1, 8, 19}) {   // the first write, a word of the placement, the last
        SCOPED_TRACE(failFrom);
        Store(old.AsString());
        gPlayerName.AssignText("Patton");
        FailingPreferencesFile prefs(failFrom);
        prefs.Write(main, backdrop);
        EXPECT_EQ(prefs.GetStepError(), kErr_Locked);
        EXPECT_FALSE(prefs.IsOpen());
        EXPECT_EQ(Written().bytes, old.bytes);
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mHome.Path())) ++files;
        EXPECT_EQ(files, 1u) << "a temporary file was left behind";
    }
}

// ---- placement memory of the floating windows ----

class PlacementMemoryTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        WsSetScreenSize(1024, 768);
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        window = new zWindow(zRect(100, 100, 300, 250));
        window->Open();
        window->Show();
    }
    void TearDown() override
    {
        ReleaseFloatingPlacements();
        delete window;
        sysSetProgramFolder(mOldFolder);
        UiTest::TearDown();
    }
    std::string Record(WindowPlacementMemory& memory)
    {
        zFile file(zString("record.dat"));
        file.Open(1);
        GameFieldWriter out(file);
        writeWindowPlacement(out, memory.Saved());
        file.Close();
        return mHome.Read("record.dat");
    }
    // Reads a record through the section's description and gives it to the memory; false when it was refused.
    bool ReadRecord(WindowPlacementMemory& memory, const std::string& bytes)
    {
        mHome.Write("record.dat", bytes);
        zFile file(zString("record.dat"));
        file.SetReporting(false);
        file.Open(0);
        try {
            GameFieldReader in(file);
            memory.Take(readWindowPlacement(in));
        } catch (const zException& e) {
            EXPECT_EQ(e, "exFileError");
            return false;
        }
        return true;
    }

    TempDir mHome;
    std::string mOldFolder;
    zWindow* window = nullptr;
};

TEST_F(PlacementMemoryTest, SlotsSwitchBetweenTwoPlacements)
{
    WindowPlacementMemory memory(window);
    EXPECT_EQ(memory.Position(0), zPoint(100, 100));
    EXPECT_EQ(memory.Position(1), zPoint(100, 100));
    window->MoveTo(400, 300);
    window->SetZoomed(1);
    memory.Capture(1);
    memory.SelectSlot(1);   // slot 1 becomes current and is applied
    EXPECT_EQ(window->FrameRect(), zRect(400, 300, 600, 450));
    memory.SelectSlot(0);
    EXPECT_EQ(window->FrameRect(), zRect(100, 100, 300, 250));
    EXPECT_EQ(window->Zoomed(), 0);
    window->MoveTo(10, 20);
    memory.SelectSlot(0);   // already current: nothing moves
    EXPECT_EQ(window->FrameRect(), zRect(10, 20, 210, 170));
}

TEST_F(PlacementMemoryTest, RecordRoundTripAndABadSlotByte)
{
    WindowPlacementMemory memory(window);
    window->MoveTo(400, 300);
    window->SetZoomed(1);
    memory.Capture(1);
    memory.SelectSlot(1);
    const std::string record = Record(memory);
    // zoom 0, zoom 1, left 0, top 0, left 1, top 1, collapsed 0, collapsed 1, current slot.
    EXPECT_EQ(record, std::string("\x00\x01\x64\x00\x64\x00\x90\x01\x2c\x01\x00\x00\x01", 13));

    struct Case {
        uint8_t slotByte;
        zRect expected;
        uint8_t zoomed;
    };
    // A slot byte other than 0 or 1 is no record a game writes: refused, the window where it was.
    const Case cases[] = {
        {1, zRect(400, 300, 600, 450), 1},
        {0, zRect(100, 100, 300, 250), 0},
        {2, zRect(700, 500, 900, 650), 0},
        {0xFF, zRect(700, 500, 900, 650), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.slotByte));
        window->MoveTo(700, 500);
        window->SetZoomed(0);
        WindowPlacementMemory fresh(window);
        std::string bytes = record;
        bytes[12] = char(c.slotByte);
        EXPECT_EQ(ReadRecord(fresh, bytes), c.slotByte <= 1);
        EXPECT_EQ(fresh.CurrentSlot(), c.slotByte == 1 ? 1 : 0);
        EXPECT_EQ(window->FrameRect(), c.expected);
        EXPECT_EQ(window->Zoomed(), c.zoomed);
    }
}

TEST_F(PlacementMemoryTest, OffScreenSlotsAndShortRecordsAreNotTaken)
{
    WindowPlacementMemory memory(window);
    // Slot 0 off the screen (left 5000), slot 1 on it; slot 0 current.
    const std::string offScreen("\x01\x00\x88\x13\x0a\x00\x32\x00\x28\x00\x00\x00\x00", 13);
    EXPECT_TRUE(ReadRecord(memory, offScreen));
    EXPECT_EQ(memory.Position(0), zPoint(100, 100));
    EXPECT_EQ(memory.Position(1), zPoint(50, 40));
    EXPECT_EQ(memory.Zoomed(0), 1);   // flags are taken even when the position is not
    EXPECT_EQ(window->FrameRect(), zRect(100, 100, 300, 250));

    window->MoveTo(10, 10);
    WindowPlacementMemory other(window);
    EXPECT_FALSE(ReadRecord(other, offScreen.substr(0, 7)));
    EXPECT_EQ(other.Position(1), zPoint(10, 10));
    EXPECT_EQ(window->FrameRect(), zRect(10, 10, 210, 160));
}

TEST_F(PlacementMemoryTest, ThreeRecordsInOrderAndMissingWindowsSkipped)
{
    auto* second = new zWindow(zRect(200, 200, 300, 300));
    second->Open();
    gFloatingPlacements[kUnitInfoPlacement] = new WindowPlacementMemory(second);
    gFloatingPlacements[kMapPlacement] = new WindowPlacementMemory(window);
    {
        zFile file(zString("three.dat"));
        file.Open(1);
        WriteWindowPlacements(file);
        file.Close();
    }
    const std::string bytes = mHome.Read("three.dat");
    ASSERT_EQ(bytes.size(), 39u);
    EXPECT_EQ(bytes.substr(0, 13), std::string(13, '\0'));
    EXPECT_EQ(uint8_t(bytes[15]), 200);   // the unit information window's left 0
    EXPECT_EQ(uint8_t(bytes[28]), 100);   // the map window's left 0

    second->MoveTo(5, 5);
    window->MoveTo(6, 6);
    {
        zFile file(zString("three.dat"));
        file.Open(0);
        ReadWindowPlacements(file);
        file.Close();
    }
    EXPECT_EQ(second->FrameRect(), zRect(200, 200, 300, 300));
    EXPECT_EQ(window->FrameRect(), zRect(100, 100, 300, 250));

    // A section cut in the last record: no window takes its record.
    mHome.Write("three.dat", bytes.substr(0, 30));
    second->MoveTo(5, 5);
    {
        zFile file(zString("three.dat"));
        file.SetReporting(false);
        file.Open(0);
        EXPECT_THROW(ReadWindowPlacements(file), zException);
        file.Close();
    }
    EXPECT_EQ(second->FrameRect(), zRect(5, 5, 105, 105));
    ReleaseFloatingPlacements();
    delete second;
}

}  // namespace
