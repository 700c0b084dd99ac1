#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/box_collider_2d.h"

namespace platform {
class Collider2D;
}
class ZovGameController;
class ZovMoveColliderSubPart;
class ZovPlaceColliderPart;

// Which place boxes each named sub-part of the dragged object touches now, in order of entry.
class ZovCollisionControllerSubPart {
public:
    using OnSubPart = std::function<void(ZovMoveColliderSubPart*, ZovPlaceColliderPart*)>;
    using BoxList = std::vector<platform::Ref<platform::BoxCollider2D>>;

    explicit ZovCollisionControllerSubPart(ZovGameController* gameController);

    void OnSubPartColEnter(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea, const OnSubPart& onEnter);
    void OnSubPartColExit(ZovMoveColliderSubPart* subpart, platform::Collider2D* otherArea, const OnSubPart& onExit);
    void ClearSubPartCol() { SubPartColList.clear(); }

    // Null when the name has no list.
    const BoxList* Find(const std::string& name) const;
    // The boxes of that name that still exist, in order.
    std::vector<platform::BoxCollider2D*> LiveBoxes(const std::string& name) const;

    // Names in order of their first entry.
    std::vector<std::pair<std::string, BoxList>> SubPartColList;

private:
    BoxList* FindList(const std::string& name);

    platform::Ref<ZovGameController> m_gameController;
};
