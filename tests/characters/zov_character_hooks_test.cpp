// The character's side of the collider callbacks, called as the collision controller calls them,
// with the scene's real type checker and drink controller and a recording destruction controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "characters/anim/character_animation_behaviour.h"
#include "characters/anim/zov_animation_base.h"
#include "characters/looks/character_component_special_costume.h"
#include "characters/view/zov_character_view.h"
#include "characters/zov_character.h"
#include "props/home/zov_special_costume_spawner.h"
#include "platform/anim/animator.h"
#include "platform/core/cached_cast.h"
#include "platform/data/component_registry.h"
#include "play/engine/components/i_component_controller.h"
#include "play/physics/i_stick_and_destroyer.h"
#include "props/food/i_drinkable.h"
#include "props/food/zov_drink_controller.h"
#include "tests/play/physics/physics_scene.h"
#include "tests/support/null_component_controller.h"

using namespace physics_scene;
using platform::Node;

// The scene JSON names components by type, so the two loggers the shared scene code uses are
// registered in this test program as well.
QLLBY_REGISTER_COMPONENT(CallbackLog);
QLLBY_REGISTER_COMPONENT(HeardEvents);

namespace {

// The destruction controller's stick-and-destroy, kept until the test finishes it.
class DestroyerLog : public NullComponentController, public IStickAndDestroyer {
public:
    // Logs the pair and keeps the callback instead of calling it, so a test can look at the state
    // between the release and the end of the destruction. Neither part is touched: the same cake
    // can be eaten again in a later pass.
    void StickAndDestroy(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2, std::function<void()> done) override {
        Journal().push_back("destroy " + part1->node()->name() + " into " + part2->node()->name());
        pending = std::move(done);
    }
    // Static because the game builds the controller through a maker and the test holds no pointer
    // to it. It therefore outlives a test, and each new call overwrites the last callback.
    static inline std::function<void()> pending;
};

// A glass the drink controller knows; an empty one refuses to be drunk from.
class GlassLog : public ZovComponentActive, public IDrinkable {
    QLLBY_COMPONENT(GlassLog)
public:
    void Describe(platform::Fields& f) override {
        ZovComponentActive::Describe(f);
        // Lets the scene JSON set the flag: "Empty" is loaded with true, while "Cup" leaves it out
        // and keeps the default false.
        f.Field("empty", empty);
    }
    bool IsRefillable() const override { return false; }
    bool IsFull() const override { return !empty; }
    void SetRefilling(IDrinkPourer*, bool) override {}
    // The result says whether drinking began, so a stop returns false even for a full glass. The
    // journal line is written first, which means a refused offer is logged too. Drinking never
    // sets the empty flag, so "Cup" can be offered again and again.
    bool SetDrink(bool isDrink) override {
        Journal().push_back(std::string(isDrink ? "drink from " : "stop drinking from ") + Owner()->ObjectId);
        return isDrink && !empty;
    }
    bool empty = false;
};

}  // namespace

// Sits between the two anonymous namespaces so that the macro expands at global scope, like the
// registrations above.
QLLBY_REGISTER_COMPONENT(GlassLog);

namespace {

// Types are matched through their parents: the cake is a Fruit, which is Food, which is Holdable,
// and a cup is a Drink, also Holdable. Toy has no parent, so the ball is the object a hand must
// ignore.
constexpr const char* kFoodTable = R"({"m_commonObjectColsData": [
    {"m_type": "Holdable"}, {"m_type": "Food", "m_inheritedFrom": "Holdable"},
    {"m_type": "Fruit", "m_inheritedFrom": "Food"}, {"m_type": "Drink", "m_inheritedFrom": "Holdable"},
    {"m_type": "Toy"}, {"m_type": "Character"}]})";

class ZovCharacterHooksTest : public PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        // Set before LoadPhysics below brings the scene up, so that its destruction requests reach
        // the recorder.
        ZovGameController::SetControllerMaker(ComponentControllerKind::Destruction,
                                              [](ZovGameController&) { return std::make_unique<DestroyerLog>(); });
        // The real face controller is copied to the same relative path the kid's Animator names,
        // so the state names checked below come from the shipped file. The folders are made first
        // because copy_file does not create them.
        const std::filesystem::path faceFile = std::filesystem::path(res.path()) / "Animations/Characters/Face.json";
        std::filesystem::create_directories(faceFile.parent_path());
        std::filesystem::copy_file(std::filesystem::path(QLLBY_SOURCE_DIR) / "resources/Animations/Characters/Face.json",
                                   faceFile);
        // The ref values must match the names of the child nodes at the end of this string. The
        // animator is in manual mode, so face time passes through the UpdateComponent calls the
        // tests make.
        const std::string kid = Mover("Kid", -3, 0, R"("Character")", "", R"({"type": "ZovCharacter"},
            {"type": "ZovCharacterView", "m_specialCostumeHandler": {"ref": "Costume", "component": "CharacterComponentSpecialCostume"}},
            {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "MouthEat"}},
                {"m_unmoveColliderPart": {"ref": "HandLeftCollider"}}]},
            {"type": "Animator", "controller": "Animations/Characters/Face", "updateMode": "Manual"},
            {"type": "ZovAnimationBase"}, {"type": "CharacterAnimationBehaviour"})",
            PlacePart("MouthEat", 0, 0.4f) + "," + PlacePart("HandLeftCollider", -0.4f, 0) + R"(,
            {"name": "Costume", "components": [{"type": "CharacterComponentSpecialCostume"}]})");
        // The stand's costume index 2 is the number the costume test compares with. The wardrobe
        // has two places, a suit place and a hanger, so that one object offers both outcomes of
        // being stuck.
        ASSERT_TRUE(LoadPhysics(kid + "," + Mover("Cake", 3, 0, R"("Fruit")") + "," +
                                    Mover("Cup", 3, 2, R"("Drink")", "", R"({"type": "GlassLog"})") + "," +
                                    Mover("Empty", 3, 4, R"("Drink")", "", R"({"type": "GlassLog", "empty": true})") + "," +
                                    Mover("Ball", 3, -2, R"("Toy")") + "," +
                                    Place("Stand", 0, 3, {"SuitPart"}, {PlacePart("SuitPart", 0, 0)},
                                          R"({"type": "ZovSpecialCostumeSpawner", "m_costumeIndex": 2})") + "," +
                                    Place("Wardrobe", 0, -3, {"SpecialSuitPlaceA", "HangerPart"},
                                          {PlacePart("SpecialSuitPlaceA", 0, 0), PlacePart("HangerPart", 1, 0)}),
                                kFoodTable));
        character = Obj("Kid")->node()->GetComponent<ZovCharacter>();
        face = character->AnimationBehaviour();
        ASSERT_TRUE(face);
        // Drops a callback left by an earlier test, which would otherwise satisfy the check that
        // this test's food was submitted.
        DestroyerLog::pending = nullptr;
    }
    // Pairs the two parts by name without moving anything: Touch("Cake", "MouthEat") joins CakeCol
    // to the mouth although the cake stays at x = 3 and the kid at x = -3.
    ColliderTriggerData Touch(const std::string& mover, const std::string& place) {
        ZovMoveColliderPart* part = On<ZovMoveColliderPart>(mover + "Col");
        return ColliderTriggerData{m_game, Collision()->CommonObjectColDataChecker(), part, PlaceAt(place)};
    }
    // Runs three updates, 0.06 s in all, before reading the state, so a change just asked for can
    // show. Each call therefore moves the animation on.
    std::string FaceState() {
        for (int i = 0; i < 3; ++i) character->UpdateComponent(0.02f);
        return face->AnimationBase()->Controller()->GetCurrentAnimatorStateInfo(0).name;
    }
    // The controller may give no list at all for a glass, which counts as zero drinkers.
    size_t Drinkers(const std::string& cup) {
        const auto* list = platform::CachedCast<ZovDrinkController>(m_game->GetDrinkController())->GetDrinkers(Obj(cup)->node()->GetComponent<GlassLog>());
        return list ? list->size() : 0;
    }

    ZovCharacter* character = nullptr;
    CharacterAnimationBehaviour* face = nullptr;
};

TEST_F(ZovCharacterHooksTest, FoodAtTheMouthOpensItAndReleasedThereIsEatenAwakeOnly) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        Journal().clear();
        face->SetSleep(asleep);
        for (int i = 0; i < 20; ++i) character->UpdateComponent(0.02f);  // past the cross-fade
        // Read only after the 0.4 s above, so it is the settled sleeping state, which every later
        // step of the asleep pass must leave unchanged.
        const std::string rest = FaceState();
        character->OnItemDragged(nullptr, Touch("Cake", "MouthEat"));
        EXPECT_EQ(FaceState(), asleep ? rest : "AnimationMouthEat");
        character->OnRemoveItem(nullptr, Touch("Cake", "MouthEat"));
        EXPECT_EQ(FaceState(), asleep ? rest : "AnimationDefault");
        // The food goes to the destroyer in both passes, asleep as well; what sleep holds back is
        // the face.
        character->OnSubmitItem(nullptr, Touch("Cake", "MouthEat"));
        EXPECT_EQ(Lines("destroy"), std::vector<std::string>{"destroy CakeCol into MouthEat"});
        ASSERT_TRUE(DestroyerLog::pending);
        // Plays the end of the destruction by hand; the eating state is expected once this
        // callback has run.
        DestroyerLog::pending();
        EXPECT_EQ(FaceState(), asleep ? rest : "AnimationEating");
        // Ends the eating so that the next pass does not start with it.
        face->CloseMouth();
    }
    face->SetSleep(false);
    // Food anywhere else is not eaten.
    Journal().clear();
    // The cake is holdable through Food, so the hand may well take it; only the destroy line must
    // be missing.
    character->OnSubmitItem(nullptr, Touch("Cake", "HandLeftCollider"));
    EXPECT_TRUE(Lines("destroy").empty());
}

TEST_F(ZovCharacterHooksTest, ADrinkAtTheMouthIsDrunkThroughTheDrinkControllerUntilItLeaves) {
    character->OnItemDragged(nullptr, Touch("Cup", "MouthEat"));
    EXPECT_EQ(Lines("drink"), std::vector<std::string>{"drink from Cup"});
    EXPECT_EQ(Drinkers("Cup"), 1u);
    EXPECT_EQ(FaceState(), "AnimationMouthEat");
    character->OnRemoveItem(nullptr, Touch("Cup", "MouthEat"));
    EXPECT_EQ(Lines("stop drinking"), std::vector<std::string>{"stop drinking from Cup"});
    EXPECT_EQ(Drinkers("Cup"), 0u);
    EXPECT_EQ(FaceState(), "AnimationDefault");

    // An empty glass is not drunk from: the mouth stays as it is.
    character->OnItemDragged(nullptr, Touch("Empty", "MouthEat"));
    // GlassLog::SetDrink returned false for this glass, so the controller must not list the
    // character as a drinker.
    EXPECT_EQ(Drinkers("Empty"), 0u);
    EXPECT_EQ(FaceState(), "AnimationDefault");

    // Finished while at the mouth: the mouth closes.
    character->OnItemDragged(nullptr, Touch("Cup", "MouthEat"));
    // Reports the finish straight to the controller with no OnRemoveItem before it, so the mouth
    // has to close on this signal alone.
    platform::CachedCast<ZovDrinkController>(m_game->GetDrinkController())->OnDoneDrink(Obj("Cup")->node()->GetComponent<GlassLog>());
    EXPECT_EQ(Drinkers("Cup"), 0u);
    EXPECT_EQ(FaceState(), "AnimationDefault");

    // Asleep, the drink is offered but the face does not react.
    face->SetSleep(true);
    // Lets the change to the sleeping face finish, 20 steps of 0.02 s, before the state to compare
    // with is read.
    for (int i = 0; i < 20; ++i) character->UpdateComponent(0.02f);
    const std::string asleep = FaceState();
    character->OnItemDragged(nullptr, Touch("Cup", "MouthEat"));
    EXPECT_EQ(FaceState(), asleep);
}

TEST_F(ZovCharacterHooksTest, AHoldableInAHandSetsItsHoldFlagAndOtherObjectsDoNot) {
    character->OnSubmitItem(nullptr, Touch("Cup", "HandLeftCollider"));  // a drink is holdable
    EXPECT_TRUE(character->CharacterController()->IsLeftHold);
    character->OnRemoveItem(nullptr, Touch("Cup", "HandLeftCollider"));
    EXPECT_FALSE(character->CharacterController()->IsLeftHold);
    // The flag was cleared just above, so a false here shows the ball was ignored and not that an
    // old value remained.
    character->OnSubmitItem(nullptr, Touch("Ball", "HandLeftCollider"));
    EXPECT_FALSE(character->CharacterController()->IsLeftHold);
}

TEST_F(ZovCharacterHooksTest, ACostumeStandTakesOnlyACharacterWearingItsCostume) {
    CharacterComponentSpecialCostume* costume = character->CharacterView()->m_specialCostumeHandler.Get();
    ASSERT_TRUE(costume);
    struct Case {
        int worn;
        bool valid;
    };
    // The stand asks for index 2: wearing 2 fits, while 3 and 0 are both turned away.
    for (const Case& c : {Case{2, true}, Case{3, false}, Case{0, false}}) {
        costume->m_typeIndex = c.worn;
        EXPECT_EQ(character->IsValidToCollide(PlaceAt("SuitPart")), c.valid) << "wearing " << c.worn;
    }
    // The costume index is still 0 from the last case, which the stand refused, so the check
    // applies to the stand's place and not to the character everywhere.
    EXPECT_TRUE(character->IsValidToCollide(PlaceAt("MouthEat"))) << "any other place";
}

TEST_F(ZovCharacterHooksTest, StuckIntoASuitPlaceTheCharacterMovesUnderIt) {
    Node* kid = Obj("Kid")->node();
    Node* before = kid->parent();
    // The hanger goes first, while the kid still has its original parent to compare with. Both
    // places belong to the same wardrobe, so it is the part touched that decides, not the object
    // it is on.
    character->OnSticked(PlaceAt("HangerPart"));
    EXPECT_EQ(kid->parent(), before) << "any other place leaves it where it is";
    character->OnSticked(PlaceAt("SpecialSuitPlaceA"));
    EXPECT_EQ(kid->parent(), PlaceAt("SpecialSuitPlaceA")->node());
}

}  // namespace
