/*
 * Loads a three-level shelf from inline JSON, moves it with its up and down events, and checks
 * which level can be used and where the content node comes to rest. The levels lie 2 units apart
 * downwards, so level i is in view when the content's y is 2 * i. LoadShelf has to run before the
 * other helpers, as they look up nodes in the scene it loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "props/nature/zov_garden_shelf.h"
#include "tests/props/general/props_scene.h"
#include "tests/props/nature/garden_scene.h"

using garden_testing::GardenSceneTest;

namespace {

class GardenShelfTest : public GardenSceneTest {
protected:
    // Starts the content node at contentY, so a test can begin between two levels. Only L1 carries
    // a pot with a place of its own; the other levels get a plain Empty child.
    void LoadShelf(float contentY = 0) {
        SoundsForLoad({ZovGardenShelf::kMoveSfx});
        std::string levels;
        for (int i = 0; i < 3; ++i) {
            const std::string name = "L" + std::to_string(i);
            const std::string pot = i == 1 ? R"({"name": "Pot", "components": [{"type": "ZovObject"}], "children": [)" +
                                                 props_testing::Place("PotPlace") + "]}"
                                           : "";
            // The comma goes in front of every level but the first, which keeps the array valid
            // JSON. The y positions come out as 0, -2 and -4, matching the m_yBetween of 2.
            levels += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "pos": [0, )" + std::to_string(-2 * i) +
                      R"(, 0], "components": [{"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart":
                      {"ref": "Part", "component": "ZovPlaceColliderPart"}}]}], "children": [{"name": "Part", "components": [
                      {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ZovPlaceColliderPart"}]}, )" +
                      (pot.empty() ? R"({"name": "Empty"})" : pot) + "]}";
        }
        LoadGarden(R"({"name": "Shelf", "components": [{"type": "ZovObject"}, {"type": "ZovGardenShelf",
            "m_eventReceiver": [{"m_type": "Global", "m_senderId": "Switch", "m_eventId": "shelf_up"},
                                {"m_type": "Global", "m_senderId": "Switch", "m_eventId": "shelf_down"}],
            "m_transColliders": [{"ref": "Content/L0"}, {"ref": "Content/L1"}, {"ref": "Content/L2"}],
            "m_content": {"ref": "Content"}, "m_yBetween": 2}], "children": [{"name": "Content", "pos": [0, )" +
                   std::to_string(contentY) + R"(, 0], "children": [)" + levels + "]}]}");
        shelf = On<ZovGardenShelf>("Shelf");
    }
    // Follows the lookups unchecked, so the path must name a node below Shelf that has a
    // ZovUnmoveCollider.
    bool Usable(const std::string& path) {
        return Obj("Shelf")->node()->Find(path)->GetComponent<ZovUnmoveCollider>()->IsAccessible();
    }
    float ContentY() { return Obj("Shelf")->node()->Find("Content")->localPosition().y; }

    ZovGardenShelf* shelf = nullptr;
};

TEST_F(GardenShelfTest, OnlyTheLevelInViewIsUsableAndAQuickDoublePressMovesOneLevel) {
    LoadShelf();
    EXPECT_EQ(shelf->CurrentIndex(), 0);
    EXPECT_TRUE(Usable("Content/L0"));
    EXPECT_FALSE(Usable("Content/L1"));
    EXPECT_TRUE(Usable("Content/L1/Pot/PotPlace")) << "the objects it carries are usable";

    Send("shelf_up");
    EXPECT_FALSE(shelf->Moving()) << "already at the first level";
    // The first press starts the move to level 1. The second comes while that runs and has to be
    // dropped, not queued, or the shelf would end at level 2 with y at 4.
    Send("shelf_down");
    Send("shelf_down");
    EXPECT_EQ(Sounding(ZovGardenShelf::kMoveSfx, true), 1);
    EXPECT_FALSE(Usable("Content/L0")) << "nothing is usable while it moves";
    EXPECT_FALSE(Usable("Content/L1/Pot/PotPlace"));
    Seconds(0.2f);
    EXPECT_NEAR(ContentY(), 1.0f, 0.1f);
    Seconds(0.3f);
    EXPECT_EQ(shelf->CurrentIndex(), 1) << "the second press came while moving";
    EXPECT_FLOAT_EQ(ContentY(), 2.0f);
    EXPECT_FALSE(Usable("Content/L0"));
    EXPECT_TRUE(Usable("Content/L1"));
    EXPECT_TRUE(Usable("Content/L1/Pot/PotPlace"));

    Send("shelf_down");
    Seconds(0.5f);
    EXPECT_EQ(shelf->CurrentIndex(), 2);
    Send("shelf_down");
    EXPECT_FALSE(shelf->Moving()) << "already at the last level";
    Send("shelf_up");
    Seconds(0.5f);
    EXPECT_EQ(shelf->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(ContentY(), 2.0f);
}

TEST_F(GardenShelfTest, ContentBetweenLevelsSnapsToTheNearerOneHalvesToTheEven) {
    // The level is y / 2 rounded, halves to the even: 2.6 gives 1.3 and so 1, 3.0 gives 1.5 and so
    // 2, 1.0 gives 0.5 and so 0, 1.4 gives 0.7 and so 1. Rounding halves up would fail on 1.0,
    // rounding them down on 3.0.
    for (const auto& [y, level] : {std::pair{2.6f, 1}, {3.0f, 2}, {1.0f, 0}, {1.4f, 1}}) {
        LoadShelf(y);
        EXPECT_EQ(shelf->CurrentIndex(), level) << "content at " << y;
        EXPECT_FLOAT_EQ(ContentY(), 2.0f * level);
        EXPECT_TRUE(Usable("Content/L" + std::to_string(level)));
    }
}

}  // namespace
