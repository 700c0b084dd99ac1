// Cloning templates, as pools and spawners do every frame: a small prop of six nodes with sprites,
// colliders, refs and a callback list, and a particle effect with most modules authored.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/app.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "platform/data/template.h"

using namespace platform;

namespace {

// The six nodes are Cup, Handle, Lid, Knob, Steam and Shadow, with Knob one level deeper under
// Lid. The button's callback refers to Handle, so the tree contains a reference between its own
// nodes, and Steam adds an inactive one. Removing a node would make the benchmark's name untrue.
constexpr const char* kProp = R"({
  "name": "Cup", "components": [
    {"type": "SpriteRenderer", "sprite": "Sprites/Bench/cup", "sortingLayer": "Default", "order": 2,
     "color": [1, 0.9, 0.8, 1]},
    {"type": "BoxCollider2D", "size": [1.2, 1.5], "offset": [0, 0.1], "isTrigger": true},
    {"type": "Button", "onClick": [{"ref": "Handle", "component": "AudioSource", "method": "Play"}]}],
  "children": [
    {"name": "Handle", "pos": [0.6, 0, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/Bench/handle", "order": 3},
      {"type": "CircleCollider2D", "radius": 0.3}, {"type": "AudioSource", "volume": 0.5}]},
    {"name": "Lid", "pos": [0, 0.8, 0], "rot": 10, "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/Bench/lid", "order": 4},
      {"type": "PolygonCollider2D", "points": [[-0.5, 0], [0.5, 0], [0.4, 0.2], [-0.4, 0.2]]}],
     "children": [{"name": "Knob", "pos": [0, 0.3, 0], "components": [
       {"type": "SpriteRenderer", "sprite": "Sprites/Bench/knob", "order": 5}]}]},
    {"name": "Steam", "pos": [0, 1.2, 0], "active": false, "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/Bench/steam", "order": 6, "color": "#FFFFFF80"}]},
    {"name": "Shadow", "pos": [0, -0.8, 0], "scale": [1.4, 0.4], "components": [
      {"type": "SpriteRenderer", "sprite": "Sprites/Bench/shadow", "order": 1}]}]})";

// A single node carries the whole effect, so the cost lies in its modules rather than in the tree.
// Ranges, a gradient and a curve give the copy more than plain constants to handle. Play on awake
// is off.
constexpr const char* kSparkles = R"({
  "name": "Sparkles", "components": [
    {"type": "ParticleSystem",
     "main": {"duration": 1, "loop": false, "startLifetime": [0.6, 1.2], "startSpeed": [1, 3],
              "startSize": [0.1, 0.25], "startRotation": [0, 360],
              "startColor": {"min": "#FFE066", "max": "#FF66CC"}, "gravityModifier": 0.3,
              "playOnAwake": false, "maxParticles": 100},
     "emission": {"rateOverTime": 5, "bursts": [{"time": 0, "count": 40}, {"time": 0.5, "count": 10}]},
     "shape": {"shapeType": "Circle", "radius": 0.3, "arc": 180},
     "velocityOverLifetime": {"enabled": true, "x": 0, "y": [0.5, 1], "z": 0},
     "colorOverLifetime": {"enabled": true, "color": {"gradient": {
        "colorKeys": [["#FFFFFF", 0], ["#FF66CC", 1]], "alphaKeys": [[1, 0], [0, 1]]}}},
     "sizeOverLifetime": {"enabled": true, "size": {"curve": [[0, 1], [1, 0]]}},
     "rotationOverLifetime": {"enabled": true, "z": 90}},
    {"type": "ParticleSystemRenderer", "sortingLayer": "Default", "order": 3}]})";

// Members are destroyed in reverse order, so both templates go before the app they were built
// under. Keep app as the first member.
struct Fixture {
    App app;
    Node* parent = nullptr;
    std::unique_ptr<Template> prop;
    std::unique_ptr<Template> sparkles;

    Fixture() {
        parent = app.scenes().persistentScene().AddRoot(std::make_unique<Node>("Parent"));
        // Parsing and tree building happen once here, outside the timed loops, so the results
        // cover cloning from a ready template.
        prop = std::make_unique<Template>(SceneFile::BuildTree(Json::parse(kProp), "bench/prop.json"));
        sparkles = std::make_unique<Template>(SceneFile::BuildTree(Json::parse(kSparkles), "bench/sparkles.json"));
    }
};

Fixture& Shared() {
    // Built on the first call and then shared by both benchmarks, so the app and templates are set
    // up once per process.
    static Fixture f;
    return f;
}

void Run(benchmark::State& state, const Template& t) {
    Fixture& f = Shared();
    for (auto _ : state) {
        // Each clone hangs under the same parent, so attaching it to a live scene is part of the
        // measured time.
        Node* clone = Instantiate(t, f.parent);
        benchmark::DoNotOptimize(clone);
        // Destruction is inside the timed loop too, so a result is the cost of one clone plus its
        // removal. Without it the parent would gain a child on each pass, and later passes would
        // run in a larger scene than earlier ones.
        Object::DestroyImmediate(clone);
    }
}

// The argument is evaluated before Run is entered, so the fixture is complete before timing
// starts.
void BM_InstantiateSixNodeProp(benchmark::State& state) { Run(state, *Shared().prop); }
void BM_InstantiateParticleSystem(benchmark::State& state) { Run(state, *Shared().sparkles); }

}  // namespace

BENCHMARK(BM_InstantiateSixNodeProp);
BENCHMARK(BM_InstantiateParticleSystem);
