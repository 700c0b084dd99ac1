#pragma once
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_component_active.h"
#include "props/general/i_part_combined_listener.h"

// The finished picture of a build-it-together toy, shown in place of its loose parts once the
// last part is in.
class ZovPartCombinedShowInnerSprite : public ZovComponentActive, public IPartCombinedListener {
    QLLBY_COMPONENT(ZovPartCombinedShowInnerSprite)

public:
    void Describe(platform::Fields& f) override;
    void AfterInitComponent() override;
    void OnCombined() override;

    std::vector<platform::Ref<platform::SpriteRenderer>> m_allSprites;
};
