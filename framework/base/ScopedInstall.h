#pragma once
// Hooks and owned globals whose removal is part of their type: each is undone once, when its owner says so or when
// the owner goes, whichever comes first; a second removal does nothing.
#include <functional>
#include <utility>

// Puts a value into a slot (a member of a hook table, a global) for as long as it lives; its removal puts back what
// the slot held before.
template <class T> class ScopedInstall {
public:
    ScopedInstall() = default;
    ScopedInstall(T& slot, T value) : mSlot(&slot), mPrevious(slot) { slot = std::move(value); }
    ScopedInstall(ScopedInstall&& other) noexcept
        : mSlot(std::exchange(other.mSlot, nullptr)), mPrevious(std::move(other.mPrevious))
    {
    }
    ScopedInstall& operator=(ScopedInstall&& other) noexcept
    {
        if (this != &other) {
            Remove();
            mSlot = std::exchange(other.mSlot, nullptr);
            mPrevious = std::move(other.mPrevious);
        }
        return *this;
    }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;
    ~ScopedInstall() { Remove(); }

    void Remove()
    {
        if (mSlot != nullptr) *std::exchange(mSlot, nullptr) = mPrevious;
    }
    bool IsInstalled() const { return mSlot != nullptr; }

private:
    T* mSlot = nullptr;
    T mPrevious{};
};

// A hook set through calls (a seam's setter, an install routine): made with the call that installs it and the one
// that removes it, which runs once.
class ScopedHook {
public:
    ScopedHook() = default;
    ScopedHook(const std::function<void()>& install, std::function<void()> remove) : mRemove(std::move(remove))
    {
        install();
    }
    ScopedHook(ScopedHook&& other) noexcept : mRemove(std::exchange(other.mRemove, nullptr)) {}
    ScopedHook& operator=(ScopedHook&& other) noexcept
    {
        if (this != &other) {
            Remove();
            mRemove = std::exchange(other.mRemove, nullptr);
        }
        return *this;
    }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;
    ~ScopedHook() { Remove(); }

    void Remove()
    {
        if (std::function<void()> remove = std::exchange(mRemove, nullptr)) remove();
    }
    bool IsInstalled() const { return static_cast<bool>(mRemove); }

private:
    std::function<void()> mRemove;
};

// Owns the object a global pointer points to, whoever made it: Reset (or the owner's end) leaves the global null, or
// pointing at the object Reset is given, and then deletes the old object (as unique_ptr::reset does), so that
// nothing the old object's end reaches finds it still in the global.
template <class T> class GlobalOwner {
public:
    explicit GlobalOwner(T*& global) : mGlobal(global) {}
    GlobalOwner(const GlobalOwner&) = delete;
    GlobalOwner& operator=(const GlobalOwner&) = delete;
    ~GlobalOwner() { Reset(); }

    void Reset(T* object = nullptr)
    {
        T* old = std::exchange(mGlobal, object);
        if (old != object) delete old;
    }
    T* Get() const { return mGlobal; }

private:
    T*& mGlobal;
};
