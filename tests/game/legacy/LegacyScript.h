#pragma once
// A scripted player for the full-screen front end: queues of dialog-menu answers, keys, pointer readings and
// region-screen events, handed out in order. A queue that has run dry answers as the stand-in source does (menu
// entry 0, no key, no pointer, no event); HasInput() turns false once every queue is empty, so the loops leave
// instead of waiting for ever.
//
// The command loop's map input reads one key and one pointer reading per pass; the helpers that script such a
// pass (Key, ClickMenu, ClickAt, Point) push to both queues so the two stay in step. Typed text (Type) and dialog
// answers (Menu) push to their own queue only, since the line editor reads keys alone and a dialog menu reads
// only its answer.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "game/legacy/LegacyInput.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapViewState.h"
#include "game/model/SideTables.h"
#include "tests/game/mapview/BattlefieldSupport.h"

// A map view for the front end's pointer: hexes of 8 x 8 pixels from the screen's top-left corner (odd columns half
// a hex lower), so that the pixel of a hex is known to the script. Installed while the object lives.
class LegacyMapGeometry : public MapViewSeam {
public:
    static constexpr int16_t kStep = 8;

    LegacyMapGeometry() { setMapViewSeam(this); }
    ~LegacyMapGeometry() override { setMapViewSeam(nullptr); }
    LegacyMapGeometry(const LegacyMapGeometry&) = delete;
    LegacyMapGeometry& operator=(const LegacyMapGeometry&) = delete;

    bool LegacyViewGeometry(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom, int16_t& columnStep,
                            int16_t& rowStep) override
    {
        left = 0;
        top = 0;
        right = 640;
        bottom = 480;
        columnStep = kStep;
        rowStep = kStep;
        return true;
    }
    // The centre pixel of a hex (columns 1-79, rows 1-57 keep clear of the edges that scroll the view).
    static int16_t PixelX(uint16_t column) { return int16_t(column * kStep + kStep / 2); }
    static int16_t PixelY(uint16_t column, uint16_t row)
    {
        return int16_t(row * kStep + kStep / 2 + ((column & 1) != 0 ? kStep / 2 : 0));
    }
};

// A point on the front end's screen, for clicks.
struct At {
    int16_t x, y;
};

class LegacyScript : public LegacyInput {
public:
    std::deque<uint16_t> menuChoices;
    std::deque<int32_t> keys;
    std::deque<LegacyPointer> pointers;
    std::deque<LegacyEvent> events;

    LegacyScript() { setLegacyInput(this); }
    ~LegacyScript() override { setLegacyInput(nullptr); }
    LegacyScript(const LegacyScript&) = delete;
    LegacyScript& operator=(const LegacyScript&) = delete;

    uint16_t WaitMenuChoice() override { return Pop(menuChoices, uint16_t(0)); }
    int32_t PollKey() override { return Pop(keys, 0); }
    LegacyPointer ReadPointer() override { return Pop(pointers, LegacyPointer{}); }
    LegacyEvent NextEvent() override { return Pop(events, LegacyEvent{}); }
    // A loop that keeps reading queues that have run dry while another queue still holds input would wait for
    // ever: after that many dry reads in a row the script reports that no input will come, so such a test fails
    // instead of hanging.
    static constexpr int kStuckReads = 100000;
    bool HasInput() override
    {
        if (mDryReads >= kStuckReads) return false;
        return !menuChoices.empty() || !keys.empty() || !pointers.empty() || !events.empty();
    }
    // True when a loop read dry queues until the script gave up on it.
    bool Stuck() const { return mDryReads >= kStuckReads; }

    // Dialog-menu answers (entry 0-12, 0xFFFF none), in order.
    LegacyScript& Menu(std::initializer_list<uint16_t> entries)
    {
        menuChoices.insert(menuChoices.end(), entries);
        return *this;
    }
    // Characters for the line editor, then Enter unless told otherwise.
    LegacyScript& Type(const std::string& text, bool enter = true)
    {
        for (unsigned char c : text) keys.push_back(c);
        if (enter) keys.push_back(kLegacyKeyEnter);
        return *this;
    }
    // One pass of the map input: a key with the pointer resting off the map and the bar.
    LegacyScript& Key(int32_t key)
    {
        keys.push_back(key);
        pointers.push_back(LegacyPointer{});
        return *this;
    }
    // One pass of the map input: a click on a menu-bar entry.
    LegacyScript& ClickMenu(uint16_t entry)
    {
        keys.push_back(0);
        LegacyPointer p;
        p.clicked = true;
        p.menuEntry = entry;
        pointers.push_back(p);
        return *this;
    }
    // One pass of the map input: the pointer at a screen position, clicked or resting.
    LegacyScript& Point(int16_t x, int16_t y, bool clicked)
    {
        keys.push_back(0);
        LegacyPointer p;
        p.x = x;
        p.y = y;
        p.clicked = clicked;
        pointers.push_back(p);
        return *this;
    }
    LegacyScript& ClickAt(int16_t x, int16_t y) { return Point(x, y, true); }
    // One pass of the map input: a click on a hex of LegacyMapGeometry's map.
    LegacyScript& ClickHex(uint16_t column, uint16_t row)
    {
        return ClickAt(LegacyMapGeometry::PixelX(column), LegacyMapGeometry::PixelY(column, row));
    }
    // A region-screen event: a click at the position, or a cancel.
    LegacyScript& Event(int16_t x, int16_t y)
    {
        events.push_back(LegacyEvent{1, x, y});
        return *this;
    }
    LegacyScript& Cancel()
    {
        events.push_back(LegacyEvent{2, 0, 0});
        return *this;
    }

private:
    int mDryReads = 0;

    template <typename T, typename U>
    T Pop(std::deque<T>& queue, U dry)
    {
        if (queue.empty()) {
            if (mDryReads < kStuckReads) ++mDryReads;
            return T(dry);
        }
        mDryReads = 0;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// The status-line texts the front end shows (its banners, titles and notices), in order, while the object lives.
class LegacyMessages : public WindowsSeam {
public:
    std::vector<std::string> lines;

    LegacyMessages() { setWindowsSeam(this); }
    ~LegacyMessages() override { setWindowsSeam(nullptr); }
    LegacyMessages(const LegacyMessages&) = delete;
    LegacyMessages& operator=(const LegacyMessages&) = delete;

    void ShowStatusLines(const char* first, int32_t, const char* second, const char* third) override
    {
        for (const char* line : {first, second, third})
            if (line != nullptr && *line != 0) lines.emplace_back(line);
    }
    bool Shown(const std::string& text) const
    {
        for (const std::string& line : lines)
            if (line == text) return true;
        return false;
    }
};

// A demo scenario (1 unless named) at the start of its first turn for the front end, as loadPlayScenario leaves
// it, with the look mode off. False when the demo data cannot be read.
inline bool loadLegacyScenario(unsigned number = 1)
{
    if (!loadPlayScenario(number)) return false;
    lookMode = 0;
    // The front end's own tables start empty, as a run's do, whatever an earlier test left in them.
    resetLegacyFrontEnd();
    viewOrigin = HexPosition{};
    SeedRandom(1);   // the same dice in every order of the tests
    for (PlayerRecord& slot : legacySaveSlots) slot = PlayerRecord{};
    chosenSaveSlot = 13;
    return true;
}
