#include "platform/render/display_module.h"

#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/run_modules.h"
#include "platform/render/event_pump.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"

namespace platform {

void DisplayModule::Setup(App& app, const RunOptions& options) {
    Input::Of(app);
    Renderer& renderer = Renderer::Of(app);
    if (!options.screenshot.empty()) {
        // Frames are drawn when read; the screenshot must show the last frame as it ended, before
        // quitting and teardown change anything, so that one is drawn in its own Render phase.
        App* a = &app;
        Renderer* r = &renderer;
        app.AddHook(AppPhase::Render, [a, r, frames = options.frames] {
            if (a->quitRequested() || (frames >= 0 && a->frameCount() >= static_cast<uint64_t>(frames)))
                r->DrawDueFrame();
        });
    }
    if (options.headless) return;
    auto window = Display::CreateWindow("qllby", Screen::width(app), Screen::height(app));
    if (!window) {
        Log::Warning("no window could open: running headless");
        return;
    }
    renderer.UseDisplay(std::move(window));
    EventPump::Attach(app);
}

void DisplayModule::Teardown(App& app, const RunOptions& options) {
    if (options.screenshot.empty()) return;
    if (Renderer* r = Renderer::Find(app)) {
        if (r->SaveScreenshot(options.screenshot)) Log::Info("screenshot written to ", options.screenshot);
    }
}

namespace {
[[maybe_unused]] const bool kRegistered = RunModules::Add(10, DisplayModule::Setup, DisplayModule::Teardown);
}

}  // namespace platform
