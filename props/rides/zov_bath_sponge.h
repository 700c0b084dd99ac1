#pragma once
#include "props/rides/zov_toothbrush.h"

// The toothbrush's bath twin: it foams on a character's body, with its own sound and rhythm.
class ZovBathSponge : public ZovToothbrush {
    QLLBY_COMPONENT(ZovBathSponge)

public:
    static constexpr const char* kPlace = "Body";

    bool ColliderCheck(const ColliderTriggerData& colliderData) const override;
    void PlaySfx() override;
    void SetTimer() override;
};
