/*
 * Implements a doubly linked list of object pointers between two sentinel nodes, its iterator, and
 * a separate chain of self-linking nodes. Adding an element takes a node from the spare pool or
 * the heap and splices it in through LinkBetween. Removal goes through Unlink and then
 * ReleaseNode, which refills the pool up to its capacity or deletes the node. The chain nodes
 * share no state with the list.
 */
#include "framework/base/zList.h"

#include <new>

#include "framework/base/zException.h"

namespace {

[[noreturn]] void RaiseNilPtr()
{
    ThrowException(exNilPtr);
}

} // namespace

zList::zList(uint32_t spareNodes) : zList()
{
    // The delegated constructor has finished by now, so if FillPool throws, the destructor still
    // runs and frees the nodes already pooled.
    FillPool(spareNodes);
}

zList::~zList()
{
    // Element nodes still linked: nodes the list allocated are deleted, nodes embedded
    // in other objects are only cleared so their owners see them unlinked. Elements
    // themselves are never touched.
    zListNode* node = mHead.mNext;
    while (node != nullptr && node != &mTail) {
        // Clear wipes the links, so the next node has to be read first.
        zListNode* next = node->mNext;
        node->Clear();
        node->mData = nullptr;
        if (node->mListOwned) delete node;
        node = next;
    }
    mCount = 0;
    delete mPool; // its own destructor deletes the spare nodes
    mPool = nullptr;
    mHead.Clear();
    mTail.Clear();
}

uint32_t zList::Recount()
{
    uint32_t n = 0;
    zListIterator it(this);
    while (it.NextNode() != nullptr)
        ++n;
    mCount = n;
    return n;
}

zListNode* zList::LinkBetween(zListNode* a, zListNode* node, zListNode* b)
{
    if (a == nullptr || node == nullptr || b == nullptr) return nullptr;
    // Both directions must agree, which also rejects a neighbour that has been unlinked. The
    // caller must pass neighbours from this list, because its count is the one raised below.
    if (a->mNext != b || b->mPrev != a) return nullptr; // not adjacent
    if (node->mNext != nullptr || node->mPrev != nullptr || IsSentinel(node)) return nullptr;
    node->mPrev = a;
    node->mNext = b;
    a->mNext = node;
    b->mPrev = node;
    ++mCount;
    return node;
}

zListNode* zList::LinkBefore(zListNode* node, zListNode* ref)
{
    if (ref == nullptr || ref == &mHead) return nullptr;
    return LinkBetween(ref->mPrev, node, ref);
}

zListNode* zList::LinkAfter(zListNode* node, zListNode* ref)
{
    if (ref == nullptr || ref == &mTail) return nullptr;
    return LinkBetween(ref, node, ref->mNext);
}

zListNode* zList::Unlink(zListNode* node)
{
    if (mCount == 0 || node == nullptr || IsSentinel(node)) return nullptr;
    // Sentinels give every linked node two neighbours, so one null link is enough to tell, and the
    // splice below needs no special case for the ends.
    if (node->mNext == nullptr || node->mPrev == nullptr) return nullptr; // not linked
    node->mPrev->mNext = node->mNext;
    node->mNext->mPrev = node->mPrev;
    // Null links let LinkBetween accept the node again; mData is kept, so PopFirst can still read
    // it.
    node->Clear();
    --mCount;
    return node;
}

zListNode* zList::TakeNode()
{
    if (mPool != nullptr) {
        zListNode* node = mPool->UnlinkFirst();
        if (node != nullptr) return node;
    }
    zListNode* node = new (std::nothrow) zListNode();
    if (node == nullptr) RaiseNilPtr();
    node->mListOwned = true;
    return node;
}

void zList::ReleaseNode(zListNode* node)
{
    if (node == nullptr || IsSentinel(node)) return;
    if (node->mNext != nullptr || node->mPrev != nullptr) return; // still linked somewhere
    // The element pointer is lost here even for embedded nodes, so callers read it before
    // releasing.
    node->mData = nullptr;
    if (!node->mListOwned) return; // embedded in its owner: nothing to give back
    // With two spare nodes and three elements, the third node came from the heap; releasing all
    // three pools two and deletes the last, as 2 < 2 fails.
    if (mPool != nullptr && mPool->GetCount() < mPoolCapacity) {
        mPool->LinkAtHead(node);
    } else {
        delete node;
    }
}

void zList::FillPool(uint32_t n)
{
    if (mPool == nullptr) {
        mPool = new (std::nothrow) zList();
        if (mPool == nullptr) RaiseNilPtr();
    }
    for (uint32_t i = 0; i < n; ++i) {
        zListNode* node = new (std::nothrow) zListNode();
        if (node == nullptr) RaiseNilPtr();
        node->mListOwned = true;
        mPool->LinkAtHead(node);
        // Capacity grows with each node actually added, so repeated calls add up: 4 and then 4
        // give 8.
        ++mPoolCapacity;
    }
}

uint32_t zList::GetPoolCount() const
{
    return mPool == nullptr ? 0 : mPool->GetCount();
}

zListNode* zList::Append(void* data)
{
    zListNode* node = TakeNode();
    node->mData = data;
    return LinkAtTail(node);
}

zListNode* zList::Prepend(void* data)
{
    zListNode* node = TakeNode();
    node->mData = data;
    return LinkAtHead(node);
}

zListNode* zList::FindNode(const void* data) const
{
    // Compares addresses, not contents, from the head on; with duplicates the first one wins, so
    // Remove takes out one entry per call.
    zListIterator it(this);
    while (zListNode* node = it.NextNode()) {
        if (node->mData == data) return node;
    }
    return nullptr;
}

bool zList::Remove(const void* data)
{
    zListNode* node = FindNode(data);
    if (node == nullptr) return false;
    return RemoveNode(node);
}

bool zList::RemoveNode(zListNode* node)
{
    if (Unlink(node) == nullptr) return false;
    ReleaseNode(node);
    return true;
}

zListIterator* zList::NewIterator()
{
    zListIterator* it = new (std::nothrow) zListIterator(this);
    if (it == nullptr) RaiseNilPtr();
    return it;
}

void zListIterator::Attach(const zList* list)
{
    mList = list;
    mHead = list != nullptr ? list->HeadSentinel() : nullptr;
    mTail = list != nullptr ? list->TailSentinel() : nullptr;
    Reset();
}

zListNode* zListIterator::NextNode()
{
    if (mList == nullptr) return nullptr;
    // A null mCurrent means both "not started" and "ended". For nodes A and B the calls give A, B,
    // null, then A again. The prefetched node must stay in the list between calls; only the
    // current one may go.
    if (mCurrent == nullptr) mPrefetched = mHead->GetNext();
    if (mPrefetched == nullptr || mPrefetched == mTail) {
        mCurrent = nullptr;
        return nullptr;
    }
    mCurrent = mPrefetched;
    mPrefetched = mCurrent->GetNext();
    return mCurrent;
}

zLinkNode::~zLinkNode()
{
    // During destruction this call reaches zLinkNode's own Unlink, not an override in a derived
    // class.
    Unlink();
}

void zLinkNode::Link(zLinkNode* other, bool after)
{
    if (other == nullptr || other == this) return;
    // Has to come before other's links are read, as other may be a neighbour. Moving C after A in
    // A, B, C first leaves A, B and then gives A, C, B.
    Unlink();
    if (after) {
        mPrev = other;
        mNext = other->mNext;
        if (mNext != nullptr) mNext->mPrev = this;
        other->mNext = this;
    } else {
        mNext = other;
        mPrev = other->mPrev;
        if (mPrev != nullptr) mPrev->mNext = this;
        other->mPrev = this;
    }
}

void zLinkNode::Unlink()
{
    if (mPrev != nullptr) mPrev->mNext = mNext;
    if (mNext != nullptr) mNext->mPrev = mPrev;
    mPrev = nullptr;
    mNext = nullptr;
}

void zLinkNode::AppendToEnd(zLinkNode* node)
{
    if (node == nullptr) return;
    zLinkNode* last = LastInChain();
    if (last == node) return;
    // Only node itself moves; nodes that followed it in another chain stay behind there.
    node->Link(last, true);
}

void zLinkNode::DeleteOthers()
{
    // Each deletion makes mPrev point one node further out, which ends the loop. The other nodes
    // must therefore have been created with new.
    while (mPrev != nullptr)
        delete mPrev; // each destructor unlinks itself
    while (mNext != nullptr)
        delete mNext;
}

zLinkNode* zLinkNode::FirstInChain()
{
    zLinkNode* node = this;
    while (node->mPrev != nullptr)
        node = node->mPrev;
    return node;
}

zLinkNode* zLinkNode::LastInChain()
{
    zLinkNode* node = this;
    while (node->mNext != nullptr)
        node = node->mNext;
    return node;
}

zLinkNode* zLinkNode::NodeAt(int32_t index)
{
    // Counts from the first node of the chain, not from this one: with three nodes, 2 gives the
    // last and 3 gives null.
    if (index < 0) return nullptr;
    zLinkNode* node = FirstInChain();
    for (int32_t i = 0; i < index && node != nullptr; ++i)
        node = node->mNext;
    return node;
}

uint32_t zLinkNode::ChainLength()
{
    uint32_t n = 0;
    for (zLinkNode* node = FirstInChain(); node != nullptr; node = node->mNext)
        ++n;
    return n;
}
