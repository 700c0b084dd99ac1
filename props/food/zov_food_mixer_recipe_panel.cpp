/*
 * Pages a recipe card up or down and shows the matching picture. OnTap tells the buttons apart by
 * collider, AdditionalRecipeIndex moves and wraps the index, and LoadSprites turns it into a
 * sprite, as it also does at start-up.
 */
#include "props/food/zov_food_mixer_recipe_panel.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/content/constants.h"
#include "play/engine/input/zov_tap_area.h"

QLLBY_REGISTER_COMPONENT(ZovFoodMixerRecipePanel);

void ZovFoodMixerRecipePanel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_recipeIndex, m_recipeSprite, m_buttonUp, m_buttonDown, m_buttonSound);
}

void ZovFoodMixerRecipePanel::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    LoadSprites();
}

void ZovFoodMixerRecipePanel::LoadSprites() {
    if (!IsActive()) return;
    platform::SpriteRenderer* card = m_recipeSprite.Get();
    if (!card) return;
    // Index -1 is the blank page, so the picture is cleared instead of looked up.
    if (m_recipeIndex == -1) {
        card->SetSprite(nullptr);
        return;
    }
    // A card without its picture keeps the one it shows.
    if (auto sprite = platform::Resources::Load<platform::Sprite>(kCardPath + std::to_string(m_recipeIndex + 1)))
        card->SetSprite(std::move(sprite));
}

void ZovFoodMixerRecipePanel::OnTap(platform::Collider2D* pressedCol2D) {
    // Without this, a null collider would match a button that has none.
    if (!pressedCol2D) return;
    if (ZovTapArea* up = m_buttonUp.Get(); up && up->Collider2D() == pressedCol2D)
        AdditionalRecipeIndex(1);
    else if (ZovTapArea* down = m_buttonDown.Get(); down && down->Collider2D() == pressedCol2D)
        AdditionalRecipeIndex(-1);
}

// Wraps through the blank page. With 10 recipes, 9 plus 1 gives 10 and becomes -1, while -1 minus
// 1 gives -2 and becomes 9. An empty book stays at -1 both ways.
void ZovFoodMixerRecipePanel::AdditionalRecipeIndex(int delta) {
    if (!IsActive()) return;
    const int count = static_cast<int>(Constants::RecipesBook().size());
    m_recipeIndex += delta;
    if (m_recipeIndex <= -2)
        m_recipeIndex = count - 1;
    else if (m_recipeIndex >= count)
        m_recipeIndex = -1;
    PlayTapSound();
    LoadSprites();
}

void ZovFoodMixerRecipePanel::PlayTapSound() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_buttonSound);
}
