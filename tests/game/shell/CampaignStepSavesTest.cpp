// Every file the program writes, the program opens: each campaign walked over every step of its path (each result
// of each scenario, both answers to a question, the prestige for an offer and without it), and at each step's
// review, the next scenario's briefing and its deployment the game is kept as a saved game and as the emergency
// save, each opened again and its tables compared with the running game's. The path alone finds where each way
// leads; every step from one scenario to the state after it is then played once, the game brought to its scenario
// by opening the deployment kept there, as a player's resumed game goes on. Results are set, not played; what play
// would leave on the map's far corner (units bought, a core unit lost, a hex captured) is left there before each
// result, so that every step carries it towards the next, often smaller, map.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/CampaignPathStates.h"
#include "game/model/CampaignRoutes.h"
#include "game/model/Captures.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFile.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitTable.h"
#include "game/records/GameStateBlock.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/EmergencySave.h"
#include "game/shell/BriefingQueues.h"
#include "game/shell/CampaignPath.h"
#include "game/shell/PlayerRecords.h"
#include "game/windows/DeploymentState.h"
#include "game/windows/DeploymentWindow.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SysPath.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/DemoScenario.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/TempDir.h"

namespace {

constexpr char kOfferToReview[] = "would you like to review the Battlefield?";

// The windows of a campaign: the review is always taken; every other question (a branch, an offer) gets the
// answer of the step walked, and is noted. The deployment list is the game's own (the units carried over are made
// ready off the map); its window is never shown.
class CampaignWindows : public WindowsSeam {
public:
    int32_t answer = 0;
    bool asked = false;

    int32_t RunAlert(const char*, const char*, const char*, const char* text, int32_t, int32_t, bool, bool) override
    {
        if (std::strstr(text, kOfferToReview) != nullptr) return 0;
        asked = true;
        return answer;
    }
    void DeploymentReset() override { DeploymentWindow::Reset(); }
    void DeploymentPrepareUnit(uint16_t slot) override { DeploymentWindow::PrepareUnit(slot); }
    bool DeploymentHasUndeployed() override { return DeploymentWindow::HasUndeployed(); }
    void DeploymentWriteState(zFile& file) override { DeploymentWindow::WriteState(file); }
    void DeploymentReadState(zFile& file) override { DeploymentWindow::ReadState(file); }
};

// The shell without its screens and windows: the scenario's result is the one the walk gives, and the campaign
// path is the game's own.
class CampaignShell : public ShellSeam {
public:
    uint8_t outcome = 0, victory = 0;
    void EvaluateScenarioEnd() override
    {
        scenarioOutcome = outcome;
        victoryLevel = victory;
        outcomeByCapture = 1;
    }
    void CampaignPath() override { ::CampaignPath(); }
};

// The walk keeps some hundreds of files, each flushed to its disk before it replaces the one before: in memory,
// where the system has a folder there, so that the flushes cost nothing.
std::string walkFolder()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm"
                                                            : std::filesystem::temp_directory_path().string();
}

// A place in a campaign: its state and the flags its path has set.
using Node = std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>;
Node currentNode() { return {scenarioFileNumber, campaignFlagA, campaignFlagB, campaignBranch}; }
std::string nodeName(const Node& n)
{
    return "scenario " + std::to_string(std::get<0>(n)) + " (flags " + std::to_string(std::get<1>(n)) +
           std::to_string(std::get<2>(n)) + std::to_string(std::get<3>(n)) + ")";
}

// The results a scenario is given: decisive and marginal wins (the Allies lost) and a loss.
struct Result {
    char name;
    uint8_t outcome;
    uint8_t victory;
};
constexpr Result kResults[] = {{'D', 2, 2}, {'M', 2, 1}, {'L', 1, 0}};

class CampaignStepSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadDemoStartupData());
        resetGameProgress();
        resetPlayerRecords();
        openScenarioDatabases();
        resetEngineSeams();
        setWindowsSeam(&windows);
        setShellSeam(&shell);
        savedRoutine = SetCampaignBriefingRoutine([] {});
        programFolder = sysProgramFolder();
        sysSetProgramFolder(dir.Path());
        for (const CampaignTable::Step& step : CampaignTable::steps())
            if (step.choice == CampaignTable::kGibraltarOffer || step.choice == CampaignTable::kKievOffer)
                for (uint8_t state : step.states)
                    if (state != 0) offerStates.insert(state);
    }
    void TearDown() override
    {
        resetEngineSeams();
        sysSetProgramFolder(programFolder);
        SetCampaignBriefingRoutine(savedRoutine);
        ClearBriefingQueues();
        // The games opened leave their deployment's notice pending: the record goes back to a new process's.
        DeploymentWindow::Reset();
        deploymentState = DeploymentState{};
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        resetPlayerRecords();
        resetGameTables();
    }
    static void Tick() { eventLoopSeam().ProcessEvent(); }

    // Whatever makes the running game's tables unfit for a file, or "".
    static std::string tableFault()
    {
        const char* fault = GameStateBlock::FromTables().FirstFault(MapLayout::Current());
        return fault != nullptr ? fault : "";
    }

    // The game kept as a saved game and as the emergency save; each opened again must give the running tables.
    void KeepAndOpen(const std::string& moment, const std::string& name)
    {
        SCOPED_TRACE(moment);
        const std::string fault = tableFault();
        EXPECT_EQ(fault, "") << "the game is unfit to be kept";
        SavedGameFile saved;
        ASSERT_TRUE(aimGameFileAt(saved, dir.File(name)));
        saved.SetNamed(true);
        ASSERT_TRUE(saved.Save());
        // The emergency save, as the program's end makes it.
        SavedGameFile emergency;
        gSavedGame = &emergency;
        const bool kept = WritePanicSave();
        gSavedGame = nullptr;
        ASSERT_TRUE(kept);
        // What a load rebuilds from the map, brought to what it gives (the battlefield's preparation does it), and
        // the side turns counted: before the first one, a load counts it begun.
        updateGroundState();
        buildSpecialHexList();
        if (sideTurnCounter == 0) sideTurnCounter = 1;
        const TableSnapshot running = takeTables();
        for (const std::string& file : {dir.File(name), dir.File(kEmergencySaveName)}) {
            SavedGameFile opened;
            ASSERT_TRUE(aimGameFileAt(opened, file));
            try {
                opened.Open();
            } catch (const zException& e) {
                ADD_FAILURE() << file << " is refused: " << e.GetText() << " " << e.GetCode();
                continue;
            }
            // Each table that differs, with its first bytes that do.
            const TableSnapshot back = takeTables();
            for (size_t i = 0; i < running.size() && i < back.size(); ++i) {
                if (running[i] == back[i]) continue;
                std::string bytes;
                for (size_t k = 0, shown = 0; k < running[i].second.size() && k < back[i].second.size() && shown < 4;
                     ++k)
                    if (running[i].second[k] != back[i].second[k]) {
                        bytes += " byte " + std::to_string(k) + ": " + std::to_string(uint8_t(running[i].second[k])) +
                                 " read back " + std::to_string(uint8_t(back[i].second[k]));
                        ++shown;
                    }
                ADD_FAILURE() << file << ": " << running[i].first << bytes;
            }
        }
    }

    // At a scenario's briefing (loaded, the start sequence to come): its free slots are fresh ones, and the game is
    // kept. Then the start sequence; at the deployment the game is kept under the file of its place.
    void BriefingAndDeployment(const std::string& step)
    {
        int dirty = 0;
        for (const UnitRecord& unit : unitTable) {
            const std::string bytes(reinterpret_cast<const char*>(&unit), sizeof unit);
            if (isFreeUnitSlot(unit) && bytes != std::string(sizeof unit, '\0')) ++dirty;
        }
        EXPECT_EQ(dirty, 0) << step << ": free slots keep what their units left";
        ASSERT_NO_FATAL_FAILURE(KeepAndOpen(step + ", briefing", "briefing.sav"));
        Tick();
        ASSERT_NO_FATAL_FAILURE(KeepAndOpen(step + ", deployment", NodeFile(currentNode())));
    }

    std::string NodeFile(const Node& n) const
    {
        return "n" + std::to_string(std::get<0>(n)) + "-" + std::to_string(std::get<1>(n)) +
               std::to_string(std::get<2>(n)) + std::to_string(std::get<3>(n)) + ".sav";
    }

    // The game at `from`'s deployment, opened from its file.
    void OpenNode(const Node& from)
    {
        SavedGameFile node;
        ASSERT_TRUE(aimGameFileAt(node, dir.File(NodeFile(from))));
        ASSERT_NO_THROW(node.Open());
        ASSERT_EQ(currentNode(), from);
    }

    // One way out of a scenario: its result, the answer to a question on the way and whether the side has the
    // prestige for an offer.
    struct Way {
        Result result;
        int32_t answer;
        bool rich;
        std::string Name(const Node& from) const
        {
            return nodeName(from) + " " + result.name + (answer != 0 ? " No" : "") + (rich ? " rich" : "");
        }
    };
    void Give(const Way& way, uint8_t state)
    {
        // Where an offer may come, the side has the prestige for it or none.
        if (offerStates.count(state) != 0) sidePrestige[0] = way.rich ? 60000 : 0;
        shell.outcome = way.result.outcome;
        shell.victory = way.result.victory;
        windows.answer = way.answer;
        windows.asked = false;
    }

    // Where the way leads from the place, by the campaign path alone (nothing loaded, nothing kept); `asked` tells
    // whether a question came on the way.
    Node Follow(const Node& from, const Way& way, bool& asked)
    {
        scenarioFileNumber = std::get<0>(from);
        campaignFlagA = std::get<1>(from);
        campaignFlagB = std::get<2>(from);
        campaignBranch = std::get<3>(from);
        Give(way, std::get<0>(from));
        shell.EvaluateScenarioEnd();
        ::CampaignPath();
        ClearBriefingQueues();
        asked = windows.asked;
        return currentNode();
    }

    // What play leaves on the map's far corner, the hex a smaller map lacks: a unit the computer bought into the
    // highest free Allied slot, one bought into the highest free Axis auxiliary slot, a core unit lost there, and
    // the hex captured.
    static void LeavePlaysMarks()
    {
        const uint16_t x = mapWidth, y = mapHeight;
        const auto buy = [x, y](uint8_t side, uint16_t first, uint16_t end) {
            const UnitRecord* model = nullptr;
            for (uint16_t slot = 0; slot < kUnitSlots && model == nullptr; ++slot)
                if (unitRecordOf(slot, side)->strength != 0) model = unitRecordOf(slot, side);
            for (uint16_t slot = end; model != nullptr && slot-- > first;)
                if (isFreeUnitSlot(*unitRecordOf(slot, side))) {
                    UnitRecord& unit = *unitRecordOf(slot, side);
                    unit = *model;
                    unit.x = x;
                    unit.y = y;
                    return;
                }
        };
        buy(1, 0, enemySlotLimit);
        buy(0, kCoreSlots, uint16_t(kCoreSlots + auxSlotLimit));
        for (uint16_t slot = kCoreSlots; slot-- > 0;)
            if (UnitRecord& unit = *unitRecordOf(slot, 0); unit.strength != 0 && unit.reserveStrength == 0) {
                unit.strength = 0;
                unit.x = x;
                unit.y = y;
                break;
            }
        if (capturedHexLog.count < kCapturedHexRoom) {
            capturedHexLog.column[capturedHexLog.count] = x;
            capturedHexLog.row[capturedHexLog.count] = y;
            capturedHexLog.turn[capturedHexLog.count] = turnsRemaining;
            ++capturedHexLog.count;
        }
    }

    // The way played from `from`'s deployment: play's marks are left, the scenario ends with its result, the
    // battlefield is reviewed and the campaign goes on to the next scenario's briefing and deployment.
    void Play(const Node& from, const Way& way)
    {
        const std::string step = way.Name(from);
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(OpenNode(from));
        LeavePlaysMarks();
        Give(way, std::get<0>(from));
        finishScenario(2);
        Tick();   // the review begins
        ASSERT_NO_FATAL_FAILURE(KeepAndOpen(step + ", review", "review.sav"));
        continueCampaign();
        ++steps;
        if (!isCampaignScenarioState(scenarioFileNumber)) return;   // the campaign is over
        ASSERT_NO_FATAL_FAILURE(BriefingAndDeployment(step));
        played.insert(currentNode());
    }

    // How a place was first reached: the place before it and the way from there.
    struct Arrival {
        Node from;
        Way way;
    };

    // The game brought to the place's deployment, playing the first ways that reach it where it was not reached
    // yet.
    void Reach(const Node& place, const std::map<Node, Arrival>& arrivals)
    {
        if (played.count(place) != 0) return;
        const Arrival& arrival = arrivals.at(place);
        ASSERT_NO_FATAL_FAILURE(Reach(arrival.from, arrivals));
        ASSERT_NO_FATAL_FAILURE(Play(arrival.from, arrival.way));
        ASSERT_EQ(currentNode(), place) << arrival.way.Name(arrival.from);
    }

    // The campaign from the start `kind`: its places (a state and the flags of the path to it) found by the path
    // alone, every way out of each (each result, both answers to a question, with and without the prestige for an
    // offer). Each step from one scenario to a state is played once, from the first place it leaves, with the
    // game brought there by the first ways that reach it.
    void Walk(uint32_t kind)
    {
        startNewCampaign(kind);
        ASSERT_NO_FATAL_FAILURE(BriefingAndDeployment("the campaign's start"));
        played.insert(currentNode());
        std::map<Node, Arrival> arrivals;
        std::vector<Arrival> toPlay;
        std::deque<Node> open{currentNode()};
        std::set<Node> seen{currentNode()};
        while (!open.empty()) {
            const Node from = open.front();
            open.pop_front();
            scenarios.insert(std::get<0>(from));
            for (const Result& r : kResults)
                for (bool rich : {false, true})
                    for (int32_t answer : {0, 1}) {
                        if (rich && offerStates.count(std::get<0>(from)) == 0) continue;
                        const Way way{r, answer, rich};
                        bool asked = false;
                        const Node next = Follow(from, way, asked);
                        if (answer != 0 && !asked) continue;   // no question: the way of the first answer
                        if (isCampaignScenarioState(std::get<0>(next)) && seen.insert(next).second) {
                            arrivals.emplace(next, Arrival{from, way});
                            open.push_back(next);
                        }
                        if (transitions.insert({std::get<0>(from), std::get<0>(next)}).second)
                            toPlay.push_back({from, way});
                    }
        }
        for (const Arrival& step : toPlay) {
            ASSERT_NO_FATAL_FAILURE(Reach(step.from, arrivals));
            ASSERT_NO_FATAL_FAILURE(Play(step.from, step.way));
        }
    }

    VirtualClockScope clock;
    CampaignWindows windows;
    CampaignShell shell;
    CampaignBriefingRoutine savedRoutine = nullptr;
    std::string programFolder;
    TempDir dir{walkFolder()};
    std::set<uint8_t> offerStates;
    std::set<uint8_t> scenarios;                         // the scenarios played
    std::set<std::pair<uint8_t, uint8_t>> transitions;   // (scenario, the state after it) played
    std::set<Node> played;                               // the places whose deployment is kept in their file
    size_t steps = 0;
};

TEST_F(CampaignStepSaves, EveryStepOfEveryCampaignKeepsGamesThatOpenAgain)
{
    for (uint32_t kind = 0; kind < kCampaignStartCount; ++kind) {
        SCOPED_TRACE("campaign start " + std::to_string(kind));
        played.clear();
        ASSERT_NO_FATAL_FAILURE(Walk(kind));
    }
    // The "1939" start alone reaches every scenario; every step from a scenario was played.
    EXPECT_EQ(scenarios.size(), 38u);
    EXPECT_GE(steps, transitions.size());
}

}  // namespace
