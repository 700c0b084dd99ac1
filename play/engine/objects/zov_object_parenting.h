#pragma once
#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "play/physics/drag_collider_exit_type.h"

class ZovObject;
class ZovUnmoveColliderPart;

// The object's place in the tree of play objects.
class ZovObjectParenting {
public:
    using Action = std::function<void(ZovObject*)>;

    ZovObjectParenting() = default;
    explicit ZovObjectParenting(ZovObject* owner) : m_owner(owner) {}

    ZovObject* Parent() const { return m_parent.Get(); }
    // Leaves the old parent's children and joins the new one's; a null parent is ignored (there
    // is no clearing a parent).
    void SetParent(ZovObject* parent);
    void AddChild(ZovObject* child);
    void RemoveChild(ZovObject* child);
    // Live direct children, in order.
    std::vector<ZovObject*> Childs() const;

    // Each direct child by index, reading the count anew at every step.
    void Loop(const Action& action);
    // Every descendant object, depth first, not the owner itself.
    void TraverseChilds(const Action& action);
    static void Traverse(ZovObject* obj, const Action& action);

    // The place part the object is stuck in, else the surface part it rests on; null when neither
    // (or when the scene has no such controllers).
    ZovUnmoveColliderPart* GetUnmoveColliderPart() const;
    // Frees the object from water, place, surface, its fall, and puts it in the drag layer; a
    // holder the scene does not have is skipped.
    void SelfRelease(DragColliderExitType exitType);

    ZovObject* Owner() const { return m_owner.Get(); }

    bool IsParentDragged = false;

private:
    platform::Ref<ZovObject> m_parent;
    std::vector<platform::Ref<ZovObject>> m_childs;
    platform::Ref<ZovObject> m_owner;
};
