#pragma once
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

class ZovBilliardTable;
class ZovSurfacePart;

// A ball that rolls along its table's surface only, slowing down and bouncing off the cushions.
// Meetings with other balls are found here and settled by the table.
class ZovBilliardBall : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovBilliardBall)

public:
    static constexpr float m_speedReduction = 2.0f;

    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}

    // Puts the ball on the table (and the surface it lies on), or takes it off with none.
    void SetTable(ZovBilliardTable* table);
    ZovBilliardTable* Table() const { return m_currentTable.Get(); }
    ZovSurfacePart* Surface() const { return m_currentSurface.Get(); }
    float Speed() const { return m_currentSpeed; }
    void SetSpeed(float speed) { m_currentSpeed = speed; }
    int Direction() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    float Radius() const { return m_radius; }
    float LocalX() const;

private:
    // The first ball of the table in the way of this frame's move, or none.
    ZovBilliardBall* FindMeeting(float nextX) const;

    platform::Ref<ZovBilliardTable> m_currentTable;
    platform::Ref<ZovSurfacePart> m_currentSurface;
    float m_currentSpeed = 0;
    float m_radius = 0;
    float m_wholeRound = 0;
    int m_direction = 0;
};
