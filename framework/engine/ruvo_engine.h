#pragma once
#include <memory>
#include <vector>

#include "framework/engine/i_system.h"
#include "platform/core/cached_cast.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_manager.h"
#include "platform/data/template.h"

// The engine object: one for the whole run, created with the first scene and kept across scene
// loads. It creates the app-wide services from its templates, drives them every frame and tells
// them of every scene load.
class RuvoEngine : public platform::Behaviour {
    QLLBY_COMPONENT(RuvoEngine)

public:
    // The live engine object, or null before the first one exists.
    static RuvoEngine* Instance();

    // The first registered service that is a T (a subclass counts), in template order.
    template <class T>
    T* GetSystem() const {
        for (auto& s : m_systems)
            if (auto* t = platform::CachedCast<T>(s.Get())) return t;
        return nullptr;
    }
    const std::vector<platform::Ref<ISystem>>& systems() const { return m_systems; }

    void Describe(platform::Fields& f) override;
    void Awake() override;
    void Update() override;

    std::vector<std::shared_ptr<platform::Template>> m_systemTemplates;

private:
    void InitSystems();
    void InitSystem(platform::Node* go);
    void StartSystem();
    void OnSceneLoaded(platform::Scene* scene, platform::LoadSceneMode mode);

    std::vector<platform::Ref<ISystem>> m_systems;
};
