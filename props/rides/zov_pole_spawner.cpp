/*
 * Takes a pole through its tweens: tw_initialize at set-up, tw_spawn and then tw_animate on a
 * trigger, and tw_return when untriggered. m_spawned tells the spawn tween's callback whether the
 * pole is still meant to be up. Without an owner, neither trigger does anything.
 */
#include "props/rides/zov_pole_spawner.h"

#include "framework/audio/sfx_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"

QLLBY_REGISTER_COMPONENT(ZovPoleSpawner);

void ZovPoleSpawner::Describe(platform::Fields& f) {
    ZovHauntedHouseSpawner::Describe(f);
    QLLBY_FIELDS(f, m_sfxID);
}

void ZovPoleSpawner::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovHauntedHouseSpawner::InitComponent(sceneStarter, sceneController);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween("tw_initialize", {});
}

void ZovPoleSpawner::TriggerSpawner() {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (SfxManager* sfx = Sfx()) sfx->PlaySound(m_sfxID, owner->node());
    // Set before the tween starts, since a callback that ran at once would otherwise skip the
    // wobble.
    m_spawned = true;
    const platform::Ref<ZovPoleSpawner> self(this);
    // By the time this callback runs the pole may be gone or untriggered, so it checks both first.
    owner->Tweener().PlayTween("tw_spawn", [self] {
        ZovPoleSpawner* pole = self.Get();
        if (pole && pole->m_spawned && pole->Owner()) pole->Owner()->Tweener().PlayTween("tw_animate", {});
    });
}

void ZovPoleSpawner::UntriggerSpawner() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // A spring still under way would otherwise start the wobble after the return.
    m_spawned = false;
    owner->Tweener().StopTween("tw_spawn");
    owner->Tweener().StopTween("tw_animate");
    owner->Tweener().PlayTween("tw_return", {});
}
