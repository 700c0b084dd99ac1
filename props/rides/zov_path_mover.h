#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/components/zov_component_active.h"
#include "props/rides/zov_path_mover_data.h"

class ZovMotion;
class ZovPathTrack;
class ZovPathTrackSortable;

// Something a track carries along its route: it turns with the slope and sways as it goes. It
// never moves by itself.
class ZovPathMover : public ZovComponentActive {
    QLLBY_COMPONENT(ZovPathMover)

public:
    // Without settings.
    static constexpr float m_speed = 5;
    static constexpr bool m_flipOnDirection = true;
    static constexpr float m_defaultFacing = -1;
    static constexpr bool m_useZ = false;

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    // Joins the track at the route point nearest to where the mover stands; none detaches it.
    void Setup(ZovPathTrack* track);
    void Simulate(float dt);
    void SetDirection(int direction) { m_direction = direction; }

    float Speed() const;
    bool FlipOnDirection() const;
    float DefaultFacing() const;
    bool UseZ() const;
    int MovingDirection() const;

    ZovPathTrack* Track() const { return m_track.Get(); }
    int PathIndex() const { return m_pathIndex; }
    float PathCtr() const { return m_pathCtr; }
    float RotationCtr() const { return m_rotationCtr; }
    int Direction() const { return m_direction; }

    bool m_enable = true;
    std::shared_ptr<ZovPathMoverData> m_moverData;

private:
    void Advance(float dt);
    void AdvancePingPong(float dt);
    // Onto the next segment with what is left of this frame's travel; `carried` holds it across
    // segments of no length.
    void PassNode(int next, float& carried);
    float SegmentLength(int index) const;
    void SetMoverPosition();
    void SetMoverRotation();
    float Travel(float dt) const;

    platform::Ref<ZovPathTrack> m_track;
    int m_pathIndex = 0;
    float m_pathCtr = 0;
    float m_pastAngle = 0;
    float m_rotationCtr = 0;
    int m_direction = 1;
    platform::Ref<ZovMotion> m_motion;
    platform::Vector2 m_lastPosition;
    platform::Ref<ZovPathTrackSortable> m_sortable;
};
