// Emptying places on an event: every destroyable object lying in the place (or one of the
// places) goes to the trash at once; other objects, and objects elsewhere, stay.
#include "props/general/zov_destroya_all_objects_in_un_move_collider.h"
#include "props/general/zov_destroy_all_objects_in_multi_un_move_collider.h"

#include <gtest/gtest.h>

#include "tests/props/general/spawn_scene.h"

using namespace props_testing;

namespace {

// The ZovDestroyable component is the one difference between a thing that can go to the trash and
// one that must stay.
std::string Thing(const std::string& name, bool destroyable) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ZovObject"})" +
           (destroyable ? R"(, {"type": "ZovDestroyable"})" : "") + R"(], "children": [{"name": "Parts"}]})";
}

// A basket with two places: A holds an apple and a stone (not destroyable), B holds a pear.
std::string Basket(const std::string& emptier) {
    // The emptier is spliced into the basket's own component list, so it sits on the object that
    // owns both places. The plum follows the basket's closing brace and is therefore its sibling,
    // lying in neither place.
    return R"({"name": "Basket", "components": [{"type": "ZovObject"},
          {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "PlaceAColliderPart"}},
             {"m_unmoveColliderPart": {"ref": "PlaceBColliderPart"}}]}, )" + emptier + R"(],
         "children": [{"name": "Parts"},
           {"name": "PlaceAColliderPart", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true,
              "enabled": false}, {"type": "ZovPlaceColliderPart"}], "children": [)" +
           Thing("Apple", true) + ", " + Thing("Stone", false) + R"(]},
           {"name": "PlaceBColliderPart", "pos": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1],
              "isTrigger": true, "enabled": false}, {"type": "ZovPlaceColliderPart"}], "children": [)" +
           Thing("Pear", true) + R"(]}]}, )" + Thing("Plum", true);
}

class DestroyAllTest : public SpawnSceneTest {
protected:
    // Reads the flag on the object itself, so it still answers after the node has moved to the
    // trash pool.
    bool Trashed(const std::string& id) { return Obj(id)->Trashed; }
};

TEST_F(DestroyAllTest, TheEventEmptiesOnlyDestroyableObjectsOfItsPlaceAndASecondPassFindsNothing) {
    // Both entries listen for ev_empty, so one event runs the emptying twice, and the second pass
    // meets a place whose apple has already gone.
    Load(Basket(R"({"type": "ZovDestroyaAllObjectsInUnMoveCollider", "m_partRef": {"ref": "PlaceAColliderPart"},
        "m_onDestroy": [)" + FromSwitch("ev_empty") + ", " + FromSwitch("ev_empty") + "]}"));
    // The apple's node lies under the collider part, but its parent object is the basket. Without
    // this starting state the checks below would prove little.
    ASSERT_EQ(Obj("Apple")->Parenting().Parent(), Obj("Basket"));
    // An event that no entry names must leave the place alone.
    Send("ev_other");
    EXPECT_FALSE(Trashed("Apple"));
    Send("ev_empty");
    EXPECT_TRUE(Trashed("Apple"));
    // Trashing also moves the node under the trash pool; the flag alone is not enough.
    EXPECT_EQ(Obj("Apple")->node()->parent(), Destruction()->TrashedPool()->node());
    EXPECT_FALSE(Trashed("Stone")) << "not destroyable";
    EXPECT_FALSE(Trashed("Pear")) << "another place";
    EXPECT_FALSE(Trashed("Plum")) << "not in the basket";
}

TEST_F(DestroyAllTest, TheManyPlacesKindEmptiesEveryPlaceOfItsList) {
    // One component lists both parts, so a single event must reach the apple in A and the pear in
    // B, while the stone in A still stays.
    Load(Basket(R"({"type": "ZovDestroyAllObjectsInMultiUnMoveCollider",
        "m_partRefs": [{"ref": "PlaceAColliderPart"}, {"ref": "PlaceBColliderPart"}],
        "m_onDestroy": [)" + FromSwitch("ev_empty") + "]}"));
    Send("ev_empty");
    EXPECT_TRUE(Trashed("Apple"));
    EXPECT_TRUE(Trashed("Pear"));
    EXPECT_FALSE(Trashed("Stone"));
    EXPECT_FALSE(Trashed("Plum"));
}

}  // namespace
