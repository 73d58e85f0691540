// GameDocument: a file together with the list of the file types the game opens (saved games and e-mail move
// files). It runs the open-file dialog for those types and opens a chosen or named file by its extension or type
// code: a scenario ("scn", qSCN) through the scenario loader, a saved game ("sav", qSAV) through gSavedGame, an
// e-mail move file ("eml", qEML) through the e-mail game. The kinds are tried in that order; the first match wins.
#pragma once

#include <cstdint>

#include "framework/base/zFile.h"
#include "framework/base/zFileType.h"
#include "game/records/DocumentRefusal.h"

class GameDocument;

// The e-mail game's opener, installed by the e-mail game: hands it the document (type qEML, this document's name)
// and answers whether it took it. Unset, e-mail files are not opened.
struct GameDocumentHooks {
    bool (*openEMailGame)(GameDocument& document) = nullptr;
};
extern GameDocumentHooks gameDocumentHooks;

// Cleared at the start of every GameDocument::OpenFile, set when the file was recognised and handed on.
extern uint8_t documentOpened;

class GameDocument : public zFile {
public:
    // An empty file that lists (qGeN, qSAV, "sav") and (qGeN, qEML, "eml").
    GameDocument();
    // A copy of another file's name, folder and type, with an empty type list.
    explicit GameDocument(const zFile& file);
    GameDocument(const GameDocument& other);
    GameDocument& operator=(const GameDocument& other) { return AssignDocument(other); }
    ~GameDocument() override = default;

    static GameDocument GameDocumentFromFile(const zFile& file) { return GameDocument(file); }

    // Takes name, folder and type of the other document and copies its type list. A document made from a file
    // has no list of its own: this one then keeps its own, so that the open dialog always offers the game's types.
    GameDocument& AssignDocument(const GameDocument& other);
    // Opens this file by its kind (see above); `unused` is ignored. documentOpened tells whether it was handed on.
    // The file is read and checked first (Check): one the game cannot use is refused with the box that says why
    // (DocumentRefusal.h) and nothing of it is taken.
    void OpenFile(int32_t unused = 0);
    // Runs the open-file dialog of this file's folder with the type list; false when the player cancels. A chosen
    // file is opened at once, or, while the game selection window is up, on the next timer tick after it closed.
    virtual bool ChooseAndOpen();
    // The two halves of ChooseAndOpen: the dialog alone (false when the player cancels; the chosen file becomes
    // this document), and the open of the chosen file (at once, or after the game selection window has closed).
    bool ChooseFile();
    void OpenChosen();

    // Reads and checks the file whole, as the reader of its kind does, without changing anything of the game: what
    // is wrong with it (kNone for a file the game can open), and the game's word for what it was taken to be.
    struct Verdict {
        DocumentProblem problem = DocumentProblem::kNone;
        const char* kind = "";
    };
    Verdict Check();
    // Check, and on a problem the box that tells the player; true for a file the game can open.
    bool CheckOrRefuse();

    const zFileTypeList& GetTypeList() const { return mTypes; }

private:
    zFileTypeList mTypes;
};

// The application's document for its open command (made by the application), or null.
extern GameDocument* gGameDocument;

// True when the file is a game file the document opens: extension "sav" or "eml" (without regard to case), or
// type code qSAV or qEML.
bool IsGameFileType(const zFile& file);
// A file that GameDocument::OpenFile opens as a saved game (not a scenario, a saved game by extension or type).
bool IsSavedGameFileType(const zFile& file);
