#include "game/records/SavedGameFile.h"

const zString gSavedGameFileTag("SavedGameFile");
SavedGameFile* gSavedGame = nullptr;

SavedGameFile::SavedGameFile()
{
    Reset();
    SetName(zString("SaveGame"), true);
}

SavedGameFile::SavedGameFile(const zFile& other)
{
    Reset();
    AssignFile(other);
}

void SavedGameFile::Reset()
{
    if (IsOpen())
        Close();
    Set("qSAV", "qGeN", "sav");
    mNamed = mLoaded = mModified = 0;
    NotifyChanged();
}

void SavedGameFile::SetModified()
{
    mModified = 1;
    NotifyChanged();
}

void SavedGameFile::SetNamed(bool named)
{
    mNamed = named ? 1 : 0;
    NotifyChanged();
}

void SavedGameFile::AssignFile(const zFile& other) { Assign(other); }

void SavedGameFile::BeginNewGame()
{
    mLoaded = mModified = 0;
    NotifyChanged();
}

bool SavedGameFile::WasLoaded()
{
    mModified = 0;
    NotifyChanged();
    return mLoaded != 0;
}

bool SavedGameFile::Save() { return false; }
bool SavedGameFile::SaveAs() { return false; }
bool SavedGameFile::PanicSave() { return false; }
bool SavedGameFile::AskToSaveChanges() { return true; }
bool SavedGameFile::Open() { return true; }
bool SavedGameFile::Write() { return false; }
bool SavedGameFile::Read() { return false; }
