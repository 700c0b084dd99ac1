#pragma once
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Node;
class SpriteMask;
class SpriteRenderer;
}  // namespace platform
class ZovDraggable;

// An empty seed bottle: its liquid shows as its mask rises while the maker fills it.
class ZovEmptyMiracleSeed : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovEmptyMiracleSeed)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float) override {}
    void LateUpdateComponent(float) override {}

    // The mask's local y; the liquid is moved against it so it stays where it is.
    void SetTexturePos(float y);
    // 0 empty to 1 full.
    void SetFill(float fraction);
    void SetColor(const platform::Color& color);
    void SetDraggableActive(bool active);
    float EmptyPos() const { return m_emptyPos; }

    platform::Ref<platform::SpriteMask> m_mask;
    platform::Ref<platform::SpriteRenderer> m_texture;

private:
    platform::Ref<platform::Node> m_maskTransform;
    platform::Ref<platform::Node> m_textureTransform;
    platform::Ref<ZovDraggable> m_draggable;
    float m_emptyPos = 0;
};
