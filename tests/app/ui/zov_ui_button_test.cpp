// The overlay's buttons and their group in a play scene run through the real App loop, with
// touches in screen pixels on an overlay canvas.
#include "app/ui/zov_ui_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/zov_ui_button_group.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/game_scene.h"

using namespace game_scene;

// The scene JSON below names HeardLog by its type, so the type has to be registered before a scene
// is built.
QLLBY_REGISTER_COMPONENT(HeardLog);

namespace {

// A grouped button at row x; with an indicator child "On" unless told otherwise.
std::string RowButton(const std::string& name, float x, bool indicator = true) {
    // RowButton("A", -100) makes a button that sends "ev_A" and whose indicator child starts
    // switched off, so a mark seen later was set by the code under test. Without an indicator both
    // the reference and the child are left out.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0], "sizeDelta": [80, 80]}, {"type": "Image"},
        {"type": "ZovObject"}, {"type": "HeardLog"},
        {"type": "ZovUIButton", "m_useTapAnimation": true, "m_onSelectedEventTrigger": {"m_eventId": "ev_)" +
           name + R"("})" + (indicator ? R"(, "m_activeIndicator": {"ref": "On"})" : "") + R"(}])" +
           (indicator ? R"(, "children": [{"name": "On", "active": false, "components": [{"type": "RectTransform"}]}])"
                      : "") +
           "}";
}

// The overlay: a home button at screen (200, 500) and a scrolling row of A, B and C (C without
// an indicator) centred at screen (400, 100), A selected first.
const std::string kOverlay = R"({"name": "Canvas", "components": [{"type": "RectTransform"},
    {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}], "children": [
  {"name": "Home", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 200], "sizeDelta": [80, 80]},
    {"type": "Image"}, {"type": "ZovObject"}, {"type": "HeardLog"},
    {"type": "ZovUIButton", "m_onSelectedEventTrigger": {"m_eventId": "ev_home"}}]},
  {"name": "Row", "components": [{"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [300, 100]},
    {"type": "Image"},
    {"type": "ScrollRect", "content": {"ref": "Items", "component": "RectTransform"}, "vertical": false,
     "inertia": false, "movementType": "Unrestricted"},
    {"type": "ZovObject"},
    {"type": "ZovUIButtonGroup", "m_activeButton": {"ref": "Items/A", "component": "ZovUIButton"},
     "m_onActiveEvent": [{"m_type": "Global", "m_eventId": "ev_refresh"}]}],
   "children": [{"name": "Items", "components": [{"type": "RectTransform", "sizeDelta": [600, 100]}], "children": [)" +
                             RowButton("A", -100) + "," + RowButton("B", 0) + "," + RowButton("C", 100, false) +
                             "]}]}]}";

// The tests compare the Journal with exact lists, which catches missing events as well as extra
// ones.
class UIButtonTest : public GameSceneTest {
protected:
    // Puts one tappable box at the centre of the scene, under the overlay, to show whether touches
    // get through to the scene.
    ZovGameController* Load() {
        return LoadGameplay(TouchObject("Box", 0, 0, R"({"type": "TapLog", "tag": "t"})"), kOverlay);
    }
    static platform::Node* Ui(const std::string& path) { return Find("Canvas")->Find(path); }
    static ZovUIButton* Button(const std::string& path) { return Ui(path)->GetComponent<ZovUIButton>(); }
    static float ScaleOf(const std::string& path) { return Ui(path)->localScale().x; }
    // Whether a tap on the scene's box reaches it.
    bool BoxTakesTaps() {
        // Cleared before the tap, so that older entries cannot spoil the comparison, and after it,
        // so that the probe leaves nothing behind for the caller.
        Journal().clear();
        Down(Px(0, 0));
        Up(Px(0, 0));
        const bool reached = Journal() == std::vector<std::string>{"Box/t.tap"};
        Journal().clear();
        return reached;
    }
    static bool Marked(const std::string& path) { return Ui(path + "/On")->activeSelf(); }
    // The row scrolls by moving its content, so the position of Items tells how far it has gone.
    float RowX() { return Ui("Row/Items")->GetComponent<platform::RectTransform>()->anchoredPosition().x; }
    // Screen points that follow from the layout around the canvas centre (400, 300): Home at
    // (-200, 200) from it gives (200, 500), and the row at (0, -200) has its buttons 100 pixels
    // apart.
    static constexpr platform::Vector2 kHome{200, 500};
    static constexpr platform::Vector2 kA{300, 100}, kB{400, 100}, kC{500, 100};
};

TEST_F(UIButtonTest, APressSqueezesTheButtonAndHoldsTheSceneInputUntilTheRelease) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(BoxTakesTaps());
    // The press itself takes a frame, which is why the two steps after it make three.
    Down(kHome);
    Step(2, kDt);  // three frames of the 0.1 s squeeze
    // Three of six frames are half the way from 1 to 0.9. The four steps below carry it past the
    // end, where the scale stays at 0.9.
    EXPECT_NEAR(ScaleOf("Home"), 0.95f, 0.006f);
    Step(4, kDt);
    EXPECT_FLOAT_EQ(ScaleOf("Home"), 0.9f);
    EXPECT_TRUE(Button("Home")->IsHoldingInput());
    // Finger 1 is driven directly, because Down and Up stand for the finger that is holding the
    // button.
    In().PointerDown(1, Px(0, 0));  // a second finger on the scene while the button is held
    Step(1, kDt);
    In().PointerUp(1, Px(0, 0));
    Step(1, kDt);
    // Empty for two reasons: the box did not get the second finger's tap, and the button sends its
    // event on release and not on press.
    EXPECT_TRUE(Journal().empty());
    Up(kHome);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"heard ev_home"})) << "the click broadcasts";
    Step(6, kDt);
    EXPECT_FLOAT_EQ(ScaleOf("Home"), 1.0f);
    EXPECT_TRUE(BoxTakesTaps());
}

// A hold that outlives its button would leave the scene deaf to touches, so the tests end it in
// four ways and then tap the box.
TEST_F(UIButtonTest, AHeldButtonLetsTheSceneInputGoHoweverItsHoldEnds) {
    enum class End { OffThenReleased, OffNeverReleased, Deactivated, Destroyed };
    struct Case {
        const char* how;
        End end;
    };
    const std::vector<Case> cases{
        {"switched off, then released", End::OffThenReleased},
        {"switched off and never released", End::OffNeverReleased},
        {"its object deactivated", End::Deactivated},
        {"destroyed", End::Destroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A fresh scene for each case, since the last one destroys the button and the others leave
        // it switched off.
        ASSERT_TRUE(Load());
        Down(kHome);
        // Turns null when the button is destroyed, so the check below can ask about the hold
        // without touching a dead object.
        const platform::Ref<ZovUIButton> home(Button("Home"));
        ASSERT_TRUE(home->IsHoldingInput());
        switch (c.end) {
            case End::OffThenReleased:
                // Switches off the button alone. The Deactivated case switches off its whole node
                // instead.
                Button("Home")->SetIsActive(false);
                Up(kHome);
                break;
            case End::OffNeverReleased:
                Button("Home")->SetIsActive(false);
                break;
            case End::Deactivated:
                Ui("Home")->SetActive(false);
                break;
            case End::Destroyed:
                platform::Object::Destroy(Ui("Home"));
                break;
        }
        // One frame for the change to take effect. The hold must be gone by then, even if the
        // finger is still down.
        Step(1, kDt);
        EXPECT_FALSE(home && home->IsHoldingInput());
        // Three of the cases have not lifted the finger. It has to be cleared before the box is
        // tapped, or the probe would start with a pointer already down.
        In().CancelAll();  // the finger leaves the glass
        Step(1, kDt);
        EXPECT_TRUE(BoxTakesTaps());
    }
}

TEST_F(UIButtonTest, AnInactiveButtonIgnoresPressesAndClicks) {
    ASSERT_TRUE(Load());
    Button("Home")->SetIsActive(false);
    Down(kHome);
    // As long as a full squeeze takes, so a button that did react would show 0.9 by now.
    Step(6, kDt);
    EXPECT_FLOAT_EQ(ScaleOf("Home"), 1.0f);
    EXPECT_FALSE(Button("Home")->IsHoldingInput());
    Up(kHome);
    EXPECT_TRUE(Journal().empty());
}

// The cases run one after another in the same scene, and each starts from the selection left by
// the one before. Their order cannot be changed freely.
TEST_F(UIButtonTest, TheGroupKeepsOneSelectionAndRebroadcastsItOnItsEvent) {
    ASSERT_TRUE(Load());
    EXPECT_TRUE(Marked("Row/Items/A")) << "the authored first selection";
    EXPECT_FALSE(Marked("Row/Items/B"));
    struct Case {
        const char* what;
        platform::Vector2 tap;  // (0, 0): the scene event instead of a tap
        // C has no indicator and therefore no flag here.
        bool a, b;
        std::string heard;
    };
    const std::vector<Case> cases{
        {"B takes over", kB, false, true, "heard ev_B"},
        {"the selected one again", kB, false, true, "heard ev_B"},
        {"one without an indicator broadcasts only", kC, false, true, "heard ev_C"},
        {"the group's event repeats the selection", {0, 0}, false, true, "heard ev_B"},
        {"back to A", kA, true, false, "heard ev_A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        // Testing x is enough, since the three buttons lie at x 300, 400 and 500.
        if (c.tap.x == 0) {
            // The same id as in the group's m_onActiveEvent. After the tap on C it brings back
            // ev_B, which shows that C did not become the group's selection.
            BaseSenderEv ev("ev_refresh");
            Find("Game")->GetComponent<ZovGameController>()->BroadcastEvent(nullptr, ev);
        } else {
            Down(c.tap);
            Up(c.tap);
        }
        EXPECT_EQ(Marked("Row/Items/A"), c.a);
        EXPECT_EQ(Marked("Row/Items/B"), c.b);
        // One entry per case: tapping the selected button again sends its event once more, but not
        // twice.
        EXPECT_EQ(Journal(), (std::vector<std::string>{c.heard}));
    }
}

TEST_F(UIButtonTest, ADragOfFivePixelsOnAGroupedButtonScrollsTheRowAndNoOtherButtonHandsItOn) {
    ASSERT_TRUE(Load());
    const float before = RowX();
    Down(kB);
    // Five pixels are enough for a grouped button to give the drag to the row.
    Move({kB.x + 5, kB.y});
    // Taken after the handover, so that the check does not depend on how the first five pixels are
    // treated. From here 35 - 5 = 30 pixels of finger move the row by 30.
    const float handedOver = RowX();
    Move({kB.x + 35, kB.y});
    EXPECT_NEAR(RowX(), handedOver + 30, 0.5f);
    EXPECT_GT(RowX(), before);
    Up({kB.x + 35, kB.y});
    EXPECT_TRUE(Journal().empty()) << "a scroll is no click";
    // The drag began on B, but a scroll does not select, so A keeps its mark.
    EXPECT_TRUE(Marked("Row/Items/A"));

    // The home button is in no group: its drag stays with it and ends in its own click.
    Down(kHome);
    Move({kHome.x + 10, kHome.y});
    Move({kHome.x + 20, kHome.y});
    Up({kHome.x + 20, kHome.y});
    // The row is where the first drag left it, although this drag of 20 pixels is well over the
    // five that count in a group.
    EXPECT_NEAR(RowX(), handedOver + 30, 0.5f);
}

// Calls the button by hand, without scene, canvas or app loop, so it has to cope with the null
// arguments to InitComponent.
TEST_F(UIButtonTest, WithoutAnOverlayAButtonStillSqueezesAndBlocksNothing) {
    platform::Node* n = platform::Node::Create("Lonely");
    n->AddComponent<platform::RectTransform>();
    auto* button = n->AddComponent<ZovUIButton>();
    button->InitComponent(nullptr, nullptr);
    platform::PointerEventData ev;
    button->OnPointerDown(ev);
    // One update of 0.1 s covers the whole squeeze, so the end value is reached in a single call.
    // The same holds for the way back.
    button->UpdateComponent(0.1f);
    EXPECT_FLOAT_EQ(n->localScale().x, 0.9f);
    button->OnPointerUp(ev);
    button->UpdateComponent(0.1f);
    EXPECT_FLOAT_EQ(n->localScale().x, 1.0f);
}

}  // namespace
