#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider_2d.h"

class ZovMoveColliderPart;

// A smaller named box inside a move part (a foot area, a pen's tip); its name is its node's.
// It reports only the start and the end of an overlap.
class ZovMoveColliderSubPart : public platform::Behaviour {
    QLLBY_COMPONENT(ZovMoveColliderSubPart)

public:
    void Describe(platform::Fields&) override {}

    void InitZovMoveColliderSubPart(ZovMoveColliderPart* colliderPart);
    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(const platform::Ref<platform::Collider2D>& other) override;

    platform::BoxCollider2D* BoxCollider() const { return m_boxCollider.Get(); }
    ZovMoveColliderPart* ColliderPart() const { return m_colliderPart.Get(); }

private:
    platform::Ref<platform::BoxCollider2D> m_boxCollider;
    platform::Ref<ZovMoveColliderPart> m_colliderPart;
};
