// The history log's readers on arbitrary bytes, as a saved game's log path may lead to any file: a file that does
// not begin as a log is never opened for writing (and is left as it was); a log is paged through by the history
// window's steps in an order the input chooses, every page within its caps and the position within the file; then
// play appends to it and its last turn reads again.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/EventKind.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/EventJournal.h"
#include "game/records/HistoryFile.h"

namespace {

EventJournal* journal = nullptr;

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkPage(HistoryFile& log)
{
    HistoryPageText page;
    log.ReadPage(page);
    check(page.text.size() <= static_cast<size_t>(HistoryFile::kMaxText));
    check(page.title.size() <= static_cast<size_t>(HistoryFile::kMaxTitle));
    const int32_t position = log.GetPosition();
    check(position >= 0 && position <= log.GetLength());
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("history");
    journal = new EventJournal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("input.his", data, size);
    const std::string path = fuzzFolder() + "input.his";
    HistoryFile& log = *gHistoryFile;
    setHistoryErrorFlag(0);
    log.CloseAndRestart(false);
    log.SetLogging(true);
    zFile file;
    check(aimGameFileAt(file, path));
    zPath stored;
    file.GetPathComponents(stored);
    const bool isLog = size >= 12 && std::string(reinterpret_cast<const char*>(data), 12) == "History File";
    log.OpenForLoadedGame(stored, nullptr);
    if (!isLog) {
        check(!log.IsLogging());
        check(fileBytes(path) == std::string(reinterpret_cast<const char*>(data), size));
        return 0;
    }
    check(log.IsOpen() && log.IsLogging());
    if (log.ReadLastTurn() == 0)
        checkPage(log);
    // The window's steps, chosen by the input's bytes.
    for (size_t i = 0; i < 64; ++i) {
        int32_t answer = 0;
        switch (data[(i * 7) % size] % 4) {
        case 0: answer = log.ReadNextTurn(); break;
        case 1: answer = log.ReadPreviousTurn(); break;
        case 2: answer = log.ReadNextUnit(); break;
        default: answer = log.ReadPreviousUnit(); break;
        }
        if (answer == 0)
            checkPage(log);
    }
    // Play goes on at the log's end.
    const int32_t length = log.GetLength();
    journal->Flush(TURN_START);
    journal->PostUnitMove(UNIT_MOVE, 0, 1, 1, 2, 3, 4);
    journal->Flush(TURN_END);
    check(log.GetLength() > length);
    check(log.ReadLastTurn() == 0);
    log.CloseAndRestart(false);
    return 0;
}
