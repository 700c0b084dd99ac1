/*
 * Checks how ZovDrinkController pairs pourers with what they fill. The test components do no
 * pouring: each writes its calls as short sentences into one shared list, so a comparison covers
 * both which calls were made and their order. The tests announce contacts through the enter and
 * exit methods and take the list after each stage. The controller keeps the machines above an
 * object and the glasses under a pitcher, and the getters return null once nothing is listed.
 */
#include "props/food/zov_drink_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/i_drink_refill_machine.h"
#include "props/food/i_drink_refill_pitcher.h"
#include "props/food/i_drinkable.h"
#include "props/food/i_milk_bottle_machine.h"
#include "tests/support/test_app.h"

using platform::Node;

namespace {

// A static local shared by all the components. It outlives a single test, which is why the
// fixture's constructor clears it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::string NameOf(const IDrinkPourer* pourer);

class TestMachine : public ZovComponentActive, public IDrinkRefillMachine {
    QLLBY_COMPONENT(TestMachine)
public:
    void SetPouring(bool pouring) override { Calls().push_back(Owner()->ObjectId + (pouring ? " pours" : " stops")); }
};

class TestGlass : public ZovComponentActive, public IDrinkable {
    QLLBY_COMPONENT(TestGlass)
public:
    bool IsRefillable() const override { return refillable; }
    bool IsFull() const override { return full; }
    void SetRefilling(IDrinkPourer* refiller, bool refilling) override {
        Calls().push_back(Owner()->ObjectId + (refilling ? " fills from " : " stops filling from ") + NameOf(refiller));
    }
    bool SetDrink(bool isDrink) override {
        // An empty glass refuses: with isDrink true and empty set, drinking stays false, the call
        // is noted as not drunk and false is returned.
        drinking = isDrink && !empty;
        Calls().push_back(Owner()->ObjectId + (drinking ? " drunk" : " not drunk"));
        return drinking;
    }
    // By default a glass can be filled at once; a test changes these fields to close one condition
    // at a time.
    bool refillable = true;
    bool full = false;
    bool empty = false;
    bool drinking = false;
};

// A pitcher has two roles: a machine fills it and it fills glasses, so it answers for its own
// refilling as well as for its pouring.
class TestPitcher : public ZovComponentActive, public IDrinkRefillPitcher {
    QLLBY_COMPONENT(TestPitcher)
public:
    void SetPouring(bool pouring) override { Calls().push_back(Owner()->ObjectId + (pouring ? " pours" : " stops")); }
    bool IsUnlimited() const override { return unlimited; }
    bool IsRefillable() const override { return refillable; }
    bool IsEmpty() const override { return empty; }
    bool IsPourDisabled() const override { return pourDisabled; }
    void SetRefilling(IDrinkRefillMachine* machine, bool refilling) override {
        Calls().push_back(Owner()->ObjectId + (refilling ? " fills from " : " stops filling from ") + NameOf(machine));
    }
    bool unlimited = false;
    bool refillable = true;
    bool empty = false;
    bool pourDisabled = false;
};

// It has no methods of its own; what counts is its presence on the object above a glass.
class TestMilkMachine : public ZovComponentActive, public IMilkBottleMachine {
    QLLBY_COMPONENT(TestMilkMachine)
};

QLLBY_REGISTER_COMPONENT(TestMachine);
QLLBY_REGISTER_COMPONENT(TestGlass);
QLLBY_REGISTER_COMPONENT(TestPitcher);
QLLBY_REGISTER_COMPONENT(TestMilkMachine);

// The cast goes sideways from the interface to the component base of the same object, which works
// for machines and pitchers alike. A null pourer gives a question mark.
std::string NameOf(const IDrinkPourer* pourer) {
    if (auto* m = dynamic_cast<const ZovComponentActive*>(pourer)) return m->Owner()->ObjectId;
    return "?";
}

class DrinkControllerTest : public testing_support::AppTest {
protected:
    DrinkControllerTest() { Calls().clear(); }

    // A play object carrying a T, set up and offered to the controller.
    template <class T>
    ZovObject* Make(const std::string& name, T** component = nullptr, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        auto* obj = n->AddComponent<ZovObject>();
        T* c = n->AddComponent<T>();
        obj->Setup();
        // The scene's initialisation pass links objects to the object above them.
        if (parent) obj->Parenting().SetParent(parent->GetComponent<ZovObject>());
        drinks.RetainComponent(c);
        if (component) *component = c;
        return obj;
    }
    // Empties the list as it returns it, so each check sees only the calls since the one before.
    std::vector<std::string> Take() {
        auto out = Calls();
        Calls().clear();
        return out;
    }

    ZovDrinkController drinks{nullptr};
};

using Calls_ = std::vector<std::string>;

TEST_F(DrinkControllerTest, TheNewestMachineRefillsAGlassAndTheOneBeforeTakesOverWhenItLeaves) {
    ZovObject* glass = Make<TestGlass>("Glass");
    ZovObject* a = Make<TestMachine>("A");
    ZovObject* b = Make<TestMachine>("B");

    drinks.OnEnterMachineRefiller(glass, a, true);
    EXPECT_EQ(Take(), (Calls_{"A pours", "Glass fills from A"}));
    // A is stopped before B starts, so the glass has one source at a time, but A stays listed
    // behind B.
    drinks.OnEnterMachineRefiller(glass, b, true);
    EXPECT_EQ(Take(), (Calls_{"A stops", "Glass stops filling from A", "B pours", "Glass fills from B"}));
    // Re-entering a listed machine restarts it without stopping the newest.
    drinks.OnEnterMachineRefiller(glass, a, true);
    EXPECT_EQ(Take(), (Calls_{"A pours", "Glass fills from A"}));
    // B leaving hands the glass back to A. So B still counted as the newest after A came in again:
    // re-entry restarted A without moving it to the end.
    drinks.OnExitMachineRefiller(glass, b, true);
    EXPECT_EQ(Take(), (Calls_{"B stops", "Glass stops filling from B", "A pours", "Glass fills from A"}));
    drinks.OnExitMachineRefiller(glass, a, true);
    EXPECT_EQ(Take(), (Calls_{"A stops", "Glass stops filling from A"}));
    // When the last machine goes, the entry itself is removed, so the getter gives null instead of
    // an empty list. A further exit finds nothing and makes no calls.
    EXPECT_EQ(drinks.GetActiveMachines(glass), nullptr);
    drinks.OnExitMachineRefiller(glass, a, true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(DrinkControllerTest, LeavingAnOlderMachineOnlyUnlistsIt) {
    ZovObject* glass = Make<TestGlass>("Glass");
    ZovObject* a = Make<TestMachine>("A");
    ZovObject* b = Make<TestMachine>("B");
    drinks.OnEnterMachineRefiller(glass, a, true);
    drinks.OnEnterMachineRefiller(glass, b, true);
    Take();
    // A was already stopped when B arrived, so there is nothing to stop now and B goes on pouring.
    drinks.OnExitMachineRefiller(glass, a, true);
    EXPECT_TRUE(Take().empty());
    ASSERT_NE(drinks.GetActiveMachines(glass), nullptr);
    EXPECT_EQ(*drinks.GetActiveMachines(glass), (std::vector<platform::Ref<ZovObject>>{b}));
}

TEST_F(DrinkControllerTest, ReleasingUnderTwoMachinesStopsTheNewestAndForgetsBoth) {
    TestGlass* glassPart = nullptr;
    ZovObject* glass = Make<TestGlass>("Glass", &glassPart);
    ZovObject* pitcher = Make<TestPitcher>("Pitcher");
    ZovObject* a = Make<TestMachine>("A");
    ZovObject* b = Make<TestMachine>("B");
    drinks.OnEnterMachineRefiller(glass, a, true);
    drinks.OnEnterMachineRefiller(glass, b, true);
    Take();
    // Releasing differs from leaving: B stops, but A does not take over, because the whole list is
    // dropped. A was stopped earlier and gets no second stop.
    drinks.OnObjectEndDrag(glass);
    EXPECT_EQ(Take(), (Calls_{"B stops", "Glass stops filling from B"}));
    EXPECT_EQ(drinks.GetActiveMachines(glass), nullptr);
    drinks.OnObjectEndDrag(glass);
    EXPECT_TRUE(Take().empty());

    // A pitcher stops as a pitcher.
    drinks.OnEnterMachineRefiller(pitcher, a, false);
    Take();
    drinks.OnObjectEndDrag(pitcher);
    EXPECT_EQ(Take(), (Calls_{"A stops", "Pitcher stops filling from A"}));

    // A glass that cannot be refilled is neither listed nor refilled.
    glassPart->refillable = false;
    drinks.OnEnterMachineRefiller(glass, a, true);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(drinks.GetActiveMachines(glass), nullptr);
}

TEST_F(DrinkControllerTest, PitchersUnderAMachineAreRefilledUnlessUnlimitedOrNotRefillable) {
    struct Case {
        const char* what;
        bool unlimited, refillable;
        Calls_ enter, exit;
    };
    // The machine pours in all three cases. An unlimited pitcher is never told about filling. One
    // that is not refillable is not told to start, yet is told to stop, so enter and exit do not
    // mirror each other there.
    const std::vector<Case> cases{
        {"plain", false, true, {"M pours", "Pitcher fills from M"}, {"M stops", "Pitcher stops filling from M"}},
        {"unlimited", true, true, {"M pours"}, {"M stops"}},
        {"not refillable", false, false, {"M pours"}, {"M stops", "Pitcher stops filling from M"}},
    };
    ZovObject* machine = Make<TestMachine>("M");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPitcher* part = nullptr;
        // A new pitcher per case keeps flags and listings apart, while the machine is shared and
        // stops pouring at each exit.
        ZovObject* pitcher = Make<TestPitcher>("Pitcher", &part);
        part->unlimited = c.unlimited;
        part->refillable = c.refillable;
        drinks.OnEnterMachineRefiller(pitcher, machine, false);
        EXPECT_EQ(Take(), c.enter);
        drinks.OnExitMachineRefiller(pitcher, machine, false);
        EXPECT_EQ(Take(), c.exit);
    }
}

TEST_F(DrinkControllerTest, APitcherPoursUntilItLeavesItsLastGlassUnlessThatGlassIsInAMilkBottleMachine) {
    TestPitcher* part = nullptr;
    ZovObject* pitcher = Make<TestPitcher>("Pitcher", &part);
    ZovObject* one = Make<TestGlass>("One");
    ZovObject* two = Make<TestGlass>("Two");
    drinks.OnEnterPictherCollidedDrink(pitcher, one);
    drinks.OnEnterPictherCollidedDrink(pitcher, two);
    // Entering Two again repeats the pour and fill calls but adds no second entry, so the list
    // below has two glasses, not three.
    drinks.OnEnterPictherCollidedDrink(pitcher, two);
    EXPECT_EQ(Take(), (Calls_{"Pitcher pours", "One fills from Pitcher", "Pitcher pours", "Two fills from Pitcher",
                              "Pitcher pours", "Two fills from Pitcher"}));
    ASSERT_NE(drinks.GetPitcherPouringList(pitcher), nullptr);
    EXPECT_EQ(drinks.GetPitcherPouringList(pitcher)->size(), 2u);
    // Two is still under the pitcher, so only One is told to stop. The pitcher itself stops when
    // Two, the last, leaves.
    drinks.OnExitPictherCollidedDrink(pitcher, one);
    EXPECT_EQ(Take(), (Calls_{"One stops filling from Pitcher"}));
    drinks.OnExitPictherCollidedDrink(pitcher, two);
    EXPECT_EQ(Take(), (Calls_{"Pitcher stops", "Two stops filling from Pitcher"}));
    EXPECT_EQ(drinks.GetPitcherPouringList(pitcher), nullptr);
    drinks.OnExitPictherCollidedDrink(pitcher, two);
    EXPECT_TRUE(Take().empty());

    ZovObject* milk = Make<TestMilkMachine>("Milk");
    ZovObject* bottle = Make<TestGlass>("Bottle", nullptr, milk->node());
    // Checked before going on, because without the link to the milk machine the bottle would
    // behave like any other last glass.
    ASSERT_EQ(bottle->Parenting().Parent(), milk);
    drinks.OnEnterPictherCollidedDrink(pitcher, bottle);
    Take();
    // The bottle was the only glass listed, yet there is no stop call for the pitcher: a milk
    // machine above the glass suppresses it.
    drinks.OnExitPictherCollidedDrink(pitcher, bottle);
    EXPECT_EQ(Take(), (Calls_{"Bottle stops filling from Pitcher"}));

    // No pouring into a full glass, from an empty pitcher or while pouring is held off; the
    // glass is still listed.
    for (auto hold :
         {+[](TestPitcher&p, TestGlass&) { p.empty = true; }, +[](TestPitcher&p, TestGlass&) { p.pourDisabled = true; },
          +[](TestPitcher&, TestGlass&g) { g.full = true; }}) {
        TestPitcher* p = nullptr;
        TestGlass* g = nullptr;
        // New objects for each round, so only the condition set by this round's hold is in force.
        ZovObject* jug = Make<TestPitcher>("Jug", &p);
        ZovObject* cup = Make<TestGlass>("Cup", &g);
        hold(*p, *g);
        drinks.OnEnterPictherCollidedDrink(jug, cup);
        EXPECT_TRUE(Take().empty());
        // Listing and pouring are separate: the contact is recorded even when no pour call is
        // made.
        ASSERT_NE(drinks.GetPitcherPouringList(jug), nullptr);
    }
}

}  // namespace
