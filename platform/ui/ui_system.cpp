/*
 * Keeps a list of canvases and, in the app's Layout phase, updates the trees of the root ones. Of
 * creates the service on first use, while Find returns null if there is none yet.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace platform {

UiSystem& UiSystem::Of(App& app) {
    if (auto* s = app.Service<UiSystem>()) return *s;
    return app.AddService(std::make_unique<UiSystem>(app));
}

UiSystem* UiSystem::Find(App& app) { return app.Service<UiSystem>(); }

UiSystem::UiSystem(App& app) : app_(app) {
    // Canvases take pointer input wherever they exist.
    EventSystem::Of(app);
    hook_ = app.AddHook(AppPhase::Layout, [this] { UpdateCanvases(); });
}

// The hook's lambda captures this, so it must not outlive the object.
UiSystem::~UiSystem() { app_.RemoveHook(hook_); }

void UiSystem::AddCanvas(Canvas* c) {
    for (auto& r : canvases_)
        if (r.Get() == c) return;
    canvases_.emplace_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    // Also sweeps out references whose canvas is gone.
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.Get()) out.push_back(c);
    return out;
}

// All trees are synced before any layout is rebuilt, so the rebuilds start from current
// rectangles.
void UiSystem::UpdateCanvases() {
    const auto list = canvases();
    for (Canvas* c : list)
        if (c->isRootCanvas())
            if (auto* rt = RectTransform::Of(c->node())) rt->SyncTree();
    for (Canvas* c : list)
        if (c->isRootCanvas()) LayoutRebuilder::RebuildChanged(c->node());
}

}  // namespace platform
