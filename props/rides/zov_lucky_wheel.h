#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class Node;
}  // namespace platform
class SfxManager;
class ZovObject;
class ZovSurfacePart;

// A wheel of prize slots: a tap spins it, and where it stops hands out that slot's next prize.
class ZovLuckyWheel : public ZovComponentActive, public IUpdateableComponent, public IUserInputTap {
    QLLBY_COMPONENT(ZovLuckyWheel)

public:
    static constexpr float m_timeToMaxSpeed = 0.5f;
    static constexpr int m_numberSeparation = 8;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void AfterInitComponent() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnTap(platform::Collider2D* collider) override;
    bool BlockBGMovement() override { return false; }

    // The slot under the pointer at that z angle (degrees).
    int SlotAt(float angle) const;
    void GetPrize(int slot);

    bool IsSpinning() const { return m_spin.IsRunning(); }
    bool GettingReward() const { return m_gettingReward; }
    float CurrentRps() const { return m_currentRps; }
    int PrizesLeft(int slot) const;
    int SlotCount() const { return static_cast<int>(m_prizeList.size()); }

    platform::Ref<platform::Node> m_wheel;
    platform::Ref<platform::Node> m_prizeParent;
    platform::Ref<ZovSurfacePart> m_prizeSurface;

private:
    platform::Routine Spin(float topSpeed);
    // Drops prizes that were taken out of their slot or thrown away since the wheel was set up.
    void PruneSlot(int slot);
    // On the prize surface without a fall, with the scene's hand-out effects.
    void HandOut(ZovObject* prize);

    float m_currentRps = 0;
    float m_speedReduction = 0;
    float m_angleSeparation = 45;
    bool m_gettingReward = false;
    std::vector<std::vector<platform::Ref<ZovObject>>> m_prizeList;
    platform::RoutineHandle m_spin;
    platform::Ref<SfxManager> m_sfxManager;
};
