#pragma once
#include <vector>

namespace platform {
class BoxCollider2D;
}

// The seat poses of a character: a foot entering a chair's place sits it, leaving stands it up.
class ICharacterSeat {
public:
    virtual ~ICharacterSeat() = default;
    virtual void SitPose() = 0;
    virtual void SitToStandPose() = 0;
    // Stands the character up unless one of the colliders still under its foot is a chair's
    // place; a null list does nothing, an empty one stands it up.
    virtual void CheckSitToStandPose(const std::vector<platform::BoxCollider2D*>* colliders) = 0;
};
