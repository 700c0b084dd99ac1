#pragma once
#include <memory>

#include "platform/core/behaviour.h"

namespace platform {
class Sprite;
}  // namespace platform

// Marks a part that the X-ray scanner shows as its own picture, and alarms at.
class ZovXrayForbidden : public platform::Behaviour {
    QLLBY_COMPONENT(ZovXrayForbidden)

public:
    void Describe(platform::Fields& f) override;

    std::shared_ptr<platform::Sprite> m_forbiddenReplacement;
};
