#pragma once
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class SfxManager;
class ZovTrainButtonTrigger;

// Drives the train from out of sight into the station, lets it stand there open for riders, and
// drives it out again, its wheels turning as it rolls; its places are closed while it travels.
class ZovTrainPlayground : public ZovComponentActive, public IUpdateableComponent, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovTrainPlayground)

public:
    static constexpr float kMoveSpeed = 5.0f;
    static constexpr float kStandbyTime = 5.0f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    void PressedTrigger();
    bool IsMoving() const { return m_isMoving; }
    bool IsLeaving() const { return m_isLeaving; }
    int Direction() const { return m_direction; }

    platform::Ref<ZovTrainButtonTrigger> m_button;
    platform::Ref<platform::Node> m_train;
    platform::Ref<platform::Node> m_wheelParent;
    float m_startPosition = 0;
    float m_endPosition = 0;

private:
    void MoveBy(float distance);
    void PutAt(float x);
    void TurnWheels(float distance);
    void SetCollidersOpen(bool open);

    int m_direction = 1;
    bool m_isMoving = false;
    bool m_isLeaving = false;
    float m_standbyCtr = 0;
    platform::Ref<SfxManager> m_sfxManager;
    std::vector<std::pair<platform::Ref<platform::Node>, float>> m_wheels;
};
