#pragma once
#include <vector>

#include "play/physics/colliders/zov_collideable_part.h"

class MoveCollideableData;
class ZovMoveCollider;
class ZovMoveColliderSubPart;

// The box of a dragged object that meets places and surfaces. Every physics step of an overlap
// is reported as a new start.
class ZovMoveColliderPart : public ZovCollideablePart {
    QLLBY_COMPONENT(ZovMoveColliderPart)

public:
    void Describe(platform::Fields& f) override;

    void InitCollideablePart(ZovCollideable* controller, CollideableData* collideableData) override;

    void SetTrigger(bool isTrigger);
    void SetEnable(bool isEnable);

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerStay2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(const platform::Ref<platform::Collider2D>& other) override;
    void OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea);
    void OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea);

    ZovMoveCollider* MoveCollider() const { return m_moveCollider.Get(); }
    // The owner's record; null before initialisation or once the owner is gone.
    MoveCollideableData* GetMoveCollideableData() const;

    std::vector<platform::Ref<ZovMoveColliderSubPart>> m_moveColliderSubPart;

private:
    platform::Ref<ZovMoveCollider> m_moveCollider;
};
