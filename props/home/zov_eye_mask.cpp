/*
 * Swaps a mask between its default and worn sprites as it is put on or taken off an eye part. Both
 * collider callbacks filter on the part's name and then go through SetInEyes, so the flag and the
 * picture change together.
 */
#include "props/home/zov_eye_mask.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/content/constants.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovEyeMask);

namespace {
bool OnEyes(const ColliderTriggerData& data) {
    return home::EndsWithNoCase(home::PartName(data.collidedPart2.Get()), Constants::ColliderEyeGlassPlace);
}
}  // namespace

void ZovEyeMaskSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_isInEyes); }

void ZovEyeMask::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_mainRenderer, m_useSprite);
}

void ZovEyeMask::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    // Has to run before a saved state is applied: once SetInEyes(true) has swapped the sprite,
    // this would record the worn look as the default.
    if (platform::SpriteRenderer* r = m_mainRenderer.Get()) m_defaultSprite = r->sprite();
}

void ZovEyeMask::SetInEyes(bool value) {
    // With no worn sprite the flag stays put too, so IsInEyes() remains false.
    if (!m_useSprite) return;
    m_isUse = value;
    if (platform::SpriteRenderer* r = m_mainRenderer.Get()) r->SetSprite(value ? m_useSprite : m_defaultSprite);
}

void ZovEyeMask::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (OnEyes(colliderData)) SetInEyes(true);
}

void ZovEyeMask::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (OnEyes(colliderData)) SetInEyes(false);
}
