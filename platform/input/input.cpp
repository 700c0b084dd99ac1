/*
 * Turns queued pointer events into a list of touches for each frame. The event calls only append
 * to events_; Update() applies them in order to tracks_, which live across frames, and then
 * rebuilds touches_ from the tracks. The static queries read that result from the current App's
 * Input, so an event shows only after the next Update(), and without an App or service they give
 * default answers.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {
constexpr int kHoverPointer = -1;

Input* Current() {
    App* app = App::Current();
    return app ? app->Service<Input>() : nullptr;
}
}  // namespace

Input& Input::Of(App& app) {
    if (auto* in = app.Service<Input>()) return *in;
    auto& in = app.AddService(std::make_unique<Input>(app));
    Input* self = &in;
    in.hook_ = app.AddHook(AppPhase::Input, [self] { self->Update(); });
    return in;
}

Input::Input(App& app) : app_(app) {}

Input::~Input() { app_.RemoveHook(hook_); }

int Input::touchCount() {
    Input* in = Current();
    return in ? in->count() : 0;
}

// Callers should keep index below touchCount(): the fallback Touch has fingerId 0 and phase Began,
// so it looks like a new contact.
Touch Input::GetTouch(int index) {
    Input* in = Current();
    if (!in || index < 0 || index >= in->count()) {
        Log::Error("Input::GetTouch(", index, "): index out of range (", in ? in->count() : 0, " touches)");
        return Touch{};
    }
    return in->touches_[static_cast<size_t>(index)];
}

Vector2 Input::mousePosition() {
    Input* in = Current();
    return in ? in->mouse_ : Vector2{};
}

bool Input::GetMouseButton(int button) {
    Input* in = Current();
    return button == 0 && in && in->mouseDown_;
}

bool Input::GetMouseButtonDown(int button) {
    Input* in = Current();
    return button == 0 && in && in->mouseEdgeDown_;
}

bool Input::GetMouseButtonUp(int button) {
    Input* in = Current();
    return button == 0 && in && in->mouseEdgeUp_;
}

bool Input::IsPointerOverUI(int fingerId) {
    Input* in = Current();
    if (!in) return false;
    for (auto& t : in->touches_)
        if (t.fingerId == fingerId) return t.overUI;
    return false;
}

void Input::PointerDown(int pointer, Vector2 position) { events_.push_back(Event{Event::Down, pointer, position}); }
void Input::PointerMove(int pointer, Vector2 position) { events_.push_back(Event{Event::Move, pointer, position}); }
void Input::PointerUp(int pointer, Vector2 position) { events_.push_back(Event{Event::Up, pointer, position}); }
void Input::CancelAll() { events_.push_back(Event{Event::Cancel, 0, Vector2{}}); }
void Input::Hover(Vector2 position) { events_.push_back(Event{Event::Move, kHoverPointer, position}); }

// The track carries the mark into later frames, and the copy in touches_ shows it to readers of
// this frame. A touch reported as ended has only the copy left to mark.
void Input::SetTouchOverUI(int fingerId, bool over) {
    for (auto& t : tracks_)
        if (t.fingerId == fingerId && !t.done) t.overUI = over;
    for (auto& t : touches_)
        if (t.fingerId == fingerId) t.overUI = over;
}

Input::Track* Input::Find(int pointer) {
    for (auto& t : tracks_)
        if (t.pointer == pointer && !t.done) return &t;
    return nullptr;
}

void Input::Update() {
    // Polled first so that its events count in this frame, behind any held back from the last one.
    if (source_) source_();
    // These tracks gave their last report in the previous Update(). Dropping them before the
    // events run frees their finger ids for new presses.
    std::erase_if(tracks_, [](const Track& t) { return t.done; });
    mouseEdgeDown_ = mouseEdgeUp_ = false;
    const double now = app_.time();

    auto ignored = [this](int p) { return std::find(ignored_.begin(), ignored_.end(), p) != ignored_.end(); };
    // A press that arrives while the same pointer's release is still to be reported waits a frame,
    // with everything after it for that pointer.
    std::vector<Event> later;
    auto waiting = [&later](int p) {
        return std::any_of(later.begin(), later.end(), [p](const Event& e) { return e.pointer == p; });
    };
    for (const Event& e : events_) {
        if (e.kind != Event::Cancel && waiting(e.pointer)) {
            later.push_back(e);
            continue;
        }
        // Down, Up, Down in one frame reports Began now and Ended in the next frame. The second
        // Down is held back in both and gives its own Began in the third, once the old track is
        // gone.
        if (e.kind == Event::Down)
            if (Track* t = Find(e.pointer); t && t->released) {
                later.push_back(e);
                continue;
            }
        // Cancel carries pointer 0 and a zero position, which must not move the mouse.
        if (e.pointer == 0 || e.pointer == kHoverPointer) mouse_ = e.kind == Event::Cancel ? mouse_ : e.position;
        switch (e.kind) {
            case Event::Down: {
                // The button state is set before the multi-touch test, so it also follows a mouse
                // press that is refused as a touch.
                if (e.pointer == 0) {
                    mouseDown_ = true;
                    mouseEdgeDown_ = true;
                }
                if (Find(e.pointer) || ignored(e.pointer)) break;
                // A released track counts as busy until its Ended is reported. A pointer refused
                // here stays refused until its own Up, even if the first touch ends sooner.
                const bool busy = std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return !t.done; });
                if (busy && !app_.multiTouchEnabled()) {
                    ignored_.push_back(e.pointer);
                    break;
                }
                // Takes the lowest free id: with 0 and 2 in use, the new touch gets 1.
                int id = 0;
                while (std::any_of(tracks_.begin(), tracks_.end(), [id](const Track& t) { return t.fingerId == id; }))
                    ++id;
                tracks_.push_back(
                    Track{e.pointer, id, e.position, e.position, e.position, now, true, false, false, false, false});
                break;
            }
            case Event::Move:
                if (Track* t = Find(e.pointer); t && !t->released) t->position = e.position;
                break;
            case Event::Up:
                if (e.pointer == 0) {
                    mouseDown_ = false;
                    mouseEdgeUp_ = true;
                }
                if (ignored(e.pointer)) {
                    std::erase(ignored_, e.pointer);
                    break;
                }
                if (Track* t = Find(e.pointer); t && !t->released) {
                    // Kept apart from position so that Began does not show the release point. Down
                    // at x 10, Move to 20 and Up at 30 in one frame give Began at 20, then Ended
                    // at 30 with a delta of 10.
                    t->releasePosition = e.position;
                    t->released = true;
                }
                break;
            case Event::Cancel:
                // The mouse button is dropped without an up edge, so a cancel does not read as a
                // click's release.
                for (auto& t : tracks_) t.canceled = true;
                ignored_.clear();
                mouseDown_ = false;
                break;
        }
    }
    events_ = std::move(later);

    touches_.clear();
    for (auto& t : tracks_) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        out.deltaPosition = t.position - t.reported;
        out.deltaTime = static_cast<float>(now - t.lastTime);
        // The order of these tests matters. Began goes out first even if the touch is already
        // released or cancelled, and since done stays false the track survives to report its end
        // next frame. A touch both released and cancelled reports Ended.
        if (t.fresh) {
            out.phase = TouchPhase::Began;
            out.deltaPosition = Vector2{};
            t.fresh = false;
        } else if (t.released) {
            out.phase = TouchPhase::Ended;
            t.position = out.position = t.releasePosition;
            out.deltaPosition = t.position - t.reported;
            t.done = true;
        } else if (t.canceled) {
            out.phase = TouchPhase::Canceled;
            t.done = true;
        } else {
            // Compared with the last reported position, so a pointer that moves away and back
            // between two frames is Stationary.
            out.phase = t.position != t.reported ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        out.overUI = t.overUI;
        t.reported = t.position;
        t.lastTime = now;
        touches_.push_back(out);
    }
}

}  // namespace platform
