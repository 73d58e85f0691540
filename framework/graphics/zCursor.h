#pragma once
// zCursor: a mouse cursor from the program's resources (by name or number) or one of the predefined ones, made
// current and put back.
//
// The cursors themselves belong to the window layer, which installs its zCursorSystem at start-up. Until then
// (and in tests) a headless one answers: it knows the predefined cursors and the named ones registered with it,
// and records which cursor is current; the arrow is current at the start.
#include <cstdint>
#include <map>
#include <string>

#include "framework/base/zFileType.h"

using zCursorHandle = uintptr_t;   // 0: none

class zCursorSystem {
public:
    // Predefined cursors.
    enum Standard : int32_t { kArrow = 1, kIBeam = 2, kCross = 3, kWait = 5 };

    virtual ~zCursorSystem() = default;
    // The program's cursor resource of that name, or 0.
    virtual zCursorHandle LoadNamed(const char* name) = 0;
    // The program's cursor resource of that number, or 0.
    virtual zCursorHandle LoadNumbered(int32_t number) = 0;
    virtual zCursorHandle LoadStandard(Standard which) = 0;
    // Makes the cursor current; the one it replaces (0 when none was).
    virtual zCursorHandle SetCurrent(zCursorHandle cursor) = 0;
    virtual zCursorHandle GetCurrent() const = 0;
    // False when the platform refuses.
    virtual bool Destroy(zCursorHandle cursor) = 0;
};

// The cursor system in use (the headless one until another is installed; null puts the headless one back).
zCursorSystem& GetCursorSystem();
void SetCursorSystem(zCursorSystem* system);

class zHeadlessCursors : public zCursorSystem {
public:
    zHeadlessCursors();
    // Makes a named (and numbered) cursor known; returns its handle.
    zCursorHandle Register(const std::string& name, int32_t number);

    zCursorHandle LoadNamed(const char* name) override;
    zCursorHandle LoadNumbered(int32_t number) override;
    zCursorHandle LoadStandard(Standard which) override;
    zCursorHandle SetCurrent(zCursorHandle cursor) override;
    zCursorHandle GetCurrent() const override { return mCurrent; }
    bool Destroy(zCursorHandle cursor) override;

    // The name a handle was registered with ("arrow", "ibeam", "cross", "wait" for the predefined ones).
    std::string NameOf(zCursorHandle cursor) const;
    int32_t DestroyCount() const { return mDestroyed; }

private:
    std::map<zCursorHandle, std::string> mNames;
    std::map<int32_t, zCursorHandle> mNumbers;
    zCursorHandle mNext = 1;
    zCursorHandle mCurrent = 0;
    int32_t mDestroyed = 0;
};

class zCursor {
public:
    // No cursor.
    zCursor() = default;
    // The program's cursor of that name; "exNilPtr" when there is none.
    explicit zCursor(const char* name);
    // A predefined cursor: 1 arrow, 2 I-beam, 3 cross, 4 arrow, 5 hour-glass; other numbers "exNilPtr".
    explicit zCursor(int32_t standard);
    // By the reference's name when it has one, else by its number.
    explicit zCursor(const zMediaRef& ref);

    // Makes the cursor current and remembers the one it replaced. When there was none, nothing is remembered and
    // Restore does nothing (a normal state, not a failure).
    void Show();
    // With a remembered cursor: it becomes current again and is forgotten.
    void Restore();
    // Destroys the cursor when this object loaded it.
    void Release();
    // "exFalse" when the platform refuses.
    void Destroy();

    zCursorHandle GetHandle() const { return mCursor; }
    zCursorHandle GetPrevious() const { return mPrevious; }
    bool IsLoaded() const { return mLoaded != 0; }

private:
    zCursorHandle mCursor = 0;
    zCursorHandle mPrevious = 0;
    uint8_t mLoaded = 0;
};
