#pragma once
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

// The number display of a waiting-number dispenser: one sprite per number.
class ZovWaitingListText : public ZovComponentActive {
    QLLBY_COMPONENT(ZovWaitingListText)

public:
    void Describe(platform::Fields& f) override;
    // A number without its sprite leaves the display as it is.
    void SetText(int index);

    platform::Ref<platform::SpriteRenderer> m_sprite;
    std::vector<std::shared_ptr<platform::Sprite>> m_sprites;
};
