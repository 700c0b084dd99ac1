/*
 * Shows or hides a pour stream with its sound, and on request clones an object from m_path into a
 * given place. InitComponent finds the sound manager that SetPour uses, while UpdateComponent
 * keeps the stream's node at zero rotation.
 */
#include "props/food/zov_waffle_pitcher.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/food/food_machine_lookup.h"

QLLBY_REGISTER_COMPONENT(ZovWafflePitcher);

void ZovWafflePitcher::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pourSign, m_path);
}

void ZovWafflePitcher::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovWafflePitcher::UpdateComponent(float) {
    // Reapplied at every update, so a turn given to the sign elsewhere does not last.
    if (platform::Node* sign = m_pourSign.Get()) TransformExt::SetRotation(sign, 0);
}

void ZovWafflePitcher::SetPour(bool on) {
    platform::Node* sign = m_pourSign.Get();
    // Without a sign the sound is skipped too, as this return comes before it.
    if (!sign) return;
    if (on)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData("pour", true));
    sign->SetActive(on);
}

ZovObject* ZovWafflePitcher::RecievePool(ZovUnmoveColliderPart* place) {
    ZovRuntimeObjectCreator* creator = food_machine::Creator(GameController());
    return creator ? creator->CloneZovObject(m_path, place, {0, 0}, false, false) : nullptr;
}
