#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector3.h"
#include "platform/data/enum_names.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"
#include "play/physics/colliders/i_unmove_collider_disabler.h"

namespace platform {
class Node;
}
class ZovPathMover;
class ZovPathTrackSortable;

// A route of nodes that drives its movers every frame and draws them by their depth on it. It is
// also the disabler entry on what rides it, so nothing is dropped onto a moving rider.
class ZovPathTrack : public ZovComponentActive, public IUpdateableComponent, public IUnmoveColliderDisabler {
    QLLBY_COMPONENT(ZovPathTrack)

public:
    enum class PathMode { Loop = 0, PingPong = 1, Teleport = 2, Once = 3 };

    struct Path {
        platform::Vector3 node;
        bool reverseSurface = false;
        bool overrideAngle = false;
        float angle = 0;
        void Describe(platform::Fields& f);
    };

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float dt) override;

    void AddObject(platform::Node* addedObject);
    void RemoveObject(platform::Node* addedObject);

    int NodeCount() const { return static_cast<int>(m_path.size()); }
    platform::Vector3 NodeAt(int index) const;
    float GetPathDistance(int index, bool useZ) const;
    float GetRelatedDistance(const platform::Vector3& pos, int index, bool useZ) const;
    float GetSurfaceAngle(int index) const;
    bool PathIsReverse(int index) const;
    bool PathIsOverride(int index) const;
    bool PathIsLoop() const { return m_pathMode == PathMode::Loop; }
    bool PathIsPingPong() const { return m_pathMode == PathMode::PingPong; }
    // The length of the segments the mode travels; a mover on a route of length 0 stands still.
    float RouteLength(bool useZ) const;
    platform::Vector3 FindNearestPoint(const platform::Vector3& point) const;
    static platform::Vector3 FindNearestPointOnLine(const platform::Vector3& origin, const platform::Vector3& end,
                                                    const platform::Vector3& point);

    float SpeedModifier() const { return m_speedModifier; }
    void SetSpeedModifier(float value) { m_speedModifier = value; }
    const std::vector<platform::Ref<ZovPathMover>>& Movers() const { return m_movers; }
    const std::vector<platform::Ref<ZovPathTrackSortable>>& Sortables() const { return m_sortables; }
    int LowestSortableIndex() const { return m_lowestSortableIndex; }

    PathMode m_pathMode = PathMode::Loop;
    std::vector<Path> m_path;
    float m_speedModifier = 1;
    bool m_defaultReverse = false;
    platform::Ref<platform::Node> m_sortParent;
    bool m_changeSiblingIndex = true;

private:
    void SortableSetup();
    void SortableUpdate();
    void SortProgress();

    std::vector<platform::Ref<ZovPathMover>> m_movers;
    std::vector<platform::Ref<ZovPathTrackSortable>> m_sortables;
    int m_lowestSortableIndex = -1;
    bool m_hasSortableUpdate = false;
    // The scene's starter outlives every object of its scene; kept for movers that join later.
    ISceneStarter* m_sceneStarter = nullptr;
    platform::Ref<ZovSceneController> m_sceneController;
};

QLLBY_ENUM_NAMES(ZovPathTrack::PathMode, {"Loop", 0}, {"PingPong", 1}, {"Teleport", 2}, {"Once", 3});
