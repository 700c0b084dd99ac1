/*
 * Sends finger input through the whole controller and checks which object hears which press, drag,
 * release or tap, and with what pixel offset. Touches pass through the hit order to an object's
 * tap area and on to logging components that write to the shared Journal. One table runs many
 * sequences on a single loaded scene, so each must leave the controller idle. Separate tests cover
 * forced drags and releases, blocked input, destroyed objects, the layer controller and a
 * background that scrolls.
 */
#include "play/engine/input/zov_user_input_controller.h"

#include <gtest/gtest.h>

#include "platform/data/component_registry.h"
#include "platform/physics/collider_2d.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "tests/support/game_scene.h"

using namespace game_scene;

namespace game_scene {
// Registration lets scene JSON name these logging components by "type". The macros sit inside
// game_scene because the types are named without a qualifier.
QLLBY_REGISTER_COMPONENT(SaveCounter);
QLLBY_REGISTER_COMPONENT(InputLog);
QLLBY_REGISTER_COMPONENT(TapLog);
QLLBY_REGISTER_COMPONENT(CameraMoverLog);
QLLBY_REGISTER_COMPONENT(HeardLog);
}  // namespace game_scene
using platform::Vector2;
using Log = std::vector<std::string>;

namespace {

// Box (all handlers) at the origin; Plain (taps only) at (2, 0) over a camera-moving background;
// Low then High overlapping at (-2, 0); Owned at (2, 2), whose area names its second tap
// component; Held, first in the hit order, under Front on the overlay at (-2, 2).
class TouchTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        const std::string content =
            TouchObject("Held", -2, 2, R"({"type": "TapLog", "tag": "held"})") + "," +
            R"({"name": "Back", "components": [{"type": "ZovObject"}, {"type": "CameraMoverLog"}]},)" +
            TouchObject("Box", 0, 0, R"({"type": "InputLog"})") + "," +
            TouchObject("Box2", 0, -2, R"({"type": "InputLog"})") + "," +
            TouchObject("Plain", 2, 0, R"({"type": "TapLog", "tag": "p"})") + "," +
            TouchObject("Low", -2, 0, R"({"type": "TapLog", "tag": "low"})") + "," +
            TouchObject("High", -2, 0, R"({"type": "TapLog", "tag": "high"})") + "," +
            R"({"name": "Owned", "pos": [2, 2, 0], "components": [{"type": "ZovObject"}, {"type": "TapLog", "tag": "a"}],
                "children": [{"name": "B", "components": [{"type": "TapLog", "tag": "b"}]},
                  {"name": "TapArea", "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                    {"type": "ZovTapArea", "m_owner": {"ref": "/Content/Owned/B", "component": "TapLog"}}]}]})";
        game = LoadGameplay(content, TouchObject("Front", -2, 2, R"({"type": "TapLog", "tag": "front"})"));
        ASSERT_TRUE(game);
        input = game->GetUserInputController();
        // Drops anything logged while loading, so that tests see only their own touches.
        Journal().clear();
    }
    ZovGameController* game = nullptr;
    ZovUserInputController* input = nullptr;
};

// The steps are a closure because they must run when the loop reaches the row, not while the table
// is being built.
struct Seq {
    const char* name;
    std::function<void()> run;
    Log expected;
};

TEST_F(TouchTest, TouchSequencesReachTheRightHandlers) {
    const Vector2 box = Px(0, 0);
    const std::vector<Seq> table{
        {"tap", [&] { Down(box); Up(box); }, {"Box.startPress", "Box.release", "Box.tap"}},
        {"a touch of 0.22 s is a tap",
         [&] {
             // dt is changed as well so that the Down frame also lasts 0.01 s: 1 + 21 frames make
             // 0.22 s.
             dt = 0.01f;
             Down(box);
             Step(21, 0.01f);
             Up(box);
         },
         {"Box.startPress", "Box.release", "Box.tap"}},
        {"a touch of 0.23 s is a long press",
         [&] {
             // One step more than in the row above: 1 + 22 frames make 0.23 s, and the release is
             // no longer followed by a tap.
             dt = 0.01f;
             Down(box);
             Step(22, 0.01f);
             Up(box);
         },
         {"Box.startPress", "Box.release"}},
        {"drag: the first drag step carries the move that began it",
         [&] {
             // The move to 15 px is still within the threshold and sends nothing, but it is
             // remembered as the last position. At 25 px the drag starts with 25 - 15 = 10. That
             // move does not update the last position, so the next step reports 30 - 15 = 15.
             Down(box);
             Move(box + Vector2{15, 0});
             Move(box + Vector2{25, 0});
             Move(box + Vector2{30, 0});
             Up(box + Vector2{30, 0});
         },
         {"Box.startPress", "Box.startDrag(10,0)", "Box.drag(15,0)", "Box.release", "Box.endDrag(0,0)"}},
        // The move that begins a drag leaves the last position at the start.
        {"21 px is a drag and never a tap, even back at the start",
         [&] {
             Down(box);
             Move(box + Vector2{0, 21});
             Move(box);
             Up(box);
         },
         {"Box.startPress", "Box.startDrag(0,21)", "Box.drag(0,0)", "Box.release", "Box.endDrag(0,0)"}},
        {"20 px is still a tap",
         [&] {
             // The distance is measured along the diagonal: 12 and 16 give exactly 20, which is
             // not yet past the threshold.
             Down(box);
             Move(box + Vector2{12, 16});
             Up(box + Vector2{12, 16});
         },
         {"Box.startPress", "Box.release", "Box.tap"}},
        {"a cancelled drag ends like a release",
         [&] {
             // The end reports 30 because the move that began the drag left the last position at
             // the start, and no further move updated it.
             Down(box);
             Move(box + Vector2{30, 0});
             Cancel();
             Step(3);
         },
         {"Box.startPress", "Box.startDrag(30,0)", "Box.release", "Box.endDrag(30,0)"}},
        {"a cancelled short touch is never a tap",
         [&] {
             // Short and unmoved, so by time and distance this would be a tap; the cancellation
             // alone rules it out.
             Down(box);
             Cancel();
             Step(3);
         },
         {"Box.startPress", "Box.release"}},
        {"of two overlapping areas the later in the hit order wins",
         [&] { Down(Px(-2, 0)); Up(Px(-2, 0)); }, {"High/high.tap"}},
        {"the overlay is in front of the content", [&] { Down(Px(-2, 2)); Up(Px(-2, 2)); }, {"Front/front.tap"}},
        {"an object in the drag layer wins over everything",
         [&] {
             // Where a drag puts the object it picks up.
             ZovObject* held = game->GetObjectById("Held");
             // The node's parent and the object's own parent record are separate, and both are
             // set. Held stays in the drag layer for the rest of the table, so this row has to
             // come after the overlay row, which touches the same point and expects Front.
             held->node()->SetParent(game->DragLayer(), true);
             held->Parenting().SetParent(game->DragLayer()->GetComponent<ZovObject>());
             Down(Px(-2, 2));
             Up(Px(-2, 2));
         },
         {"Held/held.tap"}},
        {"an area that names its owner taps only that component",
         [&] { Down(Px(2, 2)); Up(Px(2, 2)); }, {"Owned/b.tap"}},
        {"a drag from an object without a drag handler scrolls the camera, which hears no end",
         [&] {
             // Plain only handles taps, so the drag goes to Back, which has no tap area of its own
             // in this scene. The second offset is 40, not 10, because the starting move left the
             // last position in place.
             Down(Px(2, 0));
             Move(Px(2, 0) + Vector2{30, 0});
             Move(Px(2, 0) + Vector2{40, 0});
             Up(Px(2, 0) + Vector2{40, 0});
         },
         {"Back.startDrag(30,0)", "Back.drag(40,0)"}},
        {"a touch on nothing reaches nobody",
         [&] {
             // The scene does contain a camera mover, but a drag that starts on no object does not
             // reach it.
             Down(Px(3.5f, -2.5f));
             Move(Px(3.5f, -2.5f) + Vector2{-40, 0});
             Up(Px(3.5f, -2.5f) + Vector2{-40, 0});
         },
         {}},
    };
    for (const Seq& s : table) {
        SCOPED_TRACE(s.name);
        Journal().clear();
        // Two rows shorten the frame time, and without this reset the rows after them would
        // inherit it.
        dt = kDt;
        s.run();
        Step(2);
        EXPECT_EQ(Journal(), s.expected);
        // A press or drag left over here would leak into the next row, since all rows share one
        // controller.
        EXPECT_FALSE(input->IsPress());
        EXPECT_FALSE(input->IsDrag());
    }
}

TEST_F(TouchTest, PressesFollowTheFingerFromItsFirstFrameButNotOnItsLast) {
    auto* box = Find("Content")->Find("Box")->GetComponent<InputLog>();
    Down(Px(0, 0));
    // The Down frame already counts as a press, four further frames make five, and the Up frame
    // adds none.
    EXPECT_EQ(box->presses, 1);
    Step(4);
    EXPECT_EQ(box->presses, 5);
    Up(Px(0, 0));
    EXPECT_EQ(box->presses, 5);
}

TEST_F(TouchTest, NoTouchIsReadWhileAUIControlIsHeldOrInputIsOff) {
    input->SetUIPointerDown(true);
    Down(Px(0, 0));
    Up(Px(0, 0));
    // Lifted before Disable is set, so that the second touch is held off by Disable alone.
    input->SetUIPointerDown(false);
    input->Disable = true;
    Down(Px(0, 0));
    Up(Px(0, 0));
    EXPECT_EQ(Journal(), Log{});
}

TEST_F(TouchTest, ForceSetDragDuringADragEndsTheOldDragBeforeDraggingTheNewObject) {
    ZovObject* second = game->GetObjectById("Box2");
    Down(Px(0, 0));
    Move(Px(0, 0) + Vector2{30, 0});
    auto* col = second->node()->Find("TapArea")->GetComponent<platform::Collider2D>();
    // The position passed in is where the finger already is, so the new drag starts with an offset
    // of zero.
    input->ForceSetDrag(second, col, Px(0, 0) + Vector2{30, 0});
    Move(Px(0, 0) + Vector2{35, 0});
    Up(Px(0, 0) + Vector2{35, 0});
    // The old object gets a drag end but no release, and its offset is still 30, measured from the
    // touch's start. Box2 then receives a complete sequence of its own, with its drag step of 35 -
    // 30 = 5.
    EXPECT_EQ(Journal(), (Log{"Box.startPress", "Box.startDrag(30,0)", "Box.endDrag(30,0)", "Box2.startPress",
                              "Box2.startDrag(0,0)", "Box2.drag(5,0)", "Box2.release", "Box2.endDrag(0,0)"}));
}

TEST_F(TouchTest, ForceReleaseSendsAReleaseAndADragEndAtTheOriginAndTheFingerThenPressesNothing) {
    ZovObject* box = game->GetObjectById("Box");
    Down(Px(0, 0));
    // The finger is still down here. The later moves go past the drag threshold, yet add nothing
    // to the Journal.
    input->ForceRelease(box);
    Move(Px(0, 0) + Vector2{40, 0});
    Up(Px(0, 0) + Vector2{40, 0});
    // The end is measured to the screen origin, and the touch began at pixel (400, 300), hence the
    // negative offset. It is sent although no drag had started.
    EXPECT_EQ(Journal(), (Log{"Box.startPress", "Box.release", "Box.endDrag(-400,-300)"}));
}

TEST_F(TouchTest, ADestroyedObjectIsSkipped) {
    // High would win this spot over Low, as the table above shows, so a tap on Low proves that the
    // destroyed object was passed over.
    platform::Object::Destroy(Find("Content")->Find("High"));
    Step();
    Down(Px(-2, 0));
    Up(Px(-2, 0));
    EXPECT_EQ(Journal(), (Log{"Low/low.tap"}));
}

// The hit order leaves out everything below a "Sample" node: with the layer controller such a
// node never takes a tap, even alone under the finger; a scene without one takes the first hit.
TEST_F(GameSceneTest, TapsFollowTheLayerControllersHitOrderAndTheFirstHitOnlyWithoutOne) {
    const std::string content = R"({"name": "Sample", "children": [)" +
                                TouchObject("Hidden", 1, -2, R"({"type": "TapLog", "tag": "h"})") + "]}, " +
                                TouchObject("Shown", -1, -2, R"({"type": "TapLog", "tag": "s"})") +
                                R"(, {"name": "FrontGroup", "components": [{"type": "ZovObject"}]})";
    struct Case {
        const char* name;
        bool layerController;
        Log hidden;
    };
    for (const Case& c : {Case{"with a layer controller", true, {}},
                          Case{"without a layer controller", false, {"Hidden/h.tap"}}}) {
        SCOPED_TRACE(c.name);
        // The maker has to be set before the scene is loaded, because that is when the game asks
        // for its controllers. An empty pointer leaves it without a layer controller.
        ZovGameController::SetControllerMaker(ComponentControllerKind::Layer, [&c](ZovGameController& g) {
            return c.layerController ? std::make_unique<ZovLayerController>(&g, g.ObjectsRoot(), g.DragLayer())
                                     : std::unique_ptr<ZovLayerController>();
        });
        ZovGameController* game = LoadGameplay(content);
        ASSERT_TRUE(game);
        // Confirms that the setup took effect before the taps are judged by it.
        ASSERT_EQ(game->RaycastLayerOrder() != nullptr, c.layerController);
        Journal().clear();
        Down(Px(1, -2));
        Up(Px(1, -2));
        EXPECT_EQ(Journal(), c.hidden);
        Journal().clear();
        Down(Px(-1, -2));
        Up(Px(-1, -2));
        EXPECT_EQ(Journal(), (Log{"Shown/s.tap"}));
    }
}

}  // namespace

namespace {

// The camera mover's tap area covers the whole location and comes last in the hit order, as in
// the play scene; a prop in front of it still takes its touches.
class BackgroundTouchTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // Wall is listed after Prop and covers its spot. Of Low and High the later one wins, so
        // the tap reaching Prop here cannot come from the listing order.
        game = LoadGameplay(TouchObject("Prop", 0, 0, R"({"type": "TapLog", "tag": "prop"})") + "," +
                            TouchObject("Wall", 0, 0, R"({"type": "CameraMoverLog"})", "[8, 6]"));
        ASSERT_TRUE(game);
        Journal().clear();
    }
    ZovGameController* game = nullptr;
};

TEST_F(BackgroundTouchTest, APropInFrontOfTheMoversAreaTakesTheTouchAndTheBareAreaScrolls) {
    Down(Px(0, 0));
    Up(Px(0, 0));
    Step(2);
    EXPECT_EQ(Journal(), Log{"Prop/prop.tap"});
    Journal().clear();
    // Within the 8 by 6 wall but away from the prop at the centre, so only the mover's area lies
    // under the finger.
    Down(Px(2, 2));
    Move(Px(2, 2) + Vector2{30, 0});
    Up(Px(2, 2) + Vector2{30, 0});
    Step(2);
    // Comparing the whole Journal also shows that the mover hears no press, release or drag end.
    EXPECT_EQ(Journal(), Log{"Wall.startDrag(30,0)"});
}

}  // namespace
