#include "framework/ui/zCommandTable.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/ui/zApplication.h"

zCommandEntry::zCommandEntry(const zCallback& callback, const zCommandBinding& binding)
    : zCallback(callback), mBinding(binding)
{
}

zCommandEntry::~zCommandEntry() = default;

// ---------------------------------------------------------------------------------------------------
// A dispatch under way on a table. The table's destructor tells every walk that it is gone.
struct zCommandTable::Walk {
    Walk* outer = nullptr;
    bool tableGone = false;
};

zCommandTable::~zCommandTable()
{
    for (Walk* walk = mWalks; walk != nullptr; walk = walk->outer) walk->tableGone = true;
    mWalks = nullptr;
    Clear();
    delete mList;
    mList = nullptr;
}

void zCommandTable::RegisterCallback(const zCommandBinding& binding, const zCallback& callback)
{
    if (mList == nullptr) {
        mList = new (std::nothrow) zList();
        if (mList == nullptr) ThrowException(exNilPtr);
    }
    zCommandEntry* entry = new (std::nothrow) zCommandEntry(callback, binding);
    if (entry == nullptr) ThrowException(exNilPtr);
    zListNode* node = nullptr;
    try {
        node = mList->Append(entry);
    } catch (...) {
        delete entry;
        throw;
    }
    if (node == nullptr) {
        delete entry;
        ThrowException(exNilPtr);
    }
}

zListNode* zCommandTable::FindTargetNode(uint32_t code, const void* target) const
{
    if (mList == nullptr) return nullptr;
    zListIterator it(mList);
    zCommandEntry* entry = nullptr;
    while (zListNode* node = it.Next(entry)) {
        if (!entry->IsDead() && entry->Binding().CodeOf() == code && entry->GetTarget() == target) return node;
    }
    return nullptr;
}

void zCommandTable::UnregisterTarget(uint32_t code, const void* target)
{
    if (zListNode* node = FindTargetNode(code, target)) Remove(node);
}

void zCommandTable::Remove(zListNode* node)
{
    auto* entry = static_cast<zCommandEntry*>(node->GetData());
    if (mWalks != nullptr) {
        // A walk may hold this node (current or next): it stays linked until the sweep.
        entry->MarkDead();
        mHasDead = true;
        return;
    }
    mList->RemoveNode(node);
    delete entry;
}

void zCommandTable::Sweep()
{
    if (!mHasDead || mList == nullptr) return;
    mHasDead = false;
    zListIterator it(mList);
    zCommandEntry* entry = nullptr;
    while (zListNode* node = it.Next(entry)) {
        if (!entry->IsDead()) continue;
        mList->RemoveNode(node);
        delete entry;
    }
}

void zCommandTable::Clear()
{
    if (mList == nullptr) return;
    zListIterator it(mList);
    zCommandEntry* entry = nullptr;
    while (zListNode* node = it.Next(entry)) {
        if (!entry->IsDead()) Remove(node);
    }
}

uint32_t zCommandTable::CommandCount() const
{
    if (mList == nullptr) return 0;
    uint32_t n = 0;
    zListIterator it(mList);
    zCommandEntry* entry = nullptr;
    while (it.Next(entry) != nullptr) {
        if (!entry->IsDead()) ++n;
    }
    return n;
}

void zCommandTable::Dispatch(const zCommandBinding& binding, uint32_t argument)
{
    // The binding may belong to an object a handler deletes.
    const zCommandBinding command = binding;
    zCommandTable* application = gTheApplication;
    const bool isApplicationTable = application == this;
    bool passOn = true;
    if (mList != nullptr) {
        Walk walk;
        walk.outer = mWalks;
        mWalks = &walk;
        zListIterator it(mList);
        zCommandEntry* entry = nullptr;
        while (it.Next(entry) != nullptr) {
            if (entry->IsDead() || entry->Binding().CodeOf() != command.CodeOf()) continue;
            passOn = true;
            try {
                entry->Invoke(argument);
            } catch (...) {
                // The walk's record lives in this frame: a failure that leaves it must unlink it.
                if (!walk.tableGone) mWalks = walk.outer;
                throw;
            }
            if (walk.tableGone) break;
            // Read after the call: a handler that removed its own entry left it marked, not deleted.
            const int16_t mode = entry->Binding().Mode();
            if (mode == kCommandModeKeep) passOn = false;
            if (mode == kCommandModeStop) break;
        }
        if (!walk.tableGone) {
            mWalks = walk.outer;
            if (mWalks == nullptr) Sweep();
        }
    }
    // The application may have gone too (a handler that ends the program deletes it).
    if (passOn && !isApplicationTable && gTheApplication != nullptr && gTheApplication == application)
        static_cast<zCommandTable*>(gTheApplication)->Dispatch(command, argument);
}
