/*
 * Parses the command line and runs the app from start-up to exit status. Run sets the folders and
 * loads the settings, sets up the modules, loads the first scene and steps the app until the frame
 * count, a signal or a quit request ends the loop. Modules are then torn down while the app still
 * exists. The status is 0 for success, 1 when no scene loaded and 2 when errors were logged and
 * the options ask for that to fail.
 */
#include "platform/runner/runner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/run_modules.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
// A signal handler may do very little, so it only sets a flag, which the frame loop reads before
// each step.
void OnSignal(int) { g_interrupted = 1; }

void Usage() {
    std::fprintf(stderr,
                 "usage: qllby [--headless] [--frames N] [--data-dir DIR] [--scene NAME]\n"
                 "             [--location ID] [--screenshot PATH] [--resources DIR] [--fail-on-error]\n");
}
}  // namespace

std::optional<RunOptions> Runner::Parse(int argc, char** argv) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            // Advancing i here keeps the outer loop from reading the value as an option of its
            // own.
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fail-on-error") {
            o.failOnError = true;
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return Usage(), std::nullopt;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // "12x" is refused because parsing stops at the x. Negative counts are refused because
            // Run takes a negative number as no limit.
            if (!end || *end || n < 0) return Usage(), std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return Usage(), std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return Usage(), std::nullopt;
        } else if (a == "--location") {
            if (!value(o.location)) return Usage(), std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return Usage(), std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resources)) return Usage(), std::nullopt;
        } else if (a == "--help" || a == "-h") {
            Usage();
            return std::nullopt;
        } else {
            std::fprintf(stderr, "qllby: unknown argument %s\n", argv[i]);
            Usage();
            return std::nullopt;
        }
    }
    return o;
}

int Runner::Run(const RunOptions& options) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Both folders are set before the clean-up, the settings and the modules, so that none of
    // these starts out with the default locations.
    if (!options.resources.empty()) Resources::SetRoot(options.resources);
    if (!options.dataDir.empty()) FileSystem::SetPersistentDataPath(options.dataDir);
    FileSystem::RemoveStaleTemporaryFiles();
    ProjectSettings::Load();

    const auto modules = RunModules::Ordered();
    int status = 0;
    {
        // The inner block destroys the app before the error count is read, so errors logged during
        // teardown still affect the status.
        App app;
        app.scenes().SetBuildList(ProjectSettings::buildScenes());
        for (auto& m : modules)
            if (m.setup) m.setup(app, options);

        bool loaded = false;
        if (!options.scene.empty())
            loaded = app.scenes().LoadSceneNow(options.scene);
        else if (app.scenes().sceneCountInBuildSettings() > 0)
            loaded = app.scenes().LoadSceneNow(app.scenes().SceneNameAt(0));
        else
            Log::Error("no scenes in the build list");
        // A failed load skips the frames and RaiseQuit, but the modules were set up and still need
        // their teardown.
        if (!loaded) status = 1;

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (int frame = 0; loaded && (options.frames < 0 || frame < options.frames); ++frame) {
            if (g_interrupted || app.quitRequested()) break;
            float dt = options.fixedDt;
            if (!options.headless) {
                // Real time in a window, paced to the target frame rate.
                int fps = app.targetFrameRate() > 0 ? app.targetFrameRate() : 60;
                auto frameTime = std::chrono::duration<double>(1.0 / fps);
                auto now = Clock::now();
                auto elapsed = now - last;
                // At 60 frames a second a frame lasts about 16.7 ms, so one that took 10 ms sleeps
                // for about 6.7. The clock is read again afterwards, so dt includes the sleep.
                if (elapsed < frameTime) std::this_thread::sleep_for(frameTime - elapsed);
                now = Clock::now();
                // The cap keeps a long stall from becoming one huge step: after three seconds the
                // app still advances by 0.1.
                dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
                last = now;
            }
            app.Step(dt);
        }
        if (loaded) app.RaiseQuit();
        // Reverse order lets a module rely on those set up before it until its own teardown is
        // done.
        for (auto it = modules.rbegin(); it != modules.rend(); ++it)
            if (it->teardown) it->teardown(app, options);
    }
    // A failed scene load keeps its status 1, even when errors were logged too.
    if (status == 0 && options.failOnError && Log::ErrorCount() > 0) {
        std::fprintf(stderr, "qllby: %d error line(s) logged\n", Log::ErrorCount());
        status = 2;
    }
    return status;
}

}  // namespace platform
