#pragma once
#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/object.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_component_active.h"

namespace platform {
class Node;
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace platform
class ZovDraggable;
class ZovDrinkController;

// Every liquid holder: a coloured, patterned picture behind a mask whose level is the local y of
// its carrier, 0 when full and minus the mask's height when empty. Pours out at PourSpeed.
class ZovDrinkBase : public ZovComponentActive, public IUpdateableComponent {
    QLLBY_COMPONENT(ZovDrinkBase)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    virtual float PourSpeed() const { return 0.1f; }
    void UpdateComponent(float dt) override { DoPouring(dt); }
    void LateUpdateComponent(float) override {}
    virtual void SetPouring(bool) {}
    virtual void DoPouring(float dt);
    virtual void DonePour();

    float TextureEmptyTargetY() const;
    platform::Color32 TextureColor() const;
    // The carrier's local y; 0 without a carrier.
    float Level() const;
    bool IsEmpty() const;
    bool IsFull() const;
    void MoveTexture(float posY);
    // An inactive draggable cannot be picked up.
    void SetDragActive(bool statement);

    bool IsPouring() const { return m_isPouring; }
    bool IsPourDisabled() const { return m_isPourDisabled; }
    void SetPourDisabled(bool disabled) { m_isPourDisabled = disabled; }
    const std::shared_ptr<platform::Sprite>& TextureSprite() const;
    ZovDraggable* Draggable() const;

    std::string m_drinkID;
    platform::Ref<platform::SpriteMask> m_textureMask;
    platform::Ref<platform::Node> m_texturePlace;
    platform::Ref<platform::SpriteRenderer> m_texture;

protected:
    // Where a picture sits in the carrier so that its top edge meets the mask's.
    platform::Vector2 PositionTexture(const platform::SpriteRenderer* picture) const;
    platform::Node* Part() const { return m_part.Get(); }
    ZovDrinkController* DrinkController() const { return m_drinkController; }

    bool m_isPouring = false;

private:
    bool m_isPourDisabled = false;
    platform::Ref<platform::Component> m_draggable;
    platform::Ref<platform::Node> m_part;
    // Lives as long as the play scene, as every container does.
    ZovDrinkController* m_drinkController = nullptr;
};

// The sprite's name, "" for none.
std::string SpriteName(const platform::Sprite* sprite);
