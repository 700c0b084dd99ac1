#pragma once
#include <functional>

#include "platform/core/object.h"
#include "platform/core/vector2.h"
#include "play/engine/controllers/i_gravity_or_stick_decider.h"

class ZovGameController;
class ZovObject;

// What a released or hopping object does, in this order: go into the place it was dropped on,
// fall onto a surface (plain, forced, then searching upward), or go to the front group.
class ZovGravityOrStickDecider : public IGravityOrStickDecider {
public:
    using OnNoDestination = std::function<void()>;

    explicit ZovGravityOrStickDecider(ZovGameController* gameController);

    void Decide(ZovObject* zovObject, const OnNoDestination& onNoDestination);
    void NoDestination(ZovObject* zovObject, const OnNoDestination& onNoDestination);

private:
    platform::Vector2 OutOfBgOffset(ZovObject* obj) const;

    platform::Ref<ZovGameController> m_gameController;
};
