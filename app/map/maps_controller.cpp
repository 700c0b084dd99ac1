/*
 * Runs the world map scene. InitSceneController finds the systems and gathers the moving parts
 * below the game content; StartSceneController allows interaction, reports the scene ready and
 * plays a greeting; UpdateSceneController then steps the parts. Leaving goes through the
 * transition manager, with the chosen location handed over in the persister's GameSceneName. The
 * random source is created during initialisation and the greeting uses it, so initialisation must
 * come before the start.
 */
#include "app/map/maps_controller.h"

#include "app/map/carriage_base.h"
#include "app/map/maps_area.h"
#include "app/map/maps_cloud.h"
#include "app/map/maps_plane.h"
#include "app/map/maps_plane_runway.h"
#include "app/map/route_base.h"
#include "app/map/vehicle_base.h"
#include "app/qllby_zov_system.h"
#include "app/scene_transition_manager.h"
#include "app/store_constants.h"
#include "app/zov_popup.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "platform/ui/scroll_rect.h"
#include "play/engine/objects/zov_object.h"
#include "play/content/constants.h"
#include "play/persistence/zov_persister.h"

QLLBY_REGISTER_COMPONENT(MapsController);

namespace {
using platform::ComponentRegistry;
// The value itself is not needed: computing it registers the methods under their names.
[[maybe_unused]] const bool kMapMethods =
    ComponentRegistry::RegisterMethod<MapsController>("PlayTapSceneSound", &MapsController::PlayTapSceneSound) &&
    ComponentRegistry::RegisterMethod<MapsController>("NavigateToScene", &MapsController::NavigateToScene) &&
    ComponentRegistry::RegisterMethod<MapsController>("NavigateToDirectScene",
                                                      &MapsController::NavigateToDirectScene) &&
    ComponentRegistry::RegisterMethod<MapsController>("ShowComingSoonPopup", &MapsController::ShowComingSoonPopup);
}  // namespace

// Either file is enough. The id goes into both paths as given, with no change of case, unlike in
// NavigateToScene.
bool MapsController::IsLocationBuilt(const std::string& sceneId) {
    // A location delivered in a content pack keeps its built-in layout here.
    return platform::Resources::FindFile(
               std::string(Constants::ResourceTemplateClonedObjects) + sceneId + "/GameplayGroup", {".json"}) ||
           platform::Resources::FindFile(std::string(Constants::ResourceSceneData) + sceneId, {".json"});
}

void MapsController::Describe(platform::Fields& f) {
    ZovSceneController::Describe(f);
    QLLBY_FIELDS(f, m_scroller, m_comingSoonPopup, m_selectSceneSfx);
}

void MapsController::InitSceneController(ISceneStarter* sceneStarter) {
    ZovSceneController::InitSceneController(sceneStarter);
    m_system = FindSystem<QllbyZovSystem>(sceneStarter);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_sceneTransitionManager = FindSystem<SceneTransitionManager>(sceneStarter);
    m_rand.emplace();
    m_allRegisteredScene = StoreConstants::SceneAvailability();
    // OwnsPopupFade is true only when the popup exists, so it can be used here and in the update
    // without another null check.
    if (OwnsPopupFade()) m_comingSoonPopup->InitZovPopup();

    platform::Node* content = m_gameContent.Get();
    // Without game content the lists below stay as they were, and no moving part is initialised.
    if (!content) return;
    m_area.clear();
    // Passing true takes in inactive nodes as well, so an area, cloud, plane or runway hidden at
    // this moment is still initialised.
    for (MapsArea* area : content->GetComponentsInChildren<MapsArea>(true)) {
        m_area.emplace_back(area);
        area->InitMapsArea(this);
    }
    m_clouds.clear();
    for (MapsCloud* cloud : content->GetComponentsInChildren<MapsCloud>(true)) {
        m_clouds.emplace_back(cloud);
        cloud->InitCloud();
    }
    m_planes.clear();
    for (MapsPlane* plane : content->GetComponentsInChildren<MapsPlane>(true)) {
        m_planes.emplace_back(plane);
        plane->InitPlane();
    }
    m_runway = content->GetComponentInChildren<MapsPlaneRunway>(true);
    if (MapsPlaneRunway* runway = m_runway.Get()) runway->InitPlaneRunway();

    platform::ScrollRect* scroller = m_scroller.Get();
    platform::RectTransform* contentRect = scroller ? scroller->content() : nullptr;
    m_allRoutes.clear();
    // Routes are initialised before the carriages, because InitCarriage asks its route for a
    // destination at once. Passing false leaves out inactive nodes, and the lists are built only
    // here, so a route, vehicle or carriage activated later does not join in.
    for (RouteBase* route : content->GetComponentsInChildren<RouteBase>(false)) {
        m_allRoutes.emplace_back(route);
        route->InitVehicleRoute(contentRect);
    }
    m_allVehicles.clear();
    for (VehicleBase* vehicle : content->GetComponentsInChildren<VehicleBase>(false)) {
        m_allVehicles.emplace_back(vehicle);
        vehicle->InitVehicle(this);
    }
    m_allCarriages.clear();
    for (CarriageBase* carriage : content->GetComponentsInChildren<CarriageBase>(false)) {
        m_allCarriages.emplace_back(carriage);
        carriage->InitCarriage(this);
    }
}

void MapsController::StartSceneController(ISceneStarter* sceneStarter) {
    ZovSceneController::StartSceneController(sceneStarter);
    // Until this point NavigateToDirectScene ignores its calls, as the flag starts out false.
    m_canInteract = true;
    for (const auto& ref : Objects())
        if (ZovObject* object = ref.Get()) object->OnStartGame();
    if (SceneTransitionManager* transition = m_sceneTransitionManager.Get()) transition->OnSceneReady();
    Greet();
}

void MapsController::Greet() {
    ZovPersister* app = AppPersister();
    const bool fromMenu = app && app->FromMenu;
    // The mark is used up by one greeting, so the next arrival counts as a return to town unless
    // FromMenu is set again. With no persister, the arrival counts as a return too.
    if (fromMenu) app->FromMenu = false;
    PlaySfx(SfxData(GreetingLine(fromMenu, *m_rand), true, kGreetingDelay));
}

// The upper bound of Next is exclusive. Next(1, 3) gives 1 or 2, an even choice; Next(1, 4) gives
// 1, 2 or 3, and two of those three pick "vo_back_town".
std::string MapsController::GreetingLine(bool fromMenu, platform::SystemRandom& rand) {
    if (fromMenu) return rand.Next(1, 3) == 1 ? "vo_welcome_neighborhood" : "vo_world_map";
    return rand.Next(1, 4) <= 2 ? "vo_back_town" : "vo_enjoying_neighborhood";
}

void MapsController::UpdateSceneController(float dt) {
    ZovSceneController::UpdateSceneController(dt);
    if (OwnsPopupFade()) m_comingSoonPopup->UpdateZovPopup(dt);
    for (const auto& ref : m_clouds)
        if (MapsCloud* cloud = ref.Get()) cloud->UpdateCloud(dt);
    for (const auto& ref : m_planes)
        if (MapsPlane* plane = ref.Get()) plane->UpdatePlane(dt);
    for (const auto& ref : m_allVehicles)
        if (VehicleBase* vehicle = ref.Get()) vehicle->UpdateVehicle(dt);
    for (const auto& ref : m_allCarriages)
        if (CarriageBase* carriage = ref.Get()) carriage->UpdateCarriage(dt);
    if (MapsPlaneRunway* runway = m_runway.Get()) runway->UpdatePlaneRunway(dt);
}

void MapsController::PlayTapSceneSound() { PlaySfx(m_selectSceneSfx); }

void MapsController::NavigateToScene(const std::string& sceneId) {
    // From here on NavigateToDirectScene is ignored, so it cannot replace the switch that starts
    // below.
    m_canInteract = false;
    // The name is stored before the switch begins and in lower case, so "Park" and "park" lead to
    // the same stored value.
    if (ZovPersister* app = AppPersister()) app->GameSceneName = UnicodeText::ToLowerAscii(sceneId);
    if (SceneTransitionManager* transition = m_sceneTransitionManager.Get()) transition->ToScene("Gameplay");
}

void MapsController::NavigateToDirectScene(const std::string& sceneID) {
    if (!m_canInteract) return;
    // Clearing the name keeps an earlier location from being carried into a scene that is not one.
    if (ZovPersister* app = AppPersister()) app->GameSceneName.clear();
    m_canInteract = false;
    if (SceneTransitionManager* transition = m_sceneTransitionManager.Get()) transition->ToScene(sceneID);
}

void MapsController::ShowComingSoonPopup() {
    if (ZovPopup* popup = m_comingSoonPopup.Get()) popup->Open();
}

void MapsController::PlaySfx(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
}

// The same test guards both setting up and updating the popup, so a popup that has an owner gets
// neither call from here.
bool MapsController::OwnsPopupFade() const {
    const ZovPopup* popup = m_comingSoonPopup.Get();
    return popup && !popup->Owner();
}
