// The café's ice cream played by touch through the real App loop: the fruit machine hands out a
// cone and turns a fruit in its slot into that fruit's ice cream on it; the scoop takes one
// serving at a time from a tub of the tray and lays it on a cone; the flavour machine tops the
// cone standing on it once. Cones already filled, or let down beside the machine, get nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log_capture.h"
#include "platform/core/node.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/template_path.h"
#include "props/food/zov_ice_cream_cone.h"
#include "props/food/zov_ice_cream_machine.h"
#include "props/food/zov_ice_cream_machine_type2.h"
#include "props/food/zov_ice_cream_scoop.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

constexpr const char* kCafe = "ferlastore3";
// As far right as the view goes: the ice-cream wing.
constexpr float kWing = 18.1f;

class CafeIceCreamPlayTest : public LocationPlayTest {
protected:
    void TapNode(Node* n) {
        ASSERT_TRUE(n);
        TapWorld(n->position().x, n->position().y);
    }
    // Drags a prop until its own point `part` (a child node) is over `target`, and lets go.
    void DragPartOver(Node* prop, const std::string& part, Node* target) {
        ASSERT_TRUE(prop && target);
        const Vector2 offset = Vector2{prop->Find(part)->position().x, prop->Find(part)->position().y} -
                               Vector2{prop->position().x, prop->position().y};
        DropAt(prop, target->position().x - offset.x, target->position().y - offset.y);
    }
    // The play objects lying in a cone's ice place.
    static int Servings(Node* cone) {
        int n = 0;
        for (const auto& c : cone->Find("IcePlace")->children()) n += c->GetComponent<ZovObject>() != nullptr;
        return n;
    }
    static Node* FirstServing(Node* cone) {
        for (const auto& c : cone->Find("IcePlace")->children())
            if (c->GetComponent<ZovObject>()) return c.Get();
        return nullptr;
    }

    // Opens the café at its ice-cream wing.
    void OpenTheWing() {
        Open(kCafe);
        ScrollTo(kWing);
    }
    // A fruit carried into the fruit machine's slot.
    void PutInSlot(Node* fruit, Node* machine) {
        Node* slot = machine->Find("IceFruitPlace");
        DragTo(fruit, slot->position().x, slot->position().y - kLift, 20);
        Run(30);
    }
    // The template a made serving came from.
    static std::string MadeFrom(Node* serving) {
        auto* path = serving ? serving->GetComponent<TemplatePath>() : nullptr;
        return path ? path->m_path : std::string();
    }

    LogCapture log;
};

TEST_F(CafeIceCreamPlayTest, TheFruitMachineTurnsTheFruitInItsSlotIntoIceCreamOnItsCone) {
    OpenTheWing();
    Node* machineNode = Prop("fs3FruitIceMachine");
    auto* machine = On<ZovIceCreamMachine>(machineNode);
    ASSERT_TRUE(machine);
    Node* coneButton = machineNode->Find("ConeButton");
    Node* iceButton = machineNode->Find("IceButton");
    ASSERT_EQ(machine->ConesLeft(), 2u);

    TapNode(iceButton);
    EXPECT_FALSE(machine->IsBusy()) << "no cone yet";
    TapNode(coneButton);
    Run(10);
    Node* cone = Anywhere("fs3StockCone1");
    ASSERT_TRUE(cone);
    EXPECT_TRUE(cone->activeInHierarchy());
    EXPECT_EQ(ParentName(cone), "ConeCounterSurfaceCol");
    TapNode(coneButton);
    EXPECT_EQ(machine->ConesLeft(), 1u) << "the counter holds one cone";
    TapNode(iceButton);
    EXPECT_FALSE(machine->IsBusy()) << "no fruit in the slot";

    Node* banana = Anywhere("fs3WingBanana");
    PutInSlot(banana, machineNode);
    EXPECT_EQ(ParentName(banana), "IceFruitPlace");
    ASSERT_TRUE(machine->CurrentFruit());
    TapNode(iceButton);
    EXPECT_TRUE(machine->IsBusy());
    Run(5);
    EXPECT_FALSE(banana->activeInHierarchy() && ParentName(banana) == "IceFruitPlace") << "the fruit is used up";
    ASSERT_EQ(Servings(cone), 1);
    Node* ice = FirstServing(cone);
    EXPECT_EQ(MadeFrom(ice), "Food/fs3IceBanana");
    EXPECT_NEAR(ice->localPosition().y, 0.4f, 1e-3);
    EXPECT_NEAR(ice->localScale().x, 1.2f, 1e-3);
    EXPECT_TRUE(On<ZovIceCreamCone>(cone)->IceCreamExisted());
    Run(60);
    EXPECT_FALSE(machine->IsBusy());

    // A filled cone takes no second ice cream; the kiwi stays in the slot.
    Node* kiwi = Anywhere("fs3WingKiwi");
    PutInSlot(kiwi, machineNode);
    ASSERT_EQ(ParentName(kiwi), "IceFruitPlace");
    TapNode(iceButton);
    EXPECT_FALSE(machine->IsBusy());
    EXPECT_EQ(Servings(cone), 1);

    // Taken away, the filled cone frees the counter for the second cone of the stock.
    DropAt(cone, 21.0f, -1.2f);
    Run(60);
    EXPECT_NE(ParentName(cone), "ConeCounterSurfaceCol");
    EXPECT_EQ(machine->CurrentCone(), nullptr);
    TapNode(coneButton);
    Run(10);
    Node* second = Anywhere("fs3StockCone2");
    EXPECT_EQ(ParentName(second), "ConeCounterSurfaceCol");
    EXPECT_EQ(machine->ConesLeft(), 0u);
    TapNode(iceButton);
    Run(70);
    ASSERT_EQ(Servings(second), 1);
    EXPECT_EQ(MadeFrom(FirstServing(second)), "Food/fs3IceKiwi");
    TapNode(coneButton);
    EXPECT_EQ(machine->ConesLeft(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A cone let down over the machine while its counter already holds one lands beside it and is
// not the machine's: the button fills the cone on the counter only.
TEST_F(CafeIceCreamPlayTest, AConeLetDownBesideTheFullCounterIsNotFilled) {
    OpenTheWing();
    Node* machineNode = Prop("fs3FruitIceMachine");
    auto* machine = On<ZovIceCreamMachine>(machineNode);
    ASSERT_TRUE(machine);
    TapNode(machineNode->Find("ConeButton"));
    Run(10);
    Node* onCounter = Anywhere("fs3StockCone1");
    Node* counter = machineNode->Find("ConeCounterSurfaceCol");
    Node* stray = Anywhere("fs3WingCone1");
    DropAt(stray, counter->position().x, counter->position().y + 0.5f);
    Run(90);
    EXPECT_NE(ParentName(stray), "ConeCounterSurfaceCol");
    EXPECT_EQ(machine->CurrentCone(), On<ZovIceCreamCone>(onCounter));
    PutInSlot(Anywhere("fs3WingStrawberry"), machineNode);
    ASSERT_TRUE(machine->CurrentFruit());
    TapNode(machineNode->Find("IceButton"));
    Run(70);
    EXPECT_EQ(Servings(stray), 0);
    ASSERT_EQ(Servings(onCounter), 1);
    EXPECT_EQ(MadeFrom(FirstServing(onCounter)), "Food/fs3IceStrawberry");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CafeIceCreamPlayTest, TheScoopCarriesOneServingAtATimeFromATubOntoACone) {
    OpenTheWing();
    Node* scoopNode = Anywhere("fs3Scoop");
    auto* scoop = On<ZovIceCreamScoop>(scoopNode);
    ASSERT_TRUE(scoop);
    Node* tray = Prop("fs3IceTray");
    Node* vanilla = Anywhere("fs3TubVanilla1");
    ASSERT_EQ(ParentName(vanilla), "PoolVanilla");

    DragPartOver(scoopNode, "ScoopCol", tray->Find("ScoopAreaVanilla"));
    Run(30);
    ASSERT_EQ(scoop->CurrentScooped(), vanilla->GetComponent<ZovObject>());
    EXPECT_EQ(ParentName(vanilla), "ScoopPoint");
    EXPECT_FALSE(On<ZovDraggable>(vanilla)->IsActive()) << "it stays on the scoop";
    EXPECT_EQ(ParentName(Anywhere("fs3TubVanilla2")), "PoolVanilla");

    DragPartOver(scoopNode, "ScoopCol", tray->Find("ScoopAreaStrawberry"));
    Run(30);
    EXPECT_EQ(scoop->CurrentScooped(), vanilla->GetComponent<ZovObject>()) << "one serving at a time";
    EXPECT_EQ(ParentName(Anywhere("fs3TubStrawberry1")), "PoolStrawberry");

    Node* cone = Anywhere("fs3WingCone1");
    DragPartOver(scoopNode, "ScoopCol", cone->Find("IcePlace"));
    Run(30);
    EXPECT_EQ(scoop->CurrentScooped(), nullptr);
    EXPECT_EQ(ParentName(vanilla), "IcePlace");
    EXPECT_EQ(vanilla->GetComponent<ZovObject>()->Parenting().Parent(), cone->GetComponent<ZovObject>());
    EXPECT_TRUE(On<ZovDraggable>(vanilla)->IsActive()) << "draggable again";
    EXPECT_TRUE(On<ZovIceCreamCone>(cone)->IceCreamExisted());

    // The next serving goes onto the stackable cone, which then takes nothing more.
    DragPartOver(scoopNode, "ScoopCol", tray->Find("ScoopAreaVanilla"));
    Run(30);
    Node* serving = Anywhere("fs3TubVanilla2");
    ASSERT_EQ(scoop->CurrentScooped(), serving->GetComponent<ZovObject>());
    Node* stackable = Anywhere("fs3WingCone2");
    DragPartOver(scoopNode, "ScoopCol", stackable->Find("IcePlace"));
    Run(30);
    EXPECT_EQ(ParentName(serving), "IcePlace");
    EXPECT_TRUE(On<ZovIceCreamCone>(stackable)->IceCreamExisted());
    // A serving carried there by hand from the other tub does not stay on it either.
    Node* byHand = Anywhere("fs3TubStrawberry1");
    Node* place = stackable->Find("IcePlace");
    DropAt(byHand, place->position().x, place->position().y);
    Run(60);
    EXPECT_EQ(Servings(stackable), 1);
    EXPECT_NE(byHand->GetComponent<ZovObject>()->Parenting().Parent(), stackable->GetComponent<ZovObject>());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The flavour machine tops the cone standing on it once; taken off, the cone is no longer its.
TEST_F(CafeIceCreamPlayTest, TheFlavourMachineTopsTheConeOnItOnce) {
    Open(kCafe);
    Node* machineNode = Prop("fs3IceMachine");
    auto* machine = On<ZovIceCreamMachineType2>(machineNode);
    ASSERT_TRUE(machine);
    Node* cone = Anywhere("fs3Cone");
    ASSERT_EQ(machine->CurrentCone(), On<ZovIceCreamCone>(cone));
    TapNode(machineNode->Find("Parts/VanillaButton"));
    Run(10);
    ASSERT_EQ(Servings(cone), 1);
    EXPECT_EQ(MadeFrom(FirstServing(cone)), "Food/fs3IceVanilla");
    TapNode(machineNode->Find("Parts/StrawberryButton"));
    Run(10);
    EXPECT_EQ(Servings(cone), 1) << "a filled cone takes no second flavour";

    DropAt(cone, 3.0f, -1.2f);
    Run(60);
    EXPECT_EQ(machine->CurrentCone(), nullptr);
    TapNode(machineNode->Find("Parts/StrawberryButton"));
    Run(10);
    EXPECT_EQ(Servings(cone), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
