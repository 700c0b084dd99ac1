#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/zov_gameplay_ui.h"
#include "characters/zov_character.h"
#include "platform/data/component_registry.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/i_char_panel.h"
#include "characters/activity/zov_character_game_controller.h"
#include "play/physics/i_stick_and_destroyer.h"
#include "play/physics/i_surface_from_collision.h"
#include "props/food/zov_drink_controller.h"
#include "props/home/zov_garbage.h"
#include "props/home/zov_ink.h"
#include "props/home/zov_pen.h"
#include "tests/play/physics/physics_scene.h"
#include "tests/support/null_component_controller.h"

using namespace physics_scene;
using Strings = std::vector<std::string>;

namespace {

// The side panel's parking, as a record of the characters it took.
class PanelLog : public platform::Behaviour, public ICharPanel {
    QLLBY_COMPONENT(PanelLog)
public:
    void Describe(platform::Fields&) override {}
    void AddChar(IPlayCharacter* character) override {
        Journal().push_back("panel took " + platform::CachedCast<ZovCharacter>(character)->Owner()->ObjectId);
    }
    bool IsShown() const override { return false; }
};

}  // namespace

QLLBY_REGISTER_COMPONENT(PanelLog);

// The scene rig's recording components; no other file of this executable registers them.
namespace physics_scene {
QLLBY_REGISTER_COMPONENT(CallbackLog);
QLLBY_REGISTER_COMPONENT(HeardEvents);
}  // namespace physics_scene

namespace {

// What a release asks of the gravity controller: surfaces are accepted as `accept` says, and
// the surface chosen for the next fall is kept.
class SurfaceGate : public NullComponentController, public ISurfaceFromCollision {
public:
    explicit SurfaceGate(bool* accept) : m_accept(accept) {}
    bool IsValidSurfaceForDrop(ZovObject*, ZovSurfacePart* part, platform::Vector2) override {
        Journal().push_back("asked " + part->node()->name());
        return *m_accept;
    }
    void SetSurfaceFromCollision(platform::Collider2D* c) override {
        m_surface = c;
        Journal().push_back("next fall onto " + (c ? c->node()->name() : std::string("nothing")));
    }
    platform::Collider2D* SurfaceFromCollision() const override { return m_surface.Get(); }

private:
    bool* m_accept;
    platform::Ref<platform::Collider2D> m_surface;
};

// The destruction controller's throw-away, held until the test lets the destroy finish.
class Trash : public NullComponentController, public IStickAndDestroyer {
public:
    explicit Trash(std::function<void()>* done) : m_done(done) {}
    void StickAndDestroy(ZovMoveColliderPart* part1, ZovPlaceColliderPart* part2, std::function<void()> done) override {
        Journal().push_back("trash " + part1->node()->name() + " into " + part2->node()->name());
        *m_done = std::move(done);
    }

private:
    std::function<void()>* m_done;
};

class CollisionReactionsTest : public PhysicsSceneTest {
protected:
    static constexpr const char* kReactionTable = R"({"m_commonObjectColsData": [
        {"m_type": "Holdable", "m_collideWith": [
            {"m_colliderID": "ColliderPart", "m_comparisonType": "EndsWith", "m_handleOwnStick": true},
            {"m_colliderID": "SurfaceCol", "m_comparisonType": "EndsWith"},
            {"m_colliderID": "DrinkRefillerMachine", "m_handleOwnStick": true}]},
        {"m_type": "Drink", "m_inheritedFrom": "Holdable"},
        {"m_type": "DrinkPitcher", "m_inheritedFrom": "Holdable"},
        {"m_type": "Character", "m_collideWith": [
            {"m_colliderID": "CharPanelPlaceColliderPart", "m_handleOwnStick": true},
            {"m_colliderID": "ChairPlaceColliderPart", "m_comparisonType": "StartsWith", "m_isTrigger": true}]},
        {"m_type": "Toy", "m_collideWith": [
            {"m_colliderID": "SurfaceCol", "m_comparisonType": "EndsWith"},
            {"m_colliderID": "PenColorChangerCollider", "m_comparisonType": "StartsWith", "m_isTrigger": true}]}]})";

    void SetUp() override {
        PhysicsSceneTest::SetUp();
        ZovGameController::SetControllerMaker(ComponentControllerKind::Gravity, [this](ZovGameController&) {
            return std::make_unique<SurfaceGate>(&m_accept);
        });
        ZovGameController::SetControllerMaker(ComponentControllerKind::Destruction, [this](ZovGameController&) {
            return std::make_unique<Trash>(&m_destroyDone);
        });
    }

    ZovGameController* Load(const std::string& content, const std::string& overlay = "") {
        return LoadPhysics(content, kReactionTable, overlay);
    }
    SurfaceGate* Gate() { return dynamic_cast<SurfaceGate*>(m_game->GetController(ComponentControllerKind::Gravity)); }

    bool m_accept = true;
    std::function<void()> m_destroyDone;
};

std::string Callbacks() { return ".On"; }

// Drinks and pitchers at refillers, pitchers at drinks: the drink controller takes the touch and
// its exit, neither side's callbacks run; everything else gets the callbacks.
TEST_F(CollisionReactionsTest, DrinkTouchesGoToTheDrinkController) {
    struct Case {
        const char* types;
        const char* place;
        bool machine;  // the mover is being refilled by the place object
        bool pouring;  // the mover pours into the place object
    };
    const Case cases[] = {
        {R"("Drink")", "DrinkRefillerMachine", true, false},
        {R"("DrinkPitcher")", "DrinkRefillerMachine", true, false},
        {R"("DrinkPitcher")", "DrinkPlaceColliderPart", false, true},
        {R"("Drink")", "DrinkPlaceColliderPart", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.types) + " at " + c.place);
        ASSERT_TRUE(Load(Mover("Cup", -3, 0, c.types) + "," + Place("Machine", 0, 0, {c.place}, {PlacePart(c.place, 0, 0)})));
        auto* drinks = platform::CachedCast<ZovDrinkController>(m_game->GetDrinkController());
        StartDrag("Cup");
        MoveTo("Cup", 0, 0);
        const auto* machines = drinks->GetActiveMachines(Obj("Cup"));
        const auto* pours = drinks->GetPitcherPouringList(Obj("Cup"));
        EXPECT_EQ(machines && machines->size() == 1 && (*machines)[0].Get() == Obj("Machine"), c.machine);
        EXPECT_EQ(pours && pours->size() == 1 && (*pours)[0].Get() == Obj("Machine"), c.pouring);
        const bool builtIn = c.machine || c.pouring;
        EXPECT_EQ(Lines(Callbacks()).empty(), builtIn);
        MoveTo("Cup", 3, 0);
        machines = drinks->GetActiveMachines(Obj("Cup"));
        EXPECT_TRUE(!machines || machines->empty());
        EXPECT_EQ(Lines("OnExitPlace").empty(), builtIn);
        // A drop into such a place still gets the submit callbacks.
        MoveTo("Cup", 0, 0);
        Journal().clear();
        EXPECT_TRUE(Release("Cup"));
        EXPECT_EQ(Lines("Submit").size(), 2u);
    }
}

// A holdable or a character dropped on a surface place does not go in: with a linked surface the
// next fall lands there and the release is not submitted; no callback either way. Any other
// object goes in like into any place.
TEST_F(CollisionReactionsTest, SurfacePlacesHandTheirSurfaceToTheNextFall) {
    auto table = [](const std::string& mover, bool linked) {
        const std::string link = linked ? R"("m_surfacePart": {"ref": "../TableTop"})" : "";
        return mover + "," +
               Place("Table", 0, 0, {"TableSurfaceCol"},
                     {PlacePart("TableSurfaceCol", 0, 0, "[1, 1]", link),
                      R"({"name": "TableTop", "pos": [0, 0.5, 0], "components": [{"type": "BoxCollider2D",
                          "size": [1, 0.1]}, {"type": "ZovSurfacePart"}]})"},
                     R"({"type": "ZovSurface", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "TableTop"}}]})");
    };
    struct Case {
        const char* name;
        std::string content;
        bool accept;
        bool result;
        Strings gravity;  // what the gravity controller was asked and told
        size_t submitCallbacks;
        size_t submitEvents;
    };
    const std::string cup = Mover("Cup", -3, 0, R"("Holdable")");
    const std::string toy = Mover("Cup", -3, 0, R"("Toy")");
    const Case cases[] = {
        {"holdable, linked surface", table(cup, true), true, false,
         {"asked TableTop", "next fall onto TableTop"}, 0, 2},
        {"holdable, surface refuses", table(cup, true), false, false, {"asked TableTop"}, 0, 0},
        {"holdable, no linked surface", table(cup, false), true, false, {}, 0, 0},
        {"other object, linked surface", table(toy, true), true, true, {"asked TableTop"}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_accept = c.accept;
        ASSERT_TRUE(Load(c.content));
        StartDrag("Cup");
        MoveTo("Cup", 0, 0);
        EXPECT_EQ(Release("Cup"), c.result);
        Strings gravity = Lines("asked ");
        for (const std::string& l : Lines("next fall")) gravity.push_back(l);
        EXPECT_EQ(gravity, c.gravity);
        EXPECT_EQ(Lines("Submit").size(), c.submitCallbacks);
        EXPECT_EQ(Lines("_submit").size(), c.submitEvents);
    }
}

TEST_F(CollisionReactionsTest, CharactersDroppedOnTheSidePanelPlaceAreParked) {
    const std::string panelPlace =
        Place("Panel", 0, 0, {"CharPanelPlaceColliderPart"}, {PlacePart("CharPanelPlaceColliderPart", 0, 0)});
    const std::string overlay = R"({"name": "CharPanel", "components": [{"type": "PanelLog"}]})";
    // The overlay's gameplay UI names the panel node.
    auto load = [&](const std::string& mover) {
        ASSERT_TRUE(Load(mover + "," + panelPlace, overlay));
        Find("Overlay")->GetComponent<ZovGameplayUI>()->m_charPanel = Deep("CharPanel");
    };
    load(Mover("Kid", -3, 0, R"("Character")", "", R"({"type": "ZovCharacter"})"));
    StartDrag("Kid");
    MoveTo("Kid", 0, 0);
    Journal().clear();
    EXPECT_TRUE(Release("Kid"));
    EXPECT_EQ(Lines("panel"), Strings{"panel took Kid"});
    EXPECT_EQ(Lines("Submit"), Strings{});

    load(Mover("Cup", -3, 0, R"("Holdable")"));
    StartDrag("Cup");
    MoveTo("Cup", 0, 0);
    Journal().clear();
    EXPECT_TRUE(Release("Cup"));
    EXPECT_EQ(Lines("panel"), Strings{});
    EXPECT_EQ(Lines("Submit").size(), 2u);
}

// Rubbish dropped into a bin is thrown away by the destruction controller; once it is gone the
// bin hops, unless the bin went first.
TEST_F(CollisionReactionsTest, GarbageIsThrownAwayAndTheBinHopsWhenItIsGone) {
    const std::string bin = R"({"name": "Bin", "pos": [0, 0, 0], "components": [{"type": "ZovObject"},
        {"type": "ZovPlaceCollider", "m_unmoveCollideableData": [{"m_unmoveColliderPart": {"ref": "GarbageColliderPart"}}]},
        {"type": "CallbackLog"}, {"type": "ZovGarbage"}],
      "children": [{"name": "Parts"}, )" + PlacePart("GarbageColliderPart", 0, 0) + "]}";
    for (bool binGoesFirst : {false, true}) {
        SCOPED_TRACE(binGoesFirst ? "bin destroyed first" : "bin stays");
        m_destroyDone = nullptr;
        ASSERT_TRUE(Load(Mover("Peel", -3, 0, R"("Holdable")") + "," + bin));
        StartDrag("Peel");
        MoveTo("Peel", 0, 0);
        Journal().clear();
        EXPECT_TRUE(Release("Peel"));
        EXPECT_EQ(Lines("trash"), Strings{"trash PeelCol into GarbageColliderPart"});
        EXPECT_EQ(Lines("Submit"), Strings{});
        ASSERT_TRUE(m_destroyDone);
        platform::Node* parts = Deep("Bin")->FindChild("Parts");
        if (binGoesFirst) {
            platform::Object::Destroy(Deep("Bin"));
            Step();
        }
        m_destroyDone();
        Step(6, kDt);  // 0.1 s into the 0.2 s hop up
        if (!binGoesFirst) {
            EXPECT_GT(parts->localPosition().y, 0.05f);
        }
    }
}

// A character's foot area sits it on a chair; leaving one chair while still on another keeps
// the question open; leaving the last one stands it up.
TEST_F(CollisionReactionsTest, FeetOnChairsSitAndStand) {
    ASSERT_TRUE(Load(Mover("Kid", -3, 0, R"("Character")", "", R"({"type": "ZovCharacter"})", "", "[1, 1]",
                           SubPart("FootColArea", 0, -0.4f)) +
                     "," +
                     Place("Chairs", 0, 0, {"ChairPlaceColliderPart1", "ChairPlaceColliderPart2"},
                           {PlacePart("ChairPlaceColliderPart1", 0, -0.4f, "[0.4, 0.4]"),
                            PlacePart("ChairPlaceColliderPart2", 0.3f, -0.4f, "[0.4, 0.4]")})));
    ZovCharacterGameController* pose = Deep("Kid")->GetComponent<ZovCharacter>()->CharacterController();
    ASSERT_TRUE(pose);
    StartDrag("Kid");
    MoveTo("Kid", -0.2f, 0);  // the foot reaches the first chair only
    EXPECT_EQ(pose->Activity, CharacterActivity::Sit);
    MoveTo("Kid", 0.15f, 0);  // both chairs
    MoveTo("Kid", 0.4f, 0);   // off the first, still on the second
    EXPECT_EQ(pose->Activity, CharacterActivity::Sit);
    MoveTo("Kid", 2, 0);
    EXPECT_EQ(pose->Activity, CharacterActivity::Nothing);
}

// A pen's tip dipped into an ink pot takes its colour, if the pen's colour can change.
TEST_F(CollisionReactionsTest, PenTipTakesTheInkOfAChangeablePen) {
    auto pots = [] {
        return Place("Red", 0, 0, {"PenColorChangerColliderRed"}, {PlacePart("PenColorChangerColliderRed", 0, 0)},
                     R"({"type": "ZovInk", "m_color": [1, 0, 0, 1]})") +
               "," +
               Place("Blue", 3, 0, {"PenColorChangerColliderBlue"}, {PlacePart("PenColorChangerColliderBlue", 0, 0)},
                     R"({"type": "ZovInk", "m_color": [0, 0, 1, 1]})");
    };
    for (bool changeable : {true, false}) {
        SCOPED_TRACE(changeable ? "changeable" : "fixed colour");
        const std::string pen = R"({"type": "ZovPen", "m_changeableColor": )" + std::string(changeable ? "true" : "false") +
                                R"(, "m_color": [0, 1, 0, 1], "m_colorIndicator": [{"ref": "Cap"}]})";
        const std::string cap = R"({"name": "Cap", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/cap"}]})";
        ASSERT_TRUE(Load(Mover("Pen", -3, 0, R"("Toy")", "", pen, cap, "[1, 1]", SubPart("PenPointer", 0.4f, 0)) + "," +
                         pots()));
        auto* p = Obj("Pen")->ComponentSystem().GetComponent<ZovPen>();
        auto* indicator = On<platform::SpriteRenderer>("Cap");
        // A pen without ink shows no colour.
        EXPECT_EQ(indicator->enabled(), !changeable);
        StartDrag("Pen");
        MoveTo("Pen", -0.3f, 0);
        EXPECT_EQ(p->HasColor, changeable);
        EXPECT_EQ(p->m_color, changeable ? platform::Color(1, 0, 0, 1) : platform::Color(0, 1, 0, 1));
        EXPECT_TRUE(indicator->enabled());
        EXPECT_EQ(indicator->color(), p->m_color);
        MoveTo("Pen", 2.7f, 0);
        EXPECT_EQ(p->m_color, changeable ? platform::Color(0, 0, 1, 1) : platform::Color(0, 1, 0, 1));
    }
}

}  // namespace
