// The machines that swallow what a child drops in, played through the real App loop with
// injected touches: the kitchen's juice press and masher, its fruit-cake stove and pie machine,
// the café's popcorn machine; then each place is left and found again as it was left.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "play/engine/objects/zov_object.h"
#include "props/food/zov_food_converter_machine.h"
#include "props/food/zov_pie_machine.h"
#include "props/food/zov_popcorn_machine.h"
#include "props/food/zov_stove_fruit_cake_maker.h"
#include "props/general/doors/zov_door.h"
#include "props/home/zov_fireplace.h"
#include "tests/smoke/location_play_rig.h"

using namespace platform;
using namespace location_play;

namespace {

// Plays the machines by dropping props onto their intakes and then counting the live play objects
// that sit directly under named output parts. A test opens a location and scrolls before it drops,
// and the frames run after each drop decide whether a check lands mid-work or after the product is
// out. Leaving and returning comes last, so the final counts cover both what was kept and what was
// still in progress on departure. Parts are looked up by name at each use.
class TakeInPlayTest : public LocationPlayTest {
protected:
    // Play objects standing in a part (its child objects).
    // "Machine/Part", or a part's name alone.
    Node* Part(const std::string& path) {
        // Several machines have a part called TakeInHopper, so the machine's name narrows the
        // search: "JuicePress/TakeInHopper" splits at index 10, and the hopper is then sought only
        // below JuicePress.
        const size_t slash = path.find('/');
        if (slash == std::string::npos) return Anywhere(path);
        Node* machine = Anywhere(path.substr(0, slash));
        return machine ? machine->FindDeep(path.substr(slash + 1)) : nullptr;
    }
    // Counts direct children only, leaving out trashed objects; a missing part gives 0, just as an
    // empty one does.
    int ObjectsIn(const std::string& part) {
        Node* n = Part(part);
        int count = 0;
        if (n)
            for (auto& c : n->children())
                if (auto* o = c.Get() ? c.Get()->GetComponent<ZovObject>() : nullptr; o && !o->Trashed) ++count;
        return count;
    }
    // A swallowed prop may still be in the scene marked as trashed or have no node at all, and
    // both count as gone.
    bool Gone(const std::string& name) {
        Node* n = Anywhere(name);
        auto* o = n ? n->GetComponent<ZovObject>() : nullptr;
        return !o || o->Trashed;
    }
    // Dropped over the part, which is where the finger lets go of it.
    void Into(const std::string& prop, const std::string& part, int settle = 45) {
        Node* target = Part(part);
        // A failed assertion here leaves only this helper, so the calling test carries on.
        ASSERT_TRUE(target) << part;
        const Vector3 at = target->position();
        DropAt(Anywhere(prop), at.x, at.y);
        Run(settle);
    }
    // `other` must differ from `location`, or there would be no real departure. The controller is
    // asked for again after the first switch instead of being held across it.
    void Away(const std::string& location, const std::string& other = "ferlaroom1") {
        testing_support::PlayController(app)->ToGame(other);
        ASSERT_TRUE(StepUntilLocation(other));
        Run(60);
        testing_support::PlayController(app)->ToGame(location);
        ASSERT_TRUE(StepUntilLocation(location));
        Run(60);
    }
};

TEST_F(TakeInPlayTest, TheKitchensMachinesSwallowFoodAndSetOutTheirProductsWhichAreThereAfterAReturn) {
    Open("ferla_kingdom_kitchen");
    ScrollTo(-9);
    for (const char* orange : {"fkkOrange1", "fkkOrange2"}) Into(orange, "JuicePress/TakeInHopper");
    EXPECT_TRUE(Gone("fkkOrange1"));
    EXPECT_EQ(On<ZovFoodConverterMachine>(Anywhere("JuicePress"))->CurrentItem(), 2);
    EXPECT_EQ(ObjectsIn("JuicePress/OutSurfaceCol"), 0) << "two oranges make no juice yet";
    // Twice the default settling time, so that the juice is out before it is counted.
    Into("fkkOrange3", "JuicePress/TakeInHopper", 90);
    EXPECT_EQ(ObjectsIn("JuicePress/OutSurfaceCol"), 1) << "the third one does";
    Into("fkkPotato1", "PotatoMasher/TakeInHopper", 90);
    EXPECT_EQ(ObjectsIn("PotatoMasher/OutSurfaceCol"), 1) << "every potato makes its mash";

    ScrollTo(9);
    auto* stove = On<ZovStoveFruitCakeMaker>(Anywhere("FruitCakeStove"));
    Into("fkkSugar", "FruitCakeStove/TakeInHopper");
    Into("fkkFlour", "FruitCakeStove/TakeInHopper");
    EXPECT_TRUE(stove->HasSugar() && stove->HasFlour());
    // The cherry completes the set; 32 frames stop mid-bake, while the door is shut and the fire
    // lit, and the 60 after them reach the finished cake.
    Into("fkkCherry", "FruitCakeStove/TakeInHopper", 32);
    EXPECT_FALSE(On<ZovDoor>(Anywhere("FruitCakeStove"))->m_doorDatas[0].m_isOpen) << "it bakes behind a shut door";
    EXPECT_TRUE(On<ZovFireplace>(Anywhere("StoveFire"))->IsOn()) << "over the fire";
    Run(60);
    EXPECT_EQ(ObjectsIn("OvenSurfaceCol"), 1) << "the cherry cake is out";
    EXPECT_TRUE(On<ZovDoor>(Anywhere("FruitCakeStove"))->m_doorDatas[0].m_isOpen);
    EXPECT_FALSE(On<ZovFireplace>(Anywhere("StoveFire"))->IsOn());

    Into("fkkPieApple1", "PieMachine/TakeInHopper", 10);
    EXPECT_FALSE(On<ZovDoor>(Anywhere("PieMachine"))->m_doorDatas[0].m_isOpen);
    Run(120);
    EXPECT_EQ(ObjectsIn("PieSurfaceCol"), 1) << "the pie is out";
    // The first cake used up the sugar and flour, so the plum stays inside as unfinished state for
    // the return to restore.
    Into("fkkPlum", "FruitCakeStove/TakeInHopper", 40);
    // Left while the second apple is still on its way in.
    Into("fkkPieApple2", "PieMachine/TakeInHopper", 8);

    Away("ferla_kingdom_kitchen");
    EXPECT_TRUE(Gone("fkkPieApple2")) << "the apple in flight is gone";
    // One pie from before leaving plus one for the apple in flight makes 2.
    EXPECT_EQ(ObjectsIn("PieSurfaceCol"), 2) << "and its pie stands on the machine";
    EXPECT_EQ(ObjectsIn("OvenSurfaceCol"), 1) << "the cake stayed";
    EXPECT_EQ(ObjectsIn("JuicePress/OutSurfaceCol"), 1);
    EXPECT_EQ(ObjectsIn("PotatoMasher/OutSurfaceCol"), 1) << "no free mash at a visit";
    // Looked up afresh, because `stove` was obtained before the location was left.
    auto* again = On<ZovStoveFruitCakeMaker>(Anywhere("FruitCakeStove"));
    EXPECT_EQ(again->CakePath(), "Food/fkkPlumCake") << "the plum waits for sugar and flour";
    EXPECT_NE(On<SpriteRenderer>(Anywhere("FruitCakeStove")->Find("Preview"))->sprite(), nullptr)
        << "and shows in the window";
}

TEST_F(TakeInPlayTest, TheCafesPopcornGoesIntoTheBowlOnTheMachineAndStaysThere) {
    Open("ferlastore3");
    ScrollTo(-9);
    Node* tray = Anywhere("PopcornSurfaceCol");
    ASSERT_TRUE(tray);
    DropAt(Anywhere("fs3Bowl"), tray->position().x, tray->position().y + 0.3f);
    Run(60);
    // The bowl must be in place before the corn goes in, since the servings are counted on the
    // bowl's own surface.
    EXPECT_EQ(ParentName(Anywhere("fs3Bowl")), "PopcornSurfaceCol");
    Into("fs3Cob1", "fs3PopcornMachine/TakeInHopper", 90);
    EXPECT_TRUE(Gone("fs3Cob1"));
    EXPECT_EQ(ObjectsIn("BowlSurfaceCol"), 1) << "served into the bowl";
    // Eight frames are too few for the serving to come out, so the machine is left mid-work.
    Into("fs3Cob2", "fs3PopcornMachine/TakeInHopper", 8);

    Away("ferlastore3");
    EXPECT_EQ(ObjectsIn("BowlSurfaceCol"), 2) << "the second serving came out at the visit, into the bowl";
}

}  // namespace
