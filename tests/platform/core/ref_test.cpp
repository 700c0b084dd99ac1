/*
 * Checks weak references to engine objects: they give the pointer while the object lives and null
 * once it is destroyed, and its id stays readable afterwards. The cases cover copies, moves and
 * self-assignment, new objects made after many others have died, and Refs to an interface that
 * isn't itself an Object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"

using namespace platform;

namespace {

// Doesn't derive from Object. The virtual destructor makes it polymorphic, which a dynamic_cast
// from Tagged to Object requires.
class Tagged {
public:
    virtual ~Tagged() = default;
};

// As a second base, Tagged usually lies at another address than the Component part, so a Ref has
// to return the Tagged pointer and not the object's start.
class TaggedPart : public Component, public Tagged {};

TEST(RefTest, CopiesMovesAndAssignmentsKeepIdentityAndLiveness) {
    auto a = std::make_unique<Node>("A");
    auto b = std::make_unique<Node>("B");
    Ref<Node> ra(a.get());
    Ref<Node> copy(ra);
    EXPECT_EQ(copy.Get(), a.get());
    EXPECT_EQ(copy, ra);

    Ref<Node> moved(std::move(copy));
    EXPECT_EQ(moved.Get(), a.get());
    // A moved-from Ref reads null but keeps the identity it had.
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(copy.id(), a->GetInstanceID());

    Ref<Node> rb(b.get());
    rb = ra;
    EXPECT_EQ(rb.Get(), a.get());
    // Another name for rb, so the next two assignments are self-assignments; an operator that let
    // go of its old target first would lose it.
    Ref<Node>& alias = rb;
    rb = alias;
    EXPECT_EQ(rb.Get(), a.get());
    rb = std::move(alias);
    EXPECT_EQ(rb.Get(), a.get());
    rb.Reset(b.get());
    EXPECT_EQ(rb.Get(), b.get());
    rb.Reset();
    EXPECT_FALSE(rb);
    EXPECT_EQ(rb.id(), 0u);

    const uint64_t idA = a->GetInstanceID();
    a.reset();
    for (Ref<Node>* r : {&ra, &moved}) {
        EXPECT_EQ(r->Get(), nullptr);
        EXPECT_TRUE(r->Expired());
        EXPECT_EQ(r->id(), idA);
    }
    // Copying an expired Ref keeps it expired; converting one gives an empty Ref.
    Ref<Node> expiredCopy(ra);
    EXPECT_TRUE(expiredCopy.Expired());
    Ref<Object> converted(ra);
    EXPECT_EQ(converted.id(), 0u);
}

TEST(RefTest, ExpiredRefsNeverSeeObjectsMadeAfterTheirs) {
    std::vector<Ref<Node>> dead;
    for (int i = 0; i < 64; ++i) {
        auto n = std::make_unique<Node>("Gone");
        dead.emplace_back(n.get());
        // Odd rounds add a second Ref to the same node, so 64 nodes leave 96 dead Refs. Each node
        // is freed as its round ends, and its memory may serve a fresh node below.
        if (i % 2) dead.emplace_back(dead.back());
    }
    std::vector<std::unique_ptr<Node>> fresh;
    std::vector<Ref<Node>> live;
    for (int i = 0; i < 256; ++i) {
        fresh.push_back(std::make_unique<Node>("Fresh"));
        live.emplace_back(fresh.back().get());
    }
    for (auto& r : dead) EXPECT_EQ(r.Get(), nullptr);
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(live[i].Get(), fresh[i].get());
    // Letting go of the old Refs leaves the new ones alone.
    dead.clear();
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(live[i].Get(), fresh[i].get());
}

TEST(RefTest, InterfaceRefsFollowTheirObject) {
    Node node("Holder");
    auto* part = node.AddComponent<TaggedPart>();
    Tagged* asTagged = part;
    Ref<Tagged> r(asTagged);
    Ref<Tagged> other(r);
    EXPECT_EQ(r.Get(), asTagged);
    EXPECT_EQ(r.id(), part->GetInstanceID());
    Object::DestroyImmediate(part);
    EXPECT_EQ(r.Get(), nullptr);
    EXPECT_EQ(other.Get(), nullptr);
    Tagged loose;
    // No Object stands behind this one, so there is no lifetime to follow and the Ref comes out
    // null.
    EXPECT_FALSE(Ref<Tagged>(&loose));
}

}  // namespace
