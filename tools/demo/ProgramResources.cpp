/*
 * Builds the menu, the cursors and the narrator's texts in memory and writes them out as two
 * files. Each cursor starts as a colour function over offsets from the centre, which DrawCursor
 * turns into palette indices and a mask. Each chunk is encoded and then added to one
 * ResourceFileWriter, and the file is written once all the chunks are in. The narrator's strings
 * follow through a writer of their own. The first step that fails ends the run and leaves its
 * reason in the caller's error string.
 */
#include "ProgramResources.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/base/ProgramResourceFormat.h"
#include "framework/base/ResourceFileWriter.h"
#include "game/shell/ApplicationName.h"
#include "platform/sys/StringStoreWriter.h"

namespace {

constexpr uint32_t kMainMenuId = 128;
constexpr uint32_t kTargetCursorId = 1000;
constexpr uint32_t kPurchaseCursorId = 1001;
constexpr uint32_t kWatchCursorId = 1002;

// Colours of the screen's fixed palette entries.
constexpr uint8_t kCursorBlack = 0;
constexpr uint8_t kCursorRed = 249;
constexpr uint8_t kCursorYellow = 251;
constexpr uint8_t kCursorWhite = 255;

constexpr int kCursorSide = 32;
// With an even side there is no exact middle pixel, so the offsets from this centre run from -16
// to 15.
constexpr int kCursorCentre = 16;

// A cursor drawn by a colour function (0 for transparent), with a black edge around what it draws.
ProgramCursor DrawCursor(uint8_t (*colourAt)(int dx, int dy))
{
    ProgramCursor c;
    c.width = kCursorSide;
    c.height = kCursorSide;
    c.hotX = kCursorCentre;
    c.hotY = kCursorCentre;
    const size_t n = size_t(kCursorSide) * kCursorSide;
    c.indices.assign(n, 0);
    c.mask.assign(n, 0);
    // The raw colours stay apart from the cursor's own arrays, so that the second pass tests edges
    // against drawn pixels only. Testing the mask while filling it would let the black edge spread
    // from pixel to pixel.
    std::vector<uint8_t> drawn(n, 0);
    for (int y = 0; y < kCursorSide; ++y)
        for (int x = 0; x < kCursorSide; ++x)
            drawn[size_t(y) * kCursorSide + x] = colourAt(x - kCursorCentre, y - kCursorCentre);
    for (int y = 0; y < kCursorSide; ++y) {
        for (int x = 0; x < kCursorSide; ++x) {
            const size_t at = size_t(y) * kCursorSide + x;
            if (drawn[at] != 0) {
                c.indices[at] = drawn[at];
                c.mask[at] = 1;
                continue;
            }
            // An undrawn pixel becomes edge if any of its eight neighbours is drawn, diagonals
            // included. The range checks come before the lookup because a neighbour of a border
            // pixel can lie outside the grid.
            bool edge = false;
            for (int ny = y - 1; ny <= y + 1 && !edge; ++ny)
                for (int nx = x - 1; nx <= x + 1 && !edge; ++nx)
                    if (nx >= 0 && ny >= 0 && nx < kCursorSide && ny < kCursorSide &&
                        drawn[size_t(ny) * kCursorSide + nx] != 0)
                        edge = true;
            if (edge) {
                // Black has the same index, 0, as a transparent pixel, so only the mask tells them
                // apart. For the same reason a colour function cannot ask for black: its 0 means
                // nothing drawn.
                c.indices[at] = kCursorBlack;
                c.mask[at] = 1;
            }
        }
    }
    return c;
}

// The target cursor: a red ring with cross hairs that leave the centre open, and a centre dot.
uint8_t TargetColour(int dx, int dy)
{
    // Squared distance avoids a square root. On an axis, offsets 9 (81) and 10 (100) fall within
    // 81 to 110 while 8 (64) and 11 (121) do not, so the ring is two pixels thick there.
    const int d2 = dx * dx + dy * dy;
    if (d2 >= 81 && d2 <= 110) return kCursorRed;
    const int ax = std::abs(dx), ay = std::abs(dy);
    // The arms cross the ring and leave offsets 1 to 3 clear around the dot. They stop at 14 so
    // that the black edge at 15 still fits the grid on both sides.
    if ((dx == 0 && ay >= 4 && ay <= 14) || (dy == 0 && ax >= 4 && ax <= 14)) return kCursorRed;
    if (dx == 0 && dy == 0) return kCursorRed;
    return 0;
}

// The purchase cursor: a white hex outline holding a yellow plus, where a bought unit goes.
uint8_t PurchaseColour(int dx, int dy)
{
    const int ax = std::abs(dx), ay = std::abs(dy);
    // The hex has flat rows at the top and bottom and points at left and right: on the middle row
    // it reaches 13 (2 * 13 = 26), on row 11 only 7.
    const bool outer = ay <= 11 && 2 * ax + ay <= 26;
    // The inner hex reaches 11 on the middle row, which leaves columns 12 and 13 white. Rows 10
    // and 11 lie wholly outside it and so are solid white.
    const bool inner = ay <= 9 && 2 * ax + ay <= 22;
    if (outer && !inner) return kCursorWhite;
    if ((ax <= 1 && ay <= 6) || (ay <= 1 && ax <= 6)) return kCursorYellow;
    return 0;
}

// The wait cursor: a white hour-glass with yellow sand run half way through.
uint8_t WatchColour(int dx, int dy)
{
    const int ax = std::abs(dx), ay = std::abs(dy);
    if (ay > 10 || ax > 8) return 0;
    if (ay >= 9) return kCursorWhite;                    // the caps
    // Integer division steps the half width: 1 at rows 0 and 1, 4 at row 4 and 7 at row 8. The
    // caps, 8 wide to each side, therefore stand out one pixel beyond the glass.
    const int half = 1 + (ay * 6) / 8;             // the glass narrows toward the middle
    if (ax > half) return 0;
    if (ax == half) return kCursorWhite;                 // the glass
    // The caps and the glass have returned already, so sand fills only the space between the walls
    // and ends at row 8.
    if ((dy < 0 && ay >= 5) || (dy > 0 && ay >= 3)) return kCursorYellow;   // sand above, and the heap below
    return 0;
}

// The narrator's string table: id 5000 is its caption, group n (from 0) the ids 5001 + 6n to 5006 + 6n, a date
// line ending in a line break, the narrative paragraphs, then blanks.
constexpr uint16_t kNarratorTableId = 5000;
constexpr int kNarratorGroupSize = 6;

struct NarratorGroup {
    int group;
    const char* date;
    // A null entry leaves its string empty, but its id is still written.
    const char* paragraphs[2];
};

// Group numbers may have gaps, but each may appear only once, since two entries with the same
// number would claim the same ids.
const NarratorGroup kNarratorGroups[] = {
    {0, "September 1, 1939\n",
     {"The border posts fall before dawn. Your columns cross into Poland with orders to reach the Vistula before "
      "the autumn rains turn the roads to mud.",
      nullptr}},
    {39, "Summer 1940\n",
     {"High Command reviews the first campaigns. Your name is spoken in the same breath as the old generals'.",
      nullptr}},
    {40, "Winter 1941\n",
     {"The snow comes early. Supply trains stand idle on frozen sidings while the front waits for fuel.",
      "Your staff counts the tanks that still run."}},
    {41, "Spring 1943\n",
     {"Reinforcements arrive thin and late. Every division you save now is worth two you might be promised.",
      nullptr}},
    {42, "1945\n",
     {"Whatever the outcome, the war you fought is over. The maps are folded and the staff cars stand empty.",
      nullptr}},
    {44, "September 1939\n",
     {"The Polish army falls back on Warsaw. Your spearheads must close the ring before it can regroup.",
      "Speed matters more than losses."}},
    {146, "June 1944\n",
     {"The summer offensive in the east has begun. Hold the line where you can; give ground where you must.",
      nullptr}},
};

bool writeNarratorStrings(const std::string& path, std::string& error)
{
    StringStoreWriter writer;
    bool fits = writer.Add(kNarratorTableId, "Narrator Strings");
    for (const NarratorGroup& g : kNarratorGroups) {
        // Group 39 starts at 5001 + 6 * 39 = 5235 and ends at 5240. Ids are cast to 16 bits below,
        // so a group number above 10088 would wrap round.
        const int first = kNarratorTableId + 1 + kNarratorGroupSize * g.group;
        std::string texts[kNarratorGroupSize];
        texts[0] = g.date;
        for (int k = 0; k < 2; ++k)
            if (g.paragraphs[k] != nullptr) texts[1 + k] = g.paragraphs[k];
        // Add stands to the left of && so that it still runs for the remaining strings after one
        // has failed, while fits stays false.
        for (int k = 0; k < kNarratorGroupSize; ++k) fits = writer.Add(uint16_t(first + k), texts[k]) && fits;
    }
    if (!fits) {
        error = "a narrator string is too long";
        return false;
    }
    if (const int e = writer.Write(path); e != 0) {
        error = "cannot write " + path + ": errno " + std::to_string(e);
        return false;
    }
    return true;
}

// The game's name as the About item shows it: its key is the name's second letter, the first (O) being Open
// Game's.
std::string aboutItemName()
{
    const std::string name = gApplicationName;
    // "Abc" would become "A&bc". The name must not be empty, because substr(1) throws on an empty
    // string.
    return name.substr(0, 1) + "&" + name.substr(1);
}

}  // namespace

const std::string& demoMainMenuTemplate()
{
    // Built on the first call and kept, so the returned reference stays valid. The code after each
    // '#' is four characters long, and shorter ones such as "new ", "cut " and "map " are padded
    // with a space that must stay.
    static const std::string text =
        "# The program's menus: each text ends in '#' and the command code of the entry.\n"
        "POPUP \"&File#file\"\n"
        "    ITEM \"&New Game...#new \" 0\n"
        "    ITEM \"&Open Game...#open\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&Save Game...#save\" 0\n"
        "    ITEM \"Save Game &As...#sava\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"Create Dossier...#doss\" 0\n"
        "    ITEM \"Review Dossier...#odos\" 0\n"
        "    ITEM \"Active Dossiers...#actd\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"About " + aboutItemName() + "...#abou\" 0\n"
        "    ITEM \"Org Table...#conf\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"E&xit#quit\" 0\n"
        "END\n"
        "POPUP \"&Edit#edit\"\n"
        "    ITEM \"C&ut#cut \" 0 GRAYED\n"
        "    ITEM \"C&opy#copy\" 0 GRAYED\n"
        "    ITEM \"&Paste#past\" 0 GRAYED\n"
        "    ITEM \"&Delete#cler\" 0 GRAYED\n"
        "    SEPARATOR\n"
        "    ITEM \"&Undo Move#undo\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&Settings#mprf\" 0\n"
        "END\n"
        "POPUP \"&Game#game\"\n"
        "    ITEM \"&End Turn#endt\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&Finish AI Now#fini\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"Pa&use#paus\" 0\n"
        "    ITEM \"&Resume#resu\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&Preferences#pref\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&Autoscroll#auto\" 0\n"
        "    ITEM \"&Slow Combat Messages#slow\" 0\n"
        "END\n"
        "POPUP \"&Window#wind\"\n"
        "    ITEM \"&Reconnaissance#reco\" 0\n"
        "    ITEM \"&Information#info\" 0\n"
        "    ITEM \"&Strategy Map#map \" 0\n"
        "    ITEM \"&Forces Review#forc\" 0\n"
        "    ITEM \"&Casualties#casu\" 0\n"
        "    ITEM \"&Deploy Units#depl\" 0\n"
        "    ITEM \"Purchase &Units#purc\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&History#hist\" 0\n"
        "    ITEM \"In&telligence#inte\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"Show Command &Panels#shfl\" 0\n"
        "    ITEM \"Hide C&ommand Panels#hdfl\" 0\n"
        "    ITEM \"Tile Command Pane&ls#rlfl\" 0\n"
        "    SEPARATOR\n"
        "    ITEM \"&Maximize Game &Windows#zoom\" 0\n"
        "END\n";
    return text;
}

// The order matters on failure: a chunk that fails leaves both files unwritten, while a failure in
// the strings comes after Program.dat has been written.
bool writeDemoProgramResources(const std::string& dataFolder, std::string& error)
{
    ResourceFileWriter writer;
    // One buffer serves all the chunks, so each must be handed to AddChunk before the next one is
    // encoded.
    std::vector<uint8_t> data;
    // The || stops at the first failure, so a chunk that could not be encoded is not added.
    if (!EncodeMenuTemplateChunk("MainMenu", demoMainMenuTemplate(), data, &error) ||
        !writer.AddChunk(kResourceMenuTemplate, kMainMenuId, data, &error))
        return false;
    if (!EncodeCursorChunk("TargCur.cur", DrawCursor(&TargetColour), data, &error) ||
        !writer.AddChunk(kResourceCursor, kTargetCursorId, data, &error))
        return false;
    if (!EncodeCursorChunk("Purchase", DrawCursor(&PurchaseColour), data, &error) ||
        !writer.AddChunk(kResourceCursor, kPurchaseCursorId, data, &error))
        return false;
    if (!EncodeCursorChunk("WATCH.CUR", DrawCursor(&WatchColour), data, &error) ||
        !writer.AddChunk(kResourceCursor, kWatchCursorId, data, &error))
        return false;
    if (const int e = writer.Write(dataFolder + "/Shared/Program.dat"); e != 0) {
        error = "cannot write Program.dat: errno " + std::to_string(e);
        return false;
    }
    return writeNarratorStrings(dataFolder + "/Shared/Strings.txt", error);
}
