// Buying and placing on a demo scenario through the window and the battlefield as a player clicks them: Buy,
// placement on a marked hex with the price paid once and the deployment posted, Cancel, a right click that abandons
// it unpaid, the two refusals, the slot each side and nation takes, the experience of a bought unit, and prestige
// that never wraps.
#include <gtest/gtest.h>

#include "tests/game/windows/PurchaseFixture.h"

#include <string>

#include <cstdio>
#include <cstring>
#include <functional>

#include "game/mapview/MapViewOptions.h"
#include "game/model/Placement.h"
#include "game/windows/EquipmentDataSheet.h"
#include "framework/graphics/zPicture.h"

namespace {

// Drives the purchase window and the placement that follows it through simulated clicks, then
// checks the game's global tables directly. OpenAndBuy picks a unit and presses Buy. A purchase
// that goes through leaves gPurchasePlacing at 1 with the unit waiting, and a click on a marked
// hex, a right click or EndPlacement finishes it. The tests share global state such as
// sidePrestige, unitTable and the map layers, so several of them reset it between cases and end a
// placement or close a shop themselves. Later tests call the payment, level and record checks
// without clicks, and the last ones cover the shop's buttons and the equipment sheets.
class PurchasingTest : public PurchaseTest {
protected:
    // Opens the shop, chooses the first class whose first unit walks (with its first transport when `transport`),
    // and presses Buy; answers the window (closed when the purchase went on to placement).
    PurchaseWindow* OpenAndBuy(bool transport)
    {
        // The returned pointer may be used only when the purchase was refused. Once placement has
        // begun the window is deleted, so callers look at gPurchasePlacing before touching it.
        PurchaseWindow* shop = Open();
        if (shop == nullptr) return nullptr;
        for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i) {
            // Group 7 has no class button, so buttons 0 to 6 match their groups and the later ones
            // are shifted by one: button 7 stands for group 8.
            const int32_t group = i < 7 ? i : i + 1;
            // Row 0 marks an empty entry. The first unit of the group must also be transportable,
            // or the transport choice below would have nothing to act on.
            if (purchaseTable[group][0].row != 0 && canBeTransported(0, uint32_t(group))) {
                ClickPane(shop->ClassButton(i));
                break;
            }
        }
        ClickSlot(shop->EquipmentButton(0));
        // A slot click works as a toggle: if entry 0 was chosen already, the first click clears it
        // and this second one chooses it again.
        if (shop->EquipmentList().Chosen() != 0) ClickSlot(shop->EquipmentButton(0));
        const bool chosen = shop->TransportList().Chosen() == 0;
        // Clicks only when the wish and the present choice differ, because the same click both
        // sets and clears the transport. With transport false and entry 0 chosen, it takes the
        // transport away; an empty list is left alone.
        if (transport != chosen && shop->TransportList().Count() > 0) ClickSlot(shop->TransportButton(0));
        // The choices and the total must be read before Buy is pressed, since a successful
        // purchase deletes the window that holds them.
        equipmentRowBought = shop->EquipmentList().ChosenEntry() != nullptr ? shop->EquipmentList().ChosenEntry()->row : 0;
        transportRowBought = shop->TransportList().ChosenEntry() != nullptr ? shop->TransportList().ChosenEntry()->row : 0;
        totalBought = shop->Total();
        ClickPane(shop->BuyButton());
        StepFor(30);
        return shop;
    }
    // What the latest OpenAndBuy had chosen. Row 0 means that no unit or no transport was chosen,
    // which is how the tests tell a unit on foot from one with a truck.
    uint16_t equipmentRowBought = 0;
    uint16_t transportRowBought = 0;
    int32_t totalBought = 0;
};

TEST_F(PurchasingTest, BuyThenAClickOnAMarkedHexPlacesAFreshUnitPaysOnceAndPostsTheDeployment)
{
    OpenBattlefield();
    // Both passes run on the same battlefield, and the unit placed in the first one keeps its slot
    // and its hex. The expected slot and hex are therefore worked out anew in each pass.
    for (bool transport : {true, false}) {
        SCOPED_TRACE(transport ? "with a transport" : "on foot");
        sidePrestige[0] = 3000;
        // Cleared in each pass because the checks below expect exactly one deployment and, right
        // after Buy, exactly one shell call.
        records.deploys.clear();
        shell.calls.clear();
        uint8_t counts[3], firsts[3];
        countFreeSlots(counts, firsts);
        // 255 in firsts means that the kind has no free slot. The first free core slot is
        // expected, and the first free auxiliary slot when the core is full. It is read before
        // buying, because the placed unit will occupy it.
        const uint16_t expectedSlot = firsts[0] != 255 ? firsts[0] : firsts[1];
        OpenAndBuy(transport);
        ASSERT_EQ(gPurchasePlacing, 1) << "the purchase went on to placement";
        ASSERT_NE(equipmentRowBought, 0);
        EXPECT_EQ(transportRowBought != 0, transport);
        EXPECT_EQ(shell.calls, std::vector<std::string>{"enter 1"});
        EXPECT_EQ(gPurchaseSlot, expectedSlot);
        EXPECT_EQ(sidePrestige[0], 3000) << "nothing is paid before the unit is placed";
        EXPECT_EQ(purchaseState, 0) << "the window was deleted";
        // Taken while the marks are still on the map; the click below ends the placement, and with
        // it the search for a marked hex would no longer serve.
        const zPoint hex = FirstMarkedHex();
        ASSERT_GE(hex.mX, 0) << "placement hexes marked";
        // The map shades the hexes where the unit may not go.
        shadeOutsideRange = 1;
        pane->ScrollToPoint(hex);
        pane->Redraw(kEmptyRect);
        StepFor(30);
        SaveScreen(transport ? "purchase-placement" : "purchase-placement-on-foot");
        // The shading is wanted for the saved picture only, so it is switched off again before the
        // click.
        shadeOutsideRange = 0;

        ClickHex(hex);
        const UnitRecord& unit = *unitRecordOf(uint16_t(expectedSlot), 0);
        EXPECT_EQ(unit.x, hex.mX);
        EXPECT_EQ(unit.y, hex.mY);
        EXPECT_EQ(unit.strength, 10);
        // A bought unit arrives with its move and its action already used, although movesLeft is
        // filled below.
        EXPECT_EQ(unit.hasMoved, 1);
        EXPECT_EQ(unit.hasActed, 1);
        // A nonzero reserve strength marks a purchase still waiting for its hex, so placing has to
        // clear it. The record check further down refuses a unit that still has 1 here.
        EXPECT_EQ(unit.reserveStrength, 0);
        EXPECT_EQ(unit.equipment, equipmentRowBought);
        EXPECT_EQ(unit.transport, transportRowBought);
        // Moves and ammunition come from the unit's own row even when it has a transport. Fuel is
        // the exception: it comes from the transport's row when there is one.
        EXPECT_EQ(unit.movesLeft, equipmentRow(equipmentRowBought).maxMove);
        EXPECT_EQ(unit.fuel, equipmentRow(transport ? transportRowBought : equipmentRowBought).maxFuel);
        EXPECT_EQ(unit.ammo, equipmentRow(equipmentRowBought).maxAmmo);
        EXPECT_EQ(unit.nation, sideNation(0, 0));
        EXPECT_EQ(unit.mode, MODE_OWN);
        EXPECT_EQ(unit.carrier, 0) << "a bought unit is never placed embarked";
        // Compared with the total the shop showed before Buy, so the price covers the transport
        // too. The same sum is checked again after the second click, which would reveal a second
        // payment.
        EXPECT_EQ(sidePrestige[0], 3000 - totalBought) << "paid exactly once";
        ASSERT_EQ(records.deploys.size(), 1u);
        EXPECT_EQ(records.deploys[0].kind, DEPLOY);
        EXPECT_EQ(records.deploys[0].side, 0);
        EXPECT_EQ(records.deploys[0].slot, expectedSlot);
        EXPECT_EQ(records.deploys[0].unit.x, hex.mX);
        EXPECT_EQ(gPurchasePlacing, 0);
        EXPECT_FALSE(pane->IsPlacing()) << "the map left placement";
        EXPECT_EQ(shell.calls.back(), "leave");
        // A second click places nothing more.
        ClickHex(hex);
        EXPECT_EQ(sidePrestige[0], 3000 - totalBought);
    }
}

TEST_F(PurchasingTest, ARightClickAbandonsThePlacementUnpaidAndTheSlotStaysFree)
{
    OpenBattlefield();
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    // Copied before the right click, so that the checks afterwards look at the slot this purchase
    // had been given, whatever ending the placement does to the global.
    const uint16_t slot = uint16_t(gPurchaseSlot);
    const zPoint hex = FirstMarkedHex();
    ASSERT_GE(hex.mX, 0);
    // The second argument selects the right button. The hex is a marked one on purpose: a left
    // click there would have placed the unit.
    ClickHex(hex, 1);
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    // Strength and reserve strength must both be 0, since a leftover reserve would mean a unit
    // still waiting in the slot.
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
    EXPECT_EQ(unitRecordOf(slot, 0)->reserveStrength, 0);
    EXPECT_TRUE(records.deploys.empty());
    EXPECT_FALSE(pane->IsPlacing());
    // A left click afterwards is a click of play again: nothing is placed.
    ClickHex(hex);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
}

TEST_F(PurchasingTest, CancelClosesTheShopWithNothingBoughtPlacedOrPostedAndRemembersTheChoices)
{
    OpenBattlefield();
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Away from the first choices everywhere: the side's second nation when it has one, a class whose units walk,
    // the second unit when the page holds one, and the second transport.
    const int32_t nation = shop->LastNation() > 0 ? 1 : 0;
    ClickPane(shop->NationButton(nation));
    ASSERT_EQ(shop->Nation(), nation);
    // Holds a button index, not a group. The loop stops at the first class that fits because its
    // condition also tests walking, and -1 afterwards means that none was found.
    int32_t walking = -1;
    for (int32_t i = 0; i < PurchaseWindow::kClassButtons && walking < 0; ++i) {
        const int32_t group = i < 7 ? i : i + 1;
        if (purchaseTable[group][0].row != 0 && canBeTransported(0, uint32_t(group))) walking = i;
    }
    ASSERT_GE(walking, 0) << "the nation offers a walking class";
    ClickPane(shop->ClassButton(walking));
    const int32_t group = walking < 7 ? walking : walking + 1;
    // The second unit is taken only if it can be transported as well; otherwise the first is used,
    // so that the transport list stays filled for the choice below.
    const int16_t unit = shop->EquipmentList().Count() > 1 && canBeTransported(1, uint32_t(group)) ? 1 : 0;
    ClickSlot(shop->EquipmentButton(unit));
    ASSERT_EQ(shop->EquipmentList().Chosen(), unit);
    ASSERT_GE(shop->TransportList().Count(), 2) << "the nation offers transports";
    // The click is skipped when transport 1 is already chosen, since it would clear the choice
    // instead.
    if (shop->TransportList().Chosen() != 1) ClickSlot(shop->TransportButton(1));
    ASSERT_EQ(shop->TransportList().Chosen(), 1);
    // The order has to match gPurchaseMemory for a side: nation, class button, unit, transport.
    // Unit and transport are kept as ChosenIndex, while the checks above compare Chosen with the
    // button's position.
    const int16_t remembered[4] = {int16_t(nation), int16_t(walking), shop->EquipmentList().ChosenIndex(),
                                   shop->TransportList().ChosenIndex()};
    // A copy of the whole unit table from just before Cancel, compared byte for byte afterwards,
    // so a change in some unrelated slot would show up too.
    const std::vector<UnitRecord> units(std::begin(unitTable), std::end(unitTable));
    const uint32_t windows = zWindow::WindowCount();
    shell.calls.clear();

    ClickPane(shop->CancelButton());
    StepFor(30);
    EXPECT_EQ(zWindow::WindowCount(), windows - 1) << "the window is gone";
    EXPECT_EQ(purchaseState, 0) << "list prices only while the window exists";
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_FALSE(pane->IsPlacing());
    // FirstMarkedHex answers -1 in mX when no hex is marked.
    EXPECT_EQ(FirstMarkedHex().mX, -1) << "no placement hexes marked";
    EXPECT_TRUE(shell.calls.empty()) << "the main window never went into placement";
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_TRUE(records.deploys.empty());
    EXPECT_EQ(std::memcmp(units.data(), unitTable, sizeof unitTable), 0) << "no unit slot taken or changed";
    EXPECT_EQ(std::vector<int16_t>(std::begin(gPurchaseMemory[0]), std::end(gPurchaseMemory[0])),
              std::vector<int16_t>(std::begin(remembered), std::end(remembered)));
}

TEST_F(PurchasingTest, TheEndOfTheTurnAbandonsAPlacementInProgress)
{
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    // The hook is a function pointer, so it is checked before the call. Calling it directly stands
    // for the end of the turn without playing one, and the result must match a right click: unpaid
    // and nothing posted.
    ASSERT_NE(gEndPurchasePlacementHook, nullptr);
    gEndPurchasePlacementHook();
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_TRUE(records.deploys.empty());
}

TEST_F(PurchasingTest, WithoutAFreeSlotOrAPlaceTheShopRefusesAndStaysOpenWithThePrestigeKept)
{
    // Every slot within the side's limits taken.
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) unitRecordOf(slot, 0)->strength = 10;
    // The answer is registered before Buy is pressed, because the refusal comes up while
    // OpenAndBuy is still running.
    answers->Answer(kNoPurchaseSlotText, {DialogAnswers::Click("OK")});
    PurchaseWindow* shop = OpenAndBuy(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(sidePrestige[0], 3000);
    CloseShop(shop);
    // The slots are freed again so that the second refusal can come only from the missing hexes
    // and not from the missing slots.
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) unitRecordOf(slot, 0)->strength = 0;

    // No hex of the side where the unit may go: every owner flipped to the enemy.
    for (uint32_t y = 0; y <= mapHeight; ++y)
        for (uint32_t x = 0; x <= mapWidth; ++x)
            if (getMapData(x, y, OWNER_LAYER) == 0) setMapData(x, y, OWNER_LAYER, 1);
    answers->Answer(kNowhereToPlaceText, {DialogAnswers::Click("OK")});
    shop = OpenAndBuy(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(sidePrestige[0], 3000);
    // Confirms the cause of the refusal: the waiting unit has no hex to go to.
    EXPECT_EQ(countUnitPlacementHexes(gPurchaseUnit), 0);
    CloseShop(shop);
}

TEST_F(PurchasingTest, TheSlotFollowsTheSideTheCampaignAndTheNation)
{
    // One purchase situation and the kind of slot it must get. firstNation chooses between the
    // side's two nations, and coreFull fills the core slots first.
    struct Case {
        uint8_t side;
        uint8_t campaign;
        bool firstNation;
        bool coreFull;
        const char* expect;   // "core" first free core slot, "aux" first free auxiliary slot
    };
    // In a campaign, side 0 puts its first nation in the core while there is room, and its other
    // nation among the auxiliaries even with the core empty. Outside a campaign the other nation
    // gets a core slot as well. Side 1 takes the auxiliary slot in both kinds of game.
    const Case cases[] = {
        {0, 1, true, false, "core"}, {0, 1, true, true, "aux"},  {0, 1, false, false, "aux"},
        {0, 0, false, false, "core"}, {1, 0, true, false, "aux"}, {1, 1, true, false, "aux"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side) + " campaign " + std::to_string(c.campaign) +
                     (c.firstNation ? " first nation" : " other nation") + (c.coreFull ? ", core full" : ""));
        if (!c.firstNation && sideNation(c.side, 1) == 0) continue;   // the side has one nation only
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        if (c.coreFull)
            for (uint32_t slot = 0; slot < kCoreSlots; ++slot) unitRecordOf(slot, c.side)->strength = 10;
        currentSide = c.side;
        campaignGame = c.campaign;
        // The flags are not put back afterwards, so the order of the table matters: side 0's
        // first-nation cases stand before the ones that rewrite its flags.
        if (!c.firstNation) {
            // The allied nation gets the first nation's places, so that its units may be placed too.
            for (uint32_t y = 0; y <= mapHeight; ++y)
                for (uint32_t x = 0; x <= mapWidth; ++x)
                    if (getMapData(x, y, FLAG_LAYER) == sideNation(c.side, 0))
                        setMapData(x, y, FLAG_LAYER, sideNation(c.side, 1));
        }
        // The shop opens on the nation remembered here, so this has to be set before Open: 0 for
        // the first nation, 1 for the second.
        gPurchaseMemory[c.side][0] = int16_t(c.firstNation ? 0 : 1);
        uint8_t counts[3], firsts[3];
        // Takes no side, so currentSide, the campaign flag and the unit table must be set for the
        // case before this call.
        countFreeSlots(counts, firsts);
        PurchaseWindow* shop = Open();
        ASSERT_NE(shop, nullptr);
        // What the window shows and what the purchase takes differ here: the free slots appear
        // under core, while the slot expected below is firsts[1].
        if (c.side == 1) {
            EXPECT_EQ(shop->FreeSlots()[1], 0) << "side 1 shows all its free slots as core";
            EXPECT_EQ(shop->FreeSlots()[0], counts[0]);
        }
        ClickPane(shop->BuyButton());
        StepFor(30);
        const uint16_t expected = std::string(c.expect) == "core" ? firsts[0] : firsts[1];
        EXPECT_EQ(gPurchaseSlot, expected);
        // Either outcome is cleaned up, so the next case starts without an open shop or a waiting
        // placement.
        if (gPurchasePlacing != 0) PurchaseWindow::EndPlacement();
        else CloseShop(shop);
        StepFor(30);
    }
}

TEST_F(PurchasingTest, ABoughtUnitsLevelFollowsTheSideOnlyBetweenTwoPeople)
{
    struct Case {
        uint8_t computer0, computer1;
        uint16_t average;
        uint8_t setting;
        uint8_t level;
    };
    // Between two people the level is the side's setting less one, and 0 for a setting of 0: 3
    // gives 2, 6 gives 5, 1 gives 0. The averages 2, 4 and 65535 all give 5 with setting 6, so the
    // average has no say. With a computer on either side the level is 0.
    const Case cases[] = {
        {0, 0, 2, 3, 2}, {0, 0, 2, 6, 5}, {0, 0, 4, 6, 5}, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0},
        {0, 1, 4, 6, 0}, {1, 0, 4, 6, 0}, {0, 0, 65535, 6, 5},
    };
    for (const Case& c : cases) {
        sideIsComputer[0] = c.computer0;
        sideIsComputer[1] = c.computer1;
        averageExperience[0] = c.average;
        sideExperience[0] = c.setting;
        EXPECT_EQ(purchasedUnitLevel(0), c.level)
            << "computer " << int(c.computer0) << int(c.computer1) << " average " << c.average << " setting "
            << int(c.setting);
    }
}

TEST_F(PurchasingTest, PrestigeIsNeverTakenBelowZeroNorWrapped)
{
    struct Case {
        uint16_t prestige;
        uint32_t price;
        bool paid;
        uint16_t after;
    };
    // A price equal to the prestige is paid and leaves 0; one point short is refused with nothing
    // taken. Prestige is a 16-bit value, so 119 less 120 would otherwise wrap to 65535. The price
    // is 32 bits wide, which lets 70000 be tried, and a price of 0 is paid without changing
    // anything.
    const Case cases[] = {{120, 120, true, 0}, {119, 120, false, 119}, {0, 1, false, 0},
                          {65535, 65535, true, 0}, {100, 70000, false, 100}, {500, 0, true, 500}};
    for (const Case& c : cases) {
        // Side 1 is used for the table so that side 0 keeps its starting prestige for the purchase
        // below.
        sidePrestige[1] = c.prestige;
        EXPECT_EQ(payPrestige(1, c.price), c.paid) << c.prestige << " - " << c.price;
        EXPECT_EQ(sidePrestige[1], c.after);
    }

    // The prestige spent elsewhere while the unit waited: the placement lapses unpaid.
    OpenBattlefield();
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    const uint16_t slot = uint16_t(gPurchaseSlot);
    // One point less than the price, set after Buy has already accepted it. The click on the hex
    // must therefore check the prestige again: a total of 120 would meet 119 here and be refused.
    sidePrestige[0] = uint16_t(totalBought - 1);
    ClickHex(FirstMarkedHex());
    EXPECT_EQ(sidePrestige[0], totalBought - 1);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
    EXPECT_TRUE(records.deploys.empty());
    // Unlike a call for a hex that is not allowed, a lack of prestige ends the placement.
    EXPECT_EQ(gPurchasePlacing, 0);
}

TEST_F(PurchasingTest, APlacementCallForAnUnmarkedOrOffMapHexChangesNothing)
{
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    const uint16_t slot = uint16_t(gPurchaseSlot);
    for (const zPoint& hex : {zPoint(-1, -1), zPoint(int32_t(mapWidth) + 1, 0), zPoint(70, 60)}) {
        // Called directly, without the pane, so PlaceUnit itself has to reject the hex. The second
        // one lies one column past the last, as mapWidth is still a valid index.
        PurchaseWindow::PlaceUnit(hex);
        EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
        // A refused hex leaves the placement running, so the player may still choose another.
        EXPECT_EQ(gPurchasePlacing, 1);
    }
    // An unmarked hex on the map.
    zPoint unmarked(-1, -1);
    for (uint32_t y = 0; y <= mapHeight && unmarked.mX < 0; ++y)
        for (uint32_t x = 0; x <= mapWidth && unmarked.mX < 0; ++x)
            if ((getHexFlags(x, y) & kReachableMark) == 0) unmarked = zPoint(int32_t(x), int32_t(y));
    PurchaseWindow::PlaceUnit(unmarked);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    PurchaseWindow::EndPlacement();
}

}  // namespace

namespace {

// A purchase as another player's move file records it, then each value made hostile: every one is refused before
// anything changes, and the sound one is accepted.
TEST_F(PurchasingTest, ARecordedPurchaseIsCheckedInEveryValueBeforeItIsApplied)
{
    OpenBattlefield();
    OpenAndBuy(true);
    ASSERT_EQ(gPurchasePlacing, 1);
    const uint16_t slot = uint16_t(gPurchaseSlot);
    const zPoint hex = FirstMarkedHex();
    ASSERT_GE(hex.mX, 0);
    // Built from the waiting unit as a finished placement would leave it: with its hex filled in
    // and the reserve cleared. It must be copied before EndPlacement, which gives up the purchase
    // and leaves the slot free for the checks.
    UnitRecord sound = gPurchaseUnit;
    sound.x = uint16_t(hex.mX);
    sound.y = uint16_t(hex.mY);
    sound.reserveStrength = 0;
    PurchaseWindow::EndPlacement();
    ASSERT_NE(sound.transport, 0);
    // The price worked out from the record alone, unit and transport together, must agree with the
    // total the shop had shown.
    EXPECT_EQ(recordedPurchasePrice(sound), uint32_t(totalBought));

    uint16_t tank = 0, otherTruck = 0;
    // Row 0 stands for no equipment, so the search starts at 1 and also skips rows without a name.
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentTable[row];
        if (e.name[0] == 0) continue;
        if (tank == 0 && e.equipClass == TANK) tank = row;
        // Despite its name this holds a fortification, a row that exists but may not serve as a
        // transport. It stays 0 if the table has none, and that case is then skipped.
        if (otherTruck == 0 && e.equipClass == FORT) otherTruck = row;
    }
    ASSERT_NE(tank, 0);
    struct Case {
        const char* what;
        uint8_t side;
        uint16_t slot;
        // Alters a copy of the sound record. Cases about the side or the slot leave the record
        // alone and vary the two fields above instead.
        std::function<void(UnitRecord&)> change;
    };
    const uint16_t taken = uint16_t(slot + 1);
    unitRecordOf(taken, 0)->strength = 5;
    // A case departs from the sound purchase in one respect, so a wrong answer points to the check
    // concerned. The unchanged record comes first and shows that the others are not refused for
    // some common reason.
    const Case cases[] = {
        {"the sound record", 0, slot, [](UnitRecord&) {}},
        {"the other side", 1, slot, [](UnitRecord&) {}},
        {"side 2", 2, slot, [](UnitRecord&) {}},
        {"slot 200", 0, 200, [](UnitRecord&) {}},
        {"a slot past the core limit", 0, uint16_t(coreSlotLimit), [](UnitRecord&) {}},
        {"a slot in use", 0, taken, [](UnitRecord&) {}},
        {"equipment row 0", 0, slot, [](UnitRecord& u) { u.equipment = 0; }},
        {"equipment row 450", 0, slot, [](UnitRecord& u) { u.equipment = kEquipmentRows; }},
        {"a tank with a truck", 0, slot, [tank](UnitRecord& u) { u.equipment = tank; }},
        {"a fortification as transport", 0, slot, [otherTruck](UnitRecord& u) { u.transport = otherTruck; }},
        {"transport row 9999", 0, slot, [](UnitRecord& u) { u.transport = 9999; }},
        {"a carrier", 0, slot, [](UnitRecord& u) { u.carrier = u.transport; }},
        {"embarked", 0, slot, [](UnitRecord& u) { u.mode = MODE_EMBARKED; }},
        {"nation 0", 0, slot, [](UnitRecord& u) { u.nation = 0; }},
        {"nation 40", 0, slot, [](UnitRecord& u) { u.nation = 40; }},
        {"a nation of the enemy", 0, slot, [](UnitRecord& u) { u.nation = sideNation(1, 0); }},
        {"off the map", 0, slot, [](UnitRecord& u) { u.x = 255; u.y = 255; }},
        {"row past the map", 0, slot, [](UnitRecord& u) { u.y = uint16_t(mapHeight + 1); }},
        {"strength 99", 0, slot, [](UnitRecord& u) { u.strength = 99; }},
        {"strength 0", 0, slot, [](UnitRecord& u) { u.strength = 0; }},
        {"level 9", 0, slot, [](UnitRecord& u) { u.experienceLevel = 9; }},
        {"fuel 255", 0, slot, [](UnitRecord& u) { u.fuel = 255; }},
        {"ammunition 255", 0, slot, [](UnitRecord& u) { u.ammo = 255; }},
        {"still waiting", 0, slot, [](UnitRecord& u) { u.reserveStrength = 1; }},
    };
    for (const Case& c : cases) {
        if (c.what == std::string("a fortification as transport") && otherTruck == 0) continue;
        // A fresh copy for each case keeps one change from carrying over into the next.
        UnitRecord unit = sound;
        c.change(unit);
        EXPECT_EQ(isSoundPurchaseRecord(c.side, c.slot, unit), c.what == std::string("the sound record")) << c.what;
    }
    // Its price beyond the prestige at hand.
    sidePrestige[0] = uint16_t(totalBought - 1);
    EXPECT_FALSE(isSoundPurchaseRecord(0, slot, sound));
    sidePrestige[0] = uint16_t(totalBought);
    EXPECT_TRUE(isSoundPurchaseRecord(0, slot, sound));
}

// ---- the buttons ----
TEST_F(PurchaseTest, ASlotButtonsPanelFollowsItsStateAndMarkAndOnlyItsBaseTakesClicks)
{
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The second slot, because the shop opens with the first one chosen; a click that takes effect
    // can then be seen as a change from 0 to 1.
    EquipmentSlotButton* button = shop->EquipmentButton(1);
    ASSERT_TRUE(button->HasItem());
    struct Case {
        int32_t state;
        bool affordable;
        EquipmentSlotButton::Panel panel;
    };
    // State 0 shows the empty panel whatever the mark says. States 1 and 4 are the plain and the
    // chosen slot, and there the mark decides between the affordable and the dear panel.
    const Case cases[] = {
        {0, true, EquipmentSlotButton::kEmptyPanel},        {0, false, EquipmentSlotButton::kEmptyPanel},
        {1, true, EquipmentSlotButton::kAffordablePanel},   {1, false, EquipmentSlotButton::kDearPanel},
        {4, true, EquipmentSlotButton::kAffordableChosenPanel}, {4, false, EquipmentSlotButton::kDearChosenPanel},
    };
    // Saved and restored around the table, since the clicks at the end need the button in the
    // state the shop gave it.
    const int32_t oldState = button->State();
    const bool oldMark = button->IsAffordable();
    for (const Case& c : cases) {
        button->SetState(c.state);
        if (c.affordable) button->MarkAffordable();
        else button->MarkUnaffordable();
        EXPECT_EQ(button->ShownPanel(), c.panel) << "state " << c.state << " affordable " << c.affordable;
    }
    button->SetState(oldState);
    if (oldMark) button->MarkAffordable();
    else button->MarkUnaffordable();

    // Size: base and panel side by side; the hit rectangle is the base.
    const zPoint base = button->UpPicture()->GetSize();
    const zPoint panel = button->PanelPicture(0)->GetSize();
    EXPECT_EQ(button->GetFrame().Width(), base.mX + panel.mX);
    EXPECT_EQ(button->GetFrame().Height(), base.mY);
    // The rectangle is relative to the button itself, so it starts at 0, 0 and leaves out the
    // panel to the right of the base.
    EXPECT_EQ(button->HitRect(), zRect(0, 0, base.mX, base.mY));
    // The unit picture centred on the base, four pixels low.
    const zRect unit = button->UnitPictureFrame(zPoint(40, 30));
    EXPECT_EQ(unit.mLeft, (base.mX - 40) / 2);
    EXPECT_EQ(unit.mTop, (base.mY - 30) / 2 + 4);

    // The middle of the panel: inside the button's frame but to the right of its hit rectangle.
    ClickPane(button, base.mX + panel.mX / 2, base.mY / 2);
    EXPECT_EQ(shop->EquipmentList().Chosen(), 0) << "a click on the panel does nothing";
    ClickPane(button, base.mX / 2, base.mY / 2);
    EXPECT_EQ(shop->EquipmentList().Chosen(), 1);
    CloseShop(shop);
}

TEST_F(PurchaseTest, AFlagButtonStartsDisabledWithoutANationAndShowsFlagNumberLessOne)
{
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    NationFlagButton* flag = NationFlagButton::Create(shop, zRect(200, 5, 227, 25), "flagbkup", "flagbkdn");
    // -1 means that no nation is set, which differs from nation 0: both show no flag, but only -1
    // is checked together with the disabled state.
    EXPECT_EQ(flag->GetNumber(), -1);
    EXPECT_EQ(flag->State(), PushButton::kStateDisabled);
    EXPECT_EQ(flag->FlagPicture(), -1);
    flag->SetNumber(1, true);
    EXPECT_EQ(flag->State(), PushButton::kStateUp);
    // Flag pictures count from 0 and nations from 1, so nation 1 uses picture 0.
    EXPECT_EQ(flag->FlagPicture(), 0);
    flag->SetNumber(0, true);
    EXPECT_EQ(flag->FlagPicture(), -1) << "no flag for nation 0";
    flag->Clear(true);
    EXPECT_EQ(flag->GetNumber(), -1);
    EXPECT_EQ(flag->State(), PushButton::kStateDisabled);
    // The test made this button inside the shop, so it deletes the button while the shop still
    // exists and closes the shop afterwards.
    delete flag;
    CloseShop(shop);
}

// ---- the data sheets ----
TEST(EquipmentSheet, AttacksGoInBracketsByClassAndFuelReadsNAWithoutFuel)
{
    // The equipment table is global, so it is reset before the test and again at its end to keep
    // these made-up rows from reaching others.
    resetEquipmentTable();
    // Overwrites a whole table row. Soft attack 4, hard attack 2 and target type 1 are the same
    // for all rows, so the expected texts depend on the class, air attack, bombing value and fuel
    // passed in.
    auto row = [](uint16_t n, uint32_t cls, uint8_t air, uint16_t bombing, uint8_t fuel) {
        EquipmentRecord& e = equipmentTable[n];
        e = EquipmentRecord{};
        std::snprintf(e.name, sizeof e.name, "Row %u", unsigned(n));
        e.equipClass = cls;
        e.softAttack = 4;
        e.hardAttack = 2;
        e.airAttack = air;
        e.bombingValue = bombing;
        e.maxFuel = fuel;
        e.moveMode = 3;
        e.targetType = 1;
    };
    struct Case {
        uint32_t cls;
        uint8_t air;
        uint16_t bombing;
        const char* soft;
        const char* airText;
    };
    // Brackets go around the air attack of infantry and level bombers, and of a tactical bomber
    // only when its bombing value is not 0. For air defence they go around the soft attack
    // instead. An air attack of 0 stays a bare 0, as the second infantry case shows.
    const Case cases[] = {
        {INFANTRY, 3, 0, "4", "[3]"},   {INFANTRY, 0, 0, "4", "0"},   {FLAK, 5, 0, "4", "5"},
        {AIRDEFENSE, 5, 0, "[4]", "5"}, {FIGHTER, 9, 0, "4", "9"},    {TACBOMBER, 6, 0, "4", "6"},
        {TACBOMBER, 6, 1, "4", "[6]"},  {LVLBOMBER, 2, 0, "4", "[2]"},
    };
    for (const Case& c : cases) {
        row(1, c.cls, c.air, c.bombing, 0);
        const std::vector<SheetLine> lines = equipmentSheetLines(1, 120);
        ASSERT_EQ(lines.size(), 18u);
        EXPECT_EQ(lines[0].label, "Row 1");
        EXPECT_EQ(lines[2].label, "Cost:");
        EXPECT_EQ(lines[2].value, "120");
        // The row was made with no fuel, and the unit sheet then shows N/A instead of a number.
        EXPECT_EQ(lines[4].value, "N/A");
        EXPECT_EQ(lines[10].label, "Soft Attack:");
        EXPECT_EQ(lines[10].value, c.soft) << "class " << c.cls;
        EXPECT_EQ(lines[12].label, "Air Attack:");
        EXPECT_EQ(lines[12].value, c.airText) << "class " << c.cls << " bombing " << c.bombing;
        EXPECT_EQ(lines[17].value, "Hard");
    }
    row(2, TRUCK, 1, 0, 0);
    const std::vector<SheetLine> transport = transportSheetLines(2, 60);
    ASSERT_EQ(transport.size(), 15u);
    EXPECT_EQ(transport[3].label, "MaxFuel:");
    EXPECT_EQ(transport[3].value, "0") << "a number even without fuel";
    EXPECT_EQ(transport[10].value, "[1]");
    for (const SheetLine& line : transport) EXPECT_NE(line.label, "Range:");
    resetEquipmentTable();
}

}  // namespace
