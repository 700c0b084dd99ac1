/*
 * Declares a panel whose whole state is one recipe index, changed by its two buttons and drawn on
 * one sprite renderer.
 */
#pragma once
#include <string>

#include "framework/audio/sfx_data.h"
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_user_input_tap.h"

namespace platform {
class SpriteRenderer;
}
class SfxManager;
class ZovTapArea;

// The mixer's recipe cards: its buttons page through the recipe book, through a blank page
// between the last recipe and the first.
class ZovFoodMixerRecipePanel : public ZovComponentActive, public IUserInputTap {
    QLLBY_COMPONENT(ZovFoodMixerRecipePanel)

public:
    // Completed with the index plus one, so recipe 0 shows the picture ending in 1.
    static constexpr const char* kCardPath = "Sprites/Recipes/recipe";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }

    // Meant for steps of one: a longer step past an end stops at the wrap point and its remainder
    // is lost.
    void AdditionalRecipeIndex(int delta);
    void LoadSprites();
    void PlayTapSound();

    // Runs from -1, the blank page, to the recipe count minus one.
    int m_recipeIndex = 0;
    platform::Ref<platform::SpriteRenderer> m_recipeSprite;
    platform::Ref<ZovTapArea> m_buttonUp;
    platform::Ref<ZovTapArea> m_buttonDown;
    SfxData m_buttonSound{"button"};

private:
    platform::Ref<SfxManager> m_sfxManager;
};
