/*
 * Checks how events from a switch show or hide nodes through an activator, and how a fan reacts
 * when something is trashed. Most tests load a small lamp scene, send an event, take a step and
 * read the nodes' active flags. The fan test sends no event and calls the trash handler itself.
 */
#include "props/general/zov_activator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "props/general/zov_fan.h"
#include "tests/props/general/props_scene.h"

using play_testing::EventLog;
using props_testing::FromSwitch;

// Registration lets scene JSON create the component by its type name.
QLLBY_REGISTER_COMPONENT(EventLog);
namespace game_scene {
// The namespace is opened around the macro so that the bare name SaveCounter resolves.
QLLBY_REGISTER_COMPONENT(SaveCounter);
}

namespace {

class ActivatorTest : public props_testing::PropsSceneTest {};

TEST_F(ActivatorTest, TheFirstMatchingReceiverShowsOrHidesItsObject) {
    // Two receivers hear "ev_lamp": only the first (hide the lamp itself) may act.
    LoadWithSwitch(R"({"name": "Lamp", "components": [{"type": "ZovObject"}, {"type": "ZovActivator",
        "m_visibilityEv": [)" + FromSwitch("ev_bulb_on", R"(, "m_flag": true, "m_otherObject": {"ref": "Bulb"})") +
                   "," + FromSwitch("ev_bulb_off", R"(, "m_flag": false, "m_otherObject": {"ref": "Bulb"})") + "," +
                   FromSwitch("ev_lamp", R"(, "m_flag": false)") + "," +
                   FromSwitch("ev_lamp", R"(, "m_flag": true, "m_otherObject": {"ref": "Bulb"})") + R"(]}],
        "children": [{"name": "Bulb", "active": false}]})");
    platform::Node* lamp = Find("Content")->Find("Lamp");
    platform::Node* bulb = lamp->Find("Bulb");
    // The bulb starts inactive, so this also relies on Find reaching inactive nodes.
    ASSERT_NE(bulb, nullptr);

    struct Case {
        const char* ev;
        bool lampActive;
        bool bulbActive;
    };
    // The rows run in order in one scene, each starting from the state the last one left.
    // "ev_other" matches no receiver, so the bulb stays on from the row before. For "ev_lamp" the
    // bulb must stay off: the second receiver for that event would turn it on if it acted too.
    const Case cases[] = {
        {"ev_bulb_on", true, true},
        {"ev_other", true, true},
        {"ev_bulb_off", true, false},
        {"ev_lamp", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ev);
        Send(c.ev);
        Step();
        EXPECT_EQ(lamp->activeSelf(), c.lampActive);
        EXPECT_EQ(bulb->activeSelf(), c.bulbActive);
    }
}

TEST_F(ActivatorTest, AReceiverWithoutANodeHidesTheWholeObjectEvenFromAPartOfIt) {
    // The activator sits on a plain part node, not on the object's own node.
    LoadWithSwitch(R"({"name": "Lamp", "components": [{"type": "ZovObject"}], "children": [{"name": "Shade",
        "components": [{"type": "ZovActivator", "m_visibilityEv": [)" + FromSwitch("ev_lamp", R"(, "m_flag": false)") +
                   "]}]}]}");
    Send("ev_lamp");
    Step();
    EXPECT_FALSE(Find("Content")->Find("Lamp")->activeSelf());
    // activeSelf is the node's own flag, so the part still reads active under its hidden parent. A
    // receiver that hid its own node instead of the object would fail here.
    EXPECT_TRUE(Find("Content")->Find("Lamp/Shade")->activeSelf());
}

TEST_F(ActivatorTest, AnInactiveActivatorIgnoresVisibilityEvents) {
    // The receiver would hide the lamp if the activator were active, so "m_isInactive" alone keeps
    // it shown.
    LoadWithSwitch(R"({"name": "Lamp", "components": [{"type": "ZovObject"}, {"type": "ZovActivator",
        "m_isInactive": true, "m_visibilityEv": [)" + FromSwitch("ev_lamp", R"(, "m_flag": false)") + "]}]}");
    Send("ev_lamp");
    Step();
    EXPECT_TRUE(Find("Content")->Find("Lamp")->activeSelf());
}

TEST_F(ActivatorTest, TrashingTheFanSwitchesItOffButOtherTrashLeavesItRunning) {
    LoadWithSwitch(R"({"name": "Fan", "components": [{"type": "ZovObject"}, {"type": "ZovFan"}]})");
    auto* fan = Get<ZovFan>("Fan");
    ASSERT_NE(fan, nullptr);
    fan->SetOn(true, false);
    ITrashTrigger* trigger = fan;
    // The handler is told what was trashed and acts only when that is the fan's own object.
    // Another object or null must leave it running.
    trigger->OnItemTrashed(Obj("Switch"));
    trigger->OnItemTrashed(nullptr);
    EXPECT_TRUE(fan->IsOn());
    trigger->OnItemTrashed(Obj("Fan"));
    EXPECT_FALSE(fan->IsOn());
}

}  // namespace
