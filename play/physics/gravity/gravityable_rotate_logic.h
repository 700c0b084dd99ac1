/*
 * Offers the upright turn and a flag telling whether it still runs; the serial and flag are shared
 * pointers so that tween completions can detect when this object is gone.
 */
#pragma once
#include <memory>

#include "platform/core/object.h"

class CTweenRotation;
class ZovObject;

// Turns a falling object's parts upright.
class GravityableRotateLogic {
public:
    static constexpr float m_gravityRotateInterval = 0.05f;

    explicit GravityableRotateLogic(ZovObject* owner);

    void RotateTween();
    bool IsRotating() const { return *m_flag; }

    float DefaultRotation = 0;

private:
    std::shared_ptr<CTweenRotation> m_gravityTweenRotate;
    platform::Ref<ZovObject> m_owner;
    std::shared_ptr<int> m_serial = std::make_shared<int>(0);
    std::shared_ptr<bool> m_flag = std::make_shared<bool>(false);
};
