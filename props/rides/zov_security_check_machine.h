/*
 * Declares the scanner, whose state is two lists of copies and a small alarm state. Landing and
 * removal calls change the lists, and the per-frame update derives the alarm from the forbidden
 * list and the light from the alarm.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_surface_collider_removed.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"
#include "props/rides/scan_data.h"

namespace platform {
class Node;
class SpriteRenderer;
}  // namespace platform
class SfxManager;
class ZovObject;

// The X-ray scanner: what lies on it shows in its window as black silhouettes, forbidden parts as
// their own pictures; a forbidden part near the window's middle sounds the alarm and pulses the light.
class ZovSecurityCheckMachine : public ZovComponentActive,
                                public IUpdateableComponent,
                                public ISurfaceColliderTrigger,
                                public ISurfaceColliderRemoved {
    QLLBY_COMPONENT(ZovSecurityCheckMachine)

public:
    static constexpr const char* kAlarmSfx = "alarm";
    // A factor on half the window's width; above 1, it lets the alarm start just before a part's
    // centre enters the window.
    static constexpr float kAlarmReach = 1.1f;
    static constexpr float kFadePerSecond = 2.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnObjectRemoved(IGravityable* removedObj) override;

    // Does not check for earlier copies, so a second call for the same object adds a second set.
    void CloneObject(ZovObject* obj);
    void RemoveObject(ZovObject* obj);

    const std::vector<ScanData>& Silhouettes() const { return m_zovClone; }
    const std::vector<ScanData>& Forbidden() const { return m_forbiddenClone; }
    float ScanDistance() const { return m_scanDistance; }
    bool IsAlarmOn() const { return m_isOn; }

    platform::Ref<platform::Node> m_scanParent;
    platform::Ref<platform::Node> m_forbiddenScanParent;
    platform::Ref<platform::SpriteRenderer> m_light;

private:
    void UpdateLight(float dt);

    platform::Ref<SfxManager> m_sfxManager;
    // Each entry ties a copy to its sprite's node and to the object that owns it.
    std::vector<ScanData> m_zovClone;
    std::vector<ScanData> m_forbiddenClone;
    float m_scanDistance = 0;
    bool m_isOn = false;
    // True while the light rises after the alarm starts; the pulse waits for it to end.
    bool m_isTurning = false;
    float m_rad = 0;
};
