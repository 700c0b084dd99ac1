#pragma once
#include <memory>

#include "platform/core/object.h"
#include "platform/core/vector2.h"

class CTweenScale;
class ZovObject;

// Shrinks a falling object back to the scale it had at the start of play.
class GravityableScaleLogic {
public:
    static constexpr float m_gravityScaleDownInterval = 0.05f;

    explicit GravityableScaleLogic(ZovObject* owner);

    void ScaleTween();
    bool IsScalingDown() const { return *m_flag; }

    platform::Vector2 DefaultScale{1, 1};

private:
    std::shared_ptr<CTweenScale> m_gravityTweenScaleDown;
    platform::Ref<ZovObject> m_owner;
    // Stopping the previous tween completes its chunk later; only the latest play may clear the flag.
    std::shared_ptr<int> m_serial = std::make_shared<int>(0);
    std::shared_ptr<bool> m_flag = std::make_shared<bool>(false);
};
