/*
 * Declares a road that moves while it is held and the scenery running along it. OnPress advances
 * the pieces in m_backgrounds, which are clones of m_backgroundSamples, and LateUpdateComponent
 * retires them. The order of drawing is worked out over m_sortables, which also holds sortable
 * children of m_sortParent that are not scenery clones.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector3.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_press.h"

namespace platform {
class Node;
}
class ZovPathTrackSortable;

// One piece of roadside scenery: the authored sample, or a clone on its run from the horizon
// past the viewer.
struct MovingBackground {
    platform::Ref<platform::Node> background;
    // An offset from initialPos, not a position of its own.
    platform::Vector3 endPos;
    float hideScale = 0;
    float initialScale = 1;
    float maxScale = 1;
    // Length of the run; divided by the speed it gives the duration, so 20 at speed 2 lasts 10.
    float depth = 0;
    // Progress from 0 at the horizon to 1 at the end, though the last step may pass 1.
    float ctr = 0;
    platform::Vector3 initialPos;
    bool obsolate = false;
    platform::Ref<ZovPathTrackSortable> m_sortable;

    void Describe(platform::Fields& f);
    bool Obsolate() const { return obsolate; }
    ZovPathTrackSortable* sortable() const { return m_sortable.Get(); }
    void Init(float progress);
    void Pose();
    void Simulate(float dt, float speed);
    void SetDepth(float nearest, float furthest);
};

// A road cabinet: while a finger holds it, scenery comes from the horizon, grows and slides out
// past the viewer, drawn nearest in front.
class ZovRacingArcadeController : public ZovComponentActive, public IUpdateableComponent, public IUserInputPress {
    QLLBY_COMPONENT(ZovRacingArcadeController)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float dt) override;
    void OnStartPress() override;
    void OnPress(float dt) override;
    void OnReleasePress() override;

    const std::vector<MovingBackground>& Backgrounds() const { return m_backgrounds; }
    const std::vector<platform::Ref<ZovPathTrackSortable>>& Sortables() const { return m_sortables; }
    float DistanceCtr() const { return m_distanceCtr; }

    std::vector<platform::Ref<platform::Node>> m_hideOnPressObject;
    std::vector<MovingBackground> m_backgroundSamples;
    // Gap in depth between rows; at 0 or below no row is made.
    float m_distanceOfBackground = 2;
    float m_nearestDepth = -10;
    float m_furthestDepth = 10;
    float m_speed = 2;
    platform::Ref<platform::Node> m_sortParent;
    bool m_changeSiblingIndex = true;

private:
    bool RowsPossible() const;
    void CreateRow(float depth);
    void UpdateDepths();
    void SetHintsShown(bool shown);

    // Part of the road driven since the last row came due, kept between presses.
    float m_distanceCtr = 0;
    std::vector<platform::Ref<ZovPathTrackSortable>> m_sortables;
    std::vector<MovingBackground> m_backgrounds;
};
