#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/vector2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, origin bottom left, y up
    Vector2 deltaPosition;  // since the previous frame; zero on Began
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;  // game time since the previous frame of this touch
    bool overUI = false;  // the UI took this touch; world input may ignore it
};

// Touches for the frame, fed by pointer events: the SDL pump (mouse and fingers) and tests use the
// same calls. Events queue up between frames; the Input phase turns them into one phase per touch
// per frame: Began on the contact frame, Moved when the position changed, Stationary otherwise,
// Ended on the release frame, Canceled on focus loss or when the pointer leaves the window. A press
// and release within one frame gives Began, then Ended on the next frame; none is lost. An ended
// or cancelled touch is gone the frame after. With multi-touch off (App::multiTouchEnabled) only
// the first pointer down counts until it is released.
class Input : public App::ServiceBase {
public:
    // Made on first use; adds its Input phase hook then.
    static Input& Of(App& app);
    explicit Input(App& app);
    ~Input() override;

    // --- the current App's touches ------------------------------------------------------
    static int touchCount();
    // A default touch (with an error line) for an index out of range.
    static Touch GetTouch(int index);
    static Vector2 mousePosition();
    // Button 0 (left) only: pressed now, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool IsPointerOverUI(int fingerId = 0);

    // --- pointer events (pixels, bottom-left origin) ------------------------------------
    // Pointer 0 is the mouse; fingers use their own ids. Touches report fingerId in order of
    // contact starting from 0.
    void PointerDown(int pointer, Vector2 position);
    void PointerMove(int pointer, Vector2 position);
    void PointerUp(int pointer, Vector2 position);
    // Every touch in progress becomes Canceled (focus loss, pointer left the window).
    void CancelAll();
    // The mouse moved without a press (hover position only).
    void Hover(Vector2 position);

    // The UI marks the touch it took (between this service's hook and the world's reading).
    void SetTouchOverUI(int fingerId, bool over);

    // Polled at the start of each Input phase, before the events turn into touches.
    void SetEventSource(std::function<void()> poll) { source_ = std::move(poll); }

    const std::vector<Touch>& touches() const { return touches_; }
    int count() const { return static_cast<int>(touches_.size()); }

    // The Input phase step (the hook calls it).
    void Update();

private:
    struct Event {
        enum Kind { Down, Move, Up, Cancel } kind;
        int pointer;
        Vector2 position;
    };
    struct Track {
        int pointer;
        int fingerId;
        Vector2 position;
        Vector2 reported;
        Vector2 releasePosition;  // reported with Ended, a frame late when pressed in the same frame
        double lastTime;
        bool fresh;     // began this frame
        bool released;  // up received, Ended still to report
        bool canceled;
        bool done;  // Ended or Canceled reported: drop next frame
        bool overUI;
    };
    Track* Find(int pointer);

    App& app_;
    uint64_t hook_ = 0;
    std::function<void()> source_;
    std::vector<Event> events_;
    std::vector<Track> tracks_;
    std::vector<Touch> touches_;
    std::vector<int> ignored_;  // pointers refused while multi-touch is off
    Vector2 mouse_;
    bool mouseDown_ = false;
    bool mouseEdgeDown_ = false;
    bool mouseEdgeUp_ = false;
};

}  // namespace platform
