/*
 * Declares the component that ties a shower to the soils beneath it. Reach comes from two authored
 * lists, fixed soils and surface triggers, and is tracked at run time in private lists that the
 * three public queries read. Growth itself runs in one coroutine per scheduled soil.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

class ZovObject;
class ZovShower;
class ZovSoil;
class ZovSurfaceTriggerSender;

// A sprinkler on a shower: while the water runs, every seeded soil within reach grows its plant,
// one after another.
class ZovWaterShower : public ZovComponentActive, public IUpdateableComponent, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovWaterShower)

public:
    // In seconds; a soil that is not grown instantly waits a random time between these two bounds.
    static constexpr float m_minGrowDelay = 0.8f;
    static constexpr float m_maxGrowDelay = 1.2f;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    bool Affects(const ZovSoil* soil) const;
    bool Scheduled(const ZovSoil* soil) const;
    bool InArea(const ZovObject* object) const;

    std::vector<platform::Ref<ZovSoil>> m_staticSoils;
    std::vector<platform::Ref<ZovSurfaceTriggerSender>> m_surfaceTriggers;

private:
    void Landed(ZovObject* object);
    void Removed(ZovObject* object);
    void AddInArea(ZovObject* object);
    void Rescan();
    void TestReach();
    void Schedule(ZovSoil* soil, bool instant);
    bool ShowerOn() const;
    platform::Routine Grow(platform::Ref<ZovSoil> soil, bool instant);

    platform::Ref<ZovShower> m_shower;
    std::vector<platform::Ref<ZovSoil>> m_affectedSoils;
    // Soils with a Grow routine that has not finished its growing step.
    std::vector<platform::Ref<ZovSoil>> m_delayedSoil;
    std::vector<platform::Ref<ZovObject>> m_objectInArea;
    // Scratch list for TestReach, empty between calls.
    std::vector<platform::Ref<ZovObject>> m_obsolateObject;
    // Shower state at the last check; UpdateComponent compares against it to act once on each
    // switch.
    bool m_lastOn = false;
};
