#include "platform/core/collections/CopyOnWrite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A representation that counts its instances and how often it was copied.
struct CountedRep : CSharedCount {
    CountedRep() { ++live; }
    CountedRep(const CountedRep& other) : CSharedCount(other), text(other.text) {
        ++live;
        ++copies;
    }
    ~CountedRep() { --live; }

    std::string text;
    static inline int live = 0;
    static inline int copies = 0;
};

using Handle = CCopyOnWrite<CountedRep>;

} // namespace

TEST(CopyOnWrite, CopiesShareUntilOneWrites) {
    const int live = CountedRep::live, copies = CountedRep::copies;
    {
        Handle a;
        a.Write()->text = "a";
        EXPECT_FALSE(a.IsShared());
        Handle b(a), c;
        c = b;
        EXPECT_EQ(b.Get(), a.Get());
        EXPECT_EQ(c.Get(), a.Get());
        EXPECT_TRUE(a.IsShared());
        EXPECT_EQ(CountedRep::copies, copies); // sharing copies nothing

        b.Write()->text = "b";
        EXPECT_NE(b.Get(), a.Get());
        EXPECT_EQ(a->text, "a");
        EXPECT_EQ(c->text, "a");
        EXPECT_EQ(b->text, "b");
        EXPECT_EQ(CountedRep::copies, copies + 1);
        // The copy starts unshared; writing again copies nothing more.
        EXPECT_FALSE(b.IsShared());
        b.Write()->text = "bb";
        EXPECT_EQ(CountedRep::copies, copies + 1);
        EXPECT_EQ(CountedRep::live, live + 2);
    }
    EXPECT_EQ(CountedRep::live, live); // every representation freed once
}

TEST(CopyOnWrite, AssignmentAndResetReleaseWhatWasHeld) {
    const int live = CountedRep::live;
    {
        Handle a, b;
        EXPECT_EQ(CountedRep::live, live + 2);
        a = b;
        EXPECT_EQ(CountedRep::live, live + 1);
        const Handle& same = a;
        a = same; // self-assignment keeps the representation
        EXPECT_EQ(a.Get(), b.Get());

        auto fresh = std::make_unique<CountedRep>();
        fresh->text = "fresh";
        a.Reset(std::move(fresh));
        EXPECT_EQ(a->text, "fresh");
        EXPECT_FALSE(b.IsShared());
        EXPECT_EQ(CountedRep::live, live + 2);
    }
    EXPECT_EQ(CountedRep::live, live);
}

TEST(CopyOnWrite, DeferredHandleMakesItsRepresentationOnFirstWrite) {
    (void)Handle(deferRep)->text; // the default unwritten handles read, made once and kept
    const int live = CountedRep::live, copies = CountedRep::copies;
    {
        Handle a(deferRep);
        const Handle b(a);
        Handle c(deferRep);
        c = b;
        EXPECT_EQ(CountedRep::live, live); // nothing made by creating, copying or assigning
        EXPECT_TRUE(a.IsDeferred());
        EXPECT_FALSE(a.IsShared());
        EXPECT_EQ(a->text, "");
        EXPECT_EQ(a.Get(), b.Get()); // unwritten handles read one default

        a.Write()->text = "a";
        EXPECT_FALSE(a.IsDeferred());
        EXPECT_EQ(CountedRep::live, live + 1);
        EXPECT_EQ(CountedRep::copies, copies); // made fresh, not copied
        EXPECT_EQ(b->text, ""); // the others still read the default
        EXPECT_EQ(c->text, "");

        c = a; // a written handle shares as any other
        EXPECT_TRUE(a.IsShared());
        EXPECT_EQ(c.Get(), a.Get());
        c = b; // and an unwritten one lets go
        EXPECT_FALSE(a.IsShared());
        EXPECT_TRUE(c.IsDeferred());
    }
    EXPECT_EQ(CountedRep::live, live);
}
