// A build-it-together toy: parts put into its base can no longer be taken out; the last one brings
// the puff, the sparkle, the sound, the announcement and the finished picture; a reload with all
// parts in shows the picture again without a sound.
#include "props/general/zov_part_combine.h"

#include <gtest/gtest.h>

#include "props/general/zov_part_combine_part.h"
#include "tests/props/general/spawn_scene.h"
#include "tests/support/play_test.h"

using namespace props_testing;

namespace {

std::string Part(const std::string& name, float x) {
    return Dragged(name, x, 2, R"("Toy")", R"({"type": "ZovPartCombinePart"})");
}

// A base with three slots holding `inSlots` (node JSON for each slot's children).
std::string Toy(const std::vector<std::string>& inSlots) {
    std::string slots;
    // Three slots are made whatever is passed, to match m_totalPart and the three slot references.
    // Slots beyond `inSlots` stay empty, and entries after the third would be ignored.
    for (size_t i = 0; i < 3; ++i) {
        // The names must equal the references in m_unmoveCollideableData, which count from 1.
        const std::string n = "Slot" + std::to_string(i + 1) + "ColliderPart";
        slots += R"(, {"name": ")" + n + R"(", "pos": [)" + std::to_string(i) + R"(, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": true, "enabled": false},
            {"type": "ZovPlaceColliderPart"}], "children": [)" + (i < inSlots.size() ? inSlots[i] : "") + "]}";
    }
    // The count is raised by ev_part_in from Switch, not by a part being placed, so a test can
    // lock a part and count it separately.
    return R"({"name": "Toy", "pos": [0, -1, 0], "components": [{"type": "ZovObject"},
          {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Slot1ColliderPart"}},
             {"m_unmoveColliderPart": {"ref": "Slot2ColliderPart"}}, {"m_unmoveColliderPart": {"ref": "Slot3ColliderPart"}}]},
          {"type": "ZovPartCombine", "m_totalPart": 3, "m_onStickPart": [)" + FromSwitch("ev_part_in") + R"(]},
          {"type": "ZovPartCombinedShowInnerSprite", "m_allSprites": [{"ref": "Parts/Finished", "component": "SpriteRenderer"}]}],
         "children": [{"name": "Parts", "children": [{"name": "Finished", "components": [{"type": "SpriteRenderer"}]},
             {"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [3, 1], "isTrigger": true}, {"type": "ZovTapArea"}]}]})" +
           slots + "]}";
}

// A shelf without a part combine.
const char* kShelf = R"({"name": "Shelf", "pos": [0, 2, 0], "components": [{"type": "ZovObject"},
      {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "ShelfColliderPart"}}]}],
     "children": [{"name": "Parts"}, {"name": "ShelfColliderPart", "components": [{"type": "BoxCollider2D",
       "size": [1, 1], "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart"}]}]})";

class PartCombineTest : public SpawnSceneTest {
protected:
    void SetUp() override {
        SpawnSceneTest::SetUp();
        // The journal is shared between tests, so it is emptied here. Load does not empty it, so
        // after two loads in one test Announced() would add both up.
        play_testing::EventLog::Journal().clear();
    }
    ZovPartCombine* Base() { return Get<ZovPartCombine>("Toy"); }
    bool Tappable(const std::string& id) { return Obj(id)->Parts().TapArea()->enabled(); }
    bool FinishedShown() { return Find("Content")->Find("Toy/Parts/Finished")->activeSelf(); }
    // Tells the part itself where it was placed, which decides whether it is locked; the base's
    // count does not move.
    void PutIn(const std::string& part, const std::string& place) {
        Get<ZovPartCombinePart>(part)->OnPlaceSubmit(nullptr, Submit(part, place));
    }
    static int Announced() {
        int n = 0;
        for (const auto& h : play_testing::EventLog::Journal())
            if (h.eventId == ZovPartCombine::kCombinedEvent && h.senderId == "Toy") ++n;
        return n;
    }
};

TEST_F(PartCombineTest, TheLastPartInCompletesTheToyOnceWithPuffSoundAndPicture) {
    Load(Toy({}) + ", " + Part("Wheel", -3) + ", " + Part("Cab", -2) + ", " + Part("Roof", -1) + ", " + kShelf);
    EXPECT_FALSE(Tappable("Toy")) << "not tappable until complete";
    EXPECT_FALSE(FinishedShown());

    PutIn("Wheel", "Toy/Slot1ColliderPart");
    EXPECT_FALSE(Tappable("Wheel")) << "a part in its base stays there";
    PutIn("Cab", "Shelf/ShelfColliderPart");
    EXPECT_TRUE(Tappable("Cab")) << "a shelf is no base";

    // Three events are sent but the count must be 2, since ev_other is not the one the base
    // listens for.
    Send("ev_other");
    Send("ev_part_in");
    Send("ev_part_in");
    EXPECT_EQ(Base()->TotalStick(), 2);
    EXPECT_FALSE(FinishedShown());
    EXPECT_EQ(Puffs(Find("Content")), 0);

    Send("ev_part_in");
    EXPECT_EQ(Base()->TotalStick(), 3);
    EXPECT_EQ(Puffs(Find("Content")), 2) << "a puff and a sparkle on the toy";
    EXPECT_EQ(Sounding("toy_sound_magical"), 1);
    EXPECT_EQ(Announced(), 1);
    EXPECT_TRUE(FinishedShown());
    EXPECT_TRUE(Tappable("Toy"));

    // Past the total nothing completes again.
    Send("ev_part_in");
    // Completion belongs to the step from 2 to 3. The count runs on to 4, yet announcement and
    // sound stay at one.
    EXPECT_EQ(Base()->TotalStick(), 4);
    EXPECT_EQ(Announced(), 1);
    EXPECT_EQ(Sounding("toy_sound_magical"), 1);
}

TEST_F(PartCombineTest, AReloadWithEveryPartInShowsTheFinishedPictureSilently) {
    // The parts are loaded as children of the slots, so the base counts them from the scene; no
    // ev_part_in is sent.
    Load(Toy({Part("Wheel", 0), Part("Cab", 0), Part("Roof", 0)}));
    EXPECT_EQ(Base()->TotalStick(), 3);
    EXPECT_TRUE(FinishedShown());
    EXPECT_TRUE(Tappable("Toy"));
    for (const char* part : {"Wheel", "Cab", "Roof"}) {
        EXPECT_FALSE(Obj(part)->node()->activeSelf()) << part << " is replaced by the picture";
        EXPECT_FALSE(Tappable(part)) << part;
    }
    // The announcement is made on a reload too, although sound and puffs are left out, so a
    // listener in the new scene can still learn that the toy is finished.
    EXPECT_EQ(Announced(), 1);
    // One frame is stepped before the silence is checked, so an effect put off until the next
    // frame would be caught.
    Step();
    EXPECT_EQ(Sounding("toy_sound_magical"), 0);
    EXPECT_EQ(Puffs(Find("Content")), 0);

    // Two of three: counted and held, not finished.
    Load(Toy({Part("Wheel", 0), Part("Cab", 0)}));
    EXPECT_EQ(Base()->TotalStick(), 2);
    EXPECT_FALSE(FinishedShown());
    // A part in the base is held even while the toy is unfinished; the toy itself stays untappable
    // until the third is in.
    EXPECT_FALSE(Tappable("Wheel"));
    EXPECT_FALSE(Tappable("Toy"));
}

}  // namespace
