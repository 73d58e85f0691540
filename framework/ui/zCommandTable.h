#pragma once
// zCommandTable: an ordered list of command handlers keyed by command code. Every window is one and the one
// application is one (the table is their second base). Dispatch runs the handlers of a code in registration
// order under their modes and then passes the command on to the application's table unless a handler kept it.
//
// Handlers may do anything while they run: dispatch again on the same table (each dispatch walks with an iterator
// of its own), register handlers, unregister their own entry or another one (entries removed during a walk are
// only marked and are swept when no walk of the table is left), or delete the window that owns the table (the
// walks in progress stop at once).
#include <cstdint>

#include "framework/base/zCallback.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zList.h"

// One registered handler: the bound member function and a copy of the binding it was registered with.
class zCommandEntry : public zCallback {
public:
    zCommandEntry(const zCallback& callback, const zCommandBinding& binding);
    ~zCommandEntry() override;

    const zCommandBinding& Binding() const { return mBinding; }
    // Removed while a walk was under way: no longer found or called, deleted by the sweep.
    bool IsDead() const { return mDead; }
    void MarkDead() { mDead = true; }

private:
    zCommandBinding mBinding;
    bool mDead = false;
};

class zCommandTable {
public:
    zCommandTable() = default;
    // Clear, then the list goes. Walks of this table still under way end without touching it again.
    virtual ~zCommandTable();

    zCommandTable(const zCommandTable&) = delete;
    zCommandTable& operator=(const zCommandTable&) = delete;

    // Appends a handler for the binding's code; no duplicate test (two registrations run twice). "exNilPtr" when
    // memory runs out; the table is then unchanged.
    template <class Target, class Method> void Register(const zCommandBinding& binding, Target* target, Method method)
    {
        RegisterCallback(binding, zCallback(target, method));
    }
    void RegisterCallback(const zCommandBinding& binding, const zCallback& callback);

    // Removes the first entry whose code and target both match; nothing when none does.
    template <class Target> void Unregister(const zCommandCode& code, Target* target)
    {
        UnregisterTarget(code.CodeOf(), static_cast<void*>(target));
    }
    void UnregisterTarget(uint32_t code, const void* target);

    // The list node of the first live entry whose code word and target match, or null.
    template <class Target> zListNode* FindNode(const zCommandCode& code, Target* target) const
    {
        return FindTargetNode(code.CodeOf(), static_cast<const void*>(target));
    }
    zListNode* FindTargetNode(uint32_t code, const void* target) const;
    // The binding of that entry, or null.
    template <class Target> const zCommandBinding* Find(const zCommandCode& code, Target* target) const
    {
        zListNode* node = FindTargetNode(code.CodeOf(), static_cast<const void*>(target));
        return node != nullptr ? &static_cast<zCommandEntry*>(node->GetData())->Binding() : nullptr;
    }

    // Runs the handlers of the binding's code with the argument (the mode of each registered entry decides, not
    // the binding's), then passes the command on to gTheApplication's table unless the last matching handler
    // kept it or this is that table. A code nobody handles is dropped.
    void Dispatch(const zCommandBinding& binding, uint32_t argument);
    // Deletes every entry (marks them when a walk is under way).
    void Clear();

    // Entries that are registered and not removed.
    uint32_t CommandCount() const;

private:
    struct Walk;

    void Remove(zListNode* node);
    void Sweep();

    zList* mList = nullptr;
    Walk* mWalks = nullptr;   // the innermost walk under way, linked to the ones around it
    bool mHasDead = false;
};
