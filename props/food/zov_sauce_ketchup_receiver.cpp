/*
 * Turns a drag over the food into a visible sauce. OnItemDragged finds the adder on the dragged
 * object, looks its type up in m_ketchupSauceData and passes the position to ShowSauce, which sets
 * the sprite and keeps the index. LoadState ends in the same ShowSauce, so a restored food gets
 * its sprite without the sound.
 */
#include "props/food/zov_sauce_ketchup_receiver.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "props/food/zov_sauce_ketchup_adder.h"

QLLBY_REGISTER_COMPONENT(ZovSauceKetchupReceiver);

void ZovSauceKetchupReceiver::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_ketchupSauceSprite, m_ketchupSauceData, m_selectedSauce);
}

void ZovSauceKetchupReceiver::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovSauceKetchupReceiver::OnItemDragged(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    // Each link from the collider part to the dragged object may be missing, so the chain falls
    // through to null and ends in one check.
    ZovMoveColliderPart* moving = colliderData.collidedPart1.Get();
    ZovMoveCollider* mover = moving ? moving->MoveCollider() : nullptr;
    ZovObject* dragged = mover ? mover->Owner() : nullptr;
    if (!moveCollider || !dragged) return;
    auto* adder = dragged->ComponentSystem().GetComponent<ZovSauceKetchupAdder>();
    if (!adder) return;
    // Both sides are lowered, so "Ketchup" finds "KETCHUP". The first match wins, and a type that
    // is not listed leaves the current sauce as it is.
    const std::string wanted = UnicodeText::ToLowerAscii(adder->m_type);
    for (size_t i = 0; i < m_ketchupSauceData.size(); ++i)
        if (UnicodeText::ToLowerAscii(m_ketchupSauceData[i].m_name) == wanted) {
            ShowSauce(static_cast<int>(i));
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSauceSfx);
            return;
        }
}

void ZovSauceKetchupReceiver::ShowSauce(int index) {
    // The index is used unchecked, so callers must pass a valid one. It is kept even when there is
    // no renderer to show it.
    if (platform::SpriteRenderer* sauce = m_ketchupSauceSprite.Get())
        sauce->SetSprite(m_ketchupSauceData[static_cast<size_t>(index)].m_sprite);
    m_selectedSauce = index;
}

void ZovSauceKetchupReceiver::LoadState(const ZovSauceKetchupReceiverSaveModel& model) {
    if (model.m_selectedSauce < 0) return;
    // With three sauces the last valid index is 2, so a saved 3 ends here.
    if (model.m_selectedSauce >= static_cast<int>(m_ketchupSauceData.size())) {
        // A food that lost a sauce shows none rather than reading past its list.
        platform::Log::Warning(saved_state::Source(*this), ": sauce ", model.m_selectedSauce, " of ",
                               m_ketchupSauceData.size(), " listed; none shown");
        m_selectedSauce = -1;
        return;
    }
    ShowSauce(model.m_selectedSauce);
}
