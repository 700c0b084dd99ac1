/*
 * Plays the sliding sound when a drag of a knife starts; other kinds start silently. The sound
 * manager is looked up once at initialisation, and without one the drag simply makes no sound.
 */
#include "props/food/zov_cooking_utensil.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovCookingUtensil);

void ZovCookingUtensil::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_utensilType);
}

void ZovCookingUtensil::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovCookingUtensil::OnStartDrag() {
    if (m_utensilType != CookingUtensil::Knife) return;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kKnifeSfx);
}
