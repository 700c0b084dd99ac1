// The app persister writes its file each time it names an object created during play: the cost
// of one name, that is of one atomic replace of a small save file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "framework/persistence/game_persisters.h"
#include "platform/core/app.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "play/persistence/zov_persister.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

void BM_GenerateName(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("qllby-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    FileSystem::SetPersistentDataPath(dir.string());
    Log::SetEcho(false);
    {
        App app;
        Node* root = app.scenes().persistentScene().AddRoot(std::make_unique<Node>("Persisters"));
        auto* registry = root->AddComponent<GamePersisters>();
        root->AddComponent<ZovPersister>();
        registry->InitSystem();
        ZovPersister* persister = registry->GetPersister<ZovPersister>();
        for (auto _ : state) benchmark::DoNotOptimize(persister->GenerateName());
    }
    Log::SetEcho(true);
    FileSystem::SetPersistentDataPath("");
    fs::remove_all(dir);
}
BENCHMARK(BM_GenerateName)->Unit(benchmark::kMicrosecond);

}  // namespace
