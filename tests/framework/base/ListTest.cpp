/*
 * Tests two kinds of linked structure. A zList keeps its nodes between a head and a tail sentinel,
 * counts them, and draws list-made nodes from a pool of spares; nodes owned by the caller can also
 * be linked into it directly. A zLinkNode needs no list at all: the nodes form a chain by
 * themselves, and questions about the chain can be put to any of its members. Much of the checking
 * concerns ownership, that is, who deletes a node and what remains linked afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/zList.h"

namespace {

// The elements of a list in order, read through an iterator.
std::vector<void*> Elements(const zList& list)
{
    std::vector<void*> out;
    zListIterator it(&list);
    void* data = nullptr;
    // Next returns the node and hands its data out through the argument. The loop ends on the
    // returned node, so the data pointer is not used as the end mark.
    while (it.Next(data) != nullptr)
        out.push_back(data);
    return out;
}

// The lists store plain pointers, so the addresses of these variables serve as distinct elements
// and their values do not matter.
int P, Q, R, S;

} // namespace

TEST(List, NewListAnswersSentinelsAndLeavesOutValuesAlone)
{
    zList list;
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(list.IsEmpty());
    // In an empty list the first node is the tail sentinel and not null, and the last is the head
    // sentinel. Code that walks raw nodes must compare with the sentinels.
    EXPECT_EQ(list.FirstNode(), list.TailSentinel());
    EXPECT_EQ(list.LastNode(), list.HeadSentinel());

    // Preset to a known address, so the later check proves that the failing calls did not write to
    // it.
    int* out = &P;
    EXPECT_EQ(list.First(out), nullptr);
    EXPECT_EQ(list.Last(out), nullptr);
    EXPECT_FALSE(list.PopFirst(out));
    EXPECT_EQ(out, &P);
    EXPECT_EQ(list.UnlinkFirst(), nullptr);
    EXPECT_EQ(list.UnlinkLast(), nullptr);
}

TEST(List, AppendPrependRemoveKeepOrder)
{
    zList list;
    list.Append(&P);
    list.Append(&Q);
    list.Append(&R);
    list.Prepend(&S);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&S, &P, &Q, &R}));

    EXPECT_TRUE(list.Remove(&Q));
    EXPECT_EQ(Elements(list), (std::vector<void*>{&S, &P, &R}));
    // The element is already gone, so a second removal returns false and leaves the count at 3.
    EXPECT_FALSE(list.Remove(&Q));
    EXPECT_EQ(list.GetCount(), 3u);

    int* first = nullptr;
    int* last = nullptr;
    EXPECT_EQ(list.First(first)->GetData(), &S);
    EXPECT_EQ(list.Last(last)->GetData(), &R);
    EXPECT_EQ(first, &S);
    EXPECT_EQ(last, &R);
}

TEST(List, DuplicatePointersAreSeparateNodesAndRemoveTakesTheFirst)
{
    zList list;
    zListNode* a = list.Append(&P);
    list.Append(&Q);
    zListNode* b = list.Append(&P);
    // The same pointer now sits in two nodes. The search runs from the front, so it finds the
    // first, and after that one is removed it finds the second.
    EXPECT_EQ(list.FindNode(&P), a);
    EXPECT_TRUE(list.Remove(&P));
    EXPECT_EQ(list.FindNode(&P), b);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&Q, &P}));
}

TEST(List, SparePoolServesUpToItsCapacityAndKeepsNoMore)
{
    zList stack(20);
    EXPECT_EQ(stack.GetPoolCount(), 20u);
    EXPECT_EQ(stack.GetPoolCapacity(), 20u);

    std::vector<int> items(25);
    for (int i = 0; i < 25; ++i) {
        stack.Prepend(&items[i]);
        // The pool shrinks with each push: 19 spares after the first, none after the twentieth.
        // The remaining five pushes need newly made nodes, and the pool stays at 0.
        EXPECT_EQ(stack.GetPoolCount(), i < 20 ? 19u - i : 0u) << "push " << i;
    }
    EXPECT_EQ(stack.GetCount(), 25u);

    int* top = nullptr;
    // Prepend and PopFirst together work as a stack, so the items come back in reverse order.
    for (int i = 24; i >= 0; --i) {
        ASSERT_TRUE(stack.PopFirst(top));
        EXPECT_EQ(top, &items[i]);
    }
    // 20 nodes back in the pool, the other 5 deleted (the leak checker sees any that aren't).
    EXPECT_EQ(stack.GetPoolCount(), 20u);
    EXPECT_TRUE(stack.IsEmpty());

    // FillPool adds to the capacity instead of setting it: 20 + 2 gives 22, with the new nodes
    // ready for use.
    stack.FillPool(2);
    EXPECT_EQ(stack.GetPoolCapacity(), 22u);
    EXPECT_EQ(stack.GetPoolCount(), 22u);
}

TEST(List, WalkMayRemoveTheCurrentNodeAndRestartsAfterTheEnd)
{
    std::vector<int> items(6);
    struct Case {
        const char* name;
        bool (*removeIt)(int index);
    };
    // The removal patterns include the two extremes and the last node, where the step after a
    // removal would most easily go wrong.
    const Case cases[] = {
        {"none", [](int) { return false; }},
        {"every other", [](int i) { return i % 2 == 0; }},
        {"all", [](int) { return true; }},
        {"last only", [](int i) { return i == 5; }},
    };
    for (const Case& c : cases) {
        zList list;
        for (int& item : items)
            list.Append(&item);
        zListIterator it(&list);
        std::vector<int*> visited;
        int* data = nullptr;
        while (it.Next(data) != nullptr) {
            visited.push_back(data);
            // Subtracting the start of the array turns the data pointer back into an index. The
            // current node is removed in the middle of the walk, and the iterator must still reach
            // the node that followed it.
            if (c.removeIt(static_cast<int>(data - items.data()))) list.RemoveNode(it.CurrentNode());
        }
        ASSERT_EQ(visited.size(), items.size()) << c.name;
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(visited[i], &items[i]) << c.name;
        // After the last step there is no current node, so it must not be passed to RemoveNode.
        EXPECT_EQ(it.CurrentNode(), nullptr);

        // A further step starts again at the first node that is left.
        zListNode* again = it.NextNode();
        if (list.IsEmpty()) {
            EXPECT_EQ(again, nullptr) << c.name;
        } else {
            EXPECT_EQ(again, list.FirstNode()) << c.name;
        }
    }
}

TEST(List, DirectLinkingCountsAndRefusesNodesThatCannotBeLinked)
{
    zList list;
    // These nodes live on the stack and belong to the test, so the list may link them but must not
    // delete them.
    zListNode a(&P), b(&Q), c(&R);
    EXPECT_EQ(list.LinkAtTail(&a), &a);
    // After a comes the tail sentinel, so this puts c at the end; b then goes in before c.
    EXPECT_EQ(list.LinkBetween(&a, &c, a.GetNext()), &c);
    EXPECT_EQ(list.LinkBefore(&b, &c), &b);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&P, &Q, &R}));
    EXPECT_EQ(list.Recount(), 3u);

    // Already linked, not adjacent, or a sentinel: nothing changes.
    EXPECT_EQ(list.LinkAtHead(&b), nullptr);
    zListNode d(&S);
    // Here b stands between a and c, so they are not neighbours and the request is refused.
    EXPECT_EQ(list.LinkBetween(&a, &d, &c), nullptr);
    // Nothing may stand before the head sentinel. The casts are needed because the sentinels are
    // handed out as const.
    EXPECT_EQ(list.LinkBefore(&d, const_cast<zListNode*>(list.HeadSentinel())), nullptr);
    EXPECT_EQ(list.Unlink(&d), nullptr);
    EXPECT_EQ(list.Unlink(const_cast<zListNode*>(list.TailSentinel())), nullptr);
    EXPECT_EQ(list.GetCount(), 3u);

    EXPECT_EQ(list.Unlink(&b), &b);
    // Unlinking clears both pointers, so the node keeps no way back into the list and can be
    // linked again.
    EXPECT_EQ(b.GetNext(), nullptr);
    EXPECT_EQ(b.GetPrev(), nullptr);
    EXPECT_EQ(Elements(list), (std::vector<void*>{&P, &R}));
    // Removing an embedded node never deletes it.
    EXPECT_TRUE(list.RemoveNode(&a));
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(list.GetCount(), 1u);
    // The nodes are declared after the list and so are destroyed before it. Taking c out first
    // leaves the list without a pointer to a dead node.
    list.Unlink(&c);
}

TEST(List, DestroyingAListReleasesItsNodesAndFreesEmbeddedOnes)
{
    // Declared outside the block, so that it outlives the list and can be examined afterwards.
    zListNode embedded(&P);
    {
        // Four appends against three spares give the destructor both pooled nodes and one made on
        // demand to release.
        zList list(3);
        list.Append(&Q);
        list.Append(&R);
        list.LinkAtTail(&embedded);
        list.Append(&S);
        list.Append(&S);
    } // the leak checker reports any list-made node left behind
    EXPECT_FALSE(embedded.IsLinked());
    EXPECT_EQ(embedded.GetNext(), nullptr);
}

namespace {

class RecordingNode : public zLinkNode {
public:
    RecordingNode(std::string name, std::vector<std::string>* log) : mName(std::move(name)), mLog(log) {}
    // Writes the name on destruction, so the log shows which nodes were deleted and in what order.
    // The log must outlive its nodes.
    ~RecordingNode() override { mLog->push_back(mName); }

private:
    std::string mName;
    std::vector<std::string>* mLog;
};

} // namespace

TEST(LinkNode, ChainPositionsAndLength)
{
    zLinkNode a, b, c;
    a.AppendToEnd(&b);
    // The new node goes to the end of the chain, not directly after a, so the order is a, b, c.
    a.AppendToEnd(&c);
    EXPECT_EQ(c.ChainLength(), 3u);
    EXPECT_EQ(c.FirstInChain(), &a);
    EXPECT_EQ(a.LastInChain(), &c);
    // Positions count from the head of the chain whichever node is asked, so c finds a at 0.
    EXPECT_EQ(c.NodeAt(0), &a);
    EXPECT_EQ(c.NodeAt(2), &c);
    EXPECT_EQ(c.NodeAt(3), nullptr);
    EXPECT_EQ(c.NodeAt(-1), nullptr);

    zLinkNode d;
    d.Link(&b, false); // before b
    EXPECT_EQ(a.NodeAt(1), &d);
    EXPECT_EQ(a.NodeAt(2), &b);
    d.Link(&c, true); // moved: unlinked first, then after c
    EXPECT_EQ(a.ChainLength(), 4u);
    EXPECT_EQ(a.NodeAt(1), &b);
    EXPECT_EQ(a.LastInChain(), &d);
    d.Unlink();
    EXPECT_EQ(a.ChainLength(), 3u);
    // A node that has been taken out is a chain of its own, with length 1.
    EXPECT_EQ(d.ChainLength(), 1u);
}

TEST(LinkNode, DeletingAMiddleNodeKeepsTheChainAndDeleteOthersGoesNearestFirst)
{
    std::vector<std::string> log;
    zLinkNode* a = new RecordingNode("a", &log);
    zLinkNode* b = new RecordingNode("b", &log);
    zLinkNode* c = new RecordingNode("c", &log);
    a->AppendToEnd(b);
    a->AppendToEnd(c);
    // The destructor takes the node out of its chain, so a and c become neighbours.
    delete b;
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(c->GetPrev(), a);
    delete a;
    delete c;

    // The three deletions above were logged as well and would spoil the comparison below.
    log.clear();
    zLinkNode* n1 = new RecordingNode("1", &log);
    zLinkNode* n2 = new RecordingNode("2", &log);
    // On the stack, since DeleteOthers must spare the node it is called on.
    RecordingNode keep("keep", &log);
    zLinkNode* n4 = new RecordingNode("4", &log);
    zLinkNode* n5 = new RecordingNode("5", &log);
    n1->AppendToEnd(n2);
    n1->AppendToEnd(&keep);
    n1->AppendToEnd(n4);
    n1->AppendToEnd(n5);
    keep.DeleteOthers();
    // The nodes before keep go first, from the nearest outwards, so 2 comes before 1. Then the
    // ones after it follow, 4 and 5.
    EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "4", "5"}));
    EXPECT_EQ(keep.ChainLength(), 1u);
}
