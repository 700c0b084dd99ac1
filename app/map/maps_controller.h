#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "platform/core/system_random.h"
#include "play/engine/scene/zov_scene_controller.h"

namespace platform {
class ScrollRect;
}
class CarriageBase;
class MapsArea;
class MapsCloud;
class MapsPlane;
class MapsPlaneRunway;
class QllbyZovSystem;
class RouteBase;
class SceneTransitionManager;
class SfxManager;
class VehicleBase;
class ZovPopup;

// The world map: buildings lead into locations, clouds and traffic move by themselves, and a
// voice greets the child on arrival.
class MapsController : public ZovSceneController {
    QLLBY_COMPONENT(MapsController)

public:
    static constexpr float kGreetingDelay = 0.1f;

    void Describe(platform::Fields& f) override;

    void InitSceneController(ISceneStarter* sceneStarter) override;
    void StartSceneController(ISceneStarter* sceneStarter) override;
    void UpdateSceneController(float dt) override;

    void PlayTapSceneSound();
    // Into the location `sceneId` (any case) through the play scene.
    void NavigateToScene(const std::string& sceneId);
    // Straight to a scene that is no location; ignored once a switch has begun.
    void NavigateToDirectScene(const std::string& sceneID);
    void ShowComingSoonPopup();

    // The greeting: one of two welcome lines from the main menu, else the back-in-town lines,
    // "vo_back_town" twice as often as "vo_enjoying_neighborhood".
    static std::string GreetingLine(bool fromMenu, platform::SystemRandom& rand);

    bool CanInteract() const { return m_canInteract; }
    QllbyZovSystem* System() const { return m_system.Get(); }
    const std::vector<std::string>& AllRegisteredScene() const { return m_allRegisteredScene; }
    // Whether this build holds the location: its folder of templates with the gameplay group, or
    // its built-in layout (a location whose templates come in a content pack); a registered
    // place with neither is not there yet.
    static bool IsLocationBuilt(const std::string& sceneId);
    const std::vector<platform::Ref<MapsArea>>& Areas() const { return m_area; }
    const std::vector<platform::Ref<MapsCloud>>& Clouds() const { return m_clouds; }
    const std::vector<platform::Ref<MapsPlane>>& Planes() const { return m_planes; }
    MapsPlaneRunway* Runway() const { return m_runway.Get(); }
    const std::vector<platform::Ref<RouteBase>>& AllRoutes() const { return m_allRoutes; }
    const std::vector<platform::Ref<VehicleBase>>& AllVehicles() const { return m_allVehicles; }
    const std::vector<platform::Ref<CarriageBase>>& AllCarriages() const { return m_allCarriages; }

    platform::Ref<platform::ScrollRect> m_scroller;
    platform::Ref<ZovPopup> m_comingSoonPopup;
    SfxData m_selectSceneSfx{"select_scene"};

private:
    void Greet();
    void PlaySfx(const SfxData& sfx);
    // A popup outside the play objects is faded by this controller.
    bool OwnsPopupFade() const;

    std::vector<platform::Ref<MapsArea>> m_area;
    std::vector<platform::Ref<MapsCloud>> m_clouds;
    std::vector<platform::Ref<MapsPlane>> m_planes;
    platform::Ref<MapsPlaneRunway> m_runway;
    std::vector<platform::Ref<RouteBase>> m_allRoutes;
    std::vector<platform::Ref<VehicleBase>> m_allVehicles;
    std::vector<platform::Ref<CarriageBase>> m_allCarriages;
    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<SceneTransitionManager> m_sceneTransitionManager;
    platform::Ref<QllbyZovSystem> m_system;
    std::optional<platform::SystemRandom> m_rand;
    std::vector<std::string> m_allRegisteredScene;
    bool m_canInteract = false;
};
