#include "game/records/GameDocument.h"

uint8_t documentOpened = 0;
GameDocument* gGameDocument = nullptr;

GameDocument::GameDocument()
{
    mTypes.Add(zFileType("sav", zTypeCode("qSAV"), zCreatorCode("qGeN")));
    mTypes.Add(zFileType("eml", zTypeCode("qEML"), zCreatorCode("qGeN")));
}

GameDocument::GameDocument(const zFile& file) : zFile(file) {}

GameDocument::GameDocument(const GameDocument& other) : zFile(other), mTypes(other.mTypes) {}

GameDocument& GameDocument::AssignDocument(const GameDocument& other)
{
    Assign(other);
    mTypes = other.mTypes;
    return *this;
}

void GameDocument::OpenFile(int32_t) { documentOpened = 0; }

bool GameDocument::ChooseAndOpen() { return false; }

bool IsGameFileType(const zFile& file)
{
    return file.GetExtension().EqualsText("sav") || file.GetExtension().EqualsText("eml") ||
           file.GetType() == zTypeCode("qSAV") || file.GetType() == zTypeCode("qEML");
}
