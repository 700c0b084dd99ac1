// The covered scene switch with the authored loading cover: its fades, the whole-second stamp
// and the countdown, the bar that holds the new scene back, the status line, the download
// events and the failure panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qllby_zov_locale.h"
#include "play/persistence/i_game_data_version_check.h"
#include "app/shell/confirmation_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/app/shell/shell_rig.h"

using platform::Clock;
using namespace shell_rig;

namespace {

// Writes the switcher's stamp as each version check sees it.
class VersionCheckLog : public platform::Behaviour, public IGameDataVersionCheck {
    QLLBY_COMPONENT(VersionCheckLog)
public:
    void Describe(platform::Fields&) override {}
    void Init() override { ++inits; }
    void StartSystem(RuvoEngine*) override {}
    // Records the stamp at the moment of the call, which shows whether the check ran before or
    // after the stamp was taken. -1 marks a call made before `transition` was set.
    void VersionCheck() override { stamps.push_back(transition ? transition->LoadSceneTime() : -1); }
    SceneTransitionManager* transition = nullptr;
    int inits = 0;
    std::vector<int64_t> stamps;
};

}  // namespace

QLLBY_REGISTER_COMPONENT(VersionCheckLog);

namespace {

// Starts from the full menu and keeps pointers to the parts of the authored cover. The clocks stay
// pinned while frames are stepped, so a test moves them by hand when it needs time to pass for the
// stamp.
class SceneTransitionTest : public ShellRig {
protected:
    void SetUp() override {
        ShellRig::SetUp();
        StartMenu();
        ASSERT_TRUE(transition && cover && persister);
        // The parts are found by their node names in the authored template, so renaming one there
        // fails this set-up. They can be looked up while the cover's object is still off.
        group = CoverNode()->GetComponent<platform::CanvasGroup>();
        bar = CoverNode("Bar")->GetComponent<platform::Slider>();
        status = CoverNode("Status")->GetComponent<platform::Text>();
        header = CoverNode("Header")->GetComponent<platform::Text>();
        panel = CoverNode("Panel")->GetComponent<ConfirmationPanel>();
        ASSERT_TRUE(group && bar && status && header && panel);
    }
    // Switches to the map and waits for it behind the cover, which stays up.
    void CoverTheMap() {
        // The rig's Map has no components and so does not report itself ready. The cover therefore
        // stays until the test calls OnSceneReady. Fade, load and bar together take about 126
        // frames, well inside the 400 of StepUntilScene.
        ASSERT_TRUE(transition->ToScene("Map"));
        ASSERT_TRUE(StepUntilScene("Map"));
    }
    // Reads x alone as the measure of how far the panel has grown: 0 when it opens, 1 when it is
    // fully open.
    float PanelScale() const { return panel->node()->localScale().x; }
    platform::Button* PanelButton(const char* name) const {
        return panel->node()->Find(name)->GetComponent<platform::Button>();
    }

    platform::CanvasGroup* group = nullptr;
    platform::Slider* bar = nullptr;
    platform::Text* status = nullptr;
    platform::Text* header = nullptr;
    ConfirmationPanel* panel = nullptr;
};

// Follows one switch frame by frame. The order matters: full alpha first, then one frame later the
// report, the stamp and the start of the load.
TEST_F(SceneTransitionTest, TheCoverFadesInOverATenthThenTheStampIsTakenAndTheLoadBegins) {
    EXPECT_FALSE(CoverNode()->activeSelf()) << "idle: the cover's object is off";
    EXPECT_FALSE(panel->node()->activeSelf());
    std::vector<std::string> phases;
    // The event is raised with false when the cover is fully shown and with true when the load
    // begins, and the list keeps their order.
    transition->OnStartProgress.Subscribe([&](bool load) { phases.push_back(load ? "load" : "shown"); });
    Clock::SetUtcOverride(100.7);
    ASSERT_TRUE(transition->ToScene("Map"));
    EXPECT_TRUE(CoverNode()->activeSelf());
    // A fade of 0.1 s lasts six frames of 1/60 s, so one step gives 1/6. Five more frames bring
    // the alpha to 1.
    EXPECT_NEAR(group->alpha(), 1.0f / 6, 1e-4f) << "the first step is taken in the same frame";
    const int frames = FramesUntil([&] { return group->alpha() >= 1.0f; });
    EXPECT_NEAR(frames, 5, 1);
    EXPECT_TRUE(phases.empty()) << "done is reported in the frame after the full alpha";
    // 0 means that no stamp has been taken, which holds while the cover is still fading in.
    EXPECT_EQ(transition->LoadSceneTime(), 0);
    Step(1, kDt);
    EXPECT_EQ(phases, (std::vector<std::string>{"shown", "load"}));
    EXPECT_EQ(transition->LoadSceneTime(), 100) << "the fraction is dropped";
    EXPECT_TRUE(bar->node()->activeSelf());
    EXPECT_TRUE(status->node()->activeSelf());
    Step(10, kDt);
    EXPECT_GT(bar->value(), 0.0f);
    // The expected text is built from the bar's shown value, so the status has to follow the bar
    // and not the load's own progress.
    EXPECT_EQ(status->text(), "Game Loading (" + SceneTransitionView::PercentText(bar->value()) + " %)");
}

TEST_F(SceneTransitionTest, TheVersionCheckRunsOncePerSwitchAfterTheStamp) {
    auto* checker = CoverNode()->parent()->AddComponent<VersionCheckLog>();
    // Set before the switch starts, otherwise the log would record -1 in place of the stamp.
    checker->transition = transition;
    transition->SetVersionChecker(checker);
    Clock::SetUtcOverride(321.9);
    CoverTheMap();
    // Comparing the whole list proves two things. One entry means one check for the switch, and
    // 321 means that the stamp had been taken by then, since an earlier call would have read 0.
    EXPECT_EQ(checker->stamps, (std::vector<int64_t>{321}));
}

// The time left is worked out from the clocks when the scene reports ready, and then runs down
// with frame time. That is why the pinned clocks need not move during the countdown.
TEST_F(SceneTransitionTest, TheCoverLiftsTwoSecondsAfterTheWholeSecondStampOnTheMonotonicClock) {
    struct Case {
        double utcAtShow;   // wall clock when the cover is fully shown
        double readyAfter;  // monotonic seconds from then to the new scene's ready call
        int framesToLift;   // frames until the cover starts to fade out
    };
    // The second case is ready at 100.5 with stamp 100, which leaves 1.5 s or 90 frames. In the
    // last two cases the two seconds are already over and the fade-out starts at once.
    const std::vector<Case> cases{
        {100.7, 0.8, 30},  // stamp 100, ready at 101.5: 0.5 s left
        {100.0, 0.5, 90},
        {100.2, 1.8, 0},  // 2.0 s since the stamp
        {100.0, 3.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utcAtShow + c.readyAfter);
        // Put back for each case, so that the cover is shown at monotonic 50 and the later jump
        // equals readyAfter.
        Clock::SetMonotonicOverride(50.0);
        Clock::SetUtcOverride(c.utcAtShow);
        CoverTheMap();
        ASSERT_EQ(group->alpha(), 1.0f);
        Clock::SetMonotonicOverride(50.0 + c.readyAfter);
        // By the wall clock the two seconds would be long past, and the first two cases would lift
        // at once. Their 30 and 90 frames hold only if the wait is measured on the monotonic
        // clock.
        Clock::SetUtcOverride(90000.0);  // the device time was changed meanwhile
        transition->OnSceneReady();
        EXPECT_EQ(transition->CountdownRunning(), c.framesToLift > 0);
        EXPECT_NEAR(FramesUntil([&] { return group->alpha() < 1.0f; }), c.framesToLift, 1);
        // The fade-out takes 0.1 s like the fade-in, which is six frames.
        EXPECT_NEAR(FramesUntil([&] { return !transition->IsTransitioning(); }), 6, 1);
        EXPECT_FALSE(CoverNode()->activeSelf());
        EXPECT_EQ(transition->LoadSceneTime(), 0);
        // Loads the menu directly, without the switcher, so the next case starts from the same
        // scene. The pointers from the first menu stay in use, so the first engine object must
        // outlive this load.
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Step(1, kDt);
    }
}

// Two separate values are checked: the load's progress, mapped so that 0.9 counts as complete, and
// the bar, which follows at a limited speed and decides when the scene may activate.
TEST_F(SceneTransitionTest, ProgressIsMappedAndTheBarHoldsTheNewSceneUntilFull) {
    struct Case {
        float barAtComplete;  // set on the bar when the load completes; < 0 leaves it
        int framesToActivation;
    };
    // The subscribers below are added once and capture these variables by reference, so the loop
    // changes and resets the variables instead of subscribing again for each case.
    float setBar = -1;
    bool complete = false;
    std::vector<float> progress;
    transition->OnComplete.Subscribe([&](const std::shared_ptr<platform::AsyncOperation>&) {
        complete = true;
        // Moves the bar inside the completion event, before the frames to activation are counted.
        // From 0.3 the remaining 0.7 at 0.5 a second takes 84 frames.
        if (setBar >= 0) bar->SetValue(setBar);
    });
    transition->OnProgress.Subscribe([&](float p) { progress.push_back(p); });
    // The load completes two frames after it began: the bar, at 0.5 a second, then needs 118
    // frames to reach 1; from 0.3 it needs 1.4 s.
    for (Case c : {Case{-1, 118}, Case{0.3f, 84}}) {
        SCOPED_TRACE(c.barAtComplete);
        setBar = c.barAtComplete;
        complete = false;
        progress.clear();
        ASSERT_TRUE(transition->ToScene("Map"));
        ASSERT_GE(FramesUntil([&] { return complete; }), 0);
        // The load has completed but the old scene is still active, because the bar has not
        // reached 1.
        EXPECT_EQ(app.scenes().activeSceneName(), "Menu");
        const int frames = FramesUntil([&] { return app.scenes().activeSceneName() == "Map"; });
        EXPECT_NEAR(frames, c.framesToActivation, 2) << "the bar rises by at most 0.5 a second";
        // An exact match also shows that a value is not reported twice while the load waits at
        // 0.9.
        EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f})) << "0.45 reads as 0.5, 0.9 as 1";
        EXPECT_FALSE(bar->node()->activeSelf()) << "hidden once the scene may activate";
        // 150 s after the cover was shown, so no countdown is left and the cover can lift at once.
        Clock::SetMonotonicOverride(200.0);
        transition->OnSceneReady();
        ASSERT_GE(FramesUntil([&] { return !transition->IsTransitioning(); }), 0);
        ASSERT_TRUE(app.scenes().LoadSceneNow("Menu"));
        Step(1, kDt);
        // Set back so that the next case shows its cover at 50 again and gets the same jump of 150
        // s.
        Clock::SetMonotonicOverride(50.0);
    }
}

// These cases keep at most three digits: two decimals below 10 percent, one from there up, and no
// trailing zeros. 0.0375 gives 3.75 and 0.4567 gives 45.7, while 9.996 rounds up to 10.00 and is
// written "10".
TEST_F(SceneTransitionTest, ThePercentIsRoundedByItsSize) {
    struct Case {
        float value;
        const char* text;
    };
    for (Case c : {Case{0.125f, "12.5"}, Case{0.0375f, "3.75"}, Case{0.4567f, "45.7"}, Case{1.0f, "100"},
                   Case{0.0f, "0"}, Case{0.05f, "5"}, Case{0.09996f, "10"}, Case{0.99949f, "99.9"}})
        EXPECT_EQ(SceneTransitionView::PercentText(c.value), c.text) << c.value;
}

// The download events are raised by hand, in the order in which packs are handled: start, pack
// number and count, whether the pack comes from the cache, progress, complete.
TEST_F(SceneTransitionTest, DownloadEventsMoveTheTargetAndTheStatus) {
    CoverTheMap();
    transition->OnDownloadStart.Invoke();
    transition->OnDownloadChangeProgress.Invoke(0, 2);
    transition->OnActualDownload.Invoke(false);  // the first pack really downloads
    EXPECT_EQ(cover->State(), "Downloading Asset");
    EXPECT_TRUE(cover->ShowsDownload());
    EXPECT_TRUE(status->node()->activeSelf());
    EXPECT_FLOAT_EQ(cover->LoadPercent(), 0.0f);
    transition->OnDownloadProgress.Invoke(0.5f);
    // The target counts finished packs plus the part of the current one: (0 + 0.5) / 2 = 0.25.
    EXPECT_FLOAT_EQ(cover->LoadPercent(), 0.25f);
    transition->OnDownladInterupted.Invoke("mobile data", nullptr);  // not shown during a switch
    EXPECT_FALSE(panel->node()->activeSelf());

    transition->OnDownloadChangeProgress.Invoke(1, 2);
    transition->OnActualDownload.Invoke(true);  // the second comes from the cache
    EXPECT_EQ(cover->State(), "Downloading Asset");
    // A cached pack counts as full at once, so the target is (1 + 1) / 2 = 1 without a progress
    // event.
    EXPECT_FLOAT_EQ(cover->LoadPercent(), 1.0f);

    // Sets a known distance for the bar. The missing 0.2 at 0.5 a second takes 0.4 s, the 24
    // frames expected below.
    bar->SetValue(0.8f);
    transition->OnDownloadComplete.Invoke();
    const int frames = FramesUntil([&] { return cover->State() == "Game Loading"; });
    EXPECT_NEAR(frames, 24, 2) << "it waits for the bar to show the last pack full";
    // Target and bar both start again from 0, because the bar now shows the loading of the scene
    // and no longer the download.
    EXPECT_FLOAT_EQ(cover->LoadPercent(), 0.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(status->node()->activeSelf());
    EXPECT_FALSE(transition->IsDownloading());
}

TEST_F(SceneTransitionTest, AFailedDownloadGrowsThePanelAndTheChoiceComesAfterTheShrink) {
    // Given a value first, so that the empty name at the end proves that Exit cleared it.
    persister->GameSceneName = "ferlaroom1";
    CoverTheMap();
    transition->OnDownladFail.Invoke("The network is gone");
    EXPECT_EQ(header->text(), "Download Fail");
    EXPECT_TRUE(panel->node()->activeSelf());
    // The panel is switched on at scale 0 in the same call. It grows over the following frames.
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    // The network's own words are for the log; the child reads a short line of the app's.
    EXPECT_EQ(panel->m_message->text(), kDownloadFailText);
    bool logged = false;
    for (const auto& line : log.lines()) logged = logged || line.text.find("The network is gone") != std::string::npos;
    EXPECT_TRUE(logged) << "the cause is in the log";
    EXPECT_EQ(PanelButton("Retry")->node()->Find("Label")->GetComponent<platform::Text>()->text(), "Retry");
    EXPECT_EQ(PanelButton("Exit")->node()->Find("Label")->GetComponent<platform::Text>()->text(), "Exit");
    Step(3, kDt);
    // Growing takes 0.1 s, so three of the six frames bring it to half size.
    EXPECT_NEAR(PanelScale(), 0.5f, 0.01f);
    PanelButton("Exit")->Press();  // taps while it grows do nothing
    Step(3, kDt);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    // The press at half size has had no effect: the panel went on growing and the target is still
    // the map.
    EXPECT_EQ(transition->TargetScene(), "Map");

    PanelButton("Exit")->Press();
    PanelButton("Exit")->Press();  // the choice is taken once
    Step(3, kDt);
    // The shrink takes as long as the growth, so three frames again give half size.
    EXPECT_NEAR(PanelScale(), 0.5f, 0.01f);
    EXPECT_EQ(transition->TargetScene(), "Map") << "the choice waits for the shrink";
    ASSERT_GE(FramesUntil([&] { return !panel->node()->activeSelf(); }), 0);
    // The target changes when the shrink is over and the panel's object is off. Exit then makes
    // the menu the new target.
    EXPECT_EQ(transition->TargetScene(), "Menu");
    EXPECT_EQ(persister->GameSceneName, "") << "Exit clears the location";

    // Moves the clock far beyond the cover's two seconds, so this switch can end before the next
    // one is started.
    Clock::SetMonotonicOverride(200.0);
    transition->OnSceneReady();
    ASSERT_GE(FramesUntil([&] { return !transition->IsTransitioning(); }), 0);
    ASSERT_TRUE(transition->ToScene("Map"));
    EXPECT_EQ(header->text(), "Off we go!") << "the next switch shows the authored header";
}

// With no downloader to ask, Retry closes the panel and leaves a line in the log. The switch and
// its target stay as they were.
TEST_F(SceneTransitionTest, RetryWithoutADownloaderKeepsTheSwitch) {
    CoverTheMap();
    transition->OnDownladFail.Invoke("timeout");
    // Eight frames cover the six that the panel needs to open. A press before that would be
    // ignored.
    Step(8, kDt);
    PanelButton("Retry")->Press();
    ASSERT_GE(FramesUntil([&] { return !panel->node()->activeSelf(); }), 0);
    EXPECT_TRUE(log.Contains("nothing to retry"));
    EXPECT_EQ(transition->TargetScene(), "Map");
}

TEST_F(SceneTransitionTest, WithoutAPanelAFailedDownloadLeavesForTheMenu) {
    // Removed before the switch, so the failure finds no panel on which to offer the choice.
    cover->m_confirmation = nullptr;
    persister->GameSceneName = "ferlaroom1";
    CoverTheMap();
    transition->OnDownladFail.Invoke("timeout");
    EXPECT_EQ(header->text(), "Download Fail");
    // No frame is stepped after the failure. Without a panel there is no animation to wait for, so
    // the same call clears the location and heads for the menu.
    EXPECT_EQ(transition->TargetScene(), "Menu");
    EXPECT_EQ(persister->GameSceneName, "");
}

TEST_F(SceneTransitionTest, AnUnscaledBarSlidesItsFullWidthFillInFromTheLeft) {
    platform::RectTransform* fill = bar->fillRect();
    ASSERT_TRUE(fill);
    cover->m_dontScaleBar = true;
    CoverTheMap();
    bar->SetValue(0.4f);
    Step(1, kDt);
    // The fill keeps an anchor width of 1 and is moved instead of stretched. For a value of 0.4
    // its anchors are near -0.6 and 0.4, so the part left of 0 lies outside the bar.
    EXPECT_NEAR(fill->anchorMin().x, fill->anchorMax().x - 1, 1e-6f);
    // A loose bound, since the bar may move by itself during the frame stepped above.
    EXPECT_GT(fill->anchorMax().x, 0.3f);
}

// Needs no menu, switcher or pinned clocks: the panel is put together by hand in an empty scene.
class ConfirmationPanelTest : public testing_support::AppTest {};

TEST_F(ConfirmationPanelTest, LabelsGoToButtonsWithTextInOrderAndClicksReportTheirPlace) {
    NewScene();
    platform::Node* root = platform::Node::Create("Panel");
    auto* panel = root->AddComponent<ConfirmationPanel>();
    std::vector<platform::Text*> labels;
    for (const char* name : {"A", "B", "C"}) {
        platform::Node* b = platform::Node::Create(name, "", root);
        // The position in this list is the number that a click reports, so A, B and C stand for 0,
        // 1 and 2.
        panel->m_buttonConfirm.emplace_back(b->AddComponent<platform::Button>());
        // The middle button has no text of its own.
        labels.push_back(std::string(name) == "B" ? nullptr
                                                  : platform::Node::Create("Label", "", b)->AddComponent<platform::Text>());
    }
    labels[2]->SetText("keep");
    // Labels go by button position. "No" falls to B, which has no text to take it, and is not
    // passed on to C.
    panel->SetChoice({"Yes", "No"});
    EXPECT_EQ(labels[0]->text(), "Yes");
    EXPECT_EQ(labels[2]->text(), "keep") << "past the labels";
    panel->SetMessage("ignored without a message field");

    std::vector<int> choices;
    panel->m_onConfirmed.AddListener([&](int c) { choices.push_back(c); });
    panel->Init();
    panel->Init();  // a second set-up adds no second listener
    // Were the listeners added twice, these presses would give 0, 0, 1, 1, 2, 2.
    for (auto& b : panel->m_buttonConfirm) b->Press();
    // OnChoose passes its number on without comparing it with the number of buttons, so 7 arrives
    // unchanged.
    panel->OnChoose(7);
    EXPECT_EQ(choices, (std::vector<int>{0, 1, 2, 7}));
}

// Derives from the rig directly, because SceneTransitionTest starts the full menu in its set-up
// and requires a persister.
class SceneTransitionSystemsTest : public ShellRig {};

TEST_F(SceneTransitionSystemsTest, MissingSystemsAreReportedOnceAndTheSwitchStillRuns) {
    // The engine gets the switcher as its one system, so its lookups of the others find nothing.
    StartMenu(R"("Templates/Systems/SceneTransitionManager")");
    ASSERT_TRUE(transition);
    // Each missing system gives exactly one warning by the end of the start, before a switch is
    // made.
    for (const char* what : {"audio system", "persister registry", "app system"})
        EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, what), 1) << what;
    ASSERT_TRUE(transition->ToScene("Map"));
    ASSERT_TRUE(StepUntilScene("Map"));
    // Ten seconds after the cover was shown, past the two it has to stand.
    Clock::SetMonotonicOverride(60.0);
    transition->OnSceneReady();
    ASSERT_GE(FramesUntil([&] { return !transition->IsTransitioning(); }), 0);
    transition->Exit();  // no app persister to clear: nothing breaks
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

}  // namespace
