// The drawn frame of each scene the game ships, headless at 1280 x 720 through the software
// renderer, as a window on a machine without a GPU draws it: the menu, the map, the room, the
// shop and the character customisation, built from the real resources on a fresh save.
//
// BM_ShippedSceneFrame: one whole frame once the scene has settled (its cover lifted): App::Step
// and drawing; draw_ms is the drawing alone.  BM_ShippedSceneFirstFrame: the first frame drawn
// by a new app on that scene, texture uploads included (draw_ms again the drawing alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/device/clock.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "play/persistence/zov_persister.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ShippedScene {
    const char* label;
    const char* scene;
    const char* location;  // for the play scene
};
constexpr ShippedScene kScenes[] = {{"Menu", "Menu", ""},
                                    {"Map", "Map", ""},
                                    {"room", "Gameplay", "ferlaroom1"},
                                    {"shop", "Gameplay", "ferlastore1"},
                                    {"customisation", "CharacterCustomization", ""}};

using Clocked = std::chrono::steady_clock;

double MsSince(Clocked::time_point start) {
    return std::chrono::duration<double, std::milli>(Clocked::now() - start).count();
}

// One app on one shipped scene, over a save of its own; the clocks move with game time, so the
// loading cover's wait passes in frames.
class Running {
public:
    explicit Running(const ShippedScene& s)
        : data_(fs::temp_directory_path() / ("qllby-scene-" + std::to_string(std::random_device{}()))) {
        Log::SetEcho(false);
        fs::create_directories(data_);
        FileSystem::SetPersistentDataPath(data_.string());
        Clock::SetUtcOverride(utc_);
        Clock::SetMonotonicOverride(monotonic_);
        ProjectSettings::Load();
        app_ = std::make_unique<App>();
        app_->scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        Input::Of(*app_);
        renderer_ = &Renderer::Of(*app_);
        ZovPersister::SetStartLocation(s.location);
        loaded_ = app_->scenes().LoadSceneNow(s.scene);
    }
    ~Running() {
        app_.reset();
        Clock::ResetOverrides();
        FileSystem::SetPersistentDataPath("");
        fs::remove_all(data_);
        Log::SetEcho(true);
    }
    bool loaded() const { return loaded_; }
    void Step() {
        utc_ += kDt;
        monotonic_ += kDt;
        Clock::SetUtcOverride(utc_);
        Clock::SetMonotonicOverride(monotonic_);
        app_->Step(kDt);
    }
    Renderer& renderer() { return *renderer_; }

private:
    fs::path data_;
    double utc_ = 5000.4, monotonic_ = 10.0;
    std::unique_ptr<App> app_;
    Renderer* renderer_ = nullptr;
    bool loaded_ = false;
};

void Counters(benchmark::State& state, Renderer& r, double drawMs, int64_t frames) {
    state.counters["draw_ms"] = drawMs / static_cast<double>(frames);
    state.counters["drawn"] = r.stats().drawn;
    state.counters["masked"] = r.stats().masked;
}

void BM_ShippedSceneFrame(benchmark::State& state) {
    const ShippedScene& s = kScenes[state.range(0)];
    state.SetLabel(s.label);
    Running run(s);
    if (!run.loaded()) {
        state.SkipWithError("the scene does not load");
        return;
    }
    for (int i = 0; i < 240; ++i) run.Step();  // the cover lifts, the entry animations end
    run.renderer().DrawDueFrame();
    double drawMs = 0;
    for (auto _ : state) {
        run.Step();
        const auto start = Clocked::now();
        run.renderer().DrawDueFrame();
        drawMs += MsSince(start);
    }
    Counters(state, run.renderer(), drawMs, static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ShippedSceneFrame)->ArgName("scene")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_ShippedSceneFirstFrame(benchmark::State& state) {
    const ShippedScene& s = kScenes[state.range(0)];
    state.SetLabel(s.label);
    double drawMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Running>(s);
        state.ResumeTiming();
        run->Step();
        const auto start = Clocked::now();
        run->renderer().DrawDueFrame();
        drawMs += MsSince(start);
        state.PauseTiming();
        state.counters["drawn"] = run->renderer().stats().drawn;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["draw_ms"] = drawMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShippedSceneFirstFrame)->ArgName("scene")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
