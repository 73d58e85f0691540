/*
 * Checks how a fight is shown: the picture codes, backdrop numbers, sounds and frame steps that
 * follow from the two units' hexes and equipment. SetUp places an infantry attacker at (3,3) and a
 * tank defender at (4,3), records them in the two combat roles and clears the log, so a playback
 * test sees just the calls playCombatClips causes. The tests of codes and tables compare values
 * directly, while the playback tests compare the seam log, where pauses stand in order among the
 * map and sound calls.
 */
#include "game/model/CombatClips.h"

#include "CombatFixture.h"
#include "game/model/EngineFlags.h"

using namespace combat_fixture;

namespace {

class CombatClipsTest : public CombatWorld {
protected:
    void SetUp() override
    {
        CombatWorld::SetUp();
        place(0, 0, kInfantry, 3, 3);   // animShape 1
        place(1, 1, kTank, 4, 3);       // animShape 7
        engage(0, 0, 1);
        seams.log.Clear();
    }
};

TEST_F(CombatClipsTest, PictureCodesReadFromTheMostSignificantByte)
{
    // A code packs four ASCII characters, the first in the top byte. Terrain 1 on the attacker's
    // hex ends it in 00 and terrain 0 in 07; frozen ground swaps the prefix CB for BS and keeps
    // the number.
    EXPECT_EQ(combatBackgroundCode(0), 0x43423030u);   // "CB00": open ground
    setMapData(3, 3, TERRAIN_LAYER, 0);
    EXPECT_EQ(combatBackgroundCode(0), 0x43423037u);   // "CB07"
    currentGround = GROUND_FROZEN;
    EXPECT_EQ(combatBackgroundCode(0), 0x42533037u);   // "BS07"
    EXPECT_EQ(clipBasePictureCode(1), 0x30313130u);    // "0110"
    // Two hex digits of the shape, then one character each for clip and frame: shape 1, clip 6,
    // frame 4 spell "0164". The frame character is '0' plus the frame, so 11 gives 0x3B.
    EXPECT_EQ(clipFramePictureCode(1, 6, 4), 0x30313634u);
    EXPECT_EQ(clipFramePictureCode(0xAB, 2, 11), 0x4142323Bu);   // frames past 9 take ':' and on
    EXPECT_EQ(hexByteCode(0x1F, 2), 0x3146);
    EXPECT_EQ(hexByteCode(0x1F, 1), 0);
}

TEST_F(CombatClipsTest, BackdropsByPosition)
{
    // Class, terrain and supply decide together: terrain 11 gives 8 for infantry but 9 for a ship,
    // supply on terrain 0 turns 7 into 14, and terrain 40 falls back to 7.
    struct Case { uint16_t row; uint8_t terrain, supply; uint8_t backdrop; } cases[] = {
        {kInfantry, 0, 0, 7}, {kInfantry, 0, 1, 14}, {kInfantry, 6, 0, 13}, {kInfantry, 10, 0, 15},
        {kInfantry, 11, 0, 8}, {kDestroyer, 11, 0, 9}, {kSubmarine, 11, 0, 9}, {kFighter, 2, 0, 11},
        {kInfantry, 40, 0, 7},
    };
    for (const Case& c : cases) {
        place(0, 0, c.row, 3, 3);
        setMapData(3, 3, TERRAIN_LAYER, c.terrain);
        setMapData(3, 3, SUPPLY_LAYER, c.supply);
        setCombatParticipant(0, 0, kAttackerRole);
        EXPECT_EQ(combatBackdropNumber(0), c.backdrop) << c.row << " on " << int(c.terrain);
    }
}

TEST_F(CombatClipsTest, FrameTableKeepsItsShapeForEveryAnimation)
{
    // The frame table starts at shape 1, so index 0 is shape 1, while the sound table is indexed
    // by the shape itself. The destroyed row uses all 15 steps: frames 0 to 3, five passes of 4
    // and 5, then 255 at index 14.
    const uint8_t suppressed1[] = {0, 1, 2, 3, 254, 255};
    const uint8_t destroyed1[] = {0, 1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 255};
    for (size_t i = 0; i < sizeof suppressed1; ++i)
        EXPECT_EQ(combatClipFrames[0][1][i], suppressed1[i]);
    for (size_t i = 0; i < sizeof destroyed1; ++i)
        EXPECT_EQ(combatClipFrames[0][4][i], destroyed1[i]);
    EXPECT_EQ(combatClipFrames[0][0][0], 0);
    EXPECT_EQ(combatClipFrames[0][0][1], 255);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(combatClipFrames[1][1][i], i);
    EXPECT_EQ(combatClipFrames[1][1][12], 254);
    EXPECT_EQ(combatClipFrames[1][1][13], 255);
    EXPECT_EQ(combatSoundTable[0], 0);
    for (int shape = 1; shape <= 6; ++shape)
        EXPECT_EQ(combatSoundTable[shape], 7);
    EXPECT_EQ(combatSoundTable[7], 11);
    EXPECT_EQ(combatSoundTable[8], 2);
    // Every row of every shape ends within its 15 steps and shows frames a code can name.
    for (int shape = 0; shape < kClipShapes; ++shape)
        for (int row = 0; row < kClipRows; ++row) {
            // The walk stops at the end mark, so steps behind it are not checked. A frame below 16
            // keeps its code character between '0' and '?'; the other values let through are
            // markers.
            bool ended = false;
            for (int step = 0; step < kClipSteps && !ended; ++step) {
                const uint8_t v = combatClipFrames[shape][row][step];
                ended = v == kFrameEnd;
                EXPECT_TRUE(v < 16 || v >= kFrameBase) << shape << "/" << row;
            }
            EXPECT_TRUE(ended) << shape << "/" << row;
            if (shape < 104) {
                EXPECT_NE(combatSoundTable[shape + 1], 0) << shape + 1;
            }
        }
}

TEST_F(CombatClipsTest, FinishingQuicklyShowsNothing)
{
    finishQuickly = 1;
    playCombatClips(6, 6, 0);
    animationOption = 1;
    playCombatClips(3, 6, 2);
    EXPECT_TRUE(seams.log.calls.empty());
}

TEST_F(CombatClipsTest, WithoutAnimationOnlyDestroyedUnitsFlash)
{
    playCombatClips(kClipFiring, kClipSuppressed, 0);
    playCombatClips(kClipIdle, kClipSurrender, 0);
    EXPECT_TRUE(seams.log.calls.empty());

    playCombatClips(kClipIdle, 7, 0);   // 7 counts as destroyed
    std::vector<std::string> expected = {"Sound.Play 15 1"};
    for (int step = 0; step < 7; ++step) {
        expected.push_back("MapView.StartCombatAnimation 4 3 1 " + std::to_string(step));
        expected.push_back("Wait 40");
    }
    expected.push_back("MapView.StopCombatAnimation 4 3 1");
    EXPECT_EQ(seams.log.calls, expected);

    seams.log.Clear();
    slowCombat = 1;   // explosion frames keep their pace
    playCombatClips(kClipDestroyed, kClipDestroyed, 0);
    EXPECT_EQ(seams.log.Count("MapView.StartCombatAnimation 3 3 0"), 7u);
    EXPECT_EQ(seams.log.Count("MapView.StartCombatAnimation 4 3 1"), 7u);
    // Both hexes explode in the same seven steps and share each pause; one after the other would
    // give 14 waits.
    EXPECT_EQ(seams.log.Count("Wait 40"), 7u);
    EXPECT_EQ(seams.log.Count("MapView.StopCombatAnimation"), 2u);
}

TEST_F(CombatClipsTest, ClipsStepTogetherAndShareTheStep)
{
    animationOption = 1;
    currentSide = 1;
    // Infantry (shape 1) fires: 4 frames, base, end. The tank (shape 7) idles: 1 frame, end.
    playCombatClips(kClipFiring, kClipIdle, 0);
    const std::string attackerFrame = "MapView.PlayCombatAnimation ";
    // A step lasts 100 in total, split into two pauses of 50 while both clips run. The idle clip
    // meets its end mark in the second step, where the split still holds; from the third step the
    // attacker gets the full 100. A code of 0 marks the unit not drawn by that call.
    std::vector<std::string> expected = {
        "MapView.LoadCombatAnimations " + std::to_string(0x43423030u) + " " + std::to_string(0x43423030u),
        "Sound.Play 7 1",
        attackerFrame + std::to_string(0x30313330u) + " 0 0", "Wait 50",
        attackerFrame + "0 " + std::to_string(0x30373130u) + " 0", "Wait 50",   // idle frame 0 of shape 7
        attackerFrame + std::to_string(0x30313331u) + " 0 0", "Wait 50",        // then the idle clip ends
        attackerFrame + std::to_string(0x30313332u) + " 0 0", "Wait 100",
        attackerFrame + std::to_string(0x30313333u) + " 0 0", "Wait 100",
        attackerFrame + std::to_string(0x30313130u) + " 0 0", "Wait 100",       // 254: the base picture
        "MapView.ReleaseCombatAnimations",
    };
    EXPECT_EQ(seams.log.calls, expected);
}

TEST_F(CombatClipsTest, SoundChoiceAndRemaps)
{
    animationOption = 1;
    struct Case { uint16_t shape; uint8_t a, d; uint16_t sound; } cases[] = {
        {7, kClipIdle, kClipFiring, 11},
        {31, kClipFiring, kClipIdle, 6},     // 14 becomes 6 ...
        {31, kClipBombs, kClipIdle, 14},     // ... unless bombing
        {46, kClipFiring, kClipIdle, 5},     // 13 becomes 5
        {46, kClipBombs, kClipIdle, 13},
        {29, kClipFiring, kClipIdle, 9},     // and 9 for shapes 29 and 30
        {7, kClipIdle, kClipSuppressed, 15},
        {7, kClipIdle, kClipIdle, 0},
    };
    for (const Case& c : cases) {
        // The placed units refer to equipment by row number, so a new shape in the row takes
        // effect without placing them again.
        equipmentTable[kInfantry].animShape = c.shape;
        equipmentTable[kTank].animShape = c.shape;
        seams.log.Clear();
        playCombatClips(c.a, c.d, 0);
        if (c.sound == 0)
            EXPECT_EQ(seams.log.Count("Sound.Play"), 0u) << c.shape;
        else
            EXPECT_EQ(seams.log.Count("Sound.Play " + std::to_string(c.sound) + " 1"), 1u) << c.shape;
    }
}

TEST_F(CombatClipsTest, ShapesOutsideTheTablesShowNoClip)
{
    animationOption = 1;
    // 0 lies just below the first shape, 105 just past the range 1 to 104 whose sounds the table
    // test checks.
    for (uint16_t shape : {uint16_t(0), uint16_t(105), uint16_t(0xFFFF)}) {
        equipmentTable[kInfantry].animShape = shape;
        equipmentTable[kTank].animShape = shape;
        seams.log.Clear();
        playCombatClips(kClipFiring, kClipDestroyed, 0);
        EXPECT_EQ(seams.log.Count("MapView.PlayCombatAnimation"), 0u) << shape;
        EXPECT_EQ(seams.log.Count("Sound.Play"), 0u) << shape;
        EXPECT_EQ(seams.log.Count("MapView.ReleaseCombatAnimations"), 1u);
    }
}

TEST_F(CombatClipsTest, SurrenderOfLargeShapesShowsTheBasePicture)
{
    animationOption = 1;
    playCombatClips(kClipNone, kClipSurrender, 0);   // the tank, shape 7: 3 frames, base, end
    // Three frames and the base marker make four steps, each logged with the base code "0710". The
    // equal total below shows that no other picture was played, not even for the kClipNone
    // attacker.
    EXPECT_EQ(seams.log.Count("MapView.PlayCombatAnimation 0 " + std::to_string(0x30373130u) + " 1"), 4u);
    EXPECT_EQ(seams.log.Count("MapView.PlayCombatAnimation"), 4u);
}

}  // namespace
