/*
 * Opens the book when it is placed on a hand and closes it when it leaves, both through SetOpen,
 * which changes the state, sound, sprite and height together.
 */
#include "props/home/zov_book.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovBook);

namespace {
// Compares the end of the name without regard to case, so any prefix before "HandLeftCollider" is
// accepted.
bool IsHand(const ColliderTriggerData& data) {
    const std::string name = home::PartName(data.collidedPart2.Get());
    return home::EndsWithNoCase(name, "HandLeftCollider") || home::EndsWithNoCase(name, "HandRightCollider");
}
}  // namespace

void ZovBookSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isOpen); }

void ZovBook::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_mainRenderer, m_openSprite);
}

void ZovBook::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Must run while the closed picture is showing; after an opening, the open sprite would be
    // remembered as the closed one.
    if (platform::SpriteRenderer* r = m_mainRenderer.Get()) m_defaultSprite = r->sprite();
}

void ZovBook::SetOpen(bool value, bool playSfx) {
    // A book without an open sprite never changes state, and a repeated request makes no second
    // sound.
    if (!m_openSprite || value == m_isOpen) return;
    m_isOpen = value;
    if (playSfx)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(value ? "book_open" : "book_close");
    platform::SpriteRenderer* r = m_mainRenderer.Get();
    if (!r) return;
    r->SetSprite(value ? m_openSprite : m_defaultSprite);
    platform::Node* n = r->node();
    const platform::Vector3 p = n->localPosition();
    // The height is set, not added, so repeated opening cannot make the book sink further.
    n->SetLocalPosition({p.x, value ? kOpenDrop : 0.0f, p.z});
}

void ZovBook::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (IsHand(colliderData)) SetOpen(true, true);
}

void ZovBook::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (IsHand(colliderData)) SetOpen(false, true);
}
