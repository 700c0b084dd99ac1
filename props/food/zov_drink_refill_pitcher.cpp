/*
 * Lets a pitcher tilt to pour and be filled again afterwards. SetPouring switches the state:
 * starting plays the tilt tween named at InitComponent, and stopping builds a short interpolation
 * back to the rest angle. UpdateComponent then advances pouring, refilling and that turn back. The
 * rest angle comes from InitComponent, so it has to run before a pour can end. The save model
 * carries the liquid, not the angle or the pouring state.
 */
#include "props/food/zov_drink_refill_pitcher.h"

#include <string>

#include "framework/audio/sfx_data.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/content/constants.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "props/food/drink_texture_loader.h"
#include "props/food/i_drink_refill_machine.h"
#include "tween/easing/interpolation_float.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

QLLBY_REGISTER_COMPONENT(ZovDrinkRefillPitcher);

// Both are defined here, where interpolation_float.h is included, because destroying the
// unique_ptr member needs the complete InterpolationFloat type.
ZovDrinkRefillPitcher::ZovDrinkRefillPitcher() = default;
ZovDrinkRefillPitcher::~ZovDrinkRefillPitcher() = default;

void ZovDrinkRefillPitcher::Describe(platform::Fields& f) {
    ZovDrinkBaseRefillable::Describe(f);
    QLLBY_FIELDS(f, m_pourDirection, m_isUnlimited, m_isRefillable);
}

void ZovDrinkRefillPitcher::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    // PourRotation is evaluated once, so m_pourDirection must hold its final value by now;
    // changing it later does not alter the angle passed here.
    m_defaultRotation = InitTilting(sceneStarter, sceneController, Constants::TwDrinkPourName, PourRotation());
}

void ZovDrinkRefillPitcher::UpdateComponent(float dt) {
    // An unlimited pitcher skips just this step: m_isPouring is still set for it and the tilt
    // still plays.
    if (!m_isUnlimited) DoPouring(dt);
    UpdateRefill(dt);
    RunTurnBack(dt);
}

void ZovDrinkRefillPitcher::RunTurnBack(float dt) {
    if (m_endPourTweenRotation) m_endPourTweenRotation->Run(dt);
}

void ZovDrinkRefillPitcher::SetRefilling(IDrinkRefillMachine* machine, bool refilling) { RefillFrom(machine, refilling); }

void ZovDrinkRefillPitcher::SetPouring(bool isPouring) {
    // A repeated call with the same value does nothing, so the looped sound and the tween are not
    // started over.
    if (ZovDrinkBase::IsEmpty() || m_isPouring == isPouring) return;
    m_isPouring = isPouring;
    ZovObject* owner = Owner();
    if (owner) owner->Tweener().StopTween(Constants::TwDrinkPourName);
    if (isPouring) {
        if (SfxManager* sfx = Sfx()) sfx->PlaySound(SfxData("pour", true, 0, ""));
        if (owner) owner->Tweener().PlayTween(Constants::TwDrinkPourName, {});
        return;
    }
    platform::Node* part = Part();
    if (!part) return;
    // The turn starts from the current angle, not the full tilt, so a pour stopped halfway does
    // not jump before returning.
    m_endPourTweenRotation =
        std::make_unique<InterpolationFloat>(TransformExt::LocalRotation(part), m_defaultRotation, kTurnBackDuration);
    m_endPourTweenRotation->OnLerp = [this](float angle) {
        if (platform::Node* p = Part()) TransformExt::SetLocalRotation(p, angle);
    };
    m_endPourTweenRotation->OnDone = [this] { m_endPourTweenRotation.reset(); };
}

void ZovDrinkRefillPitcher::Refilling(bool statement) {
    m_isRefilling = statement;
    if (!statement) DropColorChange();
    if (ZovObject* owner = Owner()) {
        owner->Tweener().StopTween(Constants::TwDrinkPourName);
        owner->Tweener().PlayTween(Constants::TwEndDrinkPourName, {});
    }
}

ZovDrinkRefillPitcherSaveModel ZovDrinkRefillPitcher::SaveState(ObjectData*, bool) {
    ZovDrinkRefillPitcherSaveModel model;
    drink_texture::Capture(*this, model);
    return model;
}

void ZovDrinkRefillPitcher::LoadState(const ZovDrinkRefillPitcherSaveModel& model) {
    drink_texture::Restore(*this, model.m_drinkID, model.m_drinkColor, model.m_usedSpriteName,
                           {model.m_texturePlacePos.x, model.m_texturePlacePos.y});
}
