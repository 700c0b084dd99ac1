/*
 * Tests a curtain that keeps places shut while it covers them. Load wires the switch's open and
 * close events to the curtain, and Shut reads the state of three places as one string. The curtain
 * blocks through a disabler registered on the board, and the tests check that this stays a single
 * entry when covering is repeated.
 */
#include "props/general/zov_tap_blocker.h"

#include <gtest/gtest.h>

#include <string>

#include "play/physics/colliders/zov_place_collider.h"
#include "tests/props/general/props_scene.h"

namespace {

using props_testing::FromSwitch;
using props_testing::Place;

class TapBlockerTest : public props_testing::PropsSceneTest {
protected:
    // A curtain over a shelf that holds a box with a place of its own; "open" and "close" from the
    // switch move it.
    ZovTapBlocker* Load() {
        const std::string box = R"({"name": "Box", "components": [{"type": "ZovObject"}], "children": [)" +
                                Place("BoxPlace") + "]}";
        // Only Board is listed in m_blockedCollider. The box's own place lies deeper and
        // OtherPlace lies outside, so the tests can see both how far a block reaches and where it
        // ends.
        LoadWithSwitch(R"({"name": "Shelf", "components": [{"type": "ZovObject"}], "children": [)" + Place("Board", box) +
                       R"(]}, {"name": "Curtain", "components": [{"type": "ZovObject"}, {"type": "ZovTapBlocker",
            "m_blockedCollider": [{"ref": "/Content/Shelf/Board", "component": "ZovPlaceCollider"}],
            "m_unblockEvs": [)" + FromSwitch("open") + R"(], "m_blockEvs": [)" + FromSwitch("close") + R"(]}]},
            {"name": "Other", "components": [{"type": "ZovObject"}], "children": [)" + Place("OtherPlace") + "]}");
        return Get<ZovTapBlocker>("Curtain");
    }
    ZovPlaceCollider* At(const std::string& path) { return Get<ZovPlaceCollider>(path); }
    // Board, the box's place on it and a place elsewhere: which are shut.
    std::string Shut() {
        // One sign per place in a fixed order, x for shut and - for open: "xx-" means that only
        // OtherPlace can be used.
        std::string out;
        for (const char* p : {"Shelf/Board", "Shelf/Board/Part/Box/BoxPlace", "Other/OtherPlace"})
            out += At(p)->IsAccessible() ? "-" : "x";
        return out;
    }
};

TEST_F(TapBlockerTest, TheSceneStartsCoveredAndTheEventsUncoverAndCoverAgain) {
    ZovTapBlocker* curtain = Load();
    EXPECT_TRUE(curtain->IsCovered());
    EXPECT_EQ(Shut(), "xx-") << "what lies under the covered place is shut too";
    ASSERT_EQ(At("Shelf/Board")->Disablers().size(), 1u);
    EXPECT_TRUE(At("Shelf/Board")->Disablers()[0].m_clearWhenStartDrag);
    EXPECT_TRUE(Find("Content")->Find("Curtain")->activeSelf());

    Send("open");
    EXPECT_FALSE(curtain->IsCovered());
    EXPECT_EQ(Shut(), "---");
    EXPECT_FALSE(Find("Content")->Find("Curtain")->activeSelf());
    Send("open");
    EXPECT_EQ(Shut(), "---") << "a repeated event runs again and changes nothing";

    Send("close");
    EXPECT_TRUE(curtain->IsCovered());
    EXPECT_EQ(Shut(), "xx-");
    EXPECT_TRUE(Find("Content")->Find("Curtain")->activeSelf());
    EXPECT_EQ(At("Shelf/Board")->Disablers().size(), 1u) << "registered once";
}

TEST_F(TapBlockerTest, OnlyItsOwnEventsAreHandledAndActivatorsAreNotConsulted) {
    ZovTapBlocker* curtain = Load();
    // The events are built by hand and given straight to OnReceiveEvent so that its return value
    // can be read. Both name the same sender, so only the event name can make the difference
    // between true and false.
    BaseSenderEv open("open");
    open.m_senderId = "Switch";
    BaseSenderEv other("wave");
    other.m_senderId = "Switch";
    EXPECT_TRUE(curtain->OnReceiveEvent(open, EventScope::Global));
    EXPECT_FALSE(curtain->OnReceiveEvent(other, EventScope::Global));
    // The open event above uncovered the board, so this call has to shut it again. The second call
    // finds it covered already and must not add another disabler.
    curtain->SetCovering(true);
    EXPECT_EQ(Shut(), "xx-");
    curtain->SetCovering(true);
    EXPECT_EQ(At("Shelf/Board")->Disablers().size(), 1u);
}

}  // namespace
