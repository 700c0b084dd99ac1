/*
 * Turns ingredients lying on a surface into a dish from the recipe book. Landing and dragging keep
 * the list of ingredients and the list of their indexes up to date, and a landing also runs
 * DoCheck, which starts the first recipe that fits. The dish is created through a callback, and
 * the ingredients are used up just when it has arrived. m_isSpawning spans that wait, so one dish
 * is made at a time.
 */
#include "props/food/zov_food_mixer_surface.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/content/constants.h"
#include "play/content/recipes_detail.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "play/physics/i_gravityable.h"
#include "props/food/zov_ingredient.h"

QLLBY_REGISTER_COMPONENT(ZovFoodMixerSurface);

void ZovFoodMixerSurface::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drinkOnly, m_spawnPlace);
}

void ZovFoodMixerSurface::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Cleared first, so that running the set-up again doesn't list the same ingredients twice.
    m_ingredientsOnSurface.clear();
    m_ingredientsIndexOnSurface.clear();
    for (ZovIngredient* ingredient : node()->GetComponentsInChildren<ZovIngredient>(false)) {
        m_ingredientsOnSurface.emplace_back(ingredient);
        m_ingredientsIndexOnSurface.push_back(ingredient->m_ingredientIndex);
    }
}

void ZovFoodMixerSurface::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    auto* ingredient = obj ? obj->ComponentSystem().GetComponent<ZovIngredient>() : nullptr;
    // Objects that are not ingredients may land here, but they neither enter the lists nor start a
    // check.
    if (!ingredient) return;
    m_ingredientsOnSurface.emplace_back(ingredient);
    m_ingredientsIndexOnSurface.push_back(ingredient->m_ingredientIndex);
    DoCheck();
}

void ZovFoodMixerSurface::OnOtherObjectDrag(ZovObject* draggedObj) {
    auto* ingredient = draggedObj ? draggedObj->ComponentSystem().GetComponent<ZovIngredient>() : nullptr;
    if (!ingredient) return;
    auto it = std::find(m_ingredientsOnSurface.begin(), m_ingredientsOnSurface.end(), platform::Ref<ZovIngredient>(ingredient));
    // An ingredient dragged elsewhere in the scene isn't listed here, and the index list must then
    // stay untouched.
    if (it == m_ingredientsOnSurface.end()) return;
    m_ingredientsOnSurface.erase(it);
    auto index = std::find(m_ingredientsIndexOnSurface.begin(), m_ingredientsIndexOnSurface.end(), ingredient->m_ingredientIndex);
    if (index != m_ingredientsIndexOnSurface.end()) m_ingredientsIndexOnSurface.erase(index);
}

void ZovFoodMixerSurface::DoCheck() {
    // A landing during a pending creation is still listed, but starts no second dish from the same
    // ingredients.
    if (m_isSpawning) return;
    for (const RecipesDetail& recipe : Constants::RecipesBook()) {
        // A drinks-only surface passes over recipes from other folders.
        if (m_drinkOnly && recipe.m_folderPath != kDrinkFolder) continue;
        if (!recipe.CanBeSpawn(m_ingredientsIndexOnSurface)) continue;
        // Book order decides when several recipes fit: the first is made and the search ends.
        SpawnObject(recipe.GetPath(), recipe.m_listOfIngredients);
        return;
    }
}

void ZovFoodMixerSurface::SpawnObject(const std::string& path, std::vector<int32_t> indexes) {
    ZovGameController* game = m_gameController.Get();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    if (!creator) return;
    // Set after the creator is known to exist; set earlier, a missing creator would leave the
    // surface blocked for good.
    m_isSpawning = true;
    // The tag is the last part of the path: "a/b/soup" gives "soup". Without a slash, npos plus 1
    // wraps to 0 and the whole path is used.
    const std::string tag = path.substr(path.find_last_of('/') + 1);
    creator->CreatePendingZovObject(
        path, m_spawnPlace.Get(), {0, 0}, tag, true, false,
        [self = platform::Ref<ZovFoodMixerSurface>(this), indexes = std::move(indexes)](ZovObject* product) {
            ZovFoodMixerSurface* me = self.Get();
            if (!me) return;
            // Cleared before the product is looked at, so a failed creation also frees the
            // surface.
            me->m_isSpawning = false;
            if (product)
                if (ZovObjectBottom* bottom = product->Bottom()) {
                    platform::Node* n = product->node();
                    // Raises the dish by the depth of its bottom: a bottom at y = -0.4 puts it at
                    // y = 0.4.
                    n->SetLocalPosition({0, std::fabs(bottom->NormalizedBottomPos.y), n->localPosition().z});
                }
            me->DestroyUsedIngredient(indexes, product);
        });
}

void ZovFoodMixerSurface::DestroyUsedIngredient(const std::vector<int32_t>& indexes, ZovObject* product) {
    // No dish, no cost: the ingredients stay when creation fails.
    if (!product) return;
    ZovGameController* game = m_gameController.Get();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    // Each index in the recipe uses up one ingredient, so a recipe of {1, 1} on a surface with
    // three of index 1 leaves one.
    for (int32_t index : indexes) {
        auto at = std::find(m_ingredientsIndexOnSurface.begin(), m_ingredientsIndexOnSurface.end(), index);
        // An ingredient may have been dragged off while the dish was pending; its index is skipped
        // and the rest are still used.
        if (at == m_ingredientsIndexOnSurface.end()) continue;
        const size_t i = static_cast<size_t>(at - m_ingredientsIndexOnSurface.begin());
        // Copied out before the erase, which would otherwise leave nothing to reach the object by.
        platform::Ref<ZovIngredient> used = m_ingredientsOnSurface[i];
        m_ingredientsIndexOnSurface.erase(at);
        m_ingredientsOnSurface.erase(m_ingredientsOnSurface.begin() + static_cast<std::ptrdiff_t>(i));
        ZovObject* obj = used ? used->Owner() : nullptr;
        if (!obj) continue;
        // What it became, so that the trash list brings it home only once the dish is gone.
        obj->PuffInto.push_back(product->ObjectId);
        if (destruction) destruction->ToTrash(obj);
    }
}
