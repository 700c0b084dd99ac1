// Loading a character's record into its looks and place, building the record back, and the pool.
#include <gtest/gtest.h>

#include "platform/data/component_registry.h"
#include "characters/character_builder.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/characters/character_scene.h"

using namespace character_scene;
using platform::Node;
using platform::Vector3;

// The stand-ins of the scene fixture, registered once for every test of this area.
QLLBY_REGISTER_COMPONENT(WalkerLog);
QLLBY_REGISTER_COMPONENT(ListsLog);
QLLBY_REGISTER_COMPONENT(HeldCreatorLog);

namespace {

// Puts the character at (x, y) with scale 1 and no rotation, and gives the parts a transform that
// changes nothing. TransformData takes position, then scale, then rotation. Sibling index 0 means
// first under the parent, so a test that cares about order has to pass its own.
CharacterSceneData Placement(const std::string& scene, float x, float y, const std::string& parent,
                             CharacterActivity activity = CharacterActivity::Nothing, int sibling = 0) {
    return CharacterSceneData(scene, TransformData(x, y, 1, 1, 0), TransformData(0, 0, 1, 1, 0), parent, sibling,
                              activity);
}

// The looks are the same for each record built here, and several expected numbers below come from
// them: skin 200, 100, 50, a tinted hair 2 that shows and a red shirt 1 that does not. A test that
// needs other looks, such as a costume, changes the returned record before saving it.
CharacterUnitData Record(CharacterSceneData placement) {
    return CharacterUnitData(std::move(placement), {200, 100, 50, 255}, CharacterEmotion::Sad,
                             {CharacterComponentData("hair", 2, {10, 20, 30, 255}, true),
                              CharacterComponentData("shirt", 1, {255, 0, 0, 255}, false)},
                             {}, 0);
}

// A movable sofa (it has a move collider) and a fixed shelf, each with a place below it.
const std::string kSofa = R"({"name": "Sofa", "components": [{"type": "ZovObject"}, {"type": "ZovMoveCollider"}],
    "children": [{"name": "Seat"}]}, {"name": "Nook", "children": [{"name": "Shelf", "components": [{"type": "ZovObject"}],
    "children": [{"name": "Top"}]}]})";
const std::string kPoolAt10 = R"({"name": "Far", "pos": [10, 0, 0]})";

class CharacterViewTest : public CharacterSceneTest {};

// Runs the whole load once per row, because the parent is chosen while the scene loads. The parent
// path is read in two steps: its first name picks a movable object, and the remainder is followed
// from there. A failure in the second step falls back to the object, one in the first step to the
// gameplay group.
TEST_F(CharacterViewTest, APlacementInTheCurrentLocationFindsItsParentOrFallsBackKeepingLocalValues) {
    struct Case {
        std::string scene, parent;
        std::string expectedParent;  // "pool" when the character stays where it was authored
    };
    const std::vector<Case> cases = {
        {"room", "Sofa/Seat/", "Seat"},          // found below the gameplay group
        {"room", "sofa/Seat", "Seat"},           // the object found ignoring case, then the rest
        {"room", "SOFA/Nowhere", "Sofa"},        // the rest is missing: the object itself
        {"room", "shelf/Top", "GameplayGroup"},  // only movable objects are looked for
        {"room", "Nothing/Here", "GameplayGroup"},
        {"room", "", "GameplayGroup"},            // right in the gameplay group
        {"shop", "Sofa/Seat/", "pool"},          // another location
        {"", "Sofa/Seat/", "pool"},              // no location: the side panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + c.parent);
        // The record has to be saved before Load, since the character takes its place from it
        // during the load. Booting again in each row keeps one row's record and scene from leaking
        // into the next.
        Boot()->SaveCharacterData("kid1", Record(Placement(c.scene, 1.5f, -2, c.parent)));
        ASSERT_TRUE(Load("room", kSofa, CharacterJson("kid1")));
        ZovCharacter* kid = Char("kid1");
        ASSERT_TRUE(kid);
        // The location is taken from the record even when it is another one and the character
        // stays in the pool. Only the placement itself is withheld, which the empty m_sceneData
        // shows.
        EXPECT_EQ(kid->CurrentScene, c.scene);
        Node* parent = kid->node()->parent();
        if (c.expectedParent == "pool") {
            EXPECT_EQ(parent->name(), "CharacterPool");
            EXPECT_FALSE(kid->m_sceneData);
            continue;
        }
        EXPECT_EQ(parent->name(), c.expectedParent);
        // The pool sits at x = 10: the saved position is kept as a local one in every branch.
        const Vector3 local = kid->node()->localPosition();
        // A world position carried over from the pool would come out shifted by the difference
        // between the two parents. Reading exactly 1.5 and -2 shows that the numbers were applied
        // after the character had its new parent, as local ones.
        EXPECT_FLOAT_EQ(local.x, 1.5f);
        EXPECT_FLOAT_EQ(local.y, -2.0f);
    }
}

// Takes one character through the cases that decide where a built placement comes from: below the
// gameplay group it is read from the live nodes, in another location it is the loaded one, and
// otherwise it is empty. Looks come from the present state in each case.
TEST_F(CharacterViewTest, TheRecordIsBuiltFromThePresentStateWhereTheCharacterIs) {
    Boot();
    const CharacterSceneData elsewhere = Placement("shop", 3.25f, 1, "Counter/", CharacterActivity::Yoga, 4);
    Persister()->SaveCharacterData("kid1", Record(Placement("room", 1, 1, "", CharacterActivity::Sit, 1)));
    Persister()->SaveCharacterData("kid2", Record(elsewhere));
    Persister()->SaveCharacterData("adult1", Record(CharacterSceneData()));
    ASSERT_TRUE(Load("room", kSofa, CharacterJson("kid1") + "," + CharacterJson("kid2") + "," + CharacterJson("adult1")));

    // In the room, moved and turned: its transforms are rounded, the loaded pose kept for now.
    Node* kid = Find("kid1");
    ASSERT_EQ(kid->parent()->name(), "GameplayGroup");
    // The numbers test the rounding to three decimals. 1.23456 becomes 1.235, while -0.0625 lies
    // exactly halfway between -0.063 and -0.062 and must give -0.062, so a rounding that sends
    // halves away from zero would fail here. The z value has no place in the record, which keeps
    // two numbers.
    kid->SetLocalPosition({1.23456f, -0.0625f, 0});
    kid->SetLocalScale({0.5f, 0.5f, 1});
    kid->SetLocalRotationZ(30);
    kid->FindChild("Parts")->SetLocalRotationZ(12.5f);
    CharacterUnitData r = View("kid1")->GetCharacterUnitData();
    EXPECT_EQ(r.m_sceneData.m_currentScene, "room");
    EXPECT_EQ(r.m_sceneData.m_characterTrans.m_position, (std::vector<double>{1.235, -0.062}));
    EXPECT_EQ(r.m_sceneData.m_characterTrans.m_scale, (std::vector<double>{0.5, 0.5}));
    EXPECT_NEAR(r.m_sceneData.m_characterTrans.m_rotation, 30, 1e-3);
    EXPECT_NEAR(r.m_sceneData.m_partTrans.m_rotation, 12.5, 1e-3);
    EXPECT_EQ(r.m_sceneData.m_parent, "");
    // Compared with the live index and not with the saved 1, because the record must describe
    // where the character stands now among its siblings.
    EXPECT_EQ(r.m_sceneData.m_siblingIndex, kid->GetSiblingIndex());
    EXPECT_EQ(r.m_sceneData.m_activity, CharacterActivity::Sit);
    EXPECT_EQ(r.m_emotion, CharacterEmotion::Sad);
    EXPECT_EQ(r.m_skinColor, (std::vector<uint8_t>{200, 100, 50, 255}));
    ASSERT_EQ(r.m_componentData.size(), 2u);
    EXPECT_EQ(r.m_componentData[0].m_componentID, "hair");
    EXPECT_EQ(r.m_componentData[0].m_componentType, 2);
    // The hidden shirt is still written, with its flag false. Leaving it out would lose the choice
    // of shirt on the next load.
    EXPECT_EQ(r.m_componentData[1].m_componentIsShowing, false);

    // On the sofa the walker's path is used.
    kid->SetParent(Find("Sofa/Seat"), false);
    EXPECT_EQ(View("kid1")->GetCharacterUnitData().m_sceneData.m_parent, "Seat/");

    // Outside the gameplay group: no placement, so the side panel next time.
    kid->SetParent(Find("Content"), false);
    r = View("kid1")->GetCharacterUnitData();
    EXPECT_EQ(r.m_sceneData.m_currentScene, "");
    EXPECT_EQ(r.m_sceneData.m_parent, "");

    // In another location: exactly the loaded placement.
    r = View("kid2")->GetCharacterUnitData();
    // kid2 was never placed, so its node still has its pool transform. Building from that node
    // would replace the shop placement with a pool position, and the character would lose its
    // place there.
    EXPECT_EQ(r.m_sceneData.m_currentScene, "shop");
    EXPECT_EQ(r.m_sceneData.m_characterTrans.m_position, elsewhere.m_characterTrans.m_position);
    EXPECT_EQ(r.m_sceneData.m_parent, "Counter/");
    EXPECT_EQ(r.m_sceneData.m_siblingIndex, 4);
    EXPECT_EQ(r.m_sceneData.m_activity, CharacterActivity::Yoga);

    // In no location: an empty placement with the present skin.
    Find("adult1")->GetComponent<CharacterSkinController>()->SetSkinColor({0, 1, 0, 1});
    r = View("adult1")->GetCharacterUnitData();
    EXPECT_EQ(r.m_sceneData.m_currentScene, "");
    EXPECT_EQ(r.m_skinColor, (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST_F(CharacterViewTest, LoadingARecordSetsSkinPartsAndCostumeAndTheSavedSiblingIndex) {
    Boot();
    // Uses the shared looks plus costume 2, which covers the shirt but not the hair. That gives
    // one part that should be seen as recorded and one that the costume hides.
    CharacterUnitData record = Record(Placement("room", 0, 0, "", CharacterActivity::Nothing, 0));
    record.m_specialCostumeIndex = 2;
    Persister()->SaveCharacterData("kid1", record);
    ASSERT_TRUE(Load("room", kSofa, CharacterJson("kid1")));

    // Skin: colour taken, the body sprite's own alpha kept.
    const platform::Color body = Find("kid1/Parts/Body")->GetComponent<platform::SpriteRenderer>()->color();
    // Bytes become fractions of 255: red 200 gives about 0.784 and blue 50 about 0.196. The
    // record's alpha is 255, so a body alpha of 0.5 can only be the authored one.
    EXPECT_NEAR(body.r, 200 / 255.0f, 1e-4);
    EXPECT_NEAR(body.b, 50 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(body.a, 0.5f);
    // Hair 2 by folder under its numbered name, tinted; shown.
    auto* hair = Find("kid1/Parts/Hair/Front")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(hair->sprite());
    EXPECT_EQ(platform::Resources::NameOf(hair->sprite()->resourcePath()), "hair_2front");
    EXPECT_NEAR(hair->color().g, 20 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(hair->color().a, 1);
    // Shirt 1 by file, not shown; the costume (2) switches its renderers off.
    auto* shirt = Find("kid1/Parts/Shirt/Body")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(shirt->sprite());
    // Two separate switches hide the shirt: alpha 0 comes from its own showing flag, and the
    // disabled renderer from the costume. Keeping them apart lets the costume come off without
    // changing what the player chose for the shirt.
    EXPECT_FLOAT_EQ(shirt->color().a, 0);
    EXPECT_FALSE(shirt->enabled());
    auto* suit = Find("kid1/Parts/Costume/Suit")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(suit->sprite());
    EXPECT_FLOAT_EQ(suit->color().a, 1);

    // Changing a part the costume does not cover leaves it on; the covered shirt takes it off.
    ZovCharacterView* view = View("kid1");
    view->FindCharacterComponentBySaveID("hair")->ChangeType(1);
    EXPECT_EQ(Find("kid1/Parts/Costume")->GetComponent<CharacterComponentSpecialCostume>()->m_typeIndex, 2);
    // Choosing a covered part has to remove the costume, or the new shirt would stay unseen.
    // Removal means three things, checked in turn: the index returns to 0, the shirt's renderers
    // come back on, and the suit loses its sprite. The record built afterwards must then carry 0,
    // or the costume would return on the next load.
    view->FindCharacterComponentBySaveID("shirt")->ChangeType(2);
    EXPECT_EQ(Find("kid1/Parts/Costume")->GetComponent<CharacterComponentSpecialCostume>()->m_typeIndex, 0);
    EXPECT_TRUE(shirt->enabled());
    EXPECT_FALSE(suit->sprite());
    EXPECT_EQ(view->GetCharacterUnitData().m_specialCostumeIndex, 0);
}

TEST_F(CharacterViewTest, ABuilderViewKeepsItsAuthoredLooksAndSkin) {
    // A full record is saved on purpose, so that each authored value has a different one to
    // resist: skin red stays 1 instead of 200/255, and hair stays type 1 instead of 2. The missing
    // hair sprite shows that no part was loaded either.
    Boot()->SaveCharacterData("kid1", Record(CharacterSceneData()));
    ASSERT_TRUE(Load("", "", CharacterJson("kid1", "[0, 0, 0]", R"(, "m_isForBuilder": true)")));
    const platform::Color body = Find("kid1/Parts/Body")->GetComponent<platform::SpriteRenderer>()->color();
    EXPECT_FLOAT_EQ(body.r, 1);
    EXPECT_EQ(Find("kid1/Parts/Hair")->GetComponent<CharacterComponent>()->m_typeIndex, 1);
    EXPECT_FALSE(Find("kid1/Parts/Hair/Front")->GetComponent<platform::SpriteRenderer>()->sprite());
}

TEST_F(CharacterViewTest, ACustomisationViewNeverMovesThePlacementAndLogsWithoutARecord) {
    const CharacterSceneData placed = Placement("room", 2, 2, "Sofa/Seat/", CharacterActivity::Sit, 3);
    Boot()->SaveCharacterData("kid1", Record(placed));
    const std::string ui = R"(, "m_isForUI": true)";
    // Both views are for customisation, but only kid1 has a saved record. The stranger covers
    // building a record when none was loaded.
    ASSERT_TRUE(Load("room", kSofa, CharacterJson("kid1", "[0, 0, 0]", ui) + "," + CharacterJson("stranger", "[0, 0, 0]", ui)));
    // Not placed by the record, and the record's placement written back as it was.
    EXPECT_EQ(Find("kid1")->parent()->name(), "CharacterPool");
    // Moves the node away from the saved (2, 2), so a placement rebuilt from the live node would
    // be noticed. Saving from a customisation screen must not pull a character out of the place it
    // has in a location.
    Find("kid1")->SetLocalPosition({5, 5, 0});
    const CharacterUnitData r = View("kid1")->GetCharacterUnitData();
    EXPECT_EQ(r.m_sceneData.m_parent, "Sofa/Seat/");
    EXPECT_EQ(r.m_sceneData.m_characterTrans.m_position, placed.m_characterTrans.m_position);
    EXPECT_EQ(r.m_sceneData.m_siblingIndex, 3);

    // Cleared after the load, so the line found below must come from building the record. The call
    // still returns a usable record, with an empty placement.
    log.Clear();
    const CharacterUnitData none = View("stranger")->GetCharacterUnitData();
    EXPECT_EQ(none.m_sceneData.m_currentScene, "");
    EXPECT_TRUE(log.Contains("stranger loaded no record"));
}

TEST_F(CharacterViewTest, TheSavedSiblingIndexComesBackAfterEveryObjectIsInPlace) {
    // Sibling index 0 puts the character ahead of Sofa, Nook, Lamp and Rug. A child added to a
    // parent normally goes last, so the index has to be applied as a step of its own once the
    // others are there.
    Boot()->SaveCharacterData("kid1", Record(Placement("room", 0, 0, "", CharacterActivity::Nothing, 0)));
    // The scene's own layer controller: the hit order follows the new place.
    ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [](ZovGameController& game) {
        return std::make_unique<ZovLayerController>(&game, game.ObjectsRoot(), game.DragLayer());
    });
    ZovGameController* game = Load("room", kSofa + R"(, {"name": "Lamp"}, {"name": "Rug"})", CharacterJson("kid1"));
    ASSERT_TRUE(game);
    EXPECT_EQ(Find("kid1")->parent()->name(), "GameplayGroup");
    EXPECT_EQ(Find("kid1")->GetSiblingIndex(), 0);
    IRaycastLayerOrder* order = game->RaycastLayerOrder();
    ASSERT_TRUE(order);
    const int kid = order->GetRaycastLayerOrderIndex(Find("kid1"));
    const int sofa = order->GetRaycastLayerOrderIndex(Find("Sofa"));
    // Without this check a negative index, as for an object the order does not know, would pass
    // the comparison below.
    ASSERT_GE(kid, 0);
    EXPECT_LT(kid, sofa);
}

TEST_F(CharacterViewTest, ScenesEventsReachPartsOnlyWhileTheViewIsActiveAndEditable) {
    ASSERT_TRUE(Load("", "", CharacterJson("kid1") + "," + CharacterJson("kid2", "[0, 0, 0]", R"(, "m_canEdit": false)") +
                                 "," + CharacterJson("kid3")));
    // Each of the three characters differs in one condition: kid1 is active and editable, kid2 may
    // not be edited, and kid3 is inactive.
    Find("kid3")->SetActive(false);
    // The event name carries both the part and its new type: hair_3 means the part with save ID
    // hair, type 3.
    BaseSenderEv ev("hair_3");
    ev.SetSenderID("Mirror");
    // The event is handed straight to each character, inactive ones too. What keeps kid2 and kid3
    // at hair 1 is therefore their own check and not the way events are sent out.
    for (const char* id : {"kid1", "kid2", "kid3"}) Char(id)->OnReceiveEvent(ev, EventScope::Global);
    EXPECT_EQ(Find("kid1/Parts/Hair")->GetComponent<CharacterComponent>()->m_typeIndex, 3);
    EXPECT_EQ(Find("kid2/Parts/Hair")->GetComponent<CharacterComponent>()->m_typeIndex, 1);
    EXPECT_EQ(Find("kid3/Parts/Hair")->GetComponent<CharacterComponent>()->m_typeIndex, 1);
}

TEST_F(CharacterViewTest, ASleepingBagIsADescendantOfAFilledOuterbodySlot) {
    ASSERT_TRUE(Load("", "", CharacterJson("kid1")));
    ZovCharacterView* view = View("kid1");
    Node* slot = Find("kid1/Parts/BodySlot");
    EXPECT_FALSE(view->IsOnSleepingBag());
    // Fills the slot with something that is not a sleeping bag, so a filled slot alone is shown
    // not to be enough.
    Node* blanket = Node::Create("Blanket", slot);
    EXPECT_FALSE(view->IsOnSleepingBag());
    Node::Create("Parts", blanket)->SetName("Parts");
    // Sits two levels below the blanket's parent slot's direct child line, with the key word in
    // capitals inside a longer name. The search must go below direct children, ignore case and
    // match part of a name. The answer changes without reloading, so it is worked out from the
    // present nodes.
    Node::Create("BlueSLEEPINGBAGTop", blanket->FindChild("Parts"));
    EXPECT_TRUE(view->IsOnSleepingBag());
}

TEST_F(CharacterViewTest, ThePoolTakesItsDirectCharactersOnlyAndThoseOfTheLocationLeaveIt) {
    // An empty pool.
    ASSERT_TRUE(Load("room", "", ""));
    auto* pool = Find("CharacterPool")->GetComponent<CharacterPool>();
    EXPECT_TRUE(pool->AllCharactersInPool.empty());
    EXPECT_TRUE(pool->PlayableCharacters.empty());

    // The four records cover a place on the sofa, another location, a place in the gameplay group
    // and no location at all. kid3 is also nested in a box, so it is not a direct child of the
    // pool.
    Boot()->SaveCharacterData("kid1", Record(Placement("room", 0, 0, "Sofa/")));
    Persister()->SaveCharacterData("kid2", Record(Placement("shop", 0, 0, "")));
    Persister()->SaveCharacterData("kid3", Record(Placement("room", 0, 0, "")));
    Persister()->SaveCharacterData("adult1", Record(CharacterSceneData()));
    ASSERT_TRUE(Load("room", kSofa,
                     CharacterJson("kid1") + "," + CharacterJson("kid2") + "," + CharacterJson("adult1") +
                         R"(, {"name": "Box", "children": [)" + CharacterJson("kid3") + "]}"));
    // The second load brought up a new scene, so the pool has to be fetched again and the earlier
    // pointer must not be used.
    pool = Find("CharacterPool")->GetComponent<CharacterPool>();
    std::vector<std::string> pooled;
    for (auto& c : pool->AllCharactersInPool) pooled.push_back(c->m_charId);
    // The list follows the order in the scene and keeps kid1 although it now hangs below the sofa.
    // Being listed means having started in the pool, not being there still.
    EXPECT_EQ(pooled, (std::vector<std::string>{"kid1", "kid2", "adult1"}));
    ASSERT_EQ(pool->PlayableCharacters.size(), 3u);
    EXPECT_EQ(Find("kid1")->parent()->name(), "Sofa");
    EXPECT_EQ(Find("kid2")->parent()->name(), "CharacterPool");
    EXPECT_EQ(Find("adult1")->parent()->name(), "CharacterPool");
    // Not the pool's own: its view was set up by its own initialisation, which placed it.
    EXPECT_TRUE(View("kid3")->IsInitialised());
    EXPECT_EQ(Find("kid3")->parent()->name(), "GameplayGroup");
}

}  // namespace

namespace {

TEST_F(CharacterViewTest, SavedNumbersNoFloatCanHoldFallBackWithALogLine) {
    CharacterSceneData placed = Placement("room", 0, 0, "");
    // 1e300 is far beyond a float, and 1e39 is just above its largest value of about 3.4e38. Each
    // number falls back on its own: a position to 0 and a scale to 1, while the valid -2 and 0.5
    // beside them are kept.
    placed.m_characterTrans.m_position = {1e300, -2};
    placed.m_characterTrans.m_scale = {1e39, 0.5};
    Boot()->SaveCharacterData("kid1", Record(placed));
    ASSERT_TRUE(Load("room", "", CharacterJson("kid1")));
    EXPECT_TRUE(log.Contains("out of range"));
    const Vector3 pos = Find("kid1")->localPosition();
    EXPECT_FLOAT_EQ(pos.x, 0);
    EXPECT_FLOAT_EQ(pos.y, -2);
    EXPECT_FLOAT_EQ(Find("kid1")->localScale().x, 1);
    EXPECT_FLOAT_EQ(Find("kid1")->localScale().y, 0.5f);

    // The entries go from bad to good to useless: a number too large next to a string, a proper
    // position, and a plain 7 that is not an object. Bad numbers read as 0, and both the 7 and
    // index 9, past the end of three entries, give empty strings instead of throwing.
    const CharacterObjectData held("hat", {platform::Json{{"m_position", {1e300, "x"}}}, platform::Json{{"m_position", {2, 3}}},
                                           platform::Json(7)});
    EXPECT_FLOAT_EQ(held.GetLocalPosition(0).x, 0);
    EXPECT_FLOAT_EQ(held.GetLocalPosition(0).y, 0);
    EXPECT_FLOAT_EQ(held.GetLocalPosition(1).y, 3);
    EXPECT_EQ(held.GetObjectName(2), "");
    EXPECT_EQ(held.GetTemplatePath(9), "");
}

}  // namespace

namespace {

TEST_F(CharacterViewTest, APlacementInTheLocationTurnsAndScalesTheCharacterAndItsParts) {
    CharacterSceneData placed = Placement("room", 1, 0, "");
    placed.m_characterTrans = TransformData(1, 0, 0.75f, 0.5f, 15);
    // Position 3, 3 and scale 2, 2 differ from what the parts are authored with, so taking them by
    // mistake would show. The angle 350 must read back as 350 and not as -10.
    placed.m_partTrans = TransformData(3, 3, 2, 2, 350);
    Boot()->SaveCharacterData("kid1", Record(placed));
    Persister()->SaveCharacterData("kid2", Record(Placement("shop", 0, 0, "")));
    ASSERT_TRUE(Load("room", "", CharacterJson("kid1") + "," + CharacterJson("kid2")));
    Node* kid = Find("kid1");
    EXPECT_NEAR(kid->localRotationZ(), 15, 1e-3);
    EXPECT_FLOAT_EQ(kid->localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(kid->localScale().y, 0.5f);
    // Only the parts' rotation is taken.
    Node* parts = kid->FindChild("Parts");
    EXPECT_NEAR(parts->localRotationZ(), 350, 1e-3);
    EXPECT_FLOAT_EQ(parts->localScale().x, 1);
    EXPECT_FLOAT_EQ(parts->localPosition().x, 0);
    // Placed elsewhere: nothing is applied.
    EXPECT_FLOAT_EQ(Find("kid2")->localScale().x, 1);
}

TEST_F(CharacterViewTest, TheBuilderSceneNamesItselfForTheLocationPersister) {
    Boot();
    // Booting may write to the journal as well, so it is emptied to leave just what loading the
    // scene adds.
    Journal().clear();
    res.Write("Scenes/Map.json", R"({"name": "Map", "children": [
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Builder"}]}]},
        {"name": "Builder", "components": [{"type": "CharacterBuilder"}]}]})");
    ASSERT_TRUE(app.scenes().LoadSceneNow("Map"));
    Step();
    // The name comes from the builder itself: it is neither the scene's name, Map, nor the node's,
    // Builder. The exact list also shows that it is set once.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"set scene CharacterBuilder"}));
}

}  // namespace
