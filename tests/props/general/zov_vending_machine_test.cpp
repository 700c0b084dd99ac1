/*
 * Drives a vending machine built from an inline scene: a tap on the power area turns it on, and a
 * tap on a drink area turns it off again and, if the number ending the area's name picks a filled
 * slot, sends a drink to the tray. The scene cases start from Load, hand OnTap the collider of the
 * area pressed, then step the clock and read the nodes back. The taps need that order, since a
 * drink button does nothing while the machine is off. The last case checks the name parser alone,
 * with no scene.
 */
#include "props/general/zov_vending_machine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/box_collider_2d.h"
#include "tests/props/general/props_scene.h"

namespace {

class VendingMachineTest : public props_testing::PropsSceneTest {
protected:
    // Slot 1 with one drink, slot 2 with two; buttons for the power and for slots 1 to 3.
    ZovVendingMachine* Load() {
        SoundsForLoad({"button", "drink_machine"});
        // The areas differ in nothing but their names, so the name is what tells the machine which
        // button was tapped.
        auto area = [](const std::string& name) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "BoxCollider2D", "isTrigger": true}]})";
        };
        // m_drinks has two entries while the buttons run to 3, so button 3 carries a well-formed
        // number with no slot behind it. The tray is referenced twice, as a surface of the prop
        // and as the place the machine puts drinks.
        LoadWithSwitch(R"({"name": "Vending", "components": [{"type": "ZovObject"}, {"type": "ZovSurface",
            "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Tray", "component": "ZovSurfacePart"}}]}, {"type": "ZovVendingMachine",
            "m_drinks": [{"m_light": {"ref": "Light1"}, "m_drinkPlacement": {"ref": "Slot1"}},
                         {"m_light": {"ref": "Light2"}, "m_drinkPlacement": {"ref": "Slot2"}}],
            "m_lights": {"ref": "Lights"}, "m_switch": {"ref": "Lever"},
            "m_vendingMachineSurface": {"ref": "Tray", "component": "ZovSurfacePart"}}],
            "children": [{"name": "Light1"}, {"name": "Light2"}, {"name": "Lights"}, {"name": "Lever"},
                {"name": "Slot1", "children": [{"name": "Cola", "components": [{"type": "ZovObject"}]}]},
                {"name": "Slot2", "children": [{"name": "Juice", "components": [{"type": "ZovObject"}]},
                                               {"name": "Water", "components": [{"type": "ZovObject"}]}]},
                {"name": "Tray", "pos": [0, -1, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.2], "isTrigger": true},
                    {"type": "ZovSurfacePart"}]},)" +
                       area("TapAreaOn") + ", " + area("TapAreaDrink1") + ", " + area("TapAreaDrink2") + ", " +
                       area("TapAreaDrink3") + ", " + area("TapAreaDrink") + ", " + area("TapAreaDrink99999999999") + "]}");
        return Get<ZovVendingMachine>("Vending");
    }
    platform::Collider2D* Area(const std::string& name) {
        return Find("Content")->Find("Vending/" + name)->GetComponent<platform::BoxCollider2D>();
    }
    platform::Node* Node(const std::string& name) { return Find("Content")->FindDeep(name); }
    float Lever() {
        // Angles above 180 are folded to negative ones, so a lever read as 270 compares as -90.
        const float z = Node("Lever")->localRotationZ();
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(VendingMachineTest, TheLeverSwitchesItOnAndTheLightsBlinkWhileItIsOn) {
    ZovVendingMachine* machine = Load();
    EXPECT_FALSE(Node("Cola")->activeSelf()) << "drinks wait inside";
    EXPECT_TRUE(Node("Light1")->activeSelf());
    machine->OnTap(Area("TapAreaOn"));
    EXPECT_TRUE(machine->IsOn());
    EXPECT_EQ(Sounding("button"), 1);
    EXPECT_TRUE(Node("Lights")->activeSelf());
    Step(6);
    EXPECT_GT(Lever(), -90);
    Step(7);
    EXPECT_NEAR(Lever(), -90, 1e-3);
    // This makes 38 steps since the tap, just past 0.6 s at 60 steps a second; the next 36 pass
    // the second flip.
    Step(25);
    EXPECT_FALSE(Node("Lights")->activeSelf()) << "the lights flip every 0.6 s";
    Step(36);
    EXPECT_TRUE(Node("Lights")->activeSelf());
    // The first press is silenced so that the count below can come only from the second tap.
    Sfx()->StopAllAudio();
    machine->OnTap(Area("TapAreaOn"));
    EXPECT_EQ(Sounding("button"), 0) << "already on: nothing";
}

TEST_F(VendingMachineTest, EachDrinkButtonSwitchesItOffAndOnlyAFilledSlotHandsOutADrink) {
    struct Case {
        const char* area;
        const char* drink;  // handed out, or null
    };
    for (const Case& c : {Case{"TapAreaDrink2", "Juice"}, Case{"TapAreaDrink1", "Cola"}, Case{"TapAreaDrink3", nullptr},
                          Case{"TapAreaDrink", nullptr}, Case{"TapAreaDrink99999999999", nullptr}}) {
        SCOPED_TRACE(c.area);
        ZovVendingMachine* machine = Load();
        machine->OnTap(Area(c.area));
        EXPECT_EQ(Sounding("drink_machine"), 0) << "off: buttons do nothing";
        machine->OnTap(Area("TapAreaOn"));
        // The lever needs at most 13 steps to swing down, so it is at rest before the drink button
        // sends it back.
        Step(15);
        machine->OnTap(Area(c.area));
        EXPECT_FALSE(machine->IsOn());
        EXPECT_FALSE(Node("Lights")->activeSelf());
        EXPECT_EQ(Sounding("drink_machine"), c.drink ? 1 : 0);
        Step(5);
        if (c.drink) {
            EXPECT_FALSE(Node(c.drink)->activeSelf()) << "after a tenth of a second";
            Step(2);
            EXPECT_TRUE(Node(c.drink)->activeSelf());
            EXPECT_EQ(Node(c.drink)->parent()->name(), "Tray");
        }
        Step(10);
        EXPECT_NEAR(Lever(), 0, 1e-3);
        // Water must stay hidden even when slot 2 is chosen: one press hands out one drink, the
        // slot's first child.
        for (const char* drink : {"Cola", "Juice", "Water"})
            if (!c.drink || std::string(drink) != c.drink) {
                EXPECT_FALSE(Node(drink)->activeSelf()) << drink;
            }
        EXPECT_EQ(Node("Light1")->activeSelf(), std::string(c.area) != "TapAreaDrink1") << "an emptied slot goes dark";
        EXPECT_TRUE(Node("Light2")->activeSelf()) << "slot 2 still holds a drink";
    }
}

TEST(VendingSlotNumber, ReadsTheNumberAfterTheButtonNameWithoutOverflow) {
    struct Case {
        const char* name;
        int slot;
    };
    // Zero means no slot. Trailing letters spoil the whole number, so "2b" gives 0 and not 2, and
    // eleven nines do not fit a 32-bit int, so they give 0 too.
    for (const Case& c : {Case{"TapAreaDrink1", 1}, Case{"TapAreaDrink12", 12}, Case{"TapAreaDrink0", 0},
                          Case{"TapAreaDrink", 0}, Case{"TapAreaDrink-1", 0}, Case{"TapAreaDrink2b", 0},
                          Case{"TapAreaDrink99999999999", 0}, Case{"TapAreaOn", 0}})
        EXPECT_EQ(ZovVendingMachine::SlotNumber(c.name), c.slot) << c.name;
}

}  // namespace
