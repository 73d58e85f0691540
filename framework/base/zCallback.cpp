/*
 * Calls type-erased member functions on raw target pointers, singly through zCallback or in
 * priority order through zCallbackRegistry. The registry owns one Entry per binding, hung on a
 * list node. While a Broadcast runs, removals only mark entries, and the outermost Broadcast
 * unlinks and deletes them as it ends. Targets are not owned, so each must be removed from the
 * registry before it is destroyed. Start and stop notices take a separate route, over the nodes
 * that zAppListener objects link into gAppListeners.
 */
#include "framework/base/zCallback.h"

#include <new>

#include "framework/base/zException.h"

// ---- zMemberFunction ----

uint32_t zMemberFunction::Call(void* target, uintptr_t value) const
{
    if (IsNull() || target == nullptr) return 0;
    return mOps->call(target, mBytes, value);
}

bool zMemberFunction::operator==(const zMemberFunction& other) const
{
    if (IsNull() || other.IsNull()) return IsNull() && other.IsNull();
    // Each pairing of target type and method type has its own Ops table, so equal mOps means both
    // byte arrays hold the same pointer type and can be compared as such. The same method bound
    // through two target types is therefore unequal.
    return mOps == other.mOps && mOps->equal(mBytes, other.mBytes);
}

// ---- zCallback ----

zCallback::~zCallback() = default;

uint32_t zCallback::Invoke(uint32_t value)
{
    return mMethod.Call(mTarget, value);
}

// Invoke's 32-bit value would cut off a 64-bit address, so records go through this wider route.
uint32_t zCallback::InvokeWith(const void* record)
{
    return mMethod.Call(mTarget, reinterpret_cast<uintptr_t>(record));
}

void zCallback::SetBinding(void* target, const zMemberFunction& method)
{
    mTarget = target;
    mMethod = method;
}

// ---- zCallbackRegistry ----

class zCallbackRegistry::Entry {
public:
    Entry(void* target, const zMemberFunction& method, int16_t priority)
        : mTarget(target), mMethod(method), mPriority(priority)
    {
    }
    virtual ~Entry() = default;

    bool Matches(const void* target, const zMemberFunction& method) const
    {
        // A discarded entry matches nothing, so a binding removed during a broadcast can be added
        // again before that broadcast ends.
        return !mDiscarded && mTarget == target && mMethod == method;
    }

    void* mTarget;
    zMemberFunction mMethod;
    int16_t mPriority;
    bool mDiscarded = false; // removed while a broadcast was running
};

zCallbackRegistry::~zCallbackRegistry()
{
    // Discard deletes at once only at depth 0; at any other depth Clear would just mark the
    // entries.
    mBroadcastDepth = 0;
    Clear();
}

void zCallbackRegistry::AddBinding(void* target, const zMemberFunction& method, int16_t priority)
{
    if (IsRegistered(target, method)) return;

    Entry* entry = new (std::nothrow) Entry(target, method, priority);
    if (entry == nullptr) ThrowException(exNilPtr);
    zListNode* node = nullptr;
    try {
        node = mEntries.TakeNode();
    } catch (...) {
        delete entry;
        throw;
    }
    node->SetData(entry);

    zListIterator it(&mEntries);
    Entry* other = nullptr;
    while (zListNode* at = it.Next(other)) {
        // With priorities 5, 10 and 10, a new 10 stops at the first 10 and gives 5, new, 10, 10.
        if (other->mPriority >= priority) {
            mEntries.LinkBefore(node, at);
            return;
        }
    }
    mEntries.LinkAtTail(node);
}

void zCallbackRegistry::RemoveBinding(const void* target, const zMemberFunction& method)
{
    zListIterator it(&mEntries);
    Entry* entry = nullptr;
    while (zListNode* node = it.Next(entry)) {
        if (entry->Matches(target, method)) Discard(node);
    }
}

void zCallbackRegistry::RemoveObject(const void* target)
{
    zListIterator it(&mEntries);
    Entry* entry = nullptr;
    while (zListNode* node = it.Next(entry)) {
        if (!entry->mDiscarded && entry->mTarget == target) Discard(node);
    }
}

void zCallbackRegistry::Clear()
{
    zListIterator it(&mEntries);
    while (zListNode* node = it.NextNode())
        Discard(node);
}

void zCallbackRegistry::Discard(zListNode* node)
{
    Entry* entry = static_cast<Entry*>(node->GetData());
    if (mBroadcastDepth > 0) {
        // A walk may hold this node as its next one: keep it linked until the walks end.
        entry->mDiscarded = true;
        mHasDiscarded = true;
        return;
    }
    mEntries.RemoveNode(node);
    delete entry;
}

void zCallbackRegistry::PurgeDiscarded()
{
    mHasDiscarded = false;
    zListIterator it(&mEntries);
    Entry* entry = nullptr;
    while (zListNode* node = it.Next(entry)) {
        if (entry->mDiscarded) {
            mEntries.RemoveNode(node);
            delete entry;
        }
    }
}

void zCallbackRegistry::Broadcast(uint32_t value)
{
    // The count goes down in a destructor so that a method that throws still leaves the depth
    // right. When a nested broadcast ends, the depth goes from 2 to 1 and nothing is purged, since
    // the outer walk may still hold a marked node.
    struct Depth {
        zCallbackRegistry& registry;
        explicit Depth(zCallbackRegistry& r) : registry(r) { ++registry.mBroadcastDepth; }
        ~Depth()
        {
            if (--registry.mBroadcastDepth == 0 && registry.mHasDiscarded) registry.PurgeDiscarded();
        }
    } depth(*this);

    zListIterator it(&mEntries);
    Entry* entry = nullptr;
    while (it.Next(entry) != nullptr) {
        // Tested just before each call, since an earlier method in this same walk may have removed
        // the entry.
        if (!entry->mDiscarded) entry->mMethod.Call(entry->mTarget, value);
    }
}

uint32_t zCallbackRegistry::GetCount() const
{
    uint32_t n = 0;
    zListIterator it(&mEntries);
    Entry* entry = nullptr;
    while (it.Next(entry) != nullptr) {
        if (!entry->mDiscarded) ++n;
    }
    return n;
}

bool zCallbackRegistry::IsRegistered(const void* target, const zMemberFunction& method) const
{
    zListIterator it(&mEntries);
    Entry* entry = nullptr;
    while (it.Next(entry) != nullptr) {
        if (entry->Matches(target, method)) return true;
    }
    return false;
}

// ---- zAppListener ----

zAppListener::zAppListener() : mNode(this)
{
    gAppListeners.LinkAtTail(&mNode);
}

// Stop is not called here, so a listener destroyed while active gets no OnAppStop.
zAppListener::~zAppListener()
{
    if (mNode.IsLinked()) gAppListeners.Unlink(&mNode);
    mNode.Clear();
}

void zAppListener::Start()
{
    // Set before the hook, so IsActive is true inside it. Nothing guards against a repeat: a
    // second Start calls OnAppStart again.
    mActive = 1;
    OnAppStart();
}

void zAppListener::Stop()
{
    if (mActive == 0) return;
    // Cleared first, so a Stop made from within OnAppStop returns at once.
    mActive = 0;
    OnAppStop();
}

void BroadcastAppStart()
{
    zListIterator it(&gAppListeners);
    zAppListener* listener = nullptr;
    while (it.Next(listener) != nullptr)
        listener->Start();
}

void BroadcastAppStop()
{
    zListIterator it(&gAppListeners);
    zAppListener* listener = nullptr;
    while (it.Next(listener) != nullptr)
        listener->Stop();
}
