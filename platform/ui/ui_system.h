#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/object.h"

namespace platform {

class Canvas;

// The per-App bookkeeping of the UI: the enabled canvases and the end-of-frame pass (Layout
// phase) that keeps every canvas in step with the screen, rebuilds the layouts that changed and
// lets rectangles that were just attached find their place.
class UiSystem : public App::ServiceBase {
public:
    static UiSystem& Of(App& app);
    static UiSystem* Find(App& app);
    explicit UiSystem(App& app);
    ~UiSystem() override;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    std::vector<Canvas*> canvases() const;

    // What the Layout phase runs; also callable at any time.
    void UpdateCanvases();

private:
    App& app_;
    uint64_t hook_ = 0;
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace platform
