/*
 * Keeps a component's active flag and links it to the scene's events. The flag starts from
 * m_isInactive, may be replaced by loaded data, and is changed by the first activator entry that
 * matches an incoming event. Outgoing events pass through the scene controller stored at
 * initialisation, so before that they go nowhere.
 */
#include "play/engine/components/zov_component_active.h"

#include "framework/persistence/game_persisters.h"
#include "platform/core/cached_cast.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/scene/zov_scene_controller.h"
#include "play/persistence/component_data.h"

void ZovComponentActive::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isInactive, m_activateEvs);
}

void ZovComponentActive::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
}

void ZovComponentActive::InitActive(ZovSceneController* sceneController) {
    m_sceneController = sceneController;
    m_isActive = !m_isInactive;
}

ZovSceneController* ZovComponentActive::SceneController() const { return m_sceneController.Get(); }

ZovGameController* ZovComponentActive::GameController() const {
    return platform::CachedCast<ZovGameController>(m_sceneController.Get());
}

bool ZovComponentActive::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    for (const ActivatorEv& a : m_activateEvs)
        if (a.Matches(ev, scope, false)) {
            // The first match decides and later entries are not tried, so the order of
            // m_activateEvs matters.
            m_isActive = a.m_flag;
            return true;
        }
    return false;
}

void ZovComponentActive::BroadcastEvent(BaseSenderEv& ev) {
    if (!ev.IsSendable()) return;
    ZovObject* owner = Owner();
    // Replaces any sender id already in the record; without an owner it becomes empty.
    ev.m_senderId = owner ? owner->name() : std::string();
    if (ZovSceneController* controller = m_sceneController.Get()) controller->BroadcastEvent(owner, ev);
}

std::string ZovComponentActive::ComponentSave(IDataSerializer*, ObjectData*, bool) { return {}; }

void ZovComponentActive::ComponentJsonRead(const std::string&, IDataSerializer*) {}

void ZovComponentActive::ComponentLoad(const ComponentData& data) {
    // Both flags are set because InitActive derives m_isActive from m_isInactive; a later
    // initialisation then keeps the loaded state.
    m_isInactive = data.m_active == 0;
    m_isActive = data.m_active != 0;
    ZovSceneController* controller = m_sceneController.Get();
    // The serializer is null when no scene controller is set, so overrides must cope with that.
    ComponentJsonRead(data.m_jsonStringData, controller ? controller->GameSerializer() : nullptr);
}
