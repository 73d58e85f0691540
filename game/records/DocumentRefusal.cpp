/*
 * Turns a failed attempt to use a player's file into one plain sentence for the player.
 * readDocumentBytes sorts what it meets on disk and during the read into a DocumentProblem,
 * documentRefusalText maps that value to words, and refuseDocument hands them to the hook.
 * refuseUnusableDocument chains these steps for a caller that knows only that the file was no use.
 * The hook is shared state and has to be set before a refusal can be seen.
 */
#include "game/records/DocumentRefusal.h"

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/model/TaggedGameFileFields.h"

DocumentRefusalHooks documentRefusalHooks;

std::string documentRefusalText(const std::string& fileName, DocumentProblem problem, const char* kind)
{
    const std::string named = "'" + fileName + "'";
    switch (problem) {
    case DocumentProblem::kUnknownKind:
        return "Sorry, the file " + named +
               " cannot be opened. It is not a saved game or an e-mail move file of this game.";
    case DocumentProblem::kMissing:
        return "Sorry, the file " + named + " could not be found. It may have been moved or deleted.";
    case DocumentProblem::kFolder:
        return "Sorry, " + named + " cannot be opened. It is a folder, not a file.";
    case DocumentProblem::kNotAFile:
        return "Sorry, " + named + " cannot be opened. It is a device or a pipe, not a file.";
    case DocumentProblem::kUnreadable:
        return "Sorry, the file " + named +
               " could not be read. You may not be allowed to read it, or the disk may be at fault.";
    // kNone shares the damaged wording, the only one that uses `kind`: with "dossier" it ends
    // "damaged or not a dossier of this game."
    case DocumentProblem::kDamaged:
    case DocumentProblem::kNone:
        break;
    }
    return "Sorry, the file " + named + " cannot be opened. It is damaged or not a " + kind + " of this game.";
}

void refuseDocument(const zFile& file, DocumentProblem problem, const char* kind)
{
    if (documentRefusalHooks.showBox == nullptr)
        return;
    const std::string text = documentRefusalText(file.GetName().GetText(), problem, kind);
    documentRefusalHooks.showBox(text.c_str());
}

void refuseUnusableDocument(zFile& file, const char* kind)
{
    std::vector<uint8_t> bytes;
    DocumentProblem problem = readDocumentBytes(file, bytes);
    if (problem == DocumentProblem::kNone)
        problem = DocumentProblem::kDamaged;
    refuseDocument(file, problem, kind);
}

DocumentProblem readDocumentBytes(zFile& file, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // A folder or a pipe is never opened (a pipe would wait for a writer).
    bool folder = false;
    const int32_t onDisk = checkRegularFileOnDisk(file, &folder);
    if (onDisk == kErr_FileNotFound)
        return DocumentProblem::kMissing;
    if (onDisk != kErr_None)
        return folder ? DocumentProblem::kFolder : DocumentProblem::kNotAFile;
    bool tooLarge = false;
    // The earlier reporting setting is kept so that both the catch block and the normal way out
    // can put it back.
    const bool reporting = file.SetReporting(false);
    try {
        readWholeGameFile(file, [&](zFile& f) {
            int32_t size = 0;
            const int32_t error = f.GetSize(size);
            if (error != kErr_None)
                failGameFile(f, error);
            if (size < 0 || size > kLargestDocumentBytes) {
                // A flag rather than an exception carries this out of the callback, so the result
                // is kDamaged and not kUnreadable. A size of 8388608 still passes, 8388609 does
                // not.
                tooLarge = true;
                return;
            }
            bytes.resize(size_t(size));
            if (size > 0)
                GameFieldReader(f).Bytes(bytes.data(), bytes.size());
        });
    } catch (const zException& failure) {
        file.SetReporting(reporting);
        // The buffer may already have its full size with only part of it filled, so a failed read
        // leaves it empty.
        bytes.clear();
        if (failure == exNilPtr)
            throw;
        // The file was there at the check above but can vanish before it is opened, hence the
        // second test for a missing file.
        return failure.GetCode() == kErr_FileNotFound ? DocumentProblem::kMissing : DocumentProblem::kUnreadable;
    }
    file.SetReporting(reporting);
    if (tooLarge) {
        bytes.clear();
        return DocumentProblem::kDamaged;
    }
    return DocumentProblem::kNone;
}
