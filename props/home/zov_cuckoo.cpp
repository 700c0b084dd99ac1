/*
 * Decides whether the owner's ZovTappable is switched on when the game starts. InitComponent finds
 * the tappable, so it has to run before LoadState or OnStartGame can wake it. A loaded model sets
 * m_hasSaveData, which makes OnStartGame leave the choice to LoadState.
 */
#include "props/home/zov_cuckoo.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tappable.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovCuckoo);

void ZovCuckooSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_tweened); }

void ZovCuckoo::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_tweenCheck);
}

void ZovCuckoo::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    if (ZovObject* owner = Owner()) m_tappable = owner->ComponentSystem().GetComponent<ZovTappable>();
}

std::string ZovCuckoo::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    // An editor save runs the ZovComponentActive step but returns an empty string, so the tween
    // state stays out of it.
    if (!isEditorSave) return ZovSavedState::ComponentSave(serializer, ownerData, isEditorSave);
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    return "";
}

ZovCuckooSaveModel ZovCuckoo::SaveState(ObjectData*, bool) {
    ZovObject* owner = Owner();
    // Saves 1 while the tween named by m_tweenCheck is playing, and 0 when it is not or there is
    // no owner.
    return {owner && owner->Tweener().IsTweenPlaying(m_tweenCheck) ? 1 : 0};
}

void ZovCuckoo::LoadState(const ZovCuckooSaveModel& model) {
    // Set even when m_tweened is 0; otherwise OnStartGame would wake a tappable that the save
    // meant to leave alone.
    m_hasSaveData = true;
    if (model.m_tweened != 0)
        if (ZovTappable* tappable = m_tappable.Get()) tappable->SetIsActive(true);
}

void ZovCuckoo::OnStartGame() {
    if (m_hasSaveData) return;
    if (ZovTappable* tappable = m_tappable.Get()) tappable->SetIsActive(true);
}
