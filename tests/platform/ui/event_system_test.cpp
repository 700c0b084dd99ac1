/*
 * Drives simulated touches through the event system and checks which nodes receive which pointer
 * events, and in what order. Logging components write into one shared journal; a test presses,
 * moves and releases through the fixture, then drains the journal and compares it with the
 * expected list. Drag threshold, bubbling, drag hand-over, cancelling and the marking of UI
 * touches are covered this way. The button and event trigger tests count listener calls instead,
 * one of them with callbacks loaded from scene data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/component_registry.h"
#include "platform/data/scene_file.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_drop_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_enter_handler.h"
#include "platform/ui/i_pointer_exit_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace ui_testing;

namespace {

// Shared by all logging nodes, so that the order of events between different nodes can be compared
// as well.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes every pointer event it gets as "<node>.<Event>", drags with their x position.
class PointerLog : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDropHandler {
    QLLBY_COMPONENT(PointerLog)

public:
    void Note(const std::string& what) { Journal().push_back(node()->name() + "." + what); }
    // The stream prints a whole-numbered float without decimals, which is why the tests can expect
    // "Drag@405".
    void NoteAt(const std::string& what, const PointerEventData& e) {
        std::ostringstream s;
        s << what << "@" << e.position.x;
        Note(s.str());
    }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("InitDrag"); }
    void OnBeginDrag(PointerEventData& e) override {
        NoteAt("BeginDrag", e);
        if (handTo) {
            // At the begin event the position is still that of the press, not of the move that
            // crossed the threshold, so OnDrag measures its 5 px from the press.
            start = e.position;
        }
    }
    void OnDrag(PointerEventData& e) override {
        NoteAt("Drag", e);
        // The hand-over the game's buttons and list items do: at 5 px from where the drag began,
        // the drag goes to another receiver, which begins it with this very event.
        if (Node* to = handTo.Get(); to && (e.position - start).Magnitude() >= 5) {
            // Changing pointerDrag sends the later drag steps and the end of the drag to the other
            // node. The begin has to be called by hand, as the event system already sent it to the
            // first receiver.
            e.pointerDrag = to;
            to->GetComponent<PointerLog>()->OnBeginDrag(e);
        }
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }

    // While empty, the drag stays with this node.
    Ref<Node> handTo;
    // Written only when handTo is set; nothing else reads it.
    Vector2 start;
};
QLLBY_REGISTER_COMPONENT(PointerLog);

class Counter : public Behaviour {
    QLLBY_COMPONENT(Counter)

public:
    int count = 0;
    void Add(int n) { count += n; }
};
QLLBY_REGISTER_COMPONENT(Counter);
// Registration runs while the program's statics are initialised, so scene data can name the method
// "Add" before the first test starts. The variable exists just to trigger the call.
[[maybe_unused]] const bool kCounterAdd = ComponentRegistry::RegisterMethod<Counter>("Add", &Counter::Add);

class EventSystemTest : public UiTest {
protected:
    // The journal is static and outlives a test, so what the previous test left in it has to go
    // first.
    void SetUp() override {
        UiTest::SetUp();
        Journal().clear();
        canvas = MakeCanvas()->node();
    }
    // The image gives the pointer something to hit; the log on the same node receives the events.
    PointerLog* Logged(const std::string& name, Node* parent, Vector2 pos, Vector2 size) {
        return MakeImage(name, parent, pos, size)->node()->AddComponent<PointerLog>();
    }
    // Empties the journal as it reads it, so each expectation covers just what happened since the
    // last call.
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
    Node* canvas = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(EventSystemTest, PressDragReleaseComeInOrder) {
    Logged("T", canvas, {0, 0}, {200, 200});
    // Boxes are placed from the canvas centre, which is the screen point (400, 300).
    Press({400, 300});
    EXPECT_EQ(Take(), (Events{"T.Enter", "T.Down", "T.InitDrag"}));
    MoveTo({404, 300});  // under the 5 px threshold
    EXPECT_EQ(Take(), Events{});
    MoveTo({405, 300});
    // The drag begins where the press was, then the first drag step comes at once.
    EXPECT_EQ(Take(), (Events{"T.BeginDrag@400", "T.Drag@405"}));
    Step();  // no movement, no drag step
    MoveTo({420, 300});
    EXPECT_EQ(Take(), Events{"T.Drag@420"});
    Release({420, 300});
    // A drag that ends over the pressed node still counts as a click. Exit comes last, as the
    // touch that hovered is gone.
    EXPECT_EQ(Take(), (Events{"T.Drop", "T.EndDrag", "T.Up", "T.Click", "T.Exit"}));
    EXPECT_TRUE(Input::IsPointerOverUI(0));  // the released touch still reads as the UI's
    // The ended touch stays readable for the frame of its release; the next step removes it.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedNode) {
    Logged("A", canvas, {-100, 0}, {100, 100});
    Logged("B", canvas, {100, 0}, {100, 100});
    // A covers x 250 to 350 and B 450 to 550, so the move jumps straight from one to the other.
    Press({300, 300});
    MoveTo({500, 300});
    Release({500, 300});
    // Enter and exit follow the pointer before the drag step of the same frame.
    EXPECT_EQ(Take(), (Events{"A.Enter", "A.Down", "A.InitDrag", "A.Exit", "B.Enter", "A.BeginDrag@300", "A.Drag@500",
                              "B.Drop", "A.EndDrag", "A.Up", "B.Exit"}));
    // Back over the pressed node before the release: the click comes.
    Press({300, 300});
    MoveTo({500, 300});
    MoveTo({310, 300});
    Release({310, 300});
    const auto j = Take();
    // The last entry is A.Exit, so the click stands just before it.
    EXPECT_EQ(j[j.size() - 2], "A.Click");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndSkipWhatCannotTakeThem) {
    PointerLog* panel = Logged("Panel", canvas, {0, 0}, {400, 400});
    Image* icon = MakeImage("Icon", panel->node(), {0, 0}, {100, 100});  // no handlers of its own
    Tap({400, 300});
    EXPECT_EQ(Take(), (Events{"Panel.Enter", "Panel.Down", "Panel.InitDrag", "Panel.Up", "Panel.Click", "Panel.Exit"}));
    // The press is recorded for the node whose handler took it, not for the icon that was hit.
    EXPECT_EQ(EventSystem::Of(app).pointer().lastPress.Get(), panel->node());

    // Drains the journal and gives the first Down, which names the node that took the press; an
    // empty string means that nobody did.
    auto firstDown = [this] {
        for (auto& e : Take())
            if (e.ends_with(".Down")) return e;
        return std::string();
    };
    // A handler that is disabled receives nothing; the event goes on up.
    PointerLog* own = icon->node()->AddComponent<PointerLog>();
    own->SetEnabled(false);
    Tap({400, 300});
    EXPECT_EQ(firstDown(), "Panel.Down");
    // A graphic that is no raycast target lets the pointer through to what lies below.
    own->SetEnabled(true);
    icon->SetRaycastTarget(false);
    Tap({400, 300});
    EXPECT_EQ(firstDown(), "Panel.Down");
    icon->SetRaycastTarget(true);
    Tap({400, 300});
    EXPECT_EQ(firstDown(), "Icon.Down");
}

TEST_F(EventSystemTest, DragHandedToAnotherReceiverLeavesTheFirstOut) {
    PointerLog* list = Logged("List", canvas, {0, 0}, {400, 400});
    PointerLog* item = Logged("Item", list->node(), {0, 0}, {100, 100});
    // The list is also the item's parent, so it stays hovered all the while and logs its Exit at
    // the very end.
    item->handTo = list->node();
    Press({400, 300});
    Take();
    // 2 px is too little to begin a drag; the next move reaches the threshold and the hand-over
    // distance in the same frame.
    MoveTo({402, 300});
    MoveTo({405, 300});
    // Begin and drag on the item, the hand-over, and the item's press ends there and then.
    EXPECT_EQ(Take(), (Events{"Item.BeginDrag@400", "Item.Drag@405", "List.BeginDrag@405", "Item.Up"}));
    // The item ends at x = 450 and the list at x = 600, so just the item is left.
    MoveTo({460, 300});
    EXPECT_EQ(Take(), (Events{"Item.Exit", "List.Drag@460"}));
    MoveTo({405, 300});  // back over the item: still not its drag, and no click at the end
    Release({405, 300});
    // Drop goes to the node under the pointer, here the item, while EndDrag goes to the list that
    // now holds the drag. The item's press ended at the hand-over, so no Up or Click follows.
    EXPECT_EQ(Take(), (Events{"Item.Enter", "List.Drag@405", "Item.Drop", "List.EndDrag", "Item.Exit", "List.Exit"}));
}

TEST_F(EventSystemTest, DragThresholdIsFivePixels) {
    Logged("T", canvas, {0, 0}, {200, 200});
    Press({400, 300});
    MoveTo({403, 303});  // 4.24 px
    Release({403, 303});
    auto j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "T.BeginDrag@400"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "T.Click"), 1);
    Press({400, 300});
    // sqrt(9 + 16) is exactly 5, so this also fixes that the threshold itself already begins a
    // drag.
    MoveTo({403, 304});  // 5 px
    j = Take();
    EXPECT_EQ(j.back(), "T.Drag@403");
}

TEST_F(EventSystemTest, CancelledTouchEndsWithoutAClick) {
    Logged("T", canvas, {0, 0}, {200, 200});
    Press({400, 300});
    MoveTo({420, 300});
    Take();
    input->CancelAll();
    // The cancellation reaches the handlers on the next step. Compared with a release, both Drop
    // and Click are missing, but EndDrag and Up still come, so handlers can clean up.
    Step();
    EXPECT_EQ(Take(), (Events{"T.EndDrag", "T.Up", "T.Exit"}));
}

TEST_F(EventSystemTest, TouchTakenByTheUiIsMarkedForTheWorld) {
    Logged("T", canvas, {-200, 0}, {100, 100});
    Press({200, 300});
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_TRUE(EventSystem::Of(app).IsPointerOverGameObject());
    // The two queries part here: IsPointerOverUI remembers where the touch began,
    // IsPointerOverGameObject asks what lies under the pointer now. T covers x 150 to 250.
    MoveTo({600, 300});  // off the UI, still the UI's touch
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_FALSE(EventSystem::Of(app).IsPointerOverGameObject());
    Release({600, 300});
    Press({600, 300});  // a touch that begins on the world is the world's
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    EXPECT_EQ(Input::touchCount(), 1);
    Release({600, 300});
}

// One way of changing a button between press and release.
struct HeldCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through the button.
    void (*whileHeld)(Button*);
    // Clicks expected after the release.
    int clicks;
};

TEST_F(EventSystemTest, ButtonChangedWhileHeldDoesNotClick) {
    const HeldCase cases[] = {
        {"left alone", [](Button*) {}, 1},
        {"made non-interactable", [](Button* b) { b->SetInteractable(false); }, 0},
        {"disabled", [](Button* b) { b->SetEnabled(false); }, 0},
        {"deactivated", [](Button* b) { b->node()->SetActive(false); }, 0},
        {"group made non-interactable",
         [](Button* b) { b->node()->parent()->GetComponent<CanvasGroup>()->SetInteractable(false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* group = MakeBox("Group", canvas, {0, 0}, {300, 300})->node();
        // The group sits on the button's parent, which is where the last case looks it up.
        group->AddComponent<CanvasGroup>();
        Image* img = MakeImage("Button", group, {0, 0}, {100, 100});
        auto* button = img->node()->AddComponent<Button>();
        int clicks = 0;
        button->onClick().AddListener([&] { ++clicks; });
        Press({400, 300});
        // Shows that the press did arrive, so that zero clicks can be put down to the change and
        // not to a missed touch.
        EXPECT_TRUE(button->IsPressed());
        c.whileHeld(button);
        Release({400, 300});
        EXPECT_EQ(clicks, c.clicks);
        // The held state has to be cleared even when the button was disabled or deactivated before
        // the release.
        EXPECT_FALSE(button->isPointerDown());
        // Destroyed at once, since the next case puts its button in the same place. It also drops
        // the listener that refers to this round's counter.
        Object::DestroyImmediate(group);
    }
}

TEST_F(EventSystemTest, ButtonTintShowsItsStateAndListenersComeAndGo) {
    Image* img = MakeImage("Button", canvas, {0, 0}, {100, 100}, Color{1, 0, 0, 1});
    auto* button = img->node()->AddComponent<Button>();
    int a = 0, b = 0;
    // The token is what RemoveListener needs later; b's listener stays to the end, so its token is
    // not kept.
    const auto ta = button->onClick().AddListener([&] { ++a; });
    button->onClick().AddListener([&] { ++b; });
    Press({400, 300});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The state colour goes into a separate tint: pressed turns red from 1 to 200 / 255, about
    // 0.784.
    EXPECT_NEAR(img->tint().r, 200.0f / 255, 1e-4);
    EXPECT_EQ(img->color(), (Color{1, 0, 0, 1}));  // the authored colour is left alone
    Release({400, 300});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    button->onClick().RemoveListener(ta);
    Tap({400, 300});
    // Both listeners heard the first click, and only b's was left for the second.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    button->SetInteractable(false);
    // The state and the tint follow without a frame in between.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_NEAR(img->tint().a, 0.5f, 1e-4);
}

TEST_F(EventSystemTest, AuthoredClickCallbacksRunInListOrder) {
    const Json tree = Json::parse(R"({"name": "Root", "components": [{"type": "Counter"}], "children": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Play", "components": [
                {"type": "RectTransform", "sizeDelta": [100, 100]},
                {"type": "Image", "color": "#00FF00"},
                {"type": "Button", "onClick": [
                    {"ref": "/Root", "component": "Counter", "method": "Add", "arg": 2},
                    {"ref": "/Root", "component": "Counter", "method": "Add", "arg": 10}]}]}]}]})");
    Node* root = app.scenes().activeScene()->AddRoot(SceneFile::BuildTree(tree, "button.json"));
    // Loading must be silent: a reference or method that was reported as a problem would show
    // here, with the first log line as the message.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    Tap({400, 300});
    // Both entries reach the same counter with their own argument: 2 + 10 = 12.
    EXPECT_EQ(root->GetComponent<Counter>()->count, 12);
}

TEST_F(EventSystemTest, EventTriggerEntriesRunPerKindAndStopBubbling) {
    PointerLog* panel = Logged("Panel", canvas, {0, 0}, {400, 400});
    Image* img = MakeImage("Trigger", panel->node(), {0, 0}, {100, 100});
    auto* trigger = img->node()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    using T = EventTrigger::EventTriggerType;
    trigger->AddListener(T::PointerDown, [&](PointerEventData& e) { seen.push_back("down@" + std::to_string(static_cast<int>(e.position.x))); });
    const auto token = trigger->AddListener(T::PointerClick, [&](PointerEventData&) { seen.push_back("click"); });
    // Added to the list directly, because AddListener is the other way in and gives back a token
    // for its listener.
    trigger->triggers().emplace_back();  // a second entry of a kind runs too
    trigger->triggers().back().eventID = T::PointerClick;
    trigger->triggers().back().callback.AddListener([&](PointerEventData&) { seen.push_back("click2"); });
    Tap({400, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"down@400", "click", "click2"}));
    // Down, InitDrag, Up and Click stop at the trigger, although it has no entry for InitDrag or
    // Up. Enter and Exit go to the hovered node's ancestors too, so the panel still sees them.
    EXPECT_EQ(Take(), (Events{"Panel.Enter", "Panel.Exit"}));  // the trigger took the rest
    // The token takes out one listener; the second PointerClick entry goes on running.
    trigger->RemoveListener(T::PointerClick, token);
    seen.clear();
    Tap({400, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"down@400", "click2"}));
}

}  // namespace
