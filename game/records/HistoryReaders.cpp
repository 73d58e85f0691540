// The history log's readers: the open log's position is the cursor of the history window's pages. They search the
// raw text for the turn marker "\r\rTU" and the unit marker "  Un" and parse the lines at fixed indents. A log is
// hostile input as much as a saved game: every read stops at the end of the file, every field is capped, and a
// marker counts only where the whole line it opens stands ("\r\rTURN " and "\r     Unit "), so a unit or place
// name that holds the marker's characters is never taken for a block.
#include <algorithm>
#include <cstring>

#include "game/records/HistoryFile.h"
#include "game/records/HistoryLogText.h"

namespace {

constexpr int32_t kScanBlock = 4096;
constexpr size_t kMaxField = 256;

// The whole text a marker opens, and where the marker stands in it.
struct MarkerPattern {
    const char* text;
    int32_t length;
    int32_t offset;
};

MarkerPattern patternOf(const char* marker)
{
    if (std::strcmp(marker, kUnitMarker) == 0)
        return {"\r     Unit ", 11, 4};
    if (std::strcmp(marker, kTurnMarker) == 0)
        return {"\r\rTURN ", 7, 0};
    return {marker, static_cast<int32_t>(std::strlen(marker)), 0};
}

// The decimal value of a field, leading spaces skipped; stops at the first other character.
int32_t decimalOf(const std::string& field)
{
    size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    int32_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = std::min<int32_t>(value * 10 + (field[i] - '0'), 0x7FFF);
    return value;
}

}   // namespace

int HistoryFile::ReadByte()
{
    if (!IsOpen() || historyErrorFlag() != 0)
        return -1;
    uint8_t byte = 0;
    if (Read(&byte, 1, 1) != kErr_None || GetLastCount() != 1)
        return -1;
    return byte;
}

bool HistoryFile::SeekTo(int32_t position)
{
    if (!IsOpen() || position < 0)
        return false;
    return Seek(position, 1) == kErr_None && historyErrorFlag() == 0;
}

bool HistoryFile::Skip(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (ReadByte() < 0)
            return false;
    return true;
}

std::string HistoryFile::ReadLine(bool keepReturn)
{
    std::string line;
    for (int c = ReadByte(); c >= 0; c = ReadByte()) {
        if (c == '\r') {
            if (keepReturn && line.size() < kMaxField)
                line.push_back('\r');
            break;
        }
        if (line.size() < kMaxField)
            line.push_back(static_cast<char>(c));
    }
    return line;
}

int32_t HistoryFile::FindPattern(const char* pattern, int32_t length, int32_t markerOffset, Direction direction)
{
    if (!IsOpen() || historyErrorFlag() != 0)
        return -1;
    const int32_t start = GetPosition();
    const int32_t size = GetLength();
    std::vector<char> block(static_cast<size_t>(kScanBlock));
    int32_t found = -1;
    auto readBlock = [&](int32_t from, int32_t count) -> bool {
        return SeekTo(from) && Read(block.data(), 1, count) == kErr_None && GetLastCount() == count;
    };
    if (direction == Direction::Forward) {
        if (start >= size)
            return -1;
        // Pattern starts whose marker lies after the position, lowest first.
        int32_t from = std::max(0, start + 1 - markerOffset);
        while (found < 0 && from + length <= size) {
            const int32_t count = std::min(kScanBlock, size - from);
            if (!readBlock(from, count))
                break;
            for (int32_t i = 0; i + length <= count; ++i)
                if (std::memcmp(block.data() + i, pattern, static_cast<size_t>(length)) == 0) {
                    found = from + i + markerOffset;
                    break;
                }
            if (from + count >= size)
                break;
            from += count - (length - 1);
        }
    } else {
        // Pattern starts whose marker lies before the position, highest first.
        int32_t end = std::min(size, start - 1 - markerOffset + length);
        while (found < 0 && end >= length) {
            const int32_t from = std::max(0, end - kScanBlock);
            const int32_t count = end - from;
            if (!readBlock(from, count))
                break;
            for (int32_t i = count - length; i >= 0; --i)
                if (std::memcmp(block.data() + i, pattern, static_cast<size_t>(length)) == 0) {
                    found = from + i + markerOffset;
                    break;
                }
            if (from == 0)
                break;
            end = from + length - 1;
        }
    }
    // Without a match the position is where the search began.
    SeekTo(found >= 0 ? found : start);
    return found;
}

int32_t HistoryFile::FindMarker(const char* marker, Direction direction)
{
    const MarkerPattern p = patternOf(marker);
    return FindPattern(p.text, p.length, p.offset, direction);
}

uint16_t HistoryFile::ParseTurnHeader(std::string& title)
{
    Skip(7);   // "\r\rTURN "
    std::string number;
    for (int c = ReadByte(); c >= 0 && c != ' ' && c != '\r'; c = ReadByte())
        if (number.size() < kMaxField)
            number.push_back(static_cast<char>(c));
    const std::string scenario = ReadLine(true);
    const std::string side = ReadLine(true);
    ReadLine(true);   // turns remaining
    Skip(5);
    const std::string date = ReadLine(true);
    Skip(5);
    const std::string weather = ReadLine(false);
    Skip(5);
    const std::string ground = ReadLine(false);
    // On the header's last carriage return.
    SeekTo(GetPosition() - 1);
    title = scenario + side + date + weather + "(" + ground + ")\r";
    if (title.size() > static_cast<size_t>(kMaxTitle))
        title.resize(static_cast<size_t>(kMaxTitle));
    return static_cast<uint16_t>(decimalOf(number));
}

int16_t HistoryFile::ParseUnitBlock(uint16_t& picture)
{
    picture = 0;
    const int32_t position = GetPosition();
    if (GetLength() - position < 12)
        return -1;
    char lead[11] = {};
    for (char& c : lead) {
        const int byte = ReadByte();
        if (byte < 0)
            return -1;
        c = static_cast<char>(byte);
    }
    if (lead[3] == 'T') {
        // A turn header follows: this turn has no block here.
        SeekTo(position);
        return -1;
    }
    const int32_t unit = decimalOf(ReadLine(false));
    Skip(11);   // "     Class "
    picture = static_cast<uint16_t>(decimalOf(ReadLine(false)));
    return static_cast<int16_t>(unit);
}

void HistoryFile::ParseTurnAndBlock()
{
    mPage.turn = ParseTurnHeader(mPage.title);
    mPage.unit = ParseUnitBlock(mPage.picture);
}

int32_t HistoryFile::ReadLastTurn()
{
    if (!Usable())
        return 0;
    SeekToEndIfAway();
    if (FindMarker(kTurnMarker, Direction::Backward) < 0)
        return kNothingFound;
    ParseTurnAndBlock();
    mPage.lastTurn = LastTurnNumber();
    return 0;
}

int32_t HistoryFile::ReadNextTurn()
{
    if (!Usable())
        return 0;
    if (FindMarker(kTurnMarker, Direction::Forward) < 0)
        return kNothingFound;
    ParseTurnAndBlock();
    return 0;
}

int32_t HistoryFile::ReadPreviousTurn()
{
    if (!Usable())
        return 0;
    const int32_t remembered = GetPosition();
    const int32_t own = FindMarker(kTurnMarker, Direction::Backward);
    if (own < 0)
        return kNothingFound;
    // On the first turn the position goes back to the page on show, so that the next step starts from it.
    if (FindMarker(kTurnMarker, Direction::Backward) < 0) {
        SeekTo(remembered);
        return kNothingFound;
    }
    ParseTurnAndBlock();
    return 0;
}

int32_t HistoryFile::ReadNextUnit()
{
    if (!Usable())
        return 0;
    const int32_t remembered = GetPosition();
    int32_t nextTurn = FindMarker(kTurnMarker, Direction::Forward);
    if (nextTurn < 0)
        nextTurn = GetLength();
    SeekTo(remembered);
    const int32_t block = FindMarker(kUnitMarker, Direction::Forward);
    if (block < 0 || block > nextTurn) {
        SeekTo(remembered);
        return kNothingFound;
    }
    SeekTo(block - 4);
    mPage.unit = ParseUnitBlock(mPage.picture);
    return 0;
}

int32_t HistoryFile::ReadPreviousUnit()
{
    if (!Usable())
        return 0;
    if (mPage.unit <= 1)
        return kNothingFound;
    const int32_t remembered = GetPosition();
    const int32_t header = FindMarker(kTurnMarker, Direction::Backward);
    SeekTo(remembered);
    const int32_t block = FindMarker(kUnitMarker, Direction::Backward);
    if (block < 0 || block < header) {
        SeekTo(remembered);
        return kNothingFound;
    }
    SeekTo(block - 4);
    mPage.unit = ParseUnitBlock(mPage.picture);
    return 0;
}

int32_t HistoryFile::ReadPage(HistoryPageText& page)
{
    if (!Usable())
        return 0;
    page.turn = mPage.turn;
    page.unit = mPage.unit;
    page.picture = mPage.picture;
    page.blockCount = CountUnitBlocks();
    page.lastTurn = mPage.lastTurn != 0 ? mPage.lastTurn : 1;
    page.title = mPage.title.substr(0, static_cast<size_t>(kMaxTitle));
    page.text.clear();
    if (mPage.unit < 0) {
        SeekTo(std::max(0, GetPosition() - 2));
        return kNothingFound;
    }
    // The block's lines up to the empty line that opens the next block or header.
    bool lastWasReturn = false;
    for (int c = ReadByte(); c >= 0; c = ReadByte()) {
        if (c == '\r' && lastWasReturn) {
            page.text.pop_back();
            break;
        }
        lastWasReturn = c == '\r';
        page.text.push_back(static_cast<char>(c));
        if (page.text.size() > static_cast<size_t>(kMaxText))
            break;
    }
    if (page.text.size() > static_cast<size_t>(kMaxText))
        page.text.resize(static_cast<size_t>(kMaxText));
    FindMarker(kUnitMarker, Direction::Backward);
    return 0;
}

int16_t HistoryFile::CountUnitBlocks()
{
    if (!Usable())
        return 0;
    const int32_t remembered = GetPosition();
    if (FindMarker(kTurnMarker, Direction::Forward) < 0)
        SeekTo(GetLength());
    const int32_t end = GetPosition();
    const int32_t header = FindMarker(kTurnMarker, Direction::Backward);
    SeekTo(end);
    int16_t count = 0;
    const int32_t block = FindMarker(kUnitMarker, Direction::Backward);
    // Only a block of this turn counts (a turn without blocks has none of its own).
    if (block >= 0 && block > header && SeekTo(block - 4)) {
        uint16_t picture = 0;
        count = std::max<int16_t>(0, ParseUnitBlock(picture));
    }
    SeekTo(remembered);
    return count;
}

int16_t HistoryFile::LastTurnNumber()
{
    if (!Usable())
        return 0;
    const int32_t remembered = GetPosition();
    SeekTo(GetLength());
    int16_t turn = 0;
    if (FindMarker(kTurnMarker, Direction::Backward) >= 0) {
        std::string title;
        turn = static_cast<int16_t>(ParseTurnHeader(title));
    }
    SeekTo(remembered);
    return turn;
}
