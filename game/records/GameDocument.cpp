#include "game/records/GameDocument.h"

#include <memory>

#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/SavedGameFile.h"

uint8_t documentOpened = 0;
GameDocument* gGameDocument = nullptr;
GameDocumentHooks gameDocumentHooks;

namespace {

// A copy of the document a one-shot timer opens once the game selection window is gone (the chooser may be gone
// by then).
std::unique_ptr<GameDocument> pendingDocument;

// The game selection window was closed for this open: a file that was not opened (refused because it changed
// since it was chosen, or a question cancelled) leaves the player at the game selection again as he left it, not
// before an empty screen.
void openPendingDocument()
{
    const std::unique_ptr<GameDocument> document = std::move(pendingDocument);
    if (document == nullptr)
        return;
    ShellSeam& shell = shellSeam();
    // A file that changed since it was chosen is refused over the game selection, back first.
    const GameDocument::Verdict verdict = document->Check();
    if (verdict.problem != DocumentProblem::kNone) {
        documentOpened = 0;
        if (!shell.HasGameSelection())
            shell.ShowGameSelectionAsLeft();
        refuseDocument(*document, verdict.problem, verdict.kind);
        return;
    }
    document->OpenFile(0);
    if (documentOpened == 0 && !shell.HasGameSelection())
        shell.ShowGameSelectionAsLeft();
}

bool isKind(const zFile& file, const char* extension, const char* typeCode)
{
    return zFileExtension(extension).MatchesFileName(file.GetName()) || file.GetType() == zTypeCode(typeCode);
}

enum class Kind { kScenario, kSavedGame, kMoveFile, kUnknown };

Kind kindOf(const zFile& file)
{
    if (isKind(file, "scn", "qSCN"))
        return Kind::kScenario;
    if (isKind(file, "sav", "qSAV"))
        return Kind::kSavedGame;
    if (isKind(file, "eml", "qEML"))
        return Kind::kMoveFile;
    return Kind::kUnknown;
}

const char* wordFor(Kind kind)
{
    switch (kind) {
    case Kind::kScenario: return kScenarioKind;
    case Kind::kSavedGame: return kSavedGameKind;
    case Kind::kMoveFile: return kMoveFileKind;
    case Kind::kUnknown: break;
    }
    return "";
}

// The file the reader of the kind reads: the document completed with the kind's type (a name without an
// extension takes the kind's).
zFile targetOf(const GameDocument& document, Kind kind)
{
    zFile target(document);
    const zString name(document.GetName());
    switch (kind) {
    case Kind::kScenario: target.SetFileType(zFileType("scn", zTypeCode("qSCN"), zCreatorCode("qGeN"))); break;
    case Kind::kSavedGame: target.SetFileType(zFileType("sav", zTypeCode("qSAV"), zCreatorCode("qGeN"))); break;
    case Kind::kMoveFile: target.SetFileType(zFileType("eml", zTypeCode("qEML"), zCreatorCode("qGeN"))); break;
    case Kind::kUnknown: break;
    }
    target.SetName(name, true);
    return target;
}

// The reader of the kind runs on the file as it opens it, up to the point where it would take it into the game.
// A failure is the file's fault: it was read whole a moment before.
void checkContents(const zFile& document, Kind kind, const std::vector<uint8_t>& bytes)
{
    const zString name(document.GetName());
    switch (kind) {
    case Kind::kScenario: {
        ScenarioFile scenario(document);
        scenario.SetFileType(zFileType("scn", zTypeCode("qSCN"), zCreatorCode("qGeN")));
        scenario.SetName(name, true);
        // The number its name gives must name a scenario of the game; the number is the game's only while it
        // opens.
        const uint8_t current = scenarioFileNumber;
        const bool numbered = scenario.NumberFromName();
        const uint8_t number = scenarioFileNumber;
        scenarioFileNumber = current;
        if (!numbered || scenarioNameOf(number)[0] == '\0')
            ThrowException(exTrue);
        ScenarioContents contents;
        scenario.ReadContents(contents, MapLayout::Current());
        break;
    }
    case Kind::kSavedGame: {
        SavedGameFile saved(document);
        saved.SetFileType(zFileType("sav", zTypeCode("qSAV"), zCreatorCode("qGeN")));
        saved.SetName(name, true);
        saved.Stage();
        break;
    }
    case Kind::kMoveFile: {
        std::vector<uint8_t> unpacked;
        if (EMailPacking::UnpackFile(bytes, unpacked) != EMailPacking::Damage::kOk)
            ThrowException(exTrue);
        stageEMailGame(std::move(unpacked), name);
        break;
    }
    case Kind::kUnknown: break;
    }
}

}   // namespace

GameDocument::GameDocument()
{
    mTypes.Add(zFileType("sav", zTypeCode("qSAV"), zCreatorCode("qGeN")));
    mTypes.Add(zFileType("eml", zTypeCode("qEML"), zCreatorCode("qGeN")));
}

GameDocument::GameDocument(const zFile& file) : zFile(file) {}

GameDocument::GameDocument(const GameDocument& other) : zFile(other), mTypes(other.mTypes) {}

GameDocument& GameDocument::AssignDocument(const GameDocument& other)
{
    if (&other != this) {
        Assign(other);
        if (other.mTypes.GetCount() > 0)
            mTypes = other.mTypes;
    }
    return *this;
}

GameDocument::Verdict GameDocument::Check()
{
    Verdict verdict;
    const Kind kind = kindOf(*this);
    verdict.kind = wordFor(kind);
    if (kind == Kind::kUnknown) {
        verdict.problem = DocumentProblem::kUnknownKind;
        return verdict;
    }
    zFile target = targetOf(*this, kind);
    std::vector<uint8_t> bytes;
    verdict.problem = readDocumentBytes(target, bytes);
    if (verdict.problem != DocumentProblem::kNone)
        return verdict;
    try {
        checkContents(target, kind, bytes);
    } catch (const zException& failure) {
        if (failure == exNilPtr)
            throw;
        verdict.problem = DocumentProblem::kDamaged;
    }
    return verdict;
}

bool GameDocument::CheckOrRefuse()
{
    const Verdict verdict = Check();
    if (verdict.problem == DocumentProblem::kNone)
        return true;
    refuseDocument(*this, verdict.problem, verdict.kind);
    return false;
}

void GameDocument::OpenFile(int32_t)
{
    documentOpened = 0;
    if (!CheckOrRefuse())
        return;
    const zString name(GetName());
    if (isKind(*this, "scn", "qSCN")) {
        ScenarioFile scenario(*this);
        scenario.SetFileType(zFileType("scn", zTypeCode("qSCN"), zCreatorCode("qGeN")));
        scenario.SetName(name, true);
        scenario.SetNumberFromName();
        documentOpened = 1;
    } else if (isKind(*this, "sav", "qSAV")) {
        if (gSavedGame == nullptr)
            return;
        gSavedGame->OpenFrom(*this);
        documentOpened = 1;
        // A game kept on its campaign's way to the next scenario takes that way again.
        resumeKeptCampaignStep();
    } else if (isKind(*this, "eml", "qEML")) {
        if (gameDocumentHooks.openEMailGame == nullptr)
            return;
        SetFileType(zFileType("eml", zTypeCode("qEML"), zCreatorCode("qGeN")));
        SetName(name, true);
        if (gameDocumentHooks.openEMailGame(*this))
            documentOpened = 1;
    }
}

bool GameDocument::ChooseAndOpen()
{
    if (!ChooseFile())
        return false;
    OpenChosen();
    return true;
}

bool GameDocument::ChooseFile()
{
    // The dialog always offers the game's types, whatever this document was made from.
    if (mTypes.GetCount() == 0)
        mTypes = GameDocument().GetTypeList();
    return GetFileSpec().ChooseFileToOpen(mTypes);
}

void GameDocument::OpenChosen()
{
    ShellSeam& shell = shellSeam();
    if (!shell.HasGameSelection()) {
        OpenFile(0);
        return;
    }
    // A file the game cannot use is refused while the game selection is still up: the box stands over it and the
    // player goes on from it as he left it.
    if (!CheckOrRefuse()) {
        documentOpened = 0;
        return;
    }
    shell.CloseGameSelection();
    pendingDocument = std::make_unique<GameDocument>(*this);
    if (!eventLoopSeam().StartOneShotTimer(&openPendingDocument)) {
        pendingDocument.reset();
        ThrowException(exNilPtr);
    }
}

bool IsGameFileType(const zFile& file) { return isKind(file, "sav", "qSAV") || isKind(file, "eml", "qEML"); }

bool IsSavedGameFileType(const zFile& file) { return !isKind(file, "scn", "qSCN") && isKind(file, "sav", "qSAV"); }
