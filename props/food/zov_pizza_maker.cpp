/*
 * Shows toppings on a pizza as they are dragged over it and gives the dough its cooked look.
 * OnItemDragged sifts the collisions and passes a topping's id to ShowTopping, which sets the
 * matching flag, uses up the dragged object and reveals the sprite; Cook swaps the dough's sprite.
 * The flags and the cooked state go into the save model, and LoadState rebuilds the picture from
 * it without sounds, tweens or particles.
 */
#include "props/food/zov_pizza_maker.h"

#include <array>
#include <utility>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/zov_food_topping.h"

QLLBY_REGISTER_COMPONENT(ZovPizzaMaker);

namespace {
// These words must equal the topping ids and occur in the sprites' node names, in this spelling: a
// node called "Pepperoni" would not match "peperoni".
constexpr std::array<const char*, 5> kToppingWords{"mushroom", "peperoni", "tomato", "basil", "cheese"};
}

void ZovPizzaMaker::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pizzaDough, m_cookedSprite, m_toppingMushroom, m_toppingPeperoni, m_toppingTomato,
                 m_toppingBasil, m_toppingCheese, m_toppings, m_isCooked);
}

void ZovPizzaMaker::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
}

void ZovPizzaMaker::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

// Index i means the same topping here, in kToppingWords and in LoadState's array; a new topping
// has to be added to all three at the same position.
bool* ZovPizzaMaker::Flag(const std::string& word) {
    bool* flags[] = {&m_toppingMushroom, &m_toppingPeperoni, &m_toppingTomato, &m_toppingBasil, &m_toppingCheese};
    for (size_t i = 0; i < kToppingWords.size(); ++i)
        if (word == kToppingWords[i]) return flags[i];
    return nullptr;
}

platform::SpriteRenderer* ZovPizzaMaker::ToppingSprite(const std::string& id) const {
    // Only the node's name is lowered, so the id must already be in lower case: "cheese" finds
    // "Topping_Cheese". The first match in list order wins.
    for (const auto& t : m_toppings)
        if (platform::SpriteRenderer* s = t.Get(); s && UnicodeText::ToLowerAscii(s->node()->name()).find(id) !=
                                                            std::string::npos)
            return s;
    return nullptr;
}

void ZovPizzaMaker::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    ZovMoveColliderPart* moving = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = moving ? moving->MoveCollider() : nullptr;
    // collidedPart2 is the place and collidedPart1 the dragged thing; only a place with this exact
    // name takes toppings, so dragging over other parts does nothing.
    if (!place || place->node()->name() != kPizzaPlaceName || !mover || !colliderData.checker) return;
    if (!colliderData.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, ObjectType::Topping))
        return;
    ZovObject* dragged = mover->Owner();
    if (auto* topping = dragged ? dragged->ComponentSystem().GetComponent<ZovFoodTopping>() : nullptr)
        ShowTopping(dragged, topping->m_toppingID);
}

void ZovPizzaMaker::ShowTopping(ZovObject* topping, const std::string& toppingId) {
    if (bool* flag = Flag(toppingId)) *flag = true;
    platform::SpriteRenderer* sprite = ToppingSprite(toppingId);
    // An alpha other than 0 means the topping is already on the pizza; returning before the trash
    // step leaves a second one of its kind untouched. The flag above is set even when there is no
    // sprite to show.
    if (!sprite || sprite->color().a != 0.0f) return;
    ZovGameController* game = m_gameController.Get();
    if (auto* trash = game ? dynamic_cast<ZovDestructionController*>(
                                 game->GetController(ComponentControllerKind::Destruction))
                           : nullptr;
        trash && topping)
        trash->ToTrash(topping);
    SpriteRendererExtensions::SetAlpha(sprite, 1.0f);
    if (m_tweener) {
        m_tweener->Clear();
        m_tweener->Add(sprite->node(), false);
        m_tweener->PlayExistingTween(kPulseTween);
    }
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kToppingSfx);
}

// Neither argument changes the result. The pizza counts as cooked even without a cooked sprite,
// and the topping sprites stay as they are.
void ZovPizzaMaker::Cook(CookerType, ZovCooker*) {
    if (platform::SpriteRenderer* dough = m_pizzaDough.Get(); dough && m_cookedSprite) dough->SetSprite(m_cookedSprite);
    m_isCooked = true;
    ZovGameController* game = m_gameController.Get();
    if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
        pool->PlayParticle("smokePop", Owner());
        pool->PlayParticle("Sparkle", Owner());
    }
}

ZovPizzaMakerSaveModel ZovPizzaMaker::SaveState(ObjectData*, bool) {
    // The braces fill the model in its declaration order, cooked first, so reordering its fields
    // would mix up the toppings.
    return {m_isCooked ? 1 : 0,      m_toppingMushroom ? 1 : 0, m_toppingPeperoni ? 1 : 0,
            m_toppingTomato ? 1 : 0, m_toppingBasil ? 1 : 0,    m_toppingCheese ? 1 : 0};
}

void ZovPizzaMaker::LoadState(const ZovPizzaMakerSaveModel& model) {
    m_isCooked = model.m_isCooked == 1;
    if (platform::SpriteRenderer* dough = m_pizzaDough.Get(); dough && m_isCooked && m_cookedSprite)
        dough->SetSprite(m_cookedSprite);
    const int saved[] = {model.m_toppingMushroom, model.m_toppingPeperoni, model.m_toppingTomato, model.m_toppingBasil,
                         model.m_toppingCheese};
    for (size_t i = 0; i < kToppingWords.size(); ++i) {
        // Only 1 counts as set; other values leave the flag and the sprite as they were.
        if (saved[i] != 1) continue;
        *Flag(kToppingWords[i]) = true;
        if (platform::SpriteRenderer* s = ToppingSprite(kToppingWords[i])) SpriteRendererExtensions::SetAlpha(s, 1.0f);
    }
}
