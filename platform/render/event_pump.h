#pragma once
#include <cstdint>

namespace platform {

class App;
class Input;

// The window build's SDL event loop, polled at the start of each Input phase: mouse and finger
// events become pointer events (SDL's top-left pixels turned into bottom-left, y up), the window
// closing, SDL_QUIT or SDL_APP_TERMINATING asks the app to quit, focus loss or minimising cancels
// touches and raises pause(true) and focus(false), getting them back raises the reverse; going to
// the background (SDL_APP_WILLENTERBACKGROUND) cancels touches and pauses, coming back
// (SDL_APP_DIDENTERFOREGROUND) resumes; the pointer leaving the window cancels a touch in progress.
class EventPump {
public:
    // Polls into the app's Input service from now on.
    static void Attach(App& app);
    // One poll, for the given window height (pixels).
    static void Poll(App& app, Input& input, int screenHeight);
};

}  // namespace platform
