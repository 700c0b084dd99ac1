/*
 * Turns presses of one button into new objects, each paid for from a saved limit. OnTap matches
 * the pressed collider to the button and picks the feedback by the limit; Spawn turns the picture
 * number into a template path and queues the creation; the creation callback places the object or
 * gives the unit back.
 */
#include "props/general/zov_tap_spawn_display.h"

#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/char_extensions.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/general/zov_display.h"

QLLBY_REGISTER_COMPONENT(ZovTapSpawnDisplay);

void ZovTapSpawnDisplaySaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_limit); }

void ZovTapSpawnDisplay::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_display, m_templatePath, m_tapSpawn, m_spawnPlace, m_spawnLimit, m_canSpawnSfx,
                 m_cannotSpawnSfx);
}

void ZovTapSpawnDisplay::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

bool ZovTapSpawnDisplay::IsTappable() const {
    const ZovObject* owner = Owner();
    // A missing owner does not block the tap; only one that is in action does.
    return IsActive() && !(owner && owner->IsInAction);
}

void ZovTapSpawnDisplay::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_tapSpawn.Get();
    // Only the button's own collider counts, so a press on another part of the prop or a tap
    // without a collider does nothing.
    if (!IsTappable() || !pressedCol2D || !button || button->Collider2D() != pressedCol2D) return;
    SfxManager* sfx = m_sfxManager.Get();
    ZovObject* owner = Owner();
    if (m_spawnLimit > 0) {
        // The feedback depends on the limit alone: it plays before Spawn runs, so it is also given
        // when Spawn ends up making nothing.
        if (sfx) sfx->PlaySound(m_canSpawnSfx);
        if (owner) owner->Tweener().PlayExistingTween(m_tapTween);
        if (ZovDisplay* display = m_display.Get()) Spawn(display->m_imageNum);
    } else {
        if (sfx) sfx->PlaySound(m_cannotSpawnSfx);
        if (owner) owner->Tweener().PlayExistingTween(m_cannotTapTween);
    }
}

void ZovTapSpawnDisplay::Spawn(int n) {
    // Letters run from 1 to 26; anything else makes nothing and keeps the limit.
    if (n < 1 || n > 26) {
        platform::Log::Warning("ZovTapSpawnDisplay: picture ", n, " has no letter; nothing made");
        return;
    }
    ZovGameController* game = m_gameController.Get();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    if (!creator) return;
    // With the path "letters/" and picture 3 this gives "letters/C", and the object is named "C".
    const std::string path = m_templatePath + CharExtensions::IntToAlphabet(n);
    // In a path without a slash the search gives npos, and npos + 1 wraps to 0, so the whole path
    // becomes the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // Counted when asked for, so a second tap before the creation already sees it taken; a failed
    // creation gives it back.
    --m_spawnLimit;
    // The display may be gone before the creation completes. The object is then still put in its
    // place, and only the refund is skipped.
    platform::Ref<ZovTapSpawnDisplay> self(this);
    creator->CreatePendingZovObject(path, m_spawnPlace.Get(), {0, 0}, name, true, false, [self](ZovObject* made) {
        ZovTapSpawnDisplay* display = self.Get();
        if (!made) {
            // Missing template, already logged: the tap is given back.
            if (display) ++display->m_spawnLimit;
            return;
        }
        // Its bottom on the place's origin.
        const float bottom = made->Bottom() ? std::fabs(made->Bottom()->NormalizedBottomPos.y) : 0.0f;
        // A bottom at y -0.5 lifts the object by 0.5, and an object without a bottom sits at 0.
        // The z it was created with is kept.
        made->node()->SetLocalPosition({0, bottom, made->node()->localPosition().z});
    });
}

// The editor flag makes no difference: the limit is saved as it stands.
ZovTapSpawnDisplaySaveModel ZovTapSpawnDisplay::SaveState(ObjectData*, bool) { return {m_spawnLimit}; }

void ZovTapSpawnDisplay::LoadState(const ZovTapSpawnDisplaySaveModel& model) { m_spawnLimit = model.m_limit; }
