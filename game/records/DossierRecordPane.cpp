/*
 * Keeps a borrowed dossier open and feeds its log lines to the base list, one per row. Opening
 * fixes the row count, and each later read is checked against it, so before opening, or after a
 * failed one, rows show empty.
 */
#include "game/records/DossierRecordPane.h"

#include "game/records/DossierFile.h"

const zRect DossierRecordPane::kScrollBarRect(408, 138, 426, 343);

DossierRecordPane::DossierRecordPane(DossierFile* dossier, zPane* window, const zRect& frame)
    : TextListPane(window, frame), mDossier(dossier)
{
}

DossierRecordPane::~DossierRecordPane()
{
    if (mDossier != nullptr && mDossier->IsOpen())
        mDossier->Close();
}

void DossierRecordPane::Open()
{
    TextListPane::Open();
    mRows = 0;
    if (mDossier != nullptr && mDossier->OpenForReading() == 0)
        // The stored count may claim more lines than the file has (or be negative): only the lines present.
        mRows = mDossier->ReadableLineCount();
    SetContentSize(1, mRows);
}

void DossierRecordPane::VerticalBarRect(zRect& out) { out = kScrollBarRect; }

const zString& DossierRecordPane::GetLogLine(int32_t n)
{
    // Emptied first, so a refused or failed read cannot return the previous row's text. The
    // returned reference shows the new line after the next call.
    mLine = zString();
    if (mDossier == nullptr || n < 0 || n >= mRows || !mDossier->IsOpen())
        return mLine;
    zString line;
    if (mDossier->ReadLogLine(line, n) == 0)
        mLine = line;
    return mLine;
}
