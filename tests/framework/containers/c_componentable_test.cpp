/*
 * Checks a bag that files components under one interface and finds them again by any other type
 * they have. AddComponent appends in order, and the constructor flag decides whether the same
 * component may be filed twice. Lookups test the real type of each entry, so a subclass or a
 * second interface also matches, and the first match in list order wins.
 */
#include "framework/containers/c_componentable.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

class IPart {
public:
    virtual ~IPart() = default;
};
// Unrelated to IPart, the bag's own type, so finding it means casting across from one interface to
// the other.
class ITappy {
public:
    virtual ~ITappy() = default;
};

class Wheel : public Component, public IPart {
    QLLBY_COMPONENT(Wheel)
};
// Found as Wheel, IPart and ITappy, whereas Horn below has both interfaces but is no Wheel.
class BigWheel : public Wheel, public ITappy {
    QLLBY_COMPONENT(BigWheel)
};
class Horn : public Component, public IPart, public ITappy {
    QLLBY_COMPONENT(Horn)
};

class ComponentableTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        node = Node::Create("Car");
        wheel = node->AddComponent<Wheel>();
        big = node->AddComponent<BigWheel>();
        horn = node->AddComponent<Horn>();
    }
    Node* node = nullptr;
    Wheel* wheel = nullptr;
    BigWheel* big = nullptr;
    Horn* horn = nullptr;
};

TEST_F(ComponentableTest, DuplicatesAreRefusedOrKeptAsConstructed) {
    struct Case {
        bool allowDuplicate;
        bool secondAdd;
        size_t countAfterTwoAdds;
        bool stillThereAfterOneRemove;
    };
    // With duplicates allowed, two adds leave two entries and each remove takes one, so the third
    // remove fails; otherwise the second already does.
    for (const Case c : {Case{false, false, 1, false}, Case{true, true, 2, true}}) {
        SCOPED_TRACE(c.allowDuplicate);
        CComponentable<IPart> bag(c.allowDuplicate);
        EXPECT_TRUE(bag.AddComponent(node, wheel));
        EXPECT_EQ(bag.AddComponent(node, wheel), c.secondAdd);
        EXPECT_EQ(bag.Components().size(), c.countAfterTwoAdds);
        EXPECT_TRUE(bag.RemoveComponent(wheel));
        EXPECT_EQ(bag.Contains(wheel), c.stillThereAfterOneRemove);
        EXPECT_EQ(bag.RemoveComponent(wheel), c.stillThereAfterOneRemove);
        EXPECT_FALSE(bag.RemoveComponent(wheel));
    }
}

TEST_F(ComponentableTest, LookupsFollowListOrderAndCountSubclasses) {
    CComponentable<IPart> bag(true);
    bag.AddComponent(node, horn);
    bag.AddComponent(node, big);
    bag.AddComponent(node, wheel);
    bag.AddComponent(node, horn);

    EXPECT_EQ(bag.GetComponent<Wheel>(), big);  // a BigWheel is a Wheel and comes first
    // The horn was filed first, so it wins over the big wheel.
    EXPECT_EQ(bag.GetComponent<ITappy>(), dynamic_cast<ITappy*>(horn));
    EXPECT_EQ(bag.GetComponent<BigWheel>(), big);

    // A set: the horn filed twice is listed once, in first-filed order.
    const std::vector<ITappy*> tappy = bag.GetComponents<ITappy>();
    ASSERT_EQ(tappy.size(), 2u);
    EXPECT_EQ(tappy[0], dynamic_cast<ITappy*>(horn));
    EXPECT_EQ(tappy[1], dynamic_cast<ITappy*>(big));
    const std::vector<Wheel*> wheels = bag.GetComponents<Wheel>();
    EXPECT_EQ(wheels, (std::vector<Wheel*>{big, wheel}));
}

TEST_F(ComponentableTest, AnEmptyBagFindsNothingButAnEmptySet) {
    CComponentable<IPart> bag(false);
    EXPECT_EQ(bag.GetComponent<Wheel>(), nullptr);
    EXPECT_TRUE(bag.GetComponents<Wheel>().empty());
    // A null component is refused and leaves no entry.
    EXPECT_FALSE(bag.AddComponent(node, nullptr));
    EXPECT_TRUE(bag.Components().empty());
}

TEST_F(ComponentableTest, ADestroyedComponentIsNoLongerFound) {
    CComponentable<IPart> bag(false);
    bag.AddComponent(node, wheel);
    bag.AddComponent(node, big);
    // Only the component goes, not its node, and the bag is not told through RemoveComponent; its
    // lookups have to pass over the dead entry themselves.
    Object::DestroyImmediate(big);
    EXPECT_EQ(bag.GetComponent<Wheel>(), wheel);
    EXPECT_EQ(bag.GetComponents<Wheel>(), (std::vector<Wheel*>{wheel}));
    EXPECT_EQ(bag.GetComponent<ITappy>(), nullptr);
}

}  // namespace
