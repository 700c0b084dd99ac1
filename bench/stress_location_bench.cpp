// A generated stress location: the room's scene over a copy of the built-in resources whose room
// holds 1,000 draggable props (some 8,000 components) and 40 shelves of 5 places (200 places).
//
// BM_StressFrameWhileDragging: one frame while a finger drags a prop back and forth.
// BM_StressSave: one save of the whole location, unchanged or with a prop moved (moved:1).  BM_StressRestore: entering the location again
// from the map, rebuilt from that save, through the frame where its trigger pairs settle.
// BM_StressLeave: leaving the settled location for the map (its teardown, the map's build) through
// the frame where the pairs settle there; `props:4000` is the same room with four times the props.
// Each reports the peak resident memory of its own case (peak_rss_mb), the trigger pairs at the
// end (pairs) and, for restore and leave, the frames it took them to settle (frames).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/engine/ruvo_engine.h"
#include "framework/persistence/game_persisters.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/persistence/zov_persister.h"

using namespace platform;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kDefaultProps = 1000;
constexpr int kShelves = 40;
constexpr int kPlacesPerShelf = 5;
constexpr float kDt = 1.0f / 60.0f;

void Write(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump();
}

json Shelf(int index) {
    const std::string name = "StressShelf" + std::to_string(index);
    json places = json::array(), children = json::array();
    for (int p = 0; p < kPlacesPerShelf; ++p) {
        const std::string part = "ShelfPlaceColliderPart" + std::to_string(p + 1);
        places.push_back({{"m_unmoveColliderPart", {{"ref", part}}}, {"m_maxZovObjectChild", 1}});
        children.push_back({{"name", part},
                            {"pos", {-1.6 + 0.8 * p, 0.45, 0}},
                            {"components", {{{"type", "BoxCollider2D"}, {"size", {0.8, 0.8}}, {"isTrigger", true},
                                             {"enabled", false}},
                                            {{"type", "ZovPlaceColliderPart"}}}}});
    }
    children.push_back({{"name", "Parts"}});
    return {{"name", name},
            {"pos", {-36.0 + 9.0 * (index % 8), 0.5 + 1.5 * (index / 8), 0}},
            {"components", {{{"type", "ZovObject"}}, {{"type", "ZovPlaceCollider"}, {"m_unmoveCollideableData", places}}}},
            {"children", children}};
}

// The play components of a prop template besides its ZovObject (colliders and renderers aside).
int PlayComponents(const json& node) {
    int count = 0;
    for (const json& c : node.value("components", json::array())) {
        const std::string type = c.value("type", "");
        count += type.rfind("Zov", 0) == 0 && type != "ZovObject";
    }
    for (const json& child : node.value("children", json::array())) count += PlayComponents(child);
    return count;
}

// The resources with the room replaced by the stress location; the props are one shared template:
// the room's cup as it is (`asAuthored`), or with three play components (draggable, move collider
// and its part), so that 1,000 props and 200 places make the 3,000-odd components of the target.
fs::path MakeResources(const fs::path& dir, bool asAuthored, int props, int& playComponents) {
    const fs::path res = dir / "resources";
    fs::create_directories(dir);
    fs::copy(std::string(QLLBY_SOURCE_DIR) + "/resources", res, fs::copy_options::recursive);
    const fs::path cloned = res / "Templates/ClonedSceneNodes/ferlaroom1";
    std::ifstream in(cloned / "GameplayGroup.json");
    json group = json::parse(in);
    for (int i = 0; i < kShelves; ++i) group["children"].push_back(Shelf(i));
    Write(cloned / "GameplayGroup.json", group);
    std::ifstream cupIn(cloned / "fr1Cup.json");
    json prop = json::parse(cupIn);
    prop["name"] = "StressProp";
    if (!asAuthored) {
        json kept = json::array();
        for (const json& c : prop["components"])
            if (c["type"] != "ZovGravityable" && c["type"] != "ZovStickable" && c["type"] != "ZovDestroyable")
                kept.push_back(c);
        prop["components"] = kept;
        json children = json::array();
        for (const json& c : prop["children"])
            if (c["name"] != "TapArea") children.push_back(c);
        prop["children"] = children;
    }
    playComponents = props * PlayComponents(prop) + kShelves * kPlacesPerShelf;
    prop["components"].push_back({{"type", "TemplatePath"}, {"m_path", "StressProp"}});
    Write(res / "Templates/Objects/StressProp.json", prop);

    std::ifstream layoutIn(res / "JSON/SceneData/ferlaroom1.json");
    json layout = json::parse(layoutIn);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-9.5f, 9.5f);
    for (int i = 0; i < props; ++i)
        layout["m_moveableObjects"].push_back({{"m_objectName", "Prop" + std::to_string(i)},
                                               {"m_position", {x(rng), -3.1}},
                                               {"m_scale", {1.0, 1.0}},
                                               {"m_rotation", 0.0},
                                               {"m_parent", ""},
                                               {"m_templatePath", "StressProp"},
                                               {"m_originalScene", ""}});
    Write(res / "JSON/SceneData/ferlaroom1.json", layout);
    return res;
}

// The peak resident memory since the last ResetPeakRss (Linux's VmHWM, which clear_refs resets);
// where the reset is refused, the process's peak so far.
void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream kb(line.substr(6));
            double value = 0;
            if (kb >> value) return value / 1024.0;
        }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

class Stress {
public:
    explicit Stress(bool asAuthored, int props = kDefaultProps)
        : dir_(fs::temp_directory_path() / ("qllby-stress-" + std::to_string(std::random_device{}()))),
          props_(props) {
        Log::SetEcho(false);
        Resources::SetRoot(MakeResources(dir_, asAuthored, props, playComponents_).string());
        FileSystem::SetPersistentDataPath((dir_ / "data").string());
        ProjectSettings::Load();
        app_.scenes().SetBuildList(ProjectSettings::buildScenes());
        Screen::SetResolution(1280, 720);
        Enter();
    }
    ~Stress() {
        Log::SetEcho(true);
        FileSystem::SetPersistentDataPath("");
        Resources::SetRoot(std::string(QLLBY_SOURCE_DIR) + "/resources");
        fs::remove_all(dir_);
    }
    void Enter() {
        Leave();
        EnterFromMap();
    }
    // Each through the frame where the trigger pairs settle.
    void Leave() {
        app_.scenes().LoadSceneNow("Map");
        Settle();
    }
    void EnterFromMap() {
        if (ZovPersister* app = AppPersister()) app->GameSceneName = "ferlaroom1";
        app_.scenes().LoadSceneNow("Gameplay");
        Settle();
    }
    // Frames until one ends with as many trigger pairs as the one before (the first frame of a
    // scene makes no pairs yet, its shapes are new).
    void Settle() {
        PhysicsWorld& world = PhysicsWorld::Of(app_);
        size_t before = SIZE_MAX;
        settleFrames_ = 0;
        while (settleFrames_ < 30) {
            app_.Step(kDt);
            ++settleFrames_;
            const size_t now = world.contactCount();
            if (settleFrames_ > 1 && now == before) break;
            before = now;
        }
    }
    int settleFrames() const { return settleFrames_; }
    size_t pairs() { return PhysicsWorld::Of(app_).contactCount(); }
    App& app() { return app_; }
    static ZovPersister* AppPersister() {
        GamePersisters* persisters = RuvoEngine::Instance() ? RuvoEngine::Instance()->GetSystem<GamePersisters>() : nullptr;
        return persisters ? persisters->GetPersister<ZovPersister>() : nullptr;
    }
    ZovGameController* Game() {
        for (Node* n : app_.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayController") return n->GetComponent<ZovGameController>();
        return nullptr;
    }
    int Props() {
        int count = 0;
        for (Node* n : app_.scenes().activeScene()->GetRootGameObjects())
            if (n->name() == "PlayContent")
                for (int i = 0; i < props_; ++i) count += n->FindDeep("Prop" + std::to_string(i)) != nullptr;
        return count;
    }

    int PlayComponents() const { return playComponents_; }
    Node* Find(const std::string& name) {
        for (Node* n : app_.scenes().activeScene()->GetRootGameObjects())
            if (Node* found = n->FindDeep(name)) return found;
        return nullptr;
    }

private:
    fs::path dir_;
    int props_;
    int playComponents_ = 0;
    int settleFrames_ = 0;
    App app_;
};

void Report(benchmark::State& state, Stress& stress, bool settled = false) {
    state.counters["props"] = stress.Props();
    state.counters["components"] = stress.PlayComponents();
    state.counters["pairs"] = static_cast<double>(stress.pairs());
    if (settled) state.counters["frames"] = stress.settleFrames();
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_StressFrameWhileDragging(benchmark::State& state) {
    ResetPeakRss();
    Stress stress(state.range(0) != 0);
    // The cup of the room, on its table: the camera shows 10 units on 720 pixels.
    const Vector2 from{640 + 72 * -3.4f, 360 + 72 * -1.0f};
    Input::Of(stress.app()).PointerDown(0, from);
    stress.app().Step(kDt);
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        Input::Of(stress.app()).PointerMove(0, {from.x + 400 * t, from.y + 150 * t});
        stress.app().Step(kDt);
    }
    Report(state, stress);
}
BENCHMARK(BM_StressFrameWhileDragging)->ArgName("asAuthored")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// range(1): a prop moves before each save, so the location's file changes; without, the save
// finds every file as it was.
void BM_StressSave(benchmark::State& state) {
    ResetPeakRss();
    Stress stress(state.range(0) != 0);
    ZovGameController* game = stress.Game();
    Node* moved = stress.Find("Prop0");
    int n = 0;
    for (auto _ : state) {
        if (state.range(1) && moved) {
            state.PauseTiming();
            moved->SetPosition(moved->position() + Vector3{++n % 2 ? 0.01f : -0.01f, 0, 0});
            state.ResumeTiming();
        }
        game->Save();
    }
    Report(state, stress);
}
BENCHMARK(BM_StressSave)
    ->ArgNames({"asAuthored", "moved"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_StressRestore(benchmark::State& state) {
    ResetPeakRss();
    Stress stress(state.range(0) != 0);
    stress.Game()->Save();
    for (auto _ : state) {
        state.PauseTiming();
        stress.Leave();
        state.ResumeTiming();
        stress.EnterFromMap();
    }
    Report(state, stress, true);
}
BENCHMARK(BM_StressRestore)->ArgName("asAuthored")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StressLeave(benchmark::State& state) {
    ResetPeakRss();
    Stress stress(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        stress.Leave();
        state.PauseTiming();
        stress.EnterFromMap();
        state.ResumeTiming();
    }
    Report(state, stress);
}
BENCHMARK(BM_StressLeave)
    ->ArgNames({"asAuthored", "props"})
    ->Args({0, kDefaultProps})
    ->Args({1, kDefaultProps})
    ->Unit(benchmark::kMillisecond);
// Four thousand props: a teardown that grew with the square of the props.
BENCHMARK(BM_StressLeave)->ArgNames({"asAuthored", "props"})->Args({1, 4000})->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
