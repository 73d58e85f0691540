/*
 * Moves the running game's progress values between the globals and a game file. Saving captures
 * the globals into a ProgressFields, writes it and appends the owners' sections. Loading reads and
 * checks the same fields, then the first phase of sections, then finds the scenario's record, and
 * only after that assigns the block's globals. The sections' second phase has to wait until the
 * battlefield is prepared, and one PlayStateCommit serves both phases.
 */
#include "game/model/GameProgressBlock.h"

#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "game/model/CampaignPathStates.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/PlayStateSections.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"

ProgressFields captureProgressFields(uint32_t now)
{
    ProgressFields f;
    f.resultLevel = static_cast<uint8_t>(resultLevel);
    f.sideTheme = static_cast<uint8_t>(sideTheme);
    f.gameKind = static_cast<uint8_t>(gameKind);
    f.gameKindCopy = static_cast<uint8_t>(gameKindCopy);
    f.scenarioStartCount = scenarioStartCount;
    f.alternateLayout = alternateLayout;
    f.computerMoving = computerMoving;
    f.progressSpare = progressSpare;
    f.finishQuickly = finishQuickly;
    f.lastScenarioNumber = lastScenarioNumber;
    f.startedAsEMail = startedAsEMail;
    // Elapsed time is stored because a millisecond clock value means nothing in a later run.
    // Unsigned subtraction stays right across a clock wrap: start 0xFFFFFF00 and now 0x100 give
    // 0x200, 512 ms.
    f.campaignElapsed = now - campaignStartTime;
    f.scenarioElapsed = now - scenarioStartTime;
    return f;
}

void writeProgressFields(zFile& file, const ProgressFields& f)
{
    // The stored bytes carry no field marks, so this order and these widths must match
    // readProgressFields exactly; a changed width also shifts the sections that follow.
    GameFieldWriter out(file);
    out.U8(f.resultLevel);
    out.U8(f.sideTheme);
    out.U8(f.gameKind);
    out.U8(f.gameKindCopy);
    out.U16(f.scenarioStartCount);
    out.U8(f.alternateLayout);
    out.U8(f.computerMoving);
    out.U8(f.progressSpare);
    out.U8(f.finishQuickly);
    out.U16(f.lastScenarioNumber);
    out.U8(f.startedAsEMail);
    out.U32(f.campaignElapsed);
    out.U32(f.scenarioElapsed);
}

ProgressFields readProgressFields(zFile& file)
{
    GameFieldReader in(file);
    ProgressFields f;
    f.resultLevel = in.U8();
    f.sideTheme = in.U8();
    f.gameKind = in.U8();
    f.gameKindCopy = in.U8();
    f.scenarioStartCount = in.U16();
    f.alternateLayout = in.U8();
    f.computerMoving = in.U8();
    f.progressSpare = in.U8();
    f.finishQuickly = in.U8();
    f.lastScenarioNumber = in.U16();
    f.startedAsEMail = in.U8();
    f.campaignElapsed = in.U32();
    f.scenarioElapsed = in.U32();

    in.Require(f.resultLevel <= kResultScenarioWin);
    in.Require(f.sideTheme < kSideThemeCount);
    in.Require(f.gameKind < kCampaignStartCount && f.gameKindCopy < kCampaignStartCount);
    in.Require(f.alternateLayout <= 1);
    in.Require(f.computerMoving <= 1 && f.finishQuickly <= 1 && f.startedAsEMail <= 1);
    // This bounds the number to one byte, not to the 38 scenarios. A value such as 200 passes here
    // and, if it becomes the loaded scenario, is refused when its record is looked up under an
    // empty name.
    in.Require(f.lastScenarioNumber <= 255);
    return f;
}

uint16_t battlefieldScenarioNumber(uint8_t campaignState, const ProgressFields& fields)
{
    // With an ended campaign and lastScenarioNumber 12 the result is 12. With lastScenarioNumber 0
    // there is no scenario to go back to, so the state itself is returned.
    if (!isCampaignEndState(campaignState) || fields.lastScenarioNumber == 0) return campaignState;
    return fields.lastScenarioNumber;
}

void writeProgressBlock(zFile& file)
{
    // One clock reading serves both elapsed times, so they refer to the same moment.
    writeProgressFields(file, captureProgressFields(GetMilliseconds()));
    writePlayStateSections(file);
}

void readProgressBlock(zFile& file, int32_t eMail)
{
    const ProgressFields f = readProgressFields(file);

    ShellSeam& shell = shellSeam();
    PlayStateCommit sections{eMail != 0};
    // The main window's section tells whether the game was kept on its campaign's way to the next scenario.
    noteGameReadAtCampaignStep(false);
    commitPlayStateSections(file, sections, PlayStatePhase::WithTheOthers);

    // The loaded scenario must have its record before the block is taken.
    const uint16_t loadedScenario = battlefieldScenarioNumber(scenarioFileNumber, f);
    // The lookup fills a local record, so a failed one leaves scenarioRecord as it was.
    ScenarioRecord record;
    if (!findScenarioRecord(scenarioNameOf(loadedScenario), record))
        ThrowException(exTrue);

    // Kept before sideTheme is overwritten; the comparison below decides whether the change is
    // announced.
    const uint32_t previousTheme = sideTheme;
    const uint32_t now = GetMilliseconds();
    if (eMail == 0)
        statusPaneDisplayFlag = 0;
    resultLevel = f.resultLevel;
    sideTheme = f.sideTheme;
    gameKind = f.gameKind;
    gameKindCopy = f.gameKindCopy;
    scenarioStartCount = f.scenarioStartCount;
    alternateLayout = f.alternateLayout;
    progressSpare = f.progressSpare;
    lastScenarioNumber = f.lastScenarioNumber;
    startedAsEMail = f.startedAsEMail;
    // The difference may wrap below zero and still works: now 1000 less 5000 elapsed gives
    // 4294963296, and at clock 3000 the elapsed time comes out as 7000.
    campaignStartTime = now - f.campaignElapsed;
    scenarioStartTime = now - f.scenarioElapsed;
    computerMoving = 0;
    finishQuickly = 0;
    scenarioNumber = loadedScenario;
    scenarioRecord = record;

    if (sideTheme != previousTheme)
        shell.DispatchApplicationCommand(gSideThemeCommand.CodeOf(), static_cast<int32_t>(sideTheme));
    shell.PrepareBattlefield(false);
    shell.UpdateButtonBar(false);
    commitPlayStateSections(file, sections, PlayStatePhase::AfterTheBattlefield);
    if (sections.inReview)
        shell.RestoreButtons();
    // A game kept between two battles shows no battlefield: its campaign's step is taken again once it is open. Only
    // a saved game is kept there (an e-mail game is a single scenario): a move file carrying the mark plays on.
    if (takeGameReadPhase(eMail != 0))
        shell.ShowMainWindow(false);
}
