/*
 * Feeds made-up SDL events through the event pump and checks what the app sees of them: touches,
 * pause and focus callbacks, and quit requests. A test pushes events into SDL's queue, and Frame
 * then runs one app step and reports the phase of touch 0. The queue belongs to the whole process,
 * so it is emptied before and after each test to keep events from leaking between them.
 */
#include "platform/render/event_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "tests/support/test_app.h"

using namespace platform;

namespace {

// A typed empty optional, so that it compares with and prints like Frame's result.
constexpr std::optional<TouchPhase> kNone = std::nullopt;

// Keeps the callbacks in the order they arrive, so the tests check their sequence as well as their
// number.
class PauseRecorder : public Behaviour {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

class EventPumpTest : public testing_support::AppTest {
protected:
    void SetUp() override {
        NewScene();
        Input::Of(app);
        // A fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The positions expected below are worked out from this size.
        Screen::SetResolution(app, 200, 100);
        EventPump::Attach(app);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // One frame; returns touch 0's phase, or nothing when there is no touch.
    std::optional<TouchPhase> Frame() {
        Step();
        if (Input::touchCount() == 0) return std::nullopt;
        return Input::GetTouch(0).phase;
    }
    // SDL copies the event into its queue, so callers may pass temporaries or change and reuse
    // their own.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // The event is zeroed first, so which stays 0 and the press counts as a real mouse, not one
    // made up from a touch.
    static SDL_Event Button(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
};

TEST_F(EventPumpTest, MouseEventsBecomeTouchZeroWithYUp) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 20, 10));
    EXPECT_EQ(Frame(), TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 89}));  // row 10 from the top of 100
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 30;
    move.motion.y = 0;
    Push(move);
    EXPECT_EQ(Frame(), TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 99}));
    // Mouse events SDL makes up from touches are not counted twice.
    SDL_Event fake = Button(SDL_MOUSEBUTTONUP, 30, 0);
    // If this release were counted, the next frame would report Ended and not Stationary.
    fake.button.which = SDL_TOUCH_MOUSEID;
    Push(fake);
    EXPECT_EQ(Frame(), TouchPhase::Stationary);
    Push(Button(SDL_MOUSEBUTTONUP, 30, 0));
    EXPECT_EQ(Frame(), TouchPhase::Ended);
}

TEST_F(EventPumpTest, FingersMapOntoTouchesInPixels) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 123456789;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    Push(f);
    EXPECT_EQ(Frame(), TouchPhase::Began);
    // Finger positions are fractions of the screen: 0.25 * 200 = 50 across and (1 - 0.25) * 100 =
    // 75 up. Unlike mouse rows, no extra pixel is taken off.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 75}));
    f.type = SDL_FINGERUP;
    Push(f);
    EXPECT_EQ(Frame(), TouchPhase::Ended);
}

TEST_F(EventPumpTest, FocusLossCancelsAndPausesAndQuitIsRequested) {
    auto* rec = Node::Create("Rec")->AddComponent<PauseRecorder>();
    Push(Button(SDL_MOUSEBUTTONDOWN, 1, 1));
    EXPECT_EQ(Frame(), TouchPhase::Began);
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(Frame(), TouchPhase::Canceled);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause"}));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // The second gain calls focus again but not resume, since the app is no longer paused by then.
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(Frame(), kNone);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"blur", "pause", "focus", "resume", "focus"}));

    Push(Button(SDL_MOUSEBUTTONDOWN, 1, 1));
    // This frame lets the press become a touch first, so that leaving the window has one to
    // cancel.
    Frame();
    Push(Window(SDL_WINDOWEVENT_LEAVE));
    EXPECT_EQ(Frame(), TouchPhase::Canceled);

    EXPECT_FALSE(app.quitRequested());
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    Frame();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(EventPumpTest, GoingToTheBackgroundCancelsAndPausesAndTerminatingAsksToQuit) {
    auto* rec = Node::Create("Rec")->AddComponent<PauseRecorder>();
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    Push(Button(SDL_MOUSEBUTTONDOWN, 1, 1));
    EXPECT_EQ(Frame(), TouchPhase::Began);
    Push(appEvent(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_EQ(Frame(), TouchPhase::Canceled);
    Push(appEvent(SDL_APP_DIDENTERFOREGROUND));
    Frame();
    // Going to the background pauses without a blur, unlike losing the window's focus.
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(app.quitRequested());
    Push(appEvent(SDL_APP_TERMINATING));
    Frame();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
