/*
 * Declares a pizza that gathers toppings by drag and is baked through ICookable, together with the
 * model that saves it. A topping exists in three forms that belong together: a bool that is saved,
 * a sprite found by name in m_toppings, and a word that links the two. SaveState and LoadState
 * convert between the bools and the model.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_updateable_component.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "props/food/i_cookable.h"
#include "tween/chain/c_tween_chainer.h"

class SfxManager;

struct ZovPizzaMakerSaveModel {
    // Each field holds 1 for yes and 0 for no; the defaults describe a raw pizza with no toppings.
    int m_isCooked = 0;
    int m_toppingMushroom = 0;
    int m_toppingPeperoni = 0;
    int m_toppingTomato = 0;
    int m_toppingBasil = 0;
    int m_toppingCheese = 0;
    void Describe(platform::Fields& f) {
        QLLBY_FIELDS(f, m_isCooked, m_toppingMushroom, m_toppingPeperoni, m_toppingTomato, m_toppingBasil,
                     m_toppingCheese);
    }
};

// A pizza: toppings dragged onto its dough appear on it, each sprite once, and an oven bakes the
// dough to its cooked look.
class ZovPizzaMaker : public ZovSavedState<ZovPizzaMakerSaveModel>,
                      public IUpdateableComponent,
                      public ICookable,
                      public IPlaceColliderTrigger {
    QLLBY_COMPONENT(ZovPizzaMaker)

public:
    // Compared exactly, with its case, against the node name of the place a topping is dragged
    // over.
    static constexpr const char* kPizzaPlaceName = "PizzaColliderPart";
    static constexpr const char* kPulseTween = "tw_pulse";
    static constexpr const char* kToppingSfx = "stickable";

    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void UpdateComponent(float dt) override;
    void LateUpdateComponent(float) override {}
    void OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData&) override {}
    void OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) override;
    void Cook(CookerType type, ZovCooker* cooker) override;
    void ShowTopping(ZovObject* topping, const std::string& toppingId);

    platform::Ref<platform::SpriteRenderer> m_pizzaDough;
    // May be empty: the dough then keeps its raw look though m_isCooked is set.
    std::shared_ptr<platform::Sprite> m_cookedSprite;
    bool m_toppingMushroom = false;
    bool m_toppingPeperoni = false;
    bool m_toppingTomato = false;
    bool m_toppingBasil = false;
    bool m_toppingCheese = false;
    // Searched by node name, not by position, so the order matters only if two names contain the
    // same word. A sprite must start at alpha 0 to be revealed by ShowTopping.
    std::vector<platform::Ref<platform::SpriteRenderer>> m_toppings;
    bool m_isCooked = false;

protected:
    ZovPizzaMakerSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovPizzaMakerSaveModel& model) override;

private:
    // The flag a topping word sets, or null for another id.
    bool* Flag(const std::string& word);
    platform::SpriteRenderer* ToppingSprite(const std::string& id) const;

    platform::Ref<SfxManager> m_sfxManager;
    platform::Ref<ZovGameController> m_gameController;
    std::unique_ptr<CTweenChainer> m_tweener;
};
