#pragma once
#include <memory>

#include "play/engine/components/zov_component_active.h"

namespace platform {
class Sprite;
}  // namespace platform

// A bubble bottle: put into the frog, its picture is what the frog's bubbles show.
class ZovBubbleFrogBottle : public ZovComponentActive {
    QLLBY_COMPONENT(ZovBubbleFrogBottle)

public:
    void Describe(platform::Fields& f) override;

    std::shared_ptr<platform::Sprite> m_bubbleImage;
};
