// What the location save and restore take from the collider model: objects held in a character's
// place part belong to the character's save, and the location's ground is one of its surfaces.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "play/engine/objects/zov_object.h"
#include "play/persistence/zov_scene_object_creator.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "tests/play/persistence/location_scene.h"

using namespace location_scene;
using platform::Json;
using platform::Node;

namespace {

// Each test loads a play scene and checks what its collider data decides: which movable objects
// the location save lists, and which surface part counts as the ground. A test first writes the
// group template with its own extra nodes and then calls Enter, because the scene is built from
// that template when it loads. Holds are then entered in the scene's collision controller, and the
// save is judged by its JSON and its log lines. The ground test instead asks the scene object
// creator directly and compares the answer with what the game controller keeps.
class LocationCollidersTest : public LocationTest {
protected:
    // The test location's group with extra nodes under it (JSON node bodies).
    void WriteGroup(const std::string& extra) {
        // This replaces the group template written by SetUp, so it has to run before Enter. Here
        // the shelf is a play object whose Top is a place part, which lets the cup be stuck there.
        // The separating comma is added only when there is extra text, as a trailing comma would
        // make the JSON array invalid.
        res.Write(std::string("Templates/ClonedSceneNodes/") + kLocation + "/GameplayGroup.json",
                  R"({"name": "GameplayGroup", "children": [
            {"name": "Shelf", "components": [{"type": "ZovObject"},
                {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Top"}}]}],
             "children": [{"name": "Top", "components": [{"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true},
                                                         {"type": "ZovPlaceColliderPart"}]}]},
            {"name": "Lamp", "components": [{"type": "ZovObject"}, {"type": "KeptCount"}]})" +
                      (extra.empty() ? "" : ", " + extra) + "]}");
    }
    // Call this only after Enter has succeeded: the "Game" node and its controller are used
    // without a null check. The cast gives null if the controller is of another type.
    ZovCollisionController* Collision() const {
        return dynamic_cast<ZovCollisionController*>(
            Find("Game")->GetComponent<ZovGameController>()->GetController(ComponentControllerKind::Collision));
    }
    // Sticks a movable object into a place part, as a finished stick leaves it.
    void StickInto(const std::string& objectPath, const std::string& placePath) {
        // Both paths are looked up before the move. Afterwards the object is found only under its
        // new parent, as in "Kid/Hand/Basket". A failed assertion here leaves this helper but does
        // not stop the calling test.
        Node* object = Find(objectPath);
        Node* place = Find(placePath);
        ASSERT_TRUE(object && place) << objectPath << " into " << placePath;
        object->SetParent(place, false);
        // The search has to include children, because the basket's mover is on its root node while
        // the cup's is on Parts/Body.
        auto* collider = object->GetComponentInChildren<ZovMoveCollider>(true);
        ASSERT_TRUE(collider);
        // A finished stick has two halves, the new parent and this record that pairs the place
        // part with the object's collider part. The parent alone would not tell the controller
        // about the hold.
        Collision()->AddLastStickedData(place->GetComponent<ZovPlaceColliderPart>(),
                                        collider->m_moveCollideableData.m_moveColliderPart.Get());
    }
    // The record order is kept, so the expectations check the order of the saved objects as well
    // as their names.
    static std::vector<std::string> MovableNames(const std::vector<std::shared_ptr<ObjectData>>& records) {
        std::vector<std::string> names;
        for (const auto& r : records) names.push_back(r->m_objectName);
        return names;
    }
};

TEST_F(LocationCollidersTest, AnObjectHeldByACharacterIsLeftToTheCharactersSave) {
    WriteGroup(R"({"name": "Kid", "pos": [3, 0, 0], "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Hand"}}]}],
     "children": [{"name": "Hand", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                                                  {"type": "ZovPlaceColliderPart"}]}]})");
    ASSERT_TRUE(Enter());
    // The basket, with the ball inside it, in the kid's hand; the cup in the shelf's top, a place
    // that is not a character's.
    StickInto("Content/GameplayGroup/Basket", "Content/GameplayGroup/Kid/Hand");
    // The layout already puts the cup on the shelf's top, so what matters here is the hold record.
    // It shows that being held does not by itself keep an object out of the location save; the
    // holder has to be a character.
    StickInto("Content/GameplayGroup/Shelf/Top/Cup", "Content/GameplayGroup/Shelf/Top");

    Registry()->SaveAll();
    // With exceptions turned off, text that cannot be parsed gives a discarded value, which fails
    // the next assertion instead of throwing.
    const Json saved = Json::parse(SaveText(), nullptr, false);
    ASSERT_TRUE(saved.is_object());
    std::vector<std::string> names;
    for (const Json& r : saved["m_moveableObjects"]) names.push_back(r["m_objectName"]);
    EXPECT_EQ(names, std::vector<std::string>{"Cup"}) << "the basket and what is inside it are the kid's";
    for (const Json& r : saved["m_mainData"]["m_childData"]) EXPECT_NE(r["m_objectName"], "Hand");
    EXPECT_TRUE(log.Contains("=>Basket Collide with Hand"));
    // The ball has no hold record of its own. It is left out because it sits in
    // Basket/Parts/Inside, below an object that the kid holds.
    EXPECT_TRUE(log.Contains("xxx=>Ball is part also of character"));
    EXPECT_FALSE(log.Contains("=>Cup Collide with"));

    // The character save still gets the held object with the ball inside it.
    auto* basket = Find("Content/GameplayGroup/Kid/Hand/Basket")->GetComponent<ZovObject>();
    EXPECT_EQ(MovableNames(Location()->GetObjectProgressSaver()->GetObjectHeldData(basket, false)),
              (std::vector<std::string>{"Basket", "Ball"}));

    // An authoring walk records the layout as authored, held objects included.
    Location()->FlushSaveObjects();
    // The result is read from the persister's own data. The list must be exactly these three
    // names, so the lone "Cup" of the earlier save may not linger in it, and the names now start
    // with "fr2".
    ASSERT_TRUE(Location()->GetObjectProgressSaver()->GetSceneStructure(true));
    EXPECT_EQ(MovableNames(Location()->Data()->m_moveableObjects),
              (std::vector<std::string>{"fr2Cup", "fr2Basket", "fr2Ball"}));

    // Let go again, the basket is the location's once more.
    Collision()->RemoveLastStickedData(basket, DragColliderExitType::StickedExit);
    // Letting go undoes both halves of StickInto: the record goes first, then the basket returns
    // to the group. The ball comes along as its descendant.
    basket->node()->SetParent(Group(), false);
    Registry()->SaveAll();
    names.clear();
    const Json again = Json::parse(SaveText());
    for (const Json& r : again["m_moveableObjects"]) names.push_back(r["m_objectName"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Cup", "Basket", "Ball"}));
}

TEST_F(LocationCollidersTest, AHeldObjectLogsItsHolderEachTimeAWalkAsks) {
    WriteGroup(R"({"name": "Kid", "pos": [3, 0, 0], "components": [{"type": "ZovObject"}, {"type": "ZovCharacter"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "Hand"}}]}],
     "children": [{"name": "Hand", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                                                  {"type": "ZovPlaceColliderPart"}]}]})");
    ASSERT_TRUE(Enter());
    // Held by the kid while still on the shelf: the walk of the shelf and the sorting of the
    // movable objects both ask about the cup, and each asking is logged.
    auto* cup = Find("Content/GameplayGroup/Shelf/Top/Cup");
    ASSERT_TRUE(cup);
    // StickInto is not used here because it would also move the cup. Only the record is added, so
    // the cup stays a child of the shelf while the kid counts as its holder.
    Collision()->AddLastStickedData(
        Find("Content/GameplayGroup/Kid/Hand")->GetComponent<ZovPlaceColliderPart>(),
        cup->GetComponentInChildren<ZovMoveCollider>(true)->m_moveCollideableData.m_moveColliderPart.Get());
    // The second save has to log the same counts as the first, which would fail if an answer were
    // remembered between saves. Clearing the log makes each count belong to one save.
    for (int save = 1; save <= 2; ++save) {
        log.Clear();
        Registry()->SaveAll();
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "=>Cup Collide with Hand"), 2) << "save " << save;
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "=>Cup is part of character"), 1) << "save " << save;
        const Json saved = Json::parse(SaveText());
        for (const Json& r : saved["m_moveableObjects"]) EXPECT_NE(r["m_objectName"], "Cup");
    }
}

// A surface object at world x `x` whose parts are given as JSON part records and part nodes.
std::string Surface(const std::string& name, float x, const std::string& records, const std::string& parts,
                    bool active = true) {
    // The part nodes are children of this object, so a part's world x is this x plus its own. The
    // names in the records must match the names of the part nodes.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "pos": [)" +
           std::to_string(x) + R"(, 0, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovSurface", "m_unmoveCollideableData": [)" + records + R"(]}], "children": [)" + parts + "]}";
}
// Record("Near", kBottom) gives {"m_unmoveColliderPart": {"ref": "Near"},
// "m_isBottomScreenBorder": true}; with empty flags only the reference remains.
std::string Record(const std::string& part, const std::string& flags) {
    return R"({"m_unmoveColliderPart": {"ref": ")" + part + R"("})" + (flags.empty() ? "" : ", " + flags) + "}";
}
// The x is local to the surface object. Another type makes a part that a record can refer to but
// that is not a surface part.
std::string PartNode(const std::string& name, float x, const std::string& type = "ZovSurfacePart") {
    return R"({"name": ")" + name + R"(", "pos": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 0.1]}, {"type": ")" + type + R"("}]})";
}
const std::string kBottom = R"("m_isBottomScreenBorder": true)";

TEST_F(LocationCollidersTest, TheGroundIsTheBottomBorderSurfaceNearestTheMiddle) {
    struct Case {
        std::string name, surfaces, ground;  // ground: the part's node name, empty for none
    };
    // The middle is world x 0. In the third case Far lies at 4 - 1 = 3, Near at 4 - 3.5 = 0.5 and
    // DeckTop at -2, so Near wins, though by local x DeckTop would. Left and Right are both 3
    // away, so order decides. In the last three cases the part at 0 is nearest but ruled out, and
    // the farther one is taken.
    const std::vector<Case> cases = {
        {"no surfaces", "", ""},
        {"not a bottom border", Surface("Rug", 0, Record("RugTop", ""), PartNode("RugTop", 0)), ""},
        {"world x decides, not local x",
         Surface("Floor", 4, Record("Far", kBottom) + "," + Record("Near", kBottom),
                 PartNode("Far", -1) + "," + PartNode("Near", -3.5f)) +
             "," + Surface("Deck", -2, Record("DeckTop", kBottom), PartNode("DeckTop", 0)),
         "Near"},
        {"on equal distance the first found wins",
         Surface("Left", -3, Record("LeftTop", kBottom), PartNode("LeftTop", 0)) + "," +
             Surface("Right", 3, Record("RightTop", kBottom), PartNode("RightTop", 0)),
         "LeftTop"},
        {"water is never the ground",
         Surface("Pond", 0, Record("Water", kBottom + R"(, "m_isWaterSurface": true)"), PartNode("Water", 0)) + "," +
             Surface("Bank", 2, Record("BankTop", kBottom), PartNode("BankTop", 0)),
         "BankTop"},
        {"a part that is not a surface part is never the ground",
         Surface("Box", 0, Record("Slot", kBottom), PartNode("Slot", 0, "ZovPlaceColliderPart")) + "," +
             Surface("Mat", 1, Record("MatTop", kBottom), PartNode("MatTop", 0)),
         "MatTop"},
        {"an inactive surface is left out",
         Surface("Stored", 0, Record("StoredTop", kBottom), PartNode("StoredTop", 0), false) + "," +
             Surface("Ground", 5, Record("GroundTop", kBottom), PartNode("GroundTop", 0)),
         "GroundTop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The template is rewritten before each Enter, which loads the scene again, so nodes and
        // pointers have to be fetched anew for every case.
        WriteGroup(c.surfaces);
        ZovGameController* game = Enter();
        ASSERT_TRUE(game);
        auto* creator = Find("Creator")->GetComponent<ZovSceneObjectCreator>();
        ZovSurfacePart* ground = creator->GetSurface(Group());
        EXPECT_EQ(ground ? ground->node()->name() : std::string(), c.ground);
        // This compares pointers, so both must be the same part. In the cases without a ground
        // both must be null.
        EXPECT_EQ(game->GroundSurface(), ground) << "the play scene keeps the same ground";
    }
    EXPECT_EQ(Find("Creator")->GetComponent<ZovSceneObjectCreator>()->GetSurface(nullptr), nullptr);
}

}  // namespace
