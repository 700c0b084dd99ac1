/*
 * Supplies the shared setup of a scare: it adds the trigger settings to the described fields after
 * the base class's own, and looks up the sound manager that subclasses reach through Sfx().
 */
#include "props/rides/zov_haunted_house_spawner.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/fields.h"

void ZovHauntedHouseSpawner::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_distanceTrigger, m_onStayTrigger, m_parentTrigger);
}

void ZovHauntedHouseSpawner::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}
