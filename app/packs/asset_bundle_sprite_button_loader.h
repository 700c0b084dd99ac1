/*
 * Pairs four authored sprite paths with the four state sprites of a button.
 */
#pragma once
#include "app/packs/i_sprite_loader.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

// The highlighted, pressed, selected and disabled sprites of the button on its node.
class AssetBundleSpriteButtonLoader : public platform::Component, public ISpriteLoaderArray {
    QLLBY_COMPONENT(AssetBundleSpriteButtonLoader)

public:
    void Describe(platform::Fields& f) override;
    // The order is a contract with AttachSprite, which takes index 0 as highlighted and 3 as
    // disabled; change both together.
    std::vector<std::string> GetAssetPath() override { return {m_highlighted, m_pressed, m_selected, m_disabled}; }
    void AttachSprite(const std::vector<std::shared_ptr<platform::Sprite>>* sprites) override;
    void Init() override;

    std::string m_highlighted;
    std::string m_pressed;
    std::string m_selected;
    std::string m_disabled;

private:
    // Set by Init; while it is empty AttachSprite does nothing.
    platform::Ref<platform::Button> m_button;
};
