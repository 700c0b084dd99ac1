#include "play/engine/objects/zov_object_components_controller.h"

#include <gtest/gtest.h>

#include "play/engine/components/zov_component_base.h"
#include "play/physics/i_unmove_collideable.h"
#include "tests/support/play_test.h"

using namespace platform;
using play_testing::EventLog;
using play_testing::PlayTest;

namespace {

// A component kind that files itself through the bag's filer hook, as kinds defined later do.
class Hinge : public ZovComponentBase {
    QLLBY_COMPONENT(Hinge)

public:
    static int& Filed() {
        static int n = 0;
        return n;
    }
};

const bool kHingeFiler = ZovObjectComponentsController::AddKindFiler([](ZovObjectComponentsController&, IComponent* c) {
    if (dynamic_cast<Hinge*>(c)) ++Hinge::Filed();
});

TEST_F(PlayTest, TheBagRefusesDuplicatesButFilesEveryAddition) {
    ASSERT_TRUE(kHingeFiler);
    Node* n = Load(R"({"name": "Door", "components": [{"type": "ZovObject"}], "children": [{"name": "Frame"}]})");
    auto* hinge = n->AddComponent<Hinge>();
    auto* frameLog = n->Find("Frame")->AddComponent<EventLog>();
    ZovObject* door = n->GetComponent<ZovObject>();
    Hinge::Filed() = 0;
    door->Setup();
    ZovObjectComponentsController& bag = door->ComponentSystem();
    EXPECT_EQ(Hinge::Filed(), 1);
    EXPECT_FALSE(bag.AddComponent(n, hinge));
    EXPECT_EQ(Hinge::Filed(), 2);
    EXPECT_FALSE(bag.AddComponent(n->Find("Frame"), frameLog));
    EXPECT_EQ(bag.Components().size(), 2u);
    EXPECT_EQ(bag.GetComponent<Hinge>(), hinge);
    // Only active components are filed by node, each once.
    ASSERT_EQ(bag.ActiveComps().size(), 1u);
    EXPECT_EQ(bag.ActiveComps()[0].node.Get(), n->Find("Frame"));
    EXPECT_EQ(bag.ActiveComps()[0].components.size(), 1u);
    // Filing the same component under a second node lists it there too, still once in the bag.
    EXPECT_FALSE(bag.AddComponent(n, frameLog));
    EXPECT_EQ(bag.ActiveComps().size(), 2u);
    EXPECT_EQ(bag.Components().size(), 2u);
}

}  // namespace

namespace {

// Part identities only: nothing reads through them.
int partTokens[3];
ZovUnmoveColliderPart* Part(int i) { return reinterpret_cast<ZovUnmoveColliderPart*>(&partTokens[i]); }

// A static collider with the parts it is given, filed as static colliders file themselves.
class Shelf : public ZovComponentBase, public IUnmoveCollideable {
    QLLBY_COMPONENT(Shelf)

public:
    std::vector<ZovUnmoveColliderPart*> UnmoveColliderParts() const override { return parts; }
    std::vector<ZovUnmoveColliderPart*> parts;
};

const bool kShelfFiler =
    ZovObjectComponentsController::AddKindFiler([](ZovObjectComponentsController& bag, IComponent* c) {
        if (auto* shelf = dynamic_cast<Shelf*>(c)) bag.UnmoveCollider.push_back(shelf);
    });

TEST_F(PlayTest, UnmoveColliderPartListsEveryStaticPartColliderByCollider) {
    ASSERT_TRUE(kShelfFiler);
    Node* n = Load(
        R"({"name": "Cupboard", "components": [{"type": "ZovObject"}], "children": [{"name": "Low"}, {"name": "Gone"}]})");
    auto* top = n->AddComponent<Shelf>();
    top->parts = {Part(0), nullptr, Part(1)};
    auto* low = n->Find("Low")->AddComponent<Shelf>();
    low->parts = {Part(2)};
    auto* gone = n->Find("Gone")->AddComponent<Shelf>();
    gone->parts = {Part(0)};
    ZovObject* cupboard = n->GetComponent<ZovObject>();
    // Set-up files the colliders of the plain nodes below too, in tree order.
    cupboard->Setup();
    ZovObjectComponentsController& bag = cupboard->ComponentSystem();
    EXPECT_EQ(bag.UnmoveColliderPart(), (std::vector<ZovUnmoveColliderPart*>{Part(0), Part(1), Part(2), Part(0)}));
    // A collider destroyed since it was filed adds nothing.
    platform::Object::DestroyImmediate(gone);
    EXPECT_EQ(bag.UnmoveColliderPart(), (std::vector<ZovUnmoveColliderPart*>{Part(0), Part(1), Part(2)}));
    // A fresh list each time: changing one leaves the bag's alone.
    std::vector<ZovUnmoveColliderPart*> copy = bag.UnmoveColliderPart();
    copy.clear();
    EXPECT_EQ(bag.UnmoveColliderPart().size(), 3u);
}

}  // namespace
