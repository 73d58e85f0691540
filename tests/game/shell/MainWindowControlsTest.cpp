// The main window's control bar and keyboard: the buttons' places and help, the keys that stand for buttons, and
// the rules that enable the buttons from the game, the selected unit and the e-mail game; and the status pane's
// estimate of a target the pointer is on.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "framework/ui/RollUpControl.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/EquipmentTable.h"
#include "game/model/MapLayers.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/UnitRules.h"
#include "game/windows/StatusPane.h"
#include "ControlBarFixture.h"

namespace {

// The virtual key a letter's key gives (letters come as capitals).
uint32_t KeyCodeOf(uint8_t key)
{
    // Letters 'a' to 'z' alone are changed, so 'n' gives 'N', while codes outside that range, such
    // as Tab's, pass through as they are.
    return key >= 'a' && key <= 'z' ? uint32_t(std::toupper(key)) : key;
}

// Pointing at an enemy that the selected unit may attack shows the expected losses in the main window's status
// pane, with the pane's hooks installed as the program installs them; the click then attacks.
TEST_F(ControlBarTest, PointingAtATargetShowsTheExpectedLossesAndTheClickAttacks)
{
    ASSERT_NE(gStatusPane, nullptr);
    ASSERT_NE(battlefieldPane, nullptr);
    installStatusPane();
    uint16_t infantry = 0;
    // Row 0 is skipped because an `infantry` of 0 stands for "not found yet"; the same test in the
    // loop's condition ends the search at the first row that fits.
    for (uint16_t row = 1; row < kEquipmentRows && infantry == 0; ++row) {
        const EquipmentRecord& e = equipmentTable[row];
        if (e.equipClass == INFANTRY && e.name[0] != 0 && e.maxMove > 0 && e.moveMedium == 0) infantry = row;
    }
    ASSERT_NE(infantry, 0);
    zPoint base;
    // The ground is looked up with the move mode of the chosen infantry. Every later position in
    // the test derives from `base`, so the test stops here if none is found.
    ASSERT_TRUE(findOpenGround(equipmentRow(infantry).moveMode, -1, base));
    // Clearing the whole table leaves just the two units placed below, which is what lets the test
    // expect exactly one target later on.
    for (UnitRecord& u : unitTable) u = UnitRecord{};
    auto place = [&](uint16_t slot, uint8_t side, const zPoint& hex) -> UnitRecord& {
        return placeFreshUnit(slot, side, hex, infantry);
    };
    const zPoint enemyHex(base.mX + 1, base.mY);
    // The slot numbers matter: 3 is expected back as the selected slot and 8 as the chosen target.
    // The units stand on neighbouring columns of one row, so the enemy is within an infantry
    // attack.
    place(3, 0, base);
    place(8, 1, enemyHex);
    // The mark is set with OR, so the other bits of each map word survive. Marking the whole map
    // covers the enemy's hex wherever the open ground was found.
    for (uint16_t& word : gmMap) word = uint16_t(word | kSpottedMark);
    // Asks for a scroll position four columns left of and three rows above `base`; a base of (10,
    // 8) gives (6, 5). This comes before any call of `screenAt`, since a hex's pixel place depends
    // on the scrolling.
    battlefieldPane->SetScrollPosition(base.mX - 4, base.mY - 3);
    StepFor(20);
    auto screenAt = [&](const zPoint& hex) {
        zRect r;
        battlefieldPane->HexToPixelRect(r, hex.mX, hex.mY);
        // The top left corner of the hex's rectangle is the point used, turned from the pane's
        // coordinates into the ones that the headless pointer takes.
        return ScreenOf(battlefieldPane, r.mLeft, r.mTop);
    };
    const GdiPoint own = screenAt(base);
    headless->Click(own.x, own.y, 0);
    StepFor(30);
    ASSERT_EQ(battlefieldPane->SelectedSlot(), 3);
    // Selecting the unit must already have listed the enemy as a target; otherwise the hover below
    // would have nothing to estimate.
    ASSERT_EQ(targetCount, 1);

    const GdiPoint over = screenAt(enemyHex);
    headless->MoveMouse(over.x, over.y);
    StepFor(30);
    EXPECT_EQ(chosenTarget, 8);
    bool losses = false, estimate = false;
    for (const auto& t : gStatusPane->DrawnTexts()) {
        const std::string text = t.text.GetText();
        // The heading must match in full, but the estimate line is matched by its start alone:
        // `rfind` with position 0 can find "Attk:" nowhere but at the beginning, so the figures
        // after it do not matter.
        losses = losses || text == "Expected losses:";
        estimate = estimate || text.rfind("Attk:", 0) == 0;
    }
    EXPECT_TRUE(losses);
    EXPECT_TRUE(estimate);

    // The log is emptied after the hover, so the count below covers the click alone and shows that
    // it led to exactly one combat.
    seams.log.Clear();
    headless->Click(over.x, over.y, 0);
    StepFor(30);
    EXPECT_EQ(seams.log.Count("Records.PostCombat"), 1u);
}

TEST_F(ControlBarTest, ButtonsStandInTwoColumnsWithTheirIndexAsId)
{
    const int32_t w = main->LayoutSize().mX;
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        PushButton* button = main->ControlBar().Button(i);
        // A null button ends the test here, because the lines below dereference it.
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->Id().CodeOf(), uint32_t(i));
        const zRect& frame = button->FrameRect();
        // Buttons 0 to 12 form the left column at x 3, and the rest stand at w - 39. With a width
        // of 36 the right column ends at w - 3, the same margin as on the left.
        EXPECT_EQ(frame.mLeft, i < 13 ? 3 : w - 39) << i;
        // Rows are 23 apart, which is also a button's height, so neighbours touch without a gap.
        // Button 5 is at 59 + 115 = 174, and button 18, the sixth on the right, is at 174 too.
        EXPECT_EQ(frame.mTop, 59 + 23 * (i < 13 ? i : i - 13)) << i;
        EXPECT_EQ(frame.Width(), 36) << i;
        EXPECT_EQ(frame.Height(), 23) << i;
    }
}

TEST_F(ControlBarTest, HoverShowsTheHelpTextAndLeavingClearsTheStatusLineAtOnce)
{
    ASSERT_NE(gStatusPane, nullptr);
    // The sample takes buttons from both columns: 0, 5 and 11 from the left, 20 and 24 from the
    // right.
    for (int32_t i : {0, 5, 11, 20, 24}) {
        PushButton* button = main->ControlBar().Button(i);
        button->NotifyHover(zPaneLongEvent::kEntered);
        EXPECT_STREQ(gStatusMessage.GetText(), kControlBarHelp[i]) << i;
        // Movement inside the button must keep the text that entering it put up.
        button->NotifyHover(zPaneLongEvent::kMoved);
        EXPECT_STREQ(gStatusMessage.GetText(), kControlBarHelp[i]) << i;
        // No time is stepped between leaving and the check, so a text cleared by a later tick
        // would fail here.
        button->NotifyHover(zPaneLongEvent::kLeft);
        EXPECT_STREQ(gStatusMessage.GetText(), "") << i;
    }
}

TEST_F(ControlBarTest, AKeyPressesItsButtonOnlyWhileTheButtonIsEnabled)
{
    for (const ButtonKey& binding : kButtonKeys) {
        SCOPED_TRACE(std::string("key ") + std::to_string(binding.key));
        // Each binding gets its own counter, so the counts of 0 and then 1 hold for each key even
        // where two keys stand for one button.
        ClickCounter counter;
        Watch(binding.button, counter);
        // A latched button refuses its key just as a disabled one does: neither a press is shown
        // nor a click counted.
        for (int32_t state : {PushButton::kStateDisabled, PushButton::kStateLatched}) {
            main->ControlBar().SetButtonState(binding.button, state);
            EXPECT_FALSE(ShowsPress([&] { main->KeyDown(KeyCodeOf(binding.key)); }));
            EXPECT_EQ(counter.clicks, 0);
        }
        main->ControlBar().SetButtonState(binding.button, PushButton::kStateUp);
        EXPECT_TRUE(ShowsPress([&] { main->KeyDown(KeyCodeOf(binding.key)); }));
        // The key has now gone down three times, and the total of 1 shows that the two refused
        // presses were not kept and delivered later.
        EXPECT_EQ(counter.clicks, 1);
    }
}

TEST_F(ControlBarTest, AKeyTypedOnTheKeyboardReachesTheButtonThroughTheWindowSystem)
{
    ClickCounter counter;
    Watch(kNextUnitButton, counter);
    main->ControlBar().SetButtonState(kNextUnitButton, PushButton::kStateUp);
    // The keys below go in through `headless` instead of a direct call of `main->KeyDown`, so the
    // main window has to be in front to receive them.
    main->BringToTop();
    headless->KeyDown('N', 20);
    headless->KeyUp('N', 80);
    StepFor(500);
    EXPECT_EQ(counter.clicks, 1);

    main->ControlBar().SetButtonState(kNextUnitButton, PushButton::kStateDisabled);
    headless->KeyDown(kTabKey, 20);
    headless->KeyUp(kTabKey, 80);
    StepFor(500);
    // The counter carries on from the first half, so a total still at 1 means that Tab, the
    // button's other key, did nothing while the button was disabled.
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ControlBarTest, NameUnitKeyIsRefusedDuringAnEmailGameEvenWhenItsButtonIsEnabled)
{
    ClickCounter counter;
    Watch(kNameButton, counter);
    main->ControlBar().SetButtonState(kNameButton, PushButton::kStateUp);
    // The flags are raised one at a time through pointers and lowered again in the loop, so
    // recording and replaying are each shown to refuse the key by themselves.
    for (bool* flag : {&seams.records.recording, &seams.records.replaying}) {
        *flag = true;
        EXPECT_FALSE(ShowsPress([&] { main->KeyDown('J'); }));
        *flag = false;
    }
    EXPECT_EQ(counter.clicks, 0);
    // With both flags down the same key clicks the same button, whose state was not set again. The
    // refusals above therefore came from the flags and not from the button.
    main->KeyDown('J');
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(ControlBarTest, CtrlKeysRollTheFloatingWindowsUpAndDownWithoutTouchingTheButtons)
{
    ASSERT_NE(gStrategicMapWindow, nullptr);
    RollUpControl* map = gStrategicMapWindow->RollUp();
    ASSERT_NE(map, nullptr);
    // The paged intelligence window, when this build makes one.
    RollUpControl* about = gPagedAboutWindow != nullptr ? gPagedAboutWindow->GetRollUp() : nullptr;
    ClickCounter mount, replacements;
    Watch(kMountButton, mount);
    Watch(kReplacementsButton, replacements);
    // With all buttons up, a key that wrongly fell through to its button would be counted as a
    // click.
    SetAll(PushButton::kStateUp);

    // The modifier is a global that `KeyDown` consults, so it stays set for all the keys below and
    // goes back to 0 before the clicks are checked.
    gKeyModifiers = kCtrlModifier;
    // The starting state is read first, so the test holds whether the map begins rolled up or
    // down: one press must change it and a second must bring it back.
    const bool mapCollapsed = map->IsCollapsed();
    const bool aboutCollapsed = about != nullptr && about->IsCollapsed();
    main->KeyDown('M');
    EXPECT_NE(map->IsCollapsed(), mapCollapsed);
    main->KeyDown('M');
    EXPECT_EQ(map->IsCollapsed(), mapCollapsed);
    main->KeyDown(kSlashKey);
    if (about != nullptr) {
        EXPECT_NE(about->IsCollapsed(), aboutCollapsed);
    }
    // The reconnaissance and unit information windows' keys press no button either.
    main->KeyDown('R');
    main->KeyDown('I');
    gKeyModifiers = 0;
    EXPECT_EQ(mount.clicks, 0);
    EXPECT_EQ(replacements.clicks, 0);
}

// The unit buttons for a selected unit in each state of its turn.
TEST_F(ControlBarTest, UnitButtonsFollowWhatTheUnitHasDoneThisTurn)
{
    const uint16_t slot = SelectFirstUnit();
    UnitRecord* unit = unitRecordOf(slot, 0);
    // `held`: the unit moved in this selection and its copy from before the move is held (a unit moved before
    // the game was read from a file has none).
    struct Case {
        // Undo is expected where the unit moved, its earlier copy is held, it stopped normally and
        // `acted` is not 1. So {1, 2, MOVE_NORMAL, held} can still be undone, while {1, 1,
        // MOVE_NORMAL, held}, an ambushed stop or a missing copy cannot.
        uint8_t moved, acted, stop;
        bool held, undo;
    } cases[] = {
        {0, 0, MOVE_NORMAL, false, false},  {1, 0, MOVE_NORMAL, true, true},       {1, 2, MOVE_NORMAL, true, true},
        {1, 1, MOVE_NORMAL, true, false},   {1, 0, MOVE_AMBUSHED, true, false},    {1, 0, MOVE_NEAR_HIDDEN, true, false},
        {0, 1, MOVE_NORMAL, false, false},  {1, 0, MOVE_NORMAL, false, false},
    };
    // A copy made before the loop changes the unit's flags; it serves as the held record in the
    // cases that have one.
    const UnitRecord before = *unit;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "moved " << int(c.moved) << " acted " << int(c.acted) << " stop "
                                          << int(c.stop) << " held " << c.held);
        UnitRecord none{};
        // An empty record stands for "nothing held". The record, the flags and the stop kind must
        // all be in place before `UpdateUnitButtons` runs, because it works the buttons out from
        // them.
        battlefieldPane->KeepUndoRecord(c.held ? before : none, 0);
        selectionMoved = c.held ? 1 : 0;
        unit->hasMoved = c.moved;
        unit->hasActed = c.acted;
        moveStopKind = c.stop;
        SetAll(PushButton::kStateUp);
        main->ControlBar().UpdateUnitButtons(unit, slot);
        EXPECT_EQ(Enabled(kUndoButton), c.undo);
        // Either flag alone greys these four buttons. The first case alone, with both at 0,
        // reaches the other branch, and there just the disband button has a fixed answer.
        if (c.moved != 0 || c.acted != 0) {
            for (int32_t b : {kMountButton, kEmbarkButton, kDisbandButton, kSupplyButton}) EXPECT_FALSE(Enabled(b)) << b;
        } else {
            EXPECT_TRUE(Enabled(kDisbandButton));
        }
        // The expected value is asked of the pane in the same state, so these two lines check that
        // the bar agrees with the pane's rule, true for elite and false for plain replacements,
        // not what the rule itself says.
        EXPECT_EQ(Enabled(kEliteButton), battlefieldPane->CanReplenishSelectedUnit(true));
        EXPECT_EQ(Enabled(kReplacementsButton), battlefieldPane->CanReplenishSelectedUnit(false));
        EXPECT_FALSE(Enabled(kTerrainButton));
        EXPECT_TRUE(Enabled(kNameButton));
        EXPECT_EQ(Enabled(kNextUnitButton), hasNextUnit());
    }
    selectionMoved = 0;
    battlefieldPane->KeepUndoRecord(UnitRecord{}, 0);

    // A move or attack under way keeps disband and supply greyed.
    unit->hasMoved = 0;
    unit->hasActed = 0;
    // The unit has neither moved nor acted, a state in which the loop found disband enabled, so it
    // must be the busy mark that greys it now. The mark is needed during the update alone and is
    // cleared before the checks.
    battlefieldPane->SetBusy(true);
    main->ControlBar().UpdateUnitButtons(unit, slot);
    battlefieldPane->SetBusy(false);
    EXPECT_FALSE(Enabled(kDisbandButton));
    EXPECT_FALSE(Enabled(kSupplyButton));

    // While a turn is replayed nothing changes.
    seams.records.replaying = true;
    // Latched is neither up nor disabled, so an update that wrote either of those to a single
    // button would show in the comparison of all states.
    SetAll(PushButton::kStateLatched);
    main->ControlBar().UpdateUnitButtons(unit, slot);
    seams.records.replaying = false;
    EXPECT_EQ(States(), std::vector<int32_t>(kControlBarButtons, PushButton::kStateLatched));
}

TEST_F(ControlBarTest, TheBarWithoutASelectionFollowsTheEmailGame)
{
    struct Case {
        // Read from the table: naming needs a selection and no e-mail game; saving needs neither
        // flag; the comment needs a selection while recording; the three replay buttons follow
        // `replaying`; terrain needs no selection and no replay.
        bool selected, recording, replaying;
        bool name, save, comment, replay, terrain;
    } cases[] = {
        {false, false, false, false, true, false, false, true}, {true, false, false, true, true, false, false, false},
        {true, true, false, false, false, true, false, false},  {false, true, false, false, false, false, false, true},
        {false, false, true, false, false, false, true, false}, {true, false, true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selected << c.recording << c.replaying);
        // The pane's real selection is made to match the flag passed to `UpdateButtonBar`, since
        // the rules for single buttons look at the selected unit itself.
        if (c.selected) SelectFirstUnit();
        else battlefieldPane->Deselect();
        seams.records.recording = c.recording;
        seams.records.replaying = c.replaying;
        SetAll(PushButton::kStateUp);
        // This button starts disabled while the others start up, so where the table expects it
        // enabled, the update must have lit it.
        main->ControlBar().SetButtonState(kCommentButton, PushButton::kStateDisabled);
        main->ControlBar().UpdateButtonBar(c.selected);
        EXPECT_EQ(Enabled(kNameButton), c.name);
        EXPECT_EQ(Enabled(kSaveButton), c.save);
        EXPECT_EQ(Enabled(kCommentButton), c.comment);
        for (int32_t b : {kEmailStepButton, kEmailPlayButton, kEmailRewindButton}) EXPECT_EQ(Enabled(b), c.replay) << b;
        EXPECT_EQ(Enabled(kTerrainButton), c.terrain);
        if (!c.selected) {
            for (int32_t b : {kEliteButton, kReplacementsButton, kUndoButton, kSupplyButton, kMountButton,
                              kEmbarkButton, kDisbandButton})
                EXPECT_FALSE(Enabled(b)) << b;
        } else if (!c.replaying) {
            // The held unit's own rules: it has not moved, so there is nothing to undo; it may still disband.
            EXPECT_FALSE(Enabled(kUndoButton));
            EXPECT_TRUE(Enabled(kDisbandButton));
        }
        // The upgrade button is checked just where it must be grey; for a selected unit outside a
        // replay the test claims nothing about it.
        if (c.replaying || !c.selected) {
            EXPECT_FALSE(Enabled(kUpgradeButton));
        }
        // During a replay the units to choose are the sender's: Next Unit is grey.
        EXPECT_EQ(Enabled(kNextUnitButton), hasNextUnit() && !c.replaying);
    }
    seams.records.recording = false;
    seams.records.replaying = false;

    // A turn's start names a selection when there is none: no unit button lights.
    battlefieldPane->Deselect();
    SetAll(PushButton::kStateUp);
    // The argument says a unit is selected while the pane holds none, the one place in this test
    // where the two disagree.
    main->ControlBar().UpdateButtonBar(true);
    for (int32_t b : {kEliteButton, kReplacementsButton, kUndoButton, kSupplyButton, kMountButton, kEmbarkButton,
                      kDisbandButton, kNameButton, kUpgradeButton})
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_TRUE(Enabled(kTerrainButton));
}

TEST_F(ControlBarTest, TurnButtonsAndDeployUnitsOutsideACampaign)
{
    const int32_t turnButtons[] = {12, 15, 14, 16, 17, 19, 4, 24};
    for (uint8_t campaign : {0, 1}) {
        campaignGame = campaign;
        // The turn buttons start disabled and deploy starts up, so the call has to light the
        // former and, outside a campaign, put out the latter. In a campaign deploy keeps the state
        // it had.
        SetAll(PushButton::kStateDisabled);
        main->ControlBar().SetButtonState(kDeployButton, PushButton::kStateUp);
        main->ControlBar().EnableTurnButtons(true);
        for (int32_t b : turnButtons) EXPECT_TRUE(Enabled(b)) << b;
        EXPECT_EQ(Enabled(kDeployButton), campaign != 0);
        EXPECT_FALSE(Enabled(kCommentButton));
    }
    seams.records.recording = true;
    // The comment button stayed disabled in both passes above; the same call lights it once the
    // game is being recorded.
    main->ControlBar().EnableTurnButtons(true);
    EXPECT_TRUE(Enabled(kCommentButton));
    seams.records.recording = false;
    main->ControlBar().EnableTurnButtons(false);
    for (int32_t b : turnButtons) EXPECT_FALSE(Enabled(b)) << b;
}

TEST_F(ControlBarTest, DisplayTerrainTogglesTheTerrainViewAndLeavesTheNoSelectionBar)
{
    SelectFirstUnit();
    SetAll(PushButton::kStateUp);
    // Both globals get known values first, because T flips them in opposite directions: the view
    // goes from 1 to 0 as the shading goes from 0 to 1.
    terrainView = 1;
    shadeOutsideRange = 0;
    main->KeyDown('T');
    EXPECT_EQ(terrainView, 0);
    EXPECT_EQ(shadeOutsideRange, 1);
    // The unit is still selected, yet with the terrain view off its buttons are grey, as they are
    // when there is no selection.
    for (int32_t b : {kNameButton, kEliteButton, kReplacementsButton, kUndoButton, kSupplyButton, kMountButton,
                      kEmbarkButton, kDisbandButton, kUpgradeButton})
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_TRUE(Enabled(kTerrainButton));

    // Back to the terrain: the pane sets the bar for its selection.
    main->KeyDown('T');
    EXPECT_EQ(terrainView, 1);
    EXPECT_EQ(shadeOutsideRange, 0);
    EXPECT_FALSE(Enabled(kTerrainButton));

    // During a replay "Display Terrain" ends up greyed.
    seams.records.replaying = true;
    // The press before left this button disabled, and a key does nothing for a disabled button, so
    // it must be raised again for T to work.
    main->ControlBar().SetButtonState(kTerrainButton, PushButton::kStateUp);
    main->KeyDown('T');
    seams.records.replaying = false;
    // The view still flips during a replay; what differs from the first press is that the button
    // ends up disabled instead of enabled.
    EXPECT_EQ(terrainView, 0);
    EXPECT_FALSE(Enabled(kTerrainButton));
}

TEST_F(ControlBarTest, AirToGroundFlipsTheMapsLevel)
{
    // The key works through its button, so the button has to be up. It must also stay usable after
    // the first press for the second to bring the level back to 0.
    main->ControlBar().SetButtonState(kAirGroundButton, PushButton::kStateUp);
    viewAirLevel = 0;
    main->KeyDown('A');
    EXPECT_EQ(viewAirLevel, 1);
    main->KeyDown('A');
    EXPECT_EQ(viewAirLevel, 0);
}

TEST_F(ControlBarTest, DeploymentModeLeavesOnlyItsButtonsAndGivesTheOthersBackAfterwards)
{
    for (bool placingPurchase : {false, true}) {
        SCOPED_TRACE(placingPurchase);
        SetAll(PushButton::kStateUp);
        main->ControlBar().SetButtonState(kForcesButton, PushButton::kStateLatched);
        main->EnterDeploymentMode(placingPurchase);
        EXPECT_EQ(main->GetViewMode(), MainWindow::kModeDeployment);
        std::set<int32_t> usable = {11, 13, 14, 15};
        // Button 18 is usable in plain deployment but not while a purchase is being placed, which
        // makes five usable buttons in the first pass and four in the second.
        if (!placingPurchase) usable.insert(18);
        // All buttons are compared with the set, so one wrongly left enabled fails just as one
        // wrongly greyed does.
        for (int32_t i = 0; i < kControlBarButtons; ++i) EXPECT_EQ(Enabled(i), usable.count(i) == 1) << i;

        main->LeaveDeploymentMode();
        EXPECT_EQ(main->GetViewMode(), MainWindow::kModePlay);
        // These are the turn buttons of the earlier test except 16, about which nothing is claimed
        // here.
        for (int32_t b : {12, 15, 14, 17, 19, 4, 24}) EXPECT_TRUE(Enabled(b)) << b;
        EXPECT_FALSE(Enabled(kDeployButton));   // a single scenario
    }
    // Leaving is only for deployment mode.
    SetAll(PushButton::kStateDisabled);
    // The loop ended in play mode, so this call must do nothing; with all buttons disabled
    // beforehand, any that it lit would show.
    main->LeaveDeploymentMode();
    EXPECT_EQ(States(), std::vector<int32_t>(kControlBarButtons, PushButton::kStateDisabled));
}

// Embarking: an airfield needs a free air transport, a unit that may fly, and no aircraft on the hex; a port or
// coast needs a free sea transport and a unit that may sail. Landing from the air needs an airfield unless the
// unit jumps.
TEST_F(ControlBarTest, EmbarkAndDisembarkTestsFollowThePlaceTheTransportsAndTheUnit)
{
    const uint16_t slot = SelectFirstUnit();
    // This is a copy, so moving it about and changing its mode below leaves the unit table alone.
    UnitRecord unit = *unitRecordOf(slot, 0);
    // A hex with no unit on it and a plain supply value.
    zPoint hex;
    bool found = false;
    // The search keeps two hexes away from each edge; a width of 10 gives x from 2 to 7. Adding 2
    // on the left, instead of subtracting it on the right, keeps a tiny map from causing trouble.
    for (uint16_t y = 2; y + 2 < mapHeight && !found; ++y)
        for (uint16_t x = 2; x + 2 < mapWidth && !found; ++x) {
            bool empty = true;
            // A slot with strength 0 counts as vacant, so its leftover position does not make a
            // hex look occupied.
            for (const UnitRecord& other : unitTable) empty = empty && !(other.strength != 0 && other.x == x && other.y == y);
            if (empty && getMapData(x, y, SUPPLY_LAYER) == 0) {
                hex = zPoint(x, y);
                found = true;
            }
        }
    ASSERT_TRUE(found);
    unit.x = uint16_t(hex.mX);
    unit.y = uint16_t(hex.mY);
    unit.mode = MODE_OWN;
    // Unlike the unit, this is a reference into the shared equipment table. Each change of
    // `transportable` below affects that whole row, which is why a copy is saved and put back at
    // the end.
    EquipmentRecord& own = equipmentTable[unit.equipment];
    const EquipmentRecord saved = own;
    const uint8_t airBefore = airTransports[0], seaBefore = seaTransports[0];

    struct Case {
        // Place 1 needs an air transport and a `transportable` of 2 or 3; places 2 and 4 need a
        // sea transport and are shown to accept 1 and refuse 0. The wrong kind of transport does
        // not help: {1, 0, 1, 2} and {2, 1, 0, 1} both fail. Places 0 and 3 refuse even with both
        // kinds free.
        uint16_t place;
        uint8_t air, sea, transportable;
        bool embark;
    } cases[] = {
        {1, 1, 0, 2, true},  {1, 1, 0, 3, true}, {1, 0, 1, 2, false}, {1, 1, 0, 1, false}, {2, 0, 1, 1, true},
        {4, 0, 1, 1, true},  {2, 1, 0, 1, false}, {2, 0, 1, 0, false}, {0, 1, 1, 3, false}, {3, 1, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.place << " " << int(c.air) << int(c.sea) << int(c.transportable));
        setMapData(unit.x, unit.y, SUPPLY_LAYER, c.place);
        airTransports[0] = c.air;
        seaTransports[0] = c.sea;
        own.transportable = c.transportable;
        EXPECT_EQ(canEmbarkHere(unit), c.embark);
        EXPECT_FALSE(canDisembarkHere(unit));   // not embarked
    }

    // An aircraft on the airfield leaves no room for an air transport.
    setMapData(unit.x, unit.y, SUPPLY_LAYER, 1);
    // These values repeat the table's first accepted case, so the refusal below can come from
    // nothing but the aircraft.
    airTransports[0] = 1;
    own.transportable = 2;
    UnitRecord* plane = nullptr;
    // The search takes the first living unit of side 1 whose current equipment has `moveMedium` 1.
    // If there is none, the check is skipped and the test goes on.
    for (uint16_t s = 0; s < kUnitSlots && plane == nullptr; ++s) {
        UnitRecord* other = unitRecordOf(s, 1);
        if (other->strength != 0 && equipmentRow(currentEquipmentRow(*other)).moveMedium == 1) plane = other;
    }
    if (plane != nullptr) {
        // This pointer leads into the real unit table, so the whole record is saved before the
        // aircraft is moved and restored right after the check.
        const UnitRecord before = *plane;
        plane->x = unit.x;
        plane->y = unit.y;
        EXPECT_FALSE(canEmbarkHere(unit));
        *plane = before;
    }

    // Landing from an air transport: an airfield for a plain unit; paratroops anywhere free.
    unit.mode = MODE_EMBARKED;
    combatTargetType[kAttackerRole] = AIR_TARGET;
    own.transportable = 2;
    setMapData(unit.x, unit.y, SUPPLY_LAYER, 1);
    // Whether the hex can be entered depends on the map and on this equipment's move mode, so the
    // answer is worked out here instead of being assumed.
    const bool freeHere = checkHexBlocked(unit.x, unit.y, own.moveMode, false) == 0;
    EXPECT_EQ(canDisembarkHere(unit), freeHere);
    // The hex was chosen for having 0 in this layer, so this write both takes the airfield away
    // and leaves the map as it was found.
    setMapData(unit.x, unit.y, SUPPLY_LAYER, 0);
    EXPECT_FALSE(canDisembarkHere(unit));
    own.transportable = 3;
    // With `transportable` at 3 the same hex without an airfield is allowed, where 2 was just
    // refused. The claim is made only if the hex is not blocked.
    if (freeHere) {
        EXPECT_TRUE(canDisembarkHere(unit));
    }

    // Writing through the reference restores the shared row, and the transport counts follow, so
    // the changes do not reach code that runs later.
    own = saved;
    airTransports[0] = airBefore;
    seaTransports[0] = seaBefore;
}

}  // namespace
