/*
 * Builds the app-wide services once per run and passes engine callbacks on to them. Awake claims
 * the single instance, makes a node from each template and runs InitSystem on it, then runs
 * StartSystem over the registered systems once that pass is done. Update and the scene-loaded
 * handler later walk the same list in the same order, skipping references that have become null.
 */
#include "framework/engine/ruvo_engine.h"

#include <nlohmann/json.hpp>

#include "platform/core/app.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(RuvoEngine);

namespace {
Ref<RuvoEngine> g_instance;
}

RuvoEngine* RuvoEngine::Instance() { return g_instance.Get(); }

void RuvoEngine::Describe(Fields& f) { f.Field("m_systemTemplates", m_systemTemplates); }

void RuvoEngine::Awake() {
    // A scene that holds an engine object can be loaded again without making a second one.
    if (RuvoEngine* live = g_instance.Get(); live && live != this) {
        // Returning here leaves the live engine alone: the duplicate builds no systems and adds no
        // second sceneLoaded subscription.
        Object::Destroy(gameObject());
        return;
    }
    // Set before the systems are built, so Instance() already answers during their InitSystem and
    // StartSystem.
    g_instance = this;
    App* app = App::Current();
    app->SetTargetFrameRate(60);
    app->SetMultiTouchEnabled(false);
    InitSystems();
    StartSystem();
    Ref<RuvoEngine> self(this);
    app->scenes().sceneLoaded.Subscribe([self](Scene* scene, LoadSceneMode mode) {
        if (RuvoEngine* e = self.Get()) e->OnSceneLoaded(scene, mode);
    });
    app->scenes().DontDestroyOnLoad(gameObject());
}

void RuvoEngine::InitSystems() {
    for (size_t i = 0; i < m_systemTemplates.size(); ++i) {
        const auto& t = m_systemTemplates[i];
        if (!t || !t->root()) {
            Log::Error("RuvoEngine: system template ", i, " is empty");
            continue;
        }
        Node* go = Instantiate(*t, gameObject());
        InitSystem(go);
    }
}

void RuvoEngine::InitSystem(Node* go) {
    if (!go) return;
    auto* system = go->GetComponent<ISystem>();
    if (!system) {
        Log::Error("RuvoEngine: system template ", go->name(), " has no ISystem on its root");
        return;
    }
    system->InitSystem();
    // Registered after its own InitSystem, so GetSystem cannot return a system that is still
    // initialising.
    m_systems.emplace_back(system);
}

void RuvoEngine::StartSystem() {
    // Iterates over a copy, so a change to m_systems during a StartSystem call cannot invalidate
    // the loop.
    auto systems = m_systems;
    for (auto& s : systems)
        if (ISystem* sys = s.Get()) sys->StartSystem(this);
}

void RuvoEngine::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < m_systems.size(); ++i)
        if (ISystem* sys = m_systems[i].Get()) sys->UpdateSystem(dt);
}

void RuvoEngine::OnSceneLoaded(Scene* scene, LoadSceneMode) {
    // A null scene is reported to the systems as index -1.
    const int index = scene ? scene->buildIndex() : -1;
    for (size_t i = 0; i < m_systems.size(); ++i)
        if (ISystem* sys = m_systems[i].Get()) sys->OnChangeScene(index);
}
