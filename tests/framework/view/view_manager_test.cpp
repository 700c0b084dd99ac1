/*
 * Drives CViewManager, which shows and hides views by id and plays their tweens on the way. The
 * fixture builds CScreen nodes with stub tweens, registers them with a manager and moves time by
 * hand through UpdateViewManager; the last test loads such parts from scene JSON and lets app
 * frames move time. The cases compare three things: whether views are visible, which ones showings
 * lists, and which events the listener heard.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/view/c_screen.h"
#include "framework/view/c_screen_manager.h"
#include "framework/view/c_view_manager.h"
#include "framework/view/i_view_listener.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// A tween component that runs for a fixed time (the authored tween components stand here).
class ViewStubTween : public Behaviour, public ITween {
    QLLBY_COMPONENT(ViewStubTween)

public:
    // Matched, ignoring letter case, against the show and hide ids given to the manager; a tween
    // with another id is left alone.
    std::string m_id = "tw_stub";
    float m_duration = 1;
    // Makes both fields loadable by name, which the scene JSON in the last test needs to set its
    // own id and duration.
    void Describe(Fields& f) override {
        f.Field("m_id", m_id);
        f.Field("m_duration", m_duration);
    }
    std::string_view TweenId() const override { return m_id; }
    Node* SceneNode() const override { return gameObject(); }
    bool IsPlaying() const override { return playing; }
    // Counts the calls, since setup must happen once per tween at registration and not on each
    // play.
    void Setup() override { ++setups; }
    // Starts again from zero, so a tween that has ended can be played once more.
    void Play() override {
        playing = true;
        elapsed = 0;
        ++plays;
    }
    void Stop() override { playing = false; }
    // The stub has no end state to jump to, so this just ends it as Stop does.
    void FastForward() override { playing = false; }
    // Returns whether the tween is still running after the step, so the step that reaches the end
    // already gives false. With a duration of 1, two steps of 0.5 return true and then false.
    bool UpdateTween(float dt) override {
        if (!playing) return false;
        elapsed += dt;
        // The small margin absorbs rounding from many added frames; without it, a sum just under
        // the duration would cost one more frame.
        if (elapsed >= m_duration - 1e-6f) playing = false;
        return playing;
    }
    bool playing = false;
    float elapsed = 0;
    int setups = 0;
    int plays = 0;
};
// Lets scene JSON create the component by its type name, as the Menu node does below.
QLLBY_REGISTER_COMPONENT(ViewStubTween);

// Notes each visibility event as a line such as "A:WillAppear", so that both content and order can
// be compared as plain text.
class ViewListenerProbe : public Behaviour, public IViewListener {
    QLLBY_COMPONENT(ViewListenerProbe)

public:
    void OnChangeVisibility(const std::string& viewId, ViewState state) override {
        // Indexed by the number of the state, so the order here must match the declaration of
        // ViewState.
        static const char* names[] = {"WillAppear", "DidAppear", "WillDisappear", "DidDisappear"};
        heard.push_back(viewId + ":" + names[static_cast<int>(state)]);
    }
    std::vector<std::string> heard;
};
QLLBY_REGISTER_COMPONENT(ViewListenerProbe);

using Lines = std::vector<std::string>;

// Each test gets its own scene, with a canvas to hold the views and a listener on a separate node,
// so destroying a view leaves the listener in place.
class ViewManagerTest : public AppTest {
protected:
    ViewManagerTest() {
        NewScene();
        canvas = Node::Create("Canvas");
        listener = Node::Create("Listener")->AddComponent<ViewListenerProbe>();
    }

    // A view under the canvas; its tweens sit on a child so that collection goes below the root.
    CScreen* View(const std::string& id, bool isDefault, std::initializer_list<std::pair<const char*, float>> tweens = {}) {
        Node* n = Node::Create(id, canvas);
        auto* screen = n->AddComponent<CScreen>();
        // Must be set before Start, because the manager registers the view under this id and reads
        // from it whether to show it first.
        screen->m_data = ViewData(id, isDefault);
        Node* parts = Node::Create("Parts", n);
        // The holder is inactive, so the manager has to find tweens on inactive nodes as well.
        parts->SetActive(false);
        for (auto [tid, duration] : tweens) {
            auto* t = parts->AddComponent<ViewStubTween>();
            t->m_id = tid;
            t->m_duration = duration;
        }
        return screen;
    }
    // Returns a manager that has its views registered and its default view on the way in. The
    // listener is added first because setup itself can send events: a default view with a show
    // tween reports WillAppear there.
    std::shared_ptr<CViewManager> Start(std::vector<CScreen*> views, bool stackable = false) {
        auto vm = std::make_shared<CViewManager>(TweenerType::Simultaneous, stackable, "onshowscreen", "onhidescreen");
        vm->AddViewListener(listener);
        std::vector<Ref<ViewComponent>> vcs(views.begin(), views.end());
        vm->SetupViewComponents(nullptr, vcs);
        return vm;
    }
    // Searches inactive nodes too, since the tweens sit on a node that is switched off. The id
    // must match exactly, letter case included, and null comes back if none does.
    static ViewStubTween* Tween(CScreen* view, const std::string& id) {
        for (auto* t : view->gameObject()->GetComponentsInChildren<ViewStubTween>(true))
            if (t->m_id == id) return t;
        return nullptr;
    }
    // Keeps the order of the list, in which the view shown first comes first.
    static std::vector<std::string> Ids(const std::vector<IView*>& views) {
        std::vector<std::string> out;
        for (IView* v : views) out.push_back(v->GetViewData().m_viewId);
        return out;
    }

    Node* canvas = nullptr;
    ViewListenerProbe* listener = nullptr;
};

TEST_F(ViewManagerTest, NormalModeHidesTheCurrentViewWhileTheNextAppears) {
    CScreen* a = View("A", true, {{"onshowscreen", 1.0f}, {"onhidescreen", 1.0f}});
    CScreen* b = View("B", false, {{"onshowscreen", 1.0f}});
    auto vm = Start({a, b});

    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(Tween(a, "onshowscreen")->playing);
    EXPECT_EQ(Tween(a, "onshowscreen")->setups, 1) << "each tween is set up once, when its view registers";
    EXPECT_EQ(listener->heard, (Lines{"A:WillAppear"}));
    EXPECT_TRUE(vm->IsTransitioning());
    EXPECT_FALSE(vm->SwitchView("B", true)) << "no request while a transition plays";

    // One step of the full duration ends the tween, and DidAppear follows within the same update.
    vm->UpdateViewManager(1.0f);
    EXPECT_EQ(listener->heard, (Lines{"A:WillAppear", "A:DidAppear"}));
    EXPECT_FALSE(vm->IsTransitioning());

    listener->heard.clear();
    ASSERT_TRUE(vm->SwitchView("B", true));
    EXPECT_TRUE(Tween(a, "onhidescreen")->playing);
    EXPECT_TRUE(Tween(b, "onshowscreen")->playing);
    EXPECT_EQ(listener->heard, (Lines{"A:WillDisappear", "B:WillAppear"}));
    EXPECT_TRUE(a->Visible()) << "a hiding view stays until its tween ends";
    EXPECT_TRUE(b->Visible());
    // The list drops A as soon as the switch begins, although A stays visible until its hide tween
    // ends.
    EXPECT_EQ(Ids(vm->showings()), Lines{"B"});

    vm->UpdateViewManager(0.5f);
    EXPECT_TRUE(a->Visible());
    vm->UpdateViewManager(0.5f);
    EXPECT_FALSE(a->Visible());
    // Both tweens end in this step, and the view going out reports before the one coming in.
    EXPECT_EQ(listener->heard, (Lines{"A:WillDisappear", "B:WillAppear", "A:DidDisappear", "B:DidAppear"}));
    EXPECT_EQ(Tween(a, "onshowscreen")->plays, 1) << "only the hide tween played on the way out";
}

TEST_F(ViewManagerTest, ViewsWithoutTweensSwitchAtOnceAndQuietly) {
    CScreen* a = View("A", true);
    // This id is neither the show nor the hide id, so B switches as if it had no tweens.
    CScreen* b = View("B", false, {{"tw_other", 1.0f}});
    auto vm = Start({a, b});
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(vm->IsTransitioning());

    EXPECT_TRUE(vm->SwitchView("B", true));
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(b->Visible());
    EXPECT_FALSE(Tween(b, "tw_other")->playing) << "only show and hide tweens play";
    EXPECT_EQ(Ids(vm->showings()), Lines{"B"});

    EXPECT_FALSE(vm->SwitchView("B", true)) << "already shown";
    EXPECT_FALSE(vm->SwitchView("Nowhere", true));
    EXPECT_TRUE(vm->SwitchView("B", false));
    EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(vm->showings().empty());
    // Views without a matching tween change visibility without sending events, so the listener
    // heard nothing.
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(ViewManagerTest, ShowAndHideTweenIdsIgnoreLetterCase) {
    CScreen* a = View("A", false, {{"OnShowScreen", 1.0f}, {"ONHIDESCREEN", 1.0f}});
    auto vm = Start({a});
    EXPECT_FALSE(a->Visible()) << "a view that is not default starts hidden, without tweens";
    EXPECT_TRUE(listener->heard.empty());
    ASSERT_TRUE(vm->SwitchView("A", true));
    EXPECT_TRUE(Tween(a, "OnShowScreen")->playing);
    vm->UpdateViewManager(1.0f);
    ASSERT_TRUE(vm->SwitchView("A", false));
    EXPECT_TRUE(Tween(a, "ONHIDESCREEN")->playing);
    vm->UpdateViewManager(1.0f);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(listener->heard, (Lines{"A:WillAppear", "A:DidAppear", "A:WillDisappear", "A:DidDisappear"}));
}

TEST_F(ViewManagerTest, StackableViewsPileUpAndHideExactlyTheOneAsked) {
    CScreen* a = View("A", true);
    CScreen* b = View("B", false, {{"onshowscreen", 1.0f}});
    CScreen* c = View("C", false);
    auto vm = Start({a, b, c}, true);

    ASSERT_TRUE(vm->SwitchView("B", true));
    EXPECT_TRUE(vm->IsTransitioning());
    ASSERT_TRUE(vm->SwitchView("C", true)) << "stackable mode takes requests during a transition";
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(Ids(vm->showings()), (Lines{"A", "B", "C"}));

    // B leaves from the middle while its show tween is unfinished. It has no hide tween, so it
    // disappears at once and the order of the others is kept.
    ASSERT_TRUE(vm->SwitchView("B", false));  // not on top
    EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(Ids(vm->showings()), (Lines{"A", "C"}));
    ASSERT_TRUE(vm->SwitchView("A", false));
    EXPECT_EQ(Ids(vm->showings()), (Lines{"C"}));
    EXPECT_TRUE(c->Visible());
}

TEST_F(ViewManagerTest, NormalModeWithNothingShownYet) {
    CScreen* a = View("A", false);
    CScreen* b = View("B", false);
    auto vm = Start({a, b});
    EXPECT_TRUE(vm->showings().empty());

    ASSERT_TRUE(vm->SwitchView("A", true)) << "an empty stack: nothing to hide first";
    EXPECT_EQ(Ids(vm->showings()), Lines{"A"});

    // A view made visible behind the manager's back is not on the stack: hiding it leaves A there.
    b->SetVisible(true);
    ASSERT_TRUE(vm->SwitchView("B", false));
    EXPECT_FALSE(b->Visible());
    EXPECT_TRUE(a->Visible());
    EXPECT_EQ(Ids(vm->showings()), Lines{"A"});

    ASSERT_TRUE(vm->SwitchView("A", false));
    EXPECT_TRUE(vm->showings().empty());
    a->SetVisible(true);
    EXPECT_TRUE(vm->SwitchView("A", false)) << "hiding with an empty stack takes nothing out";
    EXPECT_TRUE(vm->showings().empty());
}

TEST_F(ViewManagerTest, DuplicateIdsAndDestroyedViewsAreHandled) {
    CScreen* a = View("A", true);
    // Shares its id with the view above, so lookups keep giving the first one, while this one is
    // still handed the manager.
    CScreen* again = View("A", false);
    CScreen* b = View("B", false);
    auto vm = Start({a, again, b});
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"A\" is already registered"), 1);
    EXPECT_EQ(vm->GetView("A"), a);
    EXPECT_EQ(again->viewManager(), vm) << "views keep their manager";

    // A is the default and still listed as shown when it is destroyed, so switching to B has to
    // get past an entry whose view is gone.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_FALSE(vm->SwitchView("A", true)) << "a destroyed view is unknown";
    EXPECT_TRUE(vm->SwitchView("B", true)) << "a destroyed view on top is skipped";
    EXPECT_EQ(Ids(vm->showings()), Lines{"B"});
}

// The screen manager as authored: set up by the scene's starter, advanced by its frames.
TEST_F(AppTest, ScreenManagerRunsItsViewsFromSceneData) {
    TempDir res;
    // The menu is the default view and carries a hide tween of 0.5 seconds, matched through
    // m_onHideTweenId; the shop has no tweens. The starter refers to the Screens node, and that is
    // how the manager gets set up.
    res.Write("Scenes/Screens.json", R"({"name": "Screens", "children": [
        {"name": "Engine", "components": [{"type": "RuvoEngine", "m_systemTemplates": []}]},
        {"name": "Menu", "components": [{"type": "CScreen", "m_data": {"m_viewId": "menu", "m_isDefault": true}},
                                        {"type": "ViewStubTween", "m_id": "tw_hide", "m_duration": 0.5}]},
        {"name": "Shop", "components": [{"type": "CScreen", "m_data": {"m_viewId": "shop"}}]},
        {"name": "Screens", "components": [{"type": "CScreenManager", "m_onHideTweenId": "tw_hide",
            "m_viewComponents": [{"ref": "Menu", "component": "CScreen"}, {"ref": "Shop", "component": "CScreen"}]}]},
        {"name": "Starter", "components": [{"type": "SceneStarter", "m_sceneControllerObjs": [{"ref": "Screens"}]}]}]})");
    // The root and the build list come first, because loading by the short name "Screens" depends
    // on both to find the file.
    Resources::SetRoot(res.path());
    app.scenes().SetBuildList({"Scenes/Screens"});
    ASSERT_TRUE(app.scenes().LoadSceneNow("Screens"));
    // Gives the starter a frame to run before the manager is looked at.
    Step();
    Scene* scene = app.scenes().activeScene();
    // Looks at root nodes only, which is enough because the names used here are all top-level
    // entries of the scene.
    auto find = [&](const char* name) {
        for (Node* n : scene->GetRootGameObjects())
            if (n->name() == name) return n;
        // The cast makes both returns a Node pointer, as a lambda with a deduced return type
        // requires.
        return static_cast<Node*>(nullptr);
    };
    auto* screens = find("Screens")->GetComponent<CScreenManager>();
    ASSERT_TRUE(screens && screens->viewManager());
    Node* menu = find("Menu");
    Node* shop = find("Shop");
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(shop->activeSelf());

    auto* probe = find("Starter")->AddComponent<ViewListenerProbe>();
    screens->AddScreenListener(probe);
    screens->ShowScreen(ViewNavigatorData("shop", true));
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_TRUE(menu->activeSelf()) << "the menu's hide tween runs first";
    // 15 frames of 1/60 make 0.25 seconds, half of the hide tween. The 16 that follow bring it to
    // 31 frames, about 0.517 seconds, just past its end.
    Step(15, 1.0f / 60.0f);
    EXPECT_TRUE(menu->activeSelf());
    Step(16, 1.0f / 60.0f);
    EXPECT_FALSE(menu->activeSelf());
    // The shop appears without a tween, so only the menu's two events are heard.
    EXPECT_EQ(probe->heard, (Lines{"menu:WillDisappear", "menu:DidDisappear"}));

    // Authored controls reach it by name with the view id.
    const auto* hide = ComponentRegistry::FindMethod(*screens, "CScreenManager", "HideScreen");
    ASSERT_TRUE(hide);
    CallbackArg arg;
    arg.kind = CallbackArg::Kind::String;
    arg.s = "shop";
    (*hide)(*screens, arg);
    // The shop has no hide tween, so it is gone without another frame.
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
