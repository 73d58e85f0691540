#include <gtest/gtest.h>

#include "framework/base/zObject.h"

namespace {

// A platform peer that reports its deletion.
class Peer : public zRootObject {
public:
    explicit Peer(int* deletions) : mDeletions(deletions) {}
    ~Peer() override { ++*mDeletions; }

private:
    int* mDeletions;
};

// Realisation goes through the virtual Realize.
class Realising : public zObject {
public:
    void Realize() override
    {
        ++mRealizeCalls;
        zObject::Realize();
    }
    int mRealizeCalls = 0;
};

} // namespace

TEST(Object, OpenRealisesThroughTheVirtualRealize)
{
    Realising object;
    EXPECT_FALSE(object.IsAlive());
    object.Open();
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(object.mRealizeCalls, 1);

    zRootObject root;
    EXPECT_FALSE(root.IsAlive());
    root.Open();
    EXPECT_TRUE(root.IsAlive());
}

TEST(Object, OwnsItsNativePeer)
{
    int deletions = 0;
    {
        zObject object;
        EXPECT_FALSE(object.HasNativePeer());
        object.SetNativePeer(new Peer(&deletions));
        EXPECT_TRUE(object.HasNativePeer());
        object.DeleteNativePeer();
        EXPECT_EQ(deletions, 1);
        EXPECT_FALSE(object.HasNativePeer());
        object.DeleteNativePeer();
        EXPECT_EQ(deletions, 1);

        Peer* first = new Peer(&deletions);
        object.SetNativePeer(first);
        object.SetNativePeer(first); // the same peer again: kept
        EXPECT_EQ(deletions, 1);
        object.SetNativePeer(new Peer(&deletions)); // a new peer replaces (and deletes) the old
        EXPECT_EQ(deletions, 2);
    }
    EXPECT_EQ(deletions, 3); // destroying the object deletes its peer
}
