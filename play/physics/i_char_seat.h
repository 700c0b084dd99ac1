#pragma once
#include <vector>

namespace platform {
class BoxCollider2D;
}

// A character's sitting and standing, as its foot area meets chairs.
class ICharSeat {
public:
    virtual ~ICharSeat() = default;
    virtual void SitPose() = 0;
    virtual void SitToStandPose() = 0;
    // Stands up unless one of the boxes the foot still touches is a chair.
    virtual void CheckSitToStandPose(const std::vector<platform::BoxCollider2D*>& colliders) = 0;
};
