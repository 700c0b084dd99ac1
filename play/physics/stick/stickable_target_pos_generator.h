#pragma once
#include "platform/core/vector2.h"

class ZovUnmoveColliderPart;

// The world point of a place part at which stuck objects are aligned. A character's hand parts
// hold things beside the character's body, nearer to it for a kid.
class StickableTargetPosGenerator {
public:
    static constexpr platform::Vector2 kHandOffset{0.986f, -0.2f};
    static constexpr platform::Vector2 kKidHandOffset{0.59f, -0.24f};

    platform::Vector2 GetPos(ZovUnmoveColliderPart* stickedTo) const;
};
