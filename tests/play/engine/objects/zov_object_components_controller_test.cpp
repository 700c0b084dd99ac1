#include "play/engine/objects/zov_object_components_controller.h"

#include <gtest/gtest.h>

#include "play/engine/components/zov_component_base.h"
#include "tests/play/engine/play_test.h"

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
