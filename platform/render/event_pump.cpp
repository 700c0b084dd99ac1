/*
 * Drains SDL's event queue and turns it into pointer calls on Input and quit, focus and pause
 * calls on App. Attach installs the polling function and the state that remembers whether a pause
 * was raised. Poll then empties the queue in one call, handling events in the order SDL hands them
 * out. Pointer 0 is the mouse, and fingers use 1 to 100000.
 */
#include "platform/render/event_pump.h"

#include <SDL2/SDL.h>

#include "platform/core/app.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace platform {

namespace {
// SDL's own finger ids are large; pointer 0 stays the mouse.
int FingerPointer(SDL_FingerID id) { return 1 + static_cast<int>(static_cast<uint64_t>(id) % 100000u); }

// Several events can report one departure, such as focus loss and then minimising; this flag lets
// the pause be raised once for them.
struct PumpState : App::ServiceBase {
    bool paused = false;
};
}  // namespace

void EventPump::Attach(App& app) {
    Input& input = Input::Of(app);
    // A second Attach keeps the existing state, so a pause already raised is not forgotten.
    if (!app.Service<PumpState>()) app.AddService(std::make_unique<PumpState>());
    App* a = &app;
    Input* in = &input;
    // The function holds plain pointers, so app and input must outlive its use as the event
    // source.
    input.SetEventSource([a, in] { Poll(*a, *in, Screen::height(*a)); });
}

void EventPump::Poll(App& app, Input& input, int screenHeight) {
    auto* state = app.Service<PumpState>();
    auto setPaused = [&](bool paused) {
        // Without Attach there is no state, and then no pause is raised. This is a flag and not a
        // count: the first resume event clears it, however many events asked for the pause.
        if (!state || state->paused == paused) return;
        state->paused = paused;
        app.RaisePause(paused);
    };
    const float h = static_cast<float>(screenHeight);
    const float w = static_cast<float>(Screen::width(app));
    // With a height of 720, SDL row 0 becomes y 719 and row 719 becomes y 0.
    auto mouse = [h](int x, int y) { return Vector2{static_cast<float>(x), h - 1.0f - static_cast<float>(y)}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                app.RequestQuit();
                break;
            // Phones and tablets send these instead of window events when the app is sent away.
            case SDL_APP_WILLENTERBACKGROUND:
                input.CancelAll();
                setPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        app.RequestQuit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input.CancelAll();
                        app.RaiseFocus(false);
                        setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        app.RaiseFocus(true);
                        setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        input.CancelAll();
                        setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        input.CancelAll();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report touches as mouse events under this id; taking them would
                // count a finger twice, as pointer 0 and as its own pointer.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown(0, mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp(0, mouse(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (e.motion.state & SDL_BUTTON_LMASK)
                    input.PointerMove(0, mouse(e.motion.x, e.motion.y));
                else
                    input.Hover(mouse(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                // Finger positions are fractions of the window, measured from the top: at 1280 x
                // 720, (0.5, 0.25) becomes (640, 540).
                input.PointerDown(FingerPointer(e.tfinger.fingerId),
                                  Vector2{e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
                break;
            case SDL_FINGERMOTION:
                input.PointerMove(FingerPointer(e.tfinger.fingerId),
                                  Vector2{e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
                break;
            case SDL_FINGERUP:
                input.PointerUp(FingerPointer(e.tfinger.fingerId), Vector2{e.tfinger.x * w, (1.0f - e.tfinger.y) * h});
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
