/*
 * Declares a belt component driven from several sides: surface callbacks report objects that land
 * or are removed, OnReceiveEvent takes events, and the two update methods take the frame time. The
 * public fields hold its setup, such as sections, animated node, buttons and speed, while the
 * private ones hold the running state and the current riders. ComponentSave and ComponentJsonRead
 * carry its state to and from a string.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/audio/sfx_data.h"
#include "framework/values/timer.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/events/base_receiver_ev.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"
#include "props/rides/conveyer_data.h"

namespace platform {
class Node;
}  // namespace platform
class SfxManager;
class ZovButtonLight;
class ZovObject;

// A baggage belt of sections: whatever lands on a section rides it, hops onto the next one and
// falls off a free end. Riders accept no drops while they ride. Two light buttons start and pause it.
class ZovConveyerBelt : public ZovComponentActive,
                        public IUpdateableComponent,
                        public ISurfaceColliderTrigger,
                        public ISurfaceColliderRemoved,
                        public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovConveyerBelt)

public:
    static constexpr const char* kSfx = "conveyor";
    static constexpr float kFlipSeconds = 0.25f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;
    // The body is empty, so choosing this surface changes nothing; the landed and removed
    // callbacks are the ones that report objects.
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removedObj) override;
    // ComponentJsonRead takes its state from a string as well, so a change to the written format
    // has to be matched there.
    std::string ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) override;
    void ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) override;

    bool IsOn() const { return m_isOn; }
    bool Rides(const ZovObject* obj) const;
    // The hand-over test of one section for a rider about to move by `step`.
    static bool PassesHandOver(const ConveyerData& section, const ZovObject* rider, platform::Vector2 step);

    std::vector<ConveyerData> m_conveyerParts;
    platform::Ref<platform::Node> m_conveyerAnimated;
    // Kept apart from m_isOn, which starts false and is what IsOn() returns; setting this field
    // alone doesn't change that answer.
    bool m_startOn = false;
    platform::Ref<ZovButtonLight> m_buttonSource;
    platform::Ref<ZovButtonLight> m_buttonPause;
    BaseReceiverEv m_eventReciever;
    float m_speed = 0.5f;

private:
    float FlipSeconds() const;
    void InitButton();
    bool ToggleProgress();
    void Ride(float dt);
    void Release(ZovObject* rider);
    void SetCollidersDisabled(ZovObject* obj, bool disabled);
    std::string OwnerName() const;
    platform::Node* Root() const;

    // Empty when no timer exists, so test it before reading the value.
    std::optional<Timer> m_timer;
    std::vector<platform::Ref<ZovObject>> m_inConveyerBelt;
    // Keyed by raw address: there is one entry per node, the iteration order can differ between
    // runs, and a key doesn't keep its node alive.
    std::map<platform::Node*, platform::Ref<ZovObject>> m_itemZov;
    SfxData m_sfxData;
    platform::Ref<SfxManager> m_sfxManager;
    bool m_hasChange = false;
    bool m_isOn = false;
    bool m_toggled = false;
};
