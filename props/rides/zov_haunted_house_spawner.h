#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Node;
}
class SfxManager;

// A scare of the haunted house, armed until it goes off and armed again once the wagon leaves
// its range or its layer.
class ZovHauntedHouseSpawner : public ZovComponentActive {
    QLLBY_COMPONENT(ZovHauntedHouseSpawner)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    virtual void TriggerSpawner() = 0;
    virtual void UntriggerSpawner() = 0;

    bool CanTrigger() const { return m_canTrigger; }
    void Triggered() { m_canTrigger = false; }
    void Untrigger() {
        UntriggerSpawner();
        m_canTrigger = true;
    }

    float m_distanceTrigger = 0.5f;  // negative: no distance test
    bool m_onStayTrigger = false;
    platform::Ref<platform::Node> m_parentTrigger;

protected:
    ZovHauntedHouseSpawner() = default;
    SfxManager* Sfx() const { return m_sfxManager.Get(); }

private:
    bool m_canTrigger = true;
    platform::Ref<SfxManager> m_sfxManager;
};
