#pragma once
#include <string>

#include "platform/core/node.h"
#include "platform/core/vector2.h"
#include "play/engine/events/stickable_ev.h"
#include "play/engine/events/stickable_sender_ev.h"

class ZovObject;
class ZovMoveColliderPart;
class ZovPlaceColliderPart;

// Something that can be stuck into a place part.
class IStickable {
public:
    virtual ~IStickable() = default;
    // Where it is, as it is; `senderEv` is announced when done.
    virtual void DoStick(ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                         ZovMoveColliderPart* childArea, const BaseSenderEv& senderEv) = 0;
    virtual void DoStick(StickMode stickMode, ZovObject* parent, ZovPlaceColliderPart* parentArea, ZovObject* child,
                         ZovMoveColliderPart* childArea, float duration, platform::Vector2 offsetMovement,
                         float rotation, platform::Vector2 scaleTo, const StickableSenderEv& senderEv,
                         platform::Node* moveTrans, const std::string& placeTrans,
                         bool lockPosAndRotationWhenSticking) = 0;
};
