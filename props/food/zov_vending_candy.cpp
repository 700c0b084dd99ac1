/*
 * Hands out the candies found in the compartment at game start, one for each completed shake.
 * OnTap starts the shake and its sounds, and the end of the tween calls GiveCandy, which picks a
 * candy and moves it to the prize surface. m_shaking spans the two, and m_availablePrize shrinks
 * with every candy given.
 */
#include "props/food/zov_vending_candy.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parenting.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/food/hand_out.h"

QLLBY_REGISTER_COMPONENT(ZovVendingCandy);

void ZovVendingCandy::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_candyPlace, m_prizeSurface);
}

void ZovVendingCandy::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovVendingCandy::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // The list is rebuilt from the owner's children, so starting again cannot enter a candy twice.
    // Without a compartment it stays empty and taps do nothing.
    m_availablePrize.clear();
    ZovObject* owner = Owner();
    platform::Node* place = m_candyPlace.Get();
    if (!owner || !place) return;
    for (ZovObject* child : owner->Parenting().Childs())
        if (child && (child->node() == place || child->node()->IsChildOf(place))) m_availablePrize.emplace_back(child);
}

void ZovVendingCandy::OnTap(platform::Collider2D*) {
    std::erase_if(m_availablePrize, [](const auto& c) { return !c; });
    ZovObject* owner = Owner();
    if (m_availablePrize.empty() || m_shaking || !owner) return;
    m_shaking = true;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("button", nullptr, 1);
        sfx->PlaySound("heavy_machine", owner->node(), 1);
    }
    platform::Ref<ZovVendingCandy> self(this);
    owner->Tweener().PlayTween(kShakeTween, [self] {
        if (ZovVendingCandy* machine = self.Get()) machine->GiveCandy();
    });
}

void ZovVendingCandy::GiveCandy() {
    // Cleared before the early return below, or a machine that ran empty during the shake would
    // stay locked.
    m_shaking = false;
    ZovObject* owner = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName("heavy_machine", owner ? owner->node() : nullptr, false, 0);
    // Filtered again although OnTap did so, since a candy can disappear while the machine shakes.
    std::erase_if(m_availablePrize, [](const auto& c) { return !c; });
    if (m_availablePrize.empty()) return;
    // The pick is used as an index, so the upper bound must be exclusive: three candies allow 0, 1
    // or 2.
    const int pick = platform::Random::Range(0, static_cast<int>(m_availablePrize.size()));
    // Taken before the erase, which removes this entry and shifts the later ones.
    ZovObject* candy = m_availablePrize[pick].Get();
    m_availablePrize.erase(m_availablePrize.begin() + pick);
    hand_out::ToSurface(GameController(), candy, m_prizeSurface.Get());
    hand_out::Sparkle(GameController(), candy);
}
