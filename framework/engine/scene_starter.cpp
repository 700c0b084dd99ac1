/*
 * Gathers the scene's controllers from the listed nodes and passes the scene's callbacks on to
 * them in list order. Start resolves the nodes first, then initialises the whole set, then starts
 * it, so StartSceneController can count on the others having been initialised. The later callbacks
 * read the same list and skip references that have become null.
 */
#include "framework/engine/scene_starter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/engine/ruvo_engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"

using namespace platform;

QLLBY_REGISTER_COMPONENT(SceneStarter);

void SceneStarter::Describe(Fields& f) { f.Field("m_sceneControllerObjs", m_sceneControllerObjs); }

void SceneStarter::Start() {
    // Taken before any controller runs, so Engine() is set during their init; it stays null when
    // no engine exists.
    m_engine = RuvoEngine::Instance();
    for (size_t i = 0; i < m_sceneControllerObjs.size(); ++i) {
        Node* obj = m_sceneControllerObjs[i].Get();
        if (!obj) {
            Log::Error("scene controller objects entry ", i, " is empty");
            continue;
        }
        auto* controller = obj->GetComponent<ISceneController>();
        if (!controller) {
            Log::Error("scene controller objects ", obj->ToString(), " is not a scene controller");
            continue;
        }
        Ref<ISceneController> ref(controller);
        // A node listed twice yields the same controller; without this test it would be
        // initialised, updated and destroyed twice.
        if (std::find(m_controllers.begin(), m_controllers.end(), ref) == m_controllers.end())
            m_controllers.push_back(ref);
    }
    // Both passes use this copy, so they cover the same controllers even if the member list
    // changes meanwhile.
    auto controllers = m_controllers;
    for (auto& c : controllers)
        if (auto* sc = c.Get()) sc->InitSceneController(this);
    for (auto& c : controllers)
        if (auto* sc = c.Get()) sc->StartSceneController(this);
}

void SceneStarter::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < m_controllers.size(); ++i)
        if (auto* sc = m_controllers[i].Get()) sc->UpdateSceneController(dt);
}

void SceneStarter::LateUpdate() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < m_controllers.size(); ++i)
        if (auto* sc = m_controllers[i].Get()) sc->LateUpdateSceneController(dt);
}

void SceneStarter::OnDestroy() {
    for (size_t i = 0; i < m_controllers.size(); ++i)
        if (auto* sc = m_controllers[i].Get()) sc->DestroySceneController();
    // Runs after the controllers have ended, so that assets they let go of there can be unloaded
    // too.
    Resources::UnloadUnused();
}
