#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"
#include "play/engine/input/i_other_start_drag_listener.h"
#include "play/physics/colliders/i_surface_collider_trigger.h"

class SfxManager;
class ZovGameController;
class ZovIngredient;
class ZovUnmoveColliderPart;

// Ingredients laid on the mixer become the dish (or drink) of the first recipe in the book they
// complete; only that recipe's ingredients are used up.
class ZovFoodMixerSurface : public ZovComponentActive, public ISurfaceColliderTrigger, public IOtherStartDragListener {
    QLLBY_COMPONENT(ZovFoodMixerSurface)

public:
    static constexpr const char* kDrinkFolder = "Drinks";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;

    void OnSelectedSurface(IGravityable*) override {}
    void OnObjectLanded(IGravityable* landed) override;
    void OnOtherObjectDrag(ZovObject* draggedObj) override;

    void DoCheck();
    // The product is built after the frame's updates; what follows its creation runs then.
    void SpawnObject(const std::string& path, std::vector<int32_t> indexes);
    void DestroyUsedIngredient(const std::vector<int32_t>& indexes, ZovObject* product);

    const std::vector<int32_t>& IngredientIndexes() const { return m_ingredientsIndexOnSurface; }
    bool IsMixing() const { return m_isSpawning; }

    bool m_drinkOnly = false;
    platform::Ref<ZovUnmoveColliderPart> m_spawnPlace;

private:
    platform::Ref<ZovGameController> m_gameController;
    platform::Ref<SfxManager> m_sfxManager;
    std::vector<platform::Ref<ZovIngredient>> m_ingredientsOnSurface;
    std::vector<int32_t> m_ingredientsIndexOnSurface;
    // A product under way: the ingredients it will use are not counted twice.
    bool m_isSpawning = false;
};
