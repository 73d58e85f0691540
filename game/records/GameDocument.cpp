#include "game/records/GameDocument.h"

#include <memory>

#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/ScenarioFile.h"
#include "game/records/SavedGameFile.h"

uint8_t documentOpened = 0;
GameDocument* gGameDocument = nullptr;
GameDocumentHooks gameDocumentHooks;

namespace {

// A copy of the document a one-shot timer opens once the game selection window is gone (the chooser may be gone
// by then).
std::unique_ptr<GameDocument> pendingDocument;

void openPendingDocument()
{
    const std::unique_ptr<GameDocument> document = std::move(pendingDocument);
    if (document != nullptr)
        document->OpenFile(0);
}

bool isKind(const zFile& file, const char* extension, const char* typeCode)
{
    return zFileExtension(extension).MatchesFileName(file.GetName()) || file.GetType() == zTypeCode(typeCode);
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
        mTypes = other.mTypes;
    }
    return *this;
}

void GameDocument::OpenFile(int32_t)
{
    documentOpened = 0;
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
    if (!GetFileSpec().ChooseFileToOpen(mTypes))
        return false;
    ShellSeam& shell = shellSeam();
    if (!shell.HasGameSelection()) {
        OpenFile(0);
        return true;
    }
    shell.CloseGameSelection();
    pendingDocument = std::make_unique<GameDocument>(*this);
    if (!eventLoopSeam().StartOneShotTimer(&openPendingDocument)) {
        pendingDocument.reset();
        ThrowException(exNilPtr);
    }
    return true;
}

bool IsGameFileType(const zFile& file) { return isKind(file, "sav", "qSAV") || isKind(file, "eml", "qEML"); }

bool IsSavedGameFileType(const zFile& file) { return !isKind(file, "scn", "qSCN") && isKind(file, "sav", "qSAV"); }
