// Member functions bound to objects: zCallback (one binding, called with one 32-bit
// value), zCallbackRegistry (bindings kept once each in ascending priority and called all
// at once) and zAppListener (objects told when the application starts and stops).
//
// A binding is the target object as given plus a comparable member-function reference.
// Two bindings match when their targets are the same object and their member functions
// are equal; two null member functions are equal whatever else they carry.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framework/base/zList.h"

// A member function pointer of any class, kept with the knowledge of how to call it on a
// target of a given type and how to compare it with another of the same kind. Methods
// take no argument, one integral argument or one pointer (a record passed by address), and
// return void or an integral value.
class zMemberFunction {
public:
    constexpr zMemberFunction() = default;

    // Binds method for targets of type Target (Target* must convert to the method's class).
    template <class Target, class Method> static zMemberFunction For(Method method);

    bool IsNull() const { return mOps == nullptr || mNull; }
    // Calls the method on target with the value (a pointer argument receives it as an
    // address); 0 when null or without a target.
    uint32_t Call(void* target, uintptr_t value) const;
    bool operator==(const zMemberFunction& other) const;
    bool operator!=(const zMemberFunction& other) const { return !(*this == other); }

private:
    struct Ops {
        uint32_t (*call)(void* target, const unsigned char* bytes, uintptr_t value);
        bool (*equal)(const unsigned char* a, const unsigned char* b);
    };
    template <class Target, class Method> struct Binder;

    static constexpr size_t kStorage = 4 * sizeof(void*);

    const Ops* mOps = nullptr;
    bool mNull = true;
    alignas(void*) unsigned char mBytes[kStorage] = {};
};

template <class Target, class T, class R, class... A> struct zMemberFunction::Binder<Target, R (T::*)(A...)> {
    using Method = R (T::*)(A...);
    static_assert(sizeof...(A) <= 1, "a bound method takes at most one argument");
    static_assert(std::is_convertible_v<Target*, T*>, "the target must be an object of the method's class");
    static_assert(std::is_void_v<R> || std::is_integral_v<R> || std::is_enum_v<R>,
                  "a bound method returns nothing or an integral value");
    static_assert(sizeof(Method) <= kStorage, "member function pointer too large");

    static Method Load(const unsigned char* bytes)
    {
        Method m;
        std::memcpy(&m, bytes, sizeof m);
        return m;
    }
    template <class Argument> static Argument ArgumentOf(uintptr_t value)
    {
        if constexpr (std::is_pointer_v<Argument>) return reinterpret_cast<Argument>(value);
        else return static_cast<Argument>(static_cast<uint32_t>(value));
    }
    static uint32_t Call(void* target, const unsigned char* bytes, uintptr_t value)
    {
        T* object = static_cast<Target*>(target);
        Method m = Load(bytes);
        if constexpr (std::is_void_v<R>) {
            (object->*m)(ArgumentOf<A>(value)...);
            return 0;
        } else {
            return static_cast<uint32_t>((object->*m)(ArgumentOf<A>(value)...));
        }
    }
    static bool Equal(const unsigned char* a, const unsigned char* b) { return Load(a) == Load(b); }
    static constexpr Ops kOps{&Call, &Equal};
};

template <class Target, class Method> zMemberFunction zMemberFunction::For(Method method)
{
    using B = Binder<Target, Method>;
    zMemberFunction f;
    f.mOps = &B::kOps;
    f.mNull = method == nullptr;
    std::memcpy(f.mBytes, &method, sizeof method);
    return f;
}

// One bound member function.
class zCallback {
public:
    constexpr zCallback() = default;
    template <class Target, class Method> zCallback(Target* target, Method method) { Set(target, method); }
    zCallback(const zCallback&) = default;
    zCallback& operator=(const zCallback&) = default;
    virtual ~zCallback();

    // Calls the bound method on the target with the value and returns its result; an
    // unbound callback answers 0.
    virtual uint32_t Invoke(uint32_t value);
    // Calls the bound method with the address of a record (a method taking a pointer to
    // the record's type); an unbound callback answers 0.
    uint32_t InvokeWith(const void* record);

    template <class Target, class Method> void Set(Target* target, Method method)
    {
        SetBinding(target, zMemberFunction::For<Target>(method));
    }
    void SetBinding(void* target, const zMemberFunction& method);
    void* GetTarget() const { return mTarget; }
    const zMemberFunction& GetMethod() const { return mMethod; }
    bool IsBound() const { return mTarget != nullptr && !mMethod.IsNull(); }

private:
    void* mTarget = nullptr;
    zMemberFunction mMethod;
};

// Bindings kept once each, in ascending priority; a new binding runs before older ones of
// equal priority. Removing bindings from inside a broadcast is safe: they are called no
// more and are deleted when the outermost broadcast ends.
class zCallbackRegistry {
public:
    constexpr zCallbackRegistry() = default;
    virtual ~zCallbackRegistry();

    zCallbackRegistry(const zCallbackRegistry&) = delete;
    zCallbackRegistry& operator=(const zCallbackRegistry&) = delete;

    // Registers the binding unless it is registered already (whatever priority it has).
    // Raises "exNilPtr" when the entry cannot be allocated; the registry is then unchanged.
    template <class Target, class Method> void Add(Target* target, Method method, int16_t priority)
    {
        AddBinding(target, zMemberFunction::For<Target>(method), priority);
    }
    void AddBinding(void* target, const zMemberFunction& method, int16_t priority);

    // Removes every entry of that target and member function.
    template <class Target, class Method> void RemoveExact(Target* target, Method method)
    {
        RemoveBinding(target, zMemberFunction::For<Target>(method));
    }
    void RemoveBinding(const void* target, const zMemberFunction& method);
    // Removes every entry whose target is that object.
    void RemoveObject(const void* target);
    void Clear();

    // Calls every entry in order with the value; results are ignored.
    void Broadcast(uint32_t value);

    uint32_t GetCount() const;
    bool IsRegistered(const void* target, const zMemberFunction& method) const;

private:
    class Entry;
    void Discard(zListNode* node);
    void PurgeDiscarded();

    zList mEntries;
    int32_t mBroadcastDepth = 0;
    bool mHasDiscarded = false;
};

// Base of objects that want to hear when the application starts and stops. Every listener
// links its own node into gAppListeners while it exists.
class zAppListener {
public:
    zAppListener();
    virtual ~zAppListener();

    zAppListener(const zAppListener&) = delete;
    zAppListener& operator=(const zAppListener&) = delete;

    virtual void OnAppStart() = 0;
    virtual void OnAppStop() = 0;

    void Start(); // active, then OnAppStart
    void Stop();  // only when active: inactive, then OnAppStop
    bool IsActive() const { return mActive != 0; }

private:
    zListNode mNode;
    uint8_t mActive = 0;
};

// Calls Start (resp. Stop) on every listener in list order.
void BroadcastAppStart();
void BroadcastAppStop();

// The process-wide listener list.
extern zList gAppListeners;
// Broadcast with 0 when the player confirms new preferences.
extern zCallbackRegistry gPreferencesChanged;
