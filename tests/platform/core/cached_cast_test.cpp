#include "platform/core/cached_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::CachedCast;

namespace {

struct Root {
    virtual ~Root() = default;
    int r = 1;
};
struct Face {
    virtual ~Face() = default;
    int f = 2;
};
struct Other {
    virtual ~Other() = default;
    double o[3]{};
};

// What a cast from Root found while a Mid was being torn down, both ways.
struct Seen {
    Face* cached;
    Face* cast;
    Other* cachedOther;
    Other* castOther;
};
std::vector<Seen>& SeenInTeardown() {
    static std::vector<Seen> seen;
    return seen;
}

// Face is a virtual base, so where it lies from Root depends on the class that finally derives,
// even while Mid's destructor runs and the object's dynamic type is Mid.
struct Mid : Root, virtual Face {
    ~Mid() override {
        Root* self = this;
        SeenInTeardown().push_back({CachedCast<Face>(self), dynamic_cast<Face*>(self), CachedCast<Other>(self),
                                    dynamic_cast<Other*>(self)});
    }
};
struct Near : Mid {
    int n[3]{};
};
struct Far : virtual Other, Mid {
    double pad[5]{};
};
struct Second : Root {
    int s = 3;
};
// Two Root parts: a pointer to either is a different subobject of the same class.
struct Twice : Second, Mid {
    int t = 4;
};

TEST(CachedCastTest, AgreesWithDynamicCastOnEveryLayoutAndInTeardown) {
    auto near = std::make_unique<Near>();
    auto far = std::make_unique<Far>();
    auto twice = std::make_unique<Twice>();
    const std::vector<Root*> roots = {near.get(), static_cast<Mid*>(far.get()), static_cast<Mid*>(twice.get()),
                                      static_cast<Second*>(twice.get())};
    // Twice over, so the second round is answered from what the first learnt.
    for (int round = 0; round < 2; ++round)
        for (Root* root : roots) {
            EXPECT_EQ(CachedCast<Face>(root), dynamic_cast<Face*>(root));
            EXPECT_EQ(CachedCast<Other>(root), dynamic_cast<Other*>(root));
            EXPECT_EQ(CachedCast<Mid>(root), dynamic_cast<Mid*>(root));
            const Root* constant = root;
            EXPECT_EQ(CachedCast<const Face>(constant), dynamic_cast<const Face*>(constant));
        }
    EXPECT_NE(CachedCast<Other>(roots[1]), nullptr);
    EXPECT_EQ(CachedCast<Other>(roots[0]), nullptr);
    EXPECT_EQ(CachedCast<Face>(static_cast<Root*>(nullptr)), nullptr);

    // Each teardown twice too: a Mid being destroyed inside a Near and inside a Far has one
    // dynamic type and two layouts.
    SeenInTeardown().clear();
    for (int round = 0; round < 2; ++round) {
        near.reset();
        far.reset();
        near = std::make_unique<Near>();
        far = std::make_unique<Far>();
    }
    ASSERT_EQ(SeenInTeardown().size(), 4u);
    for (const Seen& s : SeenInTeardown()) {
        EXPECT_EQ(s.cached, s.cast);
        EXPECT_EQ(s.cachedOther, s.castOther);
        EXPECT_NE(s.cast, nullptr);
    }
}

}  // namespace
