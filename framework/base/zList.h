// Doubly linked lists of object pointers with an optional pool of spare nodes,
// their iterator, and the self-linking chain node used by caches.
#pragma once

#include <cstdint>

class zList;
class zListIterator;

// A node of a zList. The list never owns or deletes the element the node points to.
class zListNode {
public:
    constexpr zListNode() = default;
    constexpr explicit zListNode(void* data) : mData(data) {}
    ~zListNode() = default;

    zListNode(const zListNode&) = delete;
    zListNode& operator=(const zListNode&) = delete;

    constexpr void Clear()
    {
        mNext = nullptr;
        mPrev = nullptr;
    }
    constexpr void* GetData() const { return mData; }
    constexpr void SetData(void* data) { mData = data; }
    constexpr zListNode* GetNext() const { return mNext; }
    constexpr zListNode* GetPrev() const { return mPrev; }
    // True while the node sits between two neighbours.
    constexpr bool IsLinked() const { return mNext != nullptr && mPrev != nullptr; }

private:
    friend class zList;

    zListNode* mNext = nullptr;
    zListNode* mPrev = nullptr;
    void* mData = nullptr;
    // Set on nodes the list allocated itself (TakeNode, FillPool); only those are
    // pooled or deleted by the list. Nodes embedded in other objects are only unlinked.
    bool mListOwned = false;
};

// Doubly linked list with head and tail sentinels. A list built with n spare nodes
// keeps up to n idle nodes and does not allocate while it holds n elements or fewer.
class zList {
public:
    constexpr zList() { InitSentinels(); }
    explicit zList(uint32_t spareNodes);
    ~zList();

    zList(const zList&) = delete;
    zList& operator=(const zList&) = delete;

    // Counting and ends.
    uint32_t GetCount() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    uint32_t Recount();
    zListNode* FirstNode() const { return mHead.mNext; } // the tail sentinel when empty
    zListNode* LastNode() const { return mTail.mPrev; }  // the head sentinel when empty
    zListNode* GetHead() const { return FirstNode(); }
    const zListNode* HeadSentinel() const { return &mHead; }
    const zListNode* TailSentinel() const { return &mTail; }
    bool IsSentinel(const zListNode* node) const { return node == &mHead || node == &mTail; }

    // Linking without allocation. Each returns the node, or null when the node or its
    // place is unusable (null, already linked, a sentinel in the wrong place).
    zListNode* LinkBetween(zListNode* a, zListNode* node, zListNode* b);
    zListNode* LinkBefore(zListNode* node, zListNode* ref);
    zListNode* LinkAfter(zListNode* node, zListNode* ref);
    zListNode* LinkAtTail(zListNode* node) { return LinkBetween(mTail.mPrev, node, &mTail); }
    zListNode* LinkAtHead(zListNode* node) { return LinkBetween(&mHead, node, mHead.mNext); }

    // Unlinking without release; null when the list is empty or the node is not linked.
    zListNode* Unlink(zListNode* node);
    zListNode* UnlinkFirst() { return mCount == 0 ? nullptr : Unlink(mHead.mNext); }
    zListNode* UnlinkLast() { return mCount == 0 ? nullptr : Unlink(mTail.mPrev); }

    // Node supply. TakeNode and FillPool raise "exNilPtr" when allocation fails.
    zListNode* TakeNode();
    void ReleaseNode(zListNode* node);
    void FillPool(uint32_t n);
    uint32_t GetPoolCount() const;
    uint32_t GetPoolCapacity() const { return mPoolCapacity; }

    // Element operations.
    zListNode* Append(void* data);
    zListNode* Prepend(void* data);
    zListNode* FindNode(const void* data) const;
    bool Contains(const void* data) const { return FindNode(data) != nullptr; }
    bool Remove(const void* data);
    bool RemoveNode(zListNode* node);
    template <class T> bool PopFirst(T*& out);
    template <class T> zListNode* First(T*& out) const;
    template <class T> zListNode* Last(T*& out) const;

    // A new iterator on the heap, attached to this list; the caller deletes it.
    zListIterator* NewIterator();

private:
    constexpr void InitSentinels()
    {
        mHead.mNext = &mTail;
        mHead.mPrev = nullptr;
        mTail.mPrev = &mHead;
        mTail.mNext = nullptr;
    }

    uint32_t mCount = 0;
    zListNode mHead;
    zListNode mTail;
    zList* mPool = nullptr;
    uint32_t mPoolCapacity = 0;
};

// Walks a list. The following node is fetched before the current one is handed out,
// so the current node may be unlinked and released during the walk. After the walk
// has reached the end, the next step starts again at the first node.
class zListIterator {
public:
    constexpr zListIterator() = default;
    explicit zListIterator(const zList* list)
    {
        if (list != nullptr) Attach(list);
    }

    void Attach(const zList* list);
    void Reset()
    {
        mCurrent = nullptr;
        mPrefetched = nullptr;
    }
    zListNode* NextNode();
    template <class T> zListNode* Next(T*& out)
    {
        zListNode* node = NextNode();
        if (node != nullptr) out = static_cast<T*>(node->GetData());
        return node;
    }
    zListNode* CurrentNode() const { return mCurrent; }

private:
    const zList* mList = nullptr;
    zListNode* mCurrent = nullptr;
    zListNode* mPrefetched = nullptr;
    const zListNode* mHead = nullptr;
    const zListNode* mTail = nullptr;
};

template <class T> bool zList::PopFirst(T*& out)
{
    zListNode* node = UnlinkFirst();
    if (node == nullptr) return false;
    out = static_cast<T*>(node->GetData());
    ReleaseNode(node);
    return true;
}

template <class T> zListNode* zList::First(T*& out) const
{
    if (mCount == 0) return nullptr;
    out = static_cast<T*>(mHead.mNext->GetData());
    return mHead.mNext;
}

template <class T> zListNode* zList::Last(T*& out) const
{
    if (mCount == 0) return nullptr;
    out = static_cast<T*>(mTail.mPrev->GetData());
    return mTail.mPrev;
}

// A node with virtual operations that is itself linked into a chain: no list object,
// no count, no sentinels; a null link ends the chain. Deleting a node unlinks it, so
// its neighbours stay joined.
class zLinkNode {
public:
    constexpr zLinkNode() = default;
    virtual ~zLinkNode();

    zLinkNode(const zLinkNode&) = delete;
    zLinkNode& operator=(const zLinkNode&) = delete;

    // Inserts this node after other (after true) or before it. A node that is linked
    // elsewhere is unlinked first.
    virtual void Link(zLinkNode* other, bool after);
    virtual void Unlink();
    // Links node after the last node of this chain.
    virtual void AppendToEnd(zLinkNode* node);
    // Deletes every other node of the chain: the ones before this node nearest first,
    // then the ones after it nearest first. This node stays, alone.
    virtual void DeleteOthers();

    zLinkNode* FirstInChain();
    zLinkNode* LastInChain();
    zLinkNode* NodeAt(int32_t index);
    uint32_t ChainLength();
    zLinkNode* GetPrev() const { return mPrev; }
    zLinkNode* GetNext() const { return mNext; }

private:
    zLinkNode* mPrev = nullptr;
    zLinkNode* mNext = nullptr;
};
