/*
 * Keeps the drawing size of each App in a service that is made on first use. The overloads without
 * an App act on the current one; with none, reads give the defaults and a new resolution is
 * dropped.
 */
#include "platform/render/screen.h"

#include <algorithm>
#include <memory>

#include "platform/core/app.h"

namespace platform {

namespace {
struct ScreenState : App::ServiceBase {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
ScreenState& State(App& app) {
    if (auto* s = app.Service<ScreenState>()) return *s;
    return app.AddService(std::make_unique<ScreenState>());
}
}  // namespace

int Screen::width(App& app) { return State(app).width; }
int Screen::height(App& app) { return State(app).height; }

void Screen::SetResolution(App& app, int width, int height) {
    auto& s = State(app);
    // Given 0 or -5, a side is stored as 1.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

int Screen::width() {
    App* app = App::Current();
    return app ? width(*app) : kDefaultWidth;
}

int Screen::height() {
    App* app = App::Current();
    return app ? height(*app) : kDefaultHeight;
}

void Screen::SetResolution(int width, int height) {
    if (App* app = App::Current()) SetResolution(*app, width, height);
}

}  // namespace platform
