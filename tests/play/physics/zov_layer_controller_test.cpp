/*
 * Checks that the layer controller keeps its flat hit order, the sorting orders of siblings and
 * its list of held objects in step with the node tree. The fixture registers the real layer
 * controller and a fake water controller, then loads a small gameplay scene around the content
 * each test supplies. Tests move nodes through the controller and compare its patched list with a
 * fresh walk of the tree, or read the orders off the nodes. The fakes write to a shared journal,
 * which tests clear just before the calls they check. Node paths are looked up at the moment of
 * use, because each move changes them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/layers/i_water_surface_layering.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/play/physics/collider_scene.h"
#include "tests/support/null_component_controller.h"

namespace {

using namespace collider_scene;
using platform::Node;
using Kind = ComponentControllerKind;

// A stand-in fall component: objects with it are ordered by their bottom boxes.
class Gravitable : public ZovComponentActive, public IGravityable {
    QLLBY_COMPONENT(Gravitable)
public:
    // The qualified call reaches the component base; an unqualified Owner() would call this
    // override again without end.
    ZovObject* Owner() const override { return ZovComponentBase::Owner(); }
    Node* Trans() const override { return Owner()->node(); }
};
// Registration lets the scene JSON create the component by its type name, as the landing test
// does.
QLLBY_REGISTER_COMPONENT(Gravitable);

// Ends its drag by telling the layer controller, as the draggable component does.
class DragEnd : public ZovComponentActive, public IUserInputDrag {
    QLLBY_COMPONENT(DragEnd)
public:
    void OnStartSDrag(const SwipeEventData&) override {}
    void OnDrag(const SwipeEventData&) override {}
    // The journal line comes first, then the controller is told, which takes the object off its
    // held list. During a forced release this happens while the controller is still walking that
    // list. The cast result is used unchecked, so a layer controller must be registered in the
    // scene.
    void OnEndDrag(const SwipeEventData&) override {
        Journal().push_back("endDrag " + Owner()->name());
        auto* layer = dynamic_cast<ZovLayerController*>(Owner()->GameController()->GetController(Kind::Layer));
        layer->OnObjectEndDrag(Owner());
    }
};
QLLBY_REGISTER_COMPONENT(DragEnd);

// Water by name: objects listed float, with their wave at the given height.
class Water : public NullComponentController, public IWaterSurfaceLayering {
public:
    // The new parent may be null and is then logged as "null"; the object itself must exist, since
    // its name is read without a check.
    void AddChildOnWaterSurface(ZovObject* newParent, ZovObject* obj) override {
        Journal().push_back("water " + (newParent ? newParent->name() : std::string("null")) + " " + obj->name());
    }
    bool IsOnWaterSurface(ZovObject* obj) override { return waves().count(obj->name()) > 0; }
    // at() throws for a name that is not in the map, so this may be asked only after
    // IsOnWaterSurface has said yes.
    platform::Vector2 WavePos(ZovObject* obj) override { return {0, waves().at(obj->name())}; }
    // The map is static so that a test can set waves without holding the controller instance. It
    // therefore outlives each scene, and SetUp has to clear it.
    static std::map<std::string, float>& waves() {
        static std::map<std::string, float> w;
        return w;
    }
};

std::string Obj(const std::string& name, const std::string& children = "", const std::string& more = "",
                float y = 0) {
    // Depth 3 and order 50 are marks: a depth of 0 or another order later shows that the
    // controller wrote it. `more` is given without a leading comma, unlike a list tail, because
    // the comma is added here when it is not empty.
    return R"({"name": ")" + name + R"(", "pos": [0, )" + std::to_string(y) +
           R"(, 3], "components": [{"type": "ZovObject"}, {"type": "SortingGroup", "order": 50})" +
           (more.empty() ? "" : ", " + more) + R"(], "children": [)" + children + "]}";
}

// It has neither a ZovObject nor a sorting group, so it stands for siblings whose order can be
// written only to their renderer.
std::string Sprite(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SpriteRenderer", "order": 50}]})";
}

class LayerControllerTest : public ColliderSceneTest {
protected:
    void SetUp() override {
        ColliderSceneTest::SetUp();
        // The maker takes the content root and the drag layer from the game controller, so both
        // references must be set in the scene that LoadRoom writes.
        ZovGameController::SetControllerMaker(Kind::Layer, [](ZovGameController& g) {
            return std::make_unique<ZovLayerController>(&g, g.ObjectsRoot(), g.DragLayer());
        });
        ZovGameController::SetControllerMaker(Kind::WaterArea, [](ZovGameController&) { return std::make_unique<Water>(); });
        Water::waves().clear();
    }

    // The play content holds the front group, the drag layer and a "Sample" subtree; the
    // character panel lies in the overlay.
    ZovLayerController* LoadRoom(const std::string& content) {
        // The drag layer is a sibling of the content and not a child, so a held object leaves the
        // content's walk. "Sample" stands last inside the content, with an object and a sprite
        // below it, so that a walk which failed to skip it would show extra names.
        res.Write("Scenes/Gameplay.json", R"({"name": "Gameplay", "children": [
            {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates":
                ["Templates/Systems/Persisters", "Templates/Systems/Transition"]}]},
            {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "/Game"}]}]},
            {"name": "Game", "components": [{"type": "ZovGameController", "m_gameContent": {"ref": "/Content"},
                "m_dragLayer": {"ref": "/DragLayer"},
                "m_gameplayUI": {"ref": "/Overlay", "component": "ZovGameplayUI"},
                "m_mainCamera": {"ref": "/Camera", "component": "Camera"}}]},
            {"name": "Camera", "pos": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 3}]},
            {"name": "Content", "children": [)" +
                  Obj("FrontGroup") + "," + content + "," +
                  Obj("Sample", Obj("Hidden", Sprite("HiddenPart"))) + R"(]},)" + Obj("DragLayer") + R"(,
            {"name": "Overlay", "components": [{"type": "ZovGameplayUI", "m_charPanel": {"ref": "CharPanel"}}],
             "children": [{"name": "CharPanel", "children": [{"name": "Slot"}]}]}]})");
        EXPECT_TRUE(app.scenes().LoadSceneNow("Gameplay"));
        Step();
        game = Find("Game")->GetComponent<ZovGameController>();
        auto* layer = dynamic_cast<ZovLayerController*>(game->GetController(Kind::Layer));
        // Taps ask the game for its hit order, so it must hand out this same controller and not a
        // second one with a list of its own.
        EXPECT_EQ(game->RaycastLayerOrder(), layer);
        return layer;
    }

    // The hit order a full rebuild gives now.
    static std::vector<Node*> Rebuild() {
        // The content is walked before the character panel, and the controller's list has to keep
        // the same sequence. Both walks append to one vector.
        std::vector<Node*> all;
        ZovLayerController::GetAllTransforms(Find("Content"), all);
        ZovLayerController::GetAllTransforms(Find("CharPanel"), all);
        return all;
    }
    static std::vector<std::string> Names(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes) out.push_back(n ? n->name() : "<gone>");
        return out;
    }
    // The listed nodes of the play content and the panel; the drag layer lies outside both.
    static std::vector<std::string> Names(const ZovLayerController* layer) {
        std::vector<Node*> nodes;
        Node* drag = Find("DragLayer");
        // Entries are handles that may have lost their node. For a lost one the upward walk does
        // not run, so it stays in the result as "<gone>" and makes the comparison fail instead of
        // vanishing.
        for (auto& r : layer->AllTransforms()) {
            Node* n = r.Get();
            bool dragged = false;
            // The walk starts at the node itself, so the drag layer is left out together with
            // everything below it.
            for (Node* up = n; up; up = up->parent()) dragged = dragged || up == drag;
            if (!dragged) nodes.push_back(n);
        }
        return Names(nodes);
    }
    static ZovObject* O(const std::string& path) { return Get<ZovObject>(path); }
    static int Order(const std::string& path) {
        Node* n = Find(path);
        // A sorting group takes precedence over a renderer on the same node. A node with neither
        // would be a null dereference, so ask only for nodes that have one.
        if (auto* g = n->GetComponent<platform::SortingGroup>()) return g->sortingOrder();
        return n->GetComponent<platform::SpriteRenderer>()->sortingOrder();
    }

    ZovGameController* game = nullptr;
};

// Shelf holds A, B, Deco and C at sibling indices 0 to 3, and Box holds Lid and BoxPart at 0 and
// 1. The expected orders in the tests below are counted from these positions.
const std::string kRoom = Obj("Room", Obj("Shelf", Obj("A", Sprite("APart")) + "," + Obj("B") + "," + Sprite("Deco") +
                                                       "," + Obj("C", Obj("CInner")))) +
                          "," + Obj("Box", Obj("Lid") + "," + Sprite("BoxPart"));

TEST_F(LayerControllerTest, TheHitOrderIsTheDepthFirstContentWithoutSamples) {
    ZovLayerController* layer = LoadRoom(kRoom);
    ASSERT_TRUE(layer);
    EXPECT_EQ(Names(layer), Names(Rebuild()));
    EXPECT_EQ(Names(layer).front(), "Content");
    EXPECT_EQ(Names(layer).back(), "Slot");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(layer->GetRaycastLayerOrderIndex(Find("Content")), 0);
    // CInner is the last node of the Room subtree. In a depth-first order the next root, Box, can
    // come only after it.
    EXPECT_GT(layer->GetRaycastLayerOrderIndex(Find("Box")), layer->GetRaycastLayerOrderIndex(Find("Room/Shelf/C/CInner")));
    for (const char* hidden : {"Sample", "Sample/Hidden", "Sample/Hidden/HiddenPart"})
        EXPECT_EQ(layer->GetRaycastLayerOrderIndex(Find(hidden)), -1) << hidden;
    EXPECT_EQ(layer->GetRaycastLayerOrderIndex(Find("Camera")), -1);
    EXPECT_EQ(layer->FrontGroup(), O("FrontGroup"));
    EXPECT_EQ(layer->DragLayer(), O("DragLayer"));
}

// Every move patches the list; it must equal a full rebuild after each one.
TEST_F(LayerControllerTest, MovesKeepTheHitOrderOfAFullRebuild) {
    ZovLayerController* layer = LoadRoom(kRoom);
    ASSERT_TRUE(layer);
    Node* shelf = Find("Room/Shelf");
    Node* box = Find("Box");
    struct Move {
        const char* what;
        std::function<void()> run;
    };
    // Each move starts from the tree the previous one left, so paths such as "Box/A" hold only in
    // this sequence. Inserting or reordering a move means checking the paths of all later ones.
    const std::vector<Move> moves = {
        {"A last into Box", [&] { layer->ChangeParent(O("Room/Shelf/A"), O("Box"), box, -1, "last", false); }},
        {"C first in its own parent", [&] { layer->ChangeParent(O("Room/Shelf/C"), O("Room/Shelf"), shelf, -1, "first", false); }},
        {"B at 1 in Box", [&] { layer->ChangeParent(O("Room/Shelf/B"), O("Box"), box, 1, "", false); }},
        {"A to the drag layer",
         [&] {
             layer->ToDragLayer(O("Box/A"), false);
             // The fixture's Names() leaves out held nodes, so the comparison after this move
             // cannot see A. This check shows that its child is still listed while it is dragged.
             EXPECT_GE(layer->GetRaycastLayerOrderIndex(Find("A/APart")), 0);
         }},
        {"A to the front group", [&] { layer->OnNoDestination(O("A")); }},
        {"Box grows a node unlisted, then moves",
         [&] {
             // Adding the child directly bypasses the controller, which still counts Box without
             // it. Moving Box must list its subtree afresh, not shift the old stretch of entries.
             box->AddChild(std::make_unique<Node>("Ribbon"));
             layer->ChangeParent(O("Box"), O("Room/Shelf"), shelf, 0, "", false);
         }},
        {"Box loses a node unlisted, then moves",
         [&] {
             // Here the list still has Lid among Box's entries although the tree no longer does.
             // Moving Box must not carry Lid along, and the separate update then puts Lid at its
             // place under Room.
             Find("Room/Shelf/Box/Lid")->SetParent(Find("Room"), true);
             layer->ChangeParent(O("Room/Shelf/Box"), O("Room"), Find("Room"), -1, "last", false);
             layer->UpdateRaycastLayering(Find("Room/Lid"), false);
         }},
        {"C into the sample subtree", [&] { layer->ChangeParent(O("Room/Shelf/C"), O("Sample"), Find("Sample"), -1, "last", false); }},
        {"C back out", [&] { layer->ChangeParent(O("Sample/C"), O("Room"), Find("Room"), 0, "", false); }},
        {"a runtime node", [&] {
             // The child is attached before the controller is told, so that one call has to list
             // the whole new subtree.
             Node* made = shelf->AddChild(std::make_unique<Node>("Made"), 1);
             made->AddChild(std::make_unique<Node>("MadeChild"));
             layer->AddNewObject(made, 0, true);
         }},
        {"a removed node", [&] {
             Node* made = Find("Room/Shelf/Made");
             // The node leaves the list first and goes into the sample subtree afterwards.
             // Rebuild() skips that subtree, so both sides of the comparison are without it.
             layer->RemoveObject(made, false);
             made->SetParent(Find("Sample"), true);
         }},
    };
    for (const Move& m : moves) {
        m.run();
        // The assertion stops at the first mismatch, since later moves would only build on a list
        // that is already wrong.
        ASSERT_EQ(Names(layer), Names(Rebuild())) << m.what;
    }
    // A child follows its parent directly, so each subtree forms one unbroken stretch of the list.
    EXPECT_EQ(layer->GetRaycastLayerOrderIndex(Find("Room/C/CInner")), layer->GetRaycastLayerOrderIndex(Find("Room/C")) + 1);
}

TEST_F(LayerControllerTest, ANodeInsideASampleIsNeverListed) {
    ZovLayerController* layer = LoadRoom(kRoom);
    const size_t before = layer->AllTransforms().size();
    // Three calls that could insert nodes are tried on the sample subtree, on an inner node and on
    // a leaf, and the list must not grow by any of them.
    layer->UpdateRaycastLayering(Find("Sample/Hidden"), false);
    layer->UpdateRaycastLayering(Find("Sample/Hidden/HiddenPart"), true);
    layer->AddNewObject(Find("Sample/Hidden"));
    EXPECT_EQ(layer->AllTransforms().size(), before);
    EXPECT_EQ(layer->GetRaycastLayerOrderIndex(Find("Sample/Hidden/HiddenPart")), -1);
    // A node whose parent is not listed still lands inside the list.
    Node* loose = Find("Camera")->AddChild(std::make_unique<Node>("Loose"));
    layer->AddNewObject(loose);
    // Camera itself has index -1, so there is no parent entry to insert after. The node must still
    // add exactly one entry and get an index of its own.
    EXPECT_EQ(layer->AllTransforms().size(), before + 1);
    EXPECT_GE(layer->GetRaycastLayerOrderIndex(loose), 0);
}

TEST_F(LayerControllerTest, SortingOrderFollowsTheSiblingIndex) {
    struct Case {
        const char* what;
        std::function<void(ZovLayerController*)> run;
        std::vector<std::pair<std::string, int>> orders;
    };
    // An expected 50 means the order was not touched. Box put last on Shelf gets its sibling index
    // 4 and the rest keep 50; put at index 2 it pushes Deco to 3 and C to 4 while A and B keep 50.
    // When A leaves, B, Deco and C close up to 0, 1 and 2, and A becomes 2 behind Box's two
    // children.
    const Case cases[] = {
        {"first: every sibling renumbered, renderer-only ones too",
         [](ZovLayerController* l) { l->ChangeParent(O("Box"), O("Room/Shelf"), Find("Room/Shelf"), -1, "first", false); },
         {{"Room/Shelf/Box", 0}, {"Room/Shelf/A", 1}, {"Room/Shelf/B", 2}, {"Room/Shelf/Deco", 3}, {"Room/Shelf/C", 4}}},
        {"last: only its own order",
         [](ZovLayerController* l) { l->ChangeParent(O("Box"), O("Room/Shelf"), Find("Room/Shelf"), -1, "last", false); },
         {{"Room/Shelf/A", 50}, {"Room/Shelf/B", 50}, {"Room/Shelf/Deco", 50}, {"Room/Shelf/C", 50}, {"Room/Shelf/Box", 4}}},
        {"at an index: from there on",
         [](ZovLayerController* l) { l->ChangeParent(O("Box"), O("Room/Shelf"), Find("Room/Shelf"), 2, "", false); },
         {{"Room/Shelf/A", 50}, {"Room/Shelf/B", 50}, {"Room/Shelf/Box", 2}, {"Room/Shelf/Deco", 3}, {"Room/Shelf/C", 4}}},
        {"out of a parent: the gap closes for every later sibling",
         [](ZovLayerController* l) { l->ChangeParent(O("Room/Shelf/A"), O("Box"), Find("Box"), -1, "last", false); },
         {{"Room/Shelf/B", 0}, {"Room/Shelf/Deco", 1}, {"Room/Shelf/C", 2}, {"Box/A", 2}}},
        {"a runtime-created object leaves no gap to close",
         [](ZovLayerController* l) { l->ChangeParent(O("Room/Shelf/A"), O("Box"), Find("Box"), -1, "last", true); },
         {{"Room/Shelf/B", 50}, {"Room/Shelf/Deco", 50}, {"Room/Shelf/C", 50}, {"Box/A", 2}}},
        {"a removed sorting group: later siblings move up",
         [](ZovLayerController* l) { l->RemoveObject(Find("Room/Shelf/B"), true); },
         {{"Room/Shelf/A", 50}, {"Room/Shelf/Deco", 1}, {"Room/Shelf/C", 2}}},
        {"a runtime node added at its own index",
         [](ZovLayerController* l) {
             // The node sits at sibling index 1, and the expected order is that 1, not the 3
             // passed to AddNewObject. The renderer is added before the call so that there is an
             // order to write.
             Node* made = Find("Room/Shelf")->AddChild(std::make_unique<Node>("Made"), 1);
             made->AddComponent<platform::SpriteRenderer>();
             l->AddNewObject(made, 3, true);
         },
         {{"Room/Shelf/A", 50}, {"Room/Shelf/Made", 1}, {"Room/Shelf/B", 2}, {"Room/Shelf/Deco", 3}, {"Room/Shelf/C", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is loaded anew for each case, so the orders start at 50 again and no case sees
        // the numbers of another.
        ZovLayerController* layer = LoadRoom(kRoom);
        ASSERT_TRUE(layer);
        c.run(layer);
        for (const auto& [path, order] : c.orders) EXPECT_EQ(Order(path), order) << path;
    }
}

TEST_F(LayerControllerTest, ReparentingZeroesDepthAndTellsTheWater) {
    ZovLayerController* layer = LoadRoom(kRoom);
    Journal().clear();
    layer->ChangeParent(O("Room/Shelf/A"), O("Box"), Find("Box"), -1, "last", false);
    Node* a = Find("Box/A");
    ASSERT_TRUE(a);
    // Obj() places each object at depth 3, so a 0 here can only come from the move.
    EXPECT_FLOAT_EQ(a->localPosition().z, 0);
    EXPECT_EQ(O("Box/A")->Parenting().Parent(), O("Box"));
    // Exactly one call is expected, naming the new parent first and then the moved object.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"water Box A"}));

    // Nowhere to go: a log line, and the object keeps its place.
    layer->ChangeParent(O("Box/A"), nullptr, nullptr, -1, "last", false);
    EXPECT_EQ(Find("Box/A"), a);
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "no node to move it under"), 1);
}

TEST_F(LayerControllerTest, TopmostObjectPrefersListedOverLowPriority) {
    const std::string low = R"({"type": "ZovPlaceCollider", "m_lowPriority": true})";
    LoadRoom(Obj("N") + "," + Obj("L", "", low) + "," + Obj("L2", "", low) + "," + Obj("M"));
    auto* layer = dynamic_cast<ZovLayerController*>(game->GetController(Kind::Layer));
    ZovObject *n = O("N"), *l = O("L"), *l2 = O("L2"), *m = O("M"), *hidden = O("Sample/Hidden");
    ASSERT_TRUE(l->ComponentSystem().IsLowPrioUnmoveCollider);
    ASSERT_FALSE(n->ComponentSystem().IsLowPrioUnmoveCollider);
    // The cases below need N listed before L. Otherwise N winning over L could be explained by
    // position alone.
    ASSERT_LT(layer->GetRaycastLayerOrderIndex(n->node()), layer->GetRaycastLayerOrderIndex(l->node()));
    struct Case {
        const char* what;
        std::vector<ZovObject*> objects;
        ZovObject* want;
    };
    // The later index wins, except that a low-priority object found first gives way to a normal
    // one even if that one lies earlier. So [L, N] gives N, while [N, L] gives L because L has the
    // higher index. Unlisted objects do not count, and with no listed object the result is null.
    const Case cases[] = {
        {"[L, N]", {l, n}, n},
        {"[N, L]", {n, l}, l},
        {"[L, L2]", {l, l2}, l2},
        {"[L, M]", {l, m}, m},
        {"[N, M]", {n, m}, m},
        {"[M, N]", {m, n}, m},
        {"unlisted", {hidden}, nullptr},
        {"unlisted then L", {hidden, l}, l},
        {"none", {}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(layer->GetMostTopLayerObject(c.objects), c.want) << c.what;
}

TEST_F(LayerControllerTest, ForcedReleaseLetsGoOfEveryHeldObject) {
    const std::string drag = R"({"type": "DragEnd"})";
    ZovLayerController* layer = LoadRoom(Obj("Ball", "", drag) + "," + Obj("Kite", "", drag) + "," + Obj("Top", "", drag));
    layer->OnObjectStartDrag(O("Ball"));
    layer->OnObjectStartDrag(O("Kite"));
    EXPECT_EQ(O("Kite")->Parenting().Parent(), O("DragLayer"));
    // The list keeps the order in which the drags began, and the forced release below goes through
    // it in that same order.
    EXPECT_EQ(layer->InDragLayerObjs(), (std::vector<ZovObject*>{O("Ball"), O("Kite")}));
    Journal().clear();
    layer->ForceReleaseDraggedObj(O("Top"));  // not held: nothing
    EXPECT_TRUE(Journal().empty());
    // Each release takes its object off the list while the list is walked.
    layer->ForceReleaseDraggedObjs();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"endDrag Ball", "endDrag Kite"}));
    EXPECT_TRUE(layer->InDragLayerObjs().empty());

    layer->OnObjectStartDrag(O("Top"));
    Journal().clear();
    layer->ForceReleaseDraggedObj(O("Top"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"endDrag Top"}));
    EXPECT_TRUE(layer->InDragLayerObjs().empty());
    EXPECT_EQ(O("Top")->Parenting().Parent(), O("DragLayer")) << "it stays until the release decides";
}

// An object landing among resting ones goes before the first that is lower on the screen.
TEST_F(LayerControllerTest, LandingIndexFollowsBottomsAndWaves) {
    // The bottom box is 0.2 high and centred on the object, so its lower edge lies 0.1 below `y`:
    // 1 gives 0.9.
    auto resting = [](const std::string& name, float y) {
        return R"({"name": ")" + name + R"(", "pos": [0, )" + std::to_string(y) +
               R"(, 0], "components": [{"type": "ZovObject", "m_bottom": {"ref": "Bottom", "component": "BoxCollider2D"}},
                 {"type": "Gravitable"}], "children": [{"name": "Bottom", "components": [
                 {"type": "BoxCollider2D", "size": [1, 0.2]}]}]})";
    };
    // Plain takes sibling index 1 and lies lowest of all at -3. It has no fall component, so it
    // must be passed over while still counting towards the returned index.
    ZovLayerController* layer = LoadRoom(R"({"name": "Floor", "children": [)" + resting("High", 1) + "," +
                                         Obj("Plain", "", "", -3) + "," + resting("Mid", 0) + "," +
                                         resting("Low", -1) + "]}");
    Node* floor = Find("Floor");
    struct Case {
        float bottom;
        int want;
    };
    // Bottom edges: High 0.9, Mid -0.1, Low -1.1; Plain has no fall component.
    for (const Case& c : {Case{2, 0}, Case{0.5f, 2}, Case{-0.5f, 3}, Case{-2, 4}, Case{-0.1f, 3}})
        EXPECT_EQ(layer->GetIndexInParentBasedOnBottom(c.bottom, floor), c.want) << c.bottom;
    // High has no wave and is skipped, so bottom 1 gives 2 (Mid's wave is 0.3) although High's box
    // edge at 0.9 is lower. Bottom 0 passes Mid and stops at Low's -0.6, giving 3, and -1 passes
    // both, giving 4.
    Water::waves() = {{"Mid", 0.3f}, {"Low", -0.6f}};
    for (const Case& c : {Case{1, 2}, Case{0, 3}, Case{-1, 4}})
        EXPECT_EQ(layer->GetIndexInParentBasedOnWave(c.bottom, floor), c.want) << c.bottom;
}

// The touch step picks the tap area latest in the hit order, and follows the order as it moves.
TEST_F(LayerControllerTest, TapsGoToTheFrontmostArea) {
    using game_scene::TouchObject;
    ZovLayerController* layer =
        LoadRoom(R"({"name": "Table", "components": [{"type": "ZovObject"}], "children": [)" +
                 TouchObject("Back", 0, 0, R"({"type": "TapLog", "tag": "back"})") + "," +
                 TouchObject("Front", 0.2f, 0, R"({"type": "TapLog", "tag": "front"})") + "]}");
    ASSERT_TRUE(layer);
    Journal().clear();
    // The two objects stand at 0 and 0.2, so a tap at 0.1 falls where their areas overlap. Only
    // the hit order can decide between them.
    Down(Px(0.1f, 0));
    Up(Px(0.1f, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Front/front.tap"}));
    // Old and new parent are the same, so nothing changes but the sibling position. No frame runs
    // in between, and the next tap must already follow the new order.
    layer->ChangeParent(O("Table/Back"), O("Table"), Find("Table"), -1, "last", false);
    Journal().clear();
    Down(Px(0.1f, 0));
    Up(Px(0.1f, 0));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Back/back.tap"}));
}

}  // namespace
