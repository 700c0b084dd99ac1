/*
 * Runs a glass that is drunk from, topped up and saved. SetDrink starts or stops drinking and
 * picks the matching tilt tween; UpdateComponent then lowers the liquid of a refillable glass or
 * advances a timer for the other kind, and calls DoneDrink at the end, which stops drinking and
 * tells the drink controller. Refilling ends any drinking, and DoneRefill reports a full glass to
 * both OnGlassFull and the controller. Toppings fade separately, on their own interpolation.
 */
#include "props/food/zov_drinkable.h"

#include <algorithm>
#include <string>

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
#include "props/food/i_drink_pourer.h"
#include "props/food/zov_drink_controller.h"
#include "tween/easing/interpolation_float.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

QLLBY_REGISTER_COMPONENT(ZovDrinkable);

ZovDrinkable::ZovDrinkable() = default;
ZovDrinkable::~ZovDrinkable() = default;

void ZovDrinkable::Describe(platform::Fields& f) {
    ZovDrinkBaseRefillable::Describe(f);
    QLLBY_FIELDS(f, m_pourDirection, m_additionalToppings, m_isRefillable);
}

void ZovDrinkable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    // This has to come first: the return tween added below turns to the rest angle it gives back.
    m_defaultRotation = InitTilting(sceneStarter, sceneController, Constants::TwDrinkRotationName, PourTilt(m_pourDirection));
    if (ZovObject* owner = Owner(); owner && Part())
        owner->Tweener().AddTween(std::make_shared<CTweenRotation>(
            std::string(Constants::TwEndDrinkRotationName), TargetType::Transform, Part(),
            RotationData(m_defaultRotation, kTiltDuration, Easing::Linear, 0)));
    // With no toppings there is nothing to fade, so the flag starts as done.
    if (m_additionalToppings.empty()) m_toppingsDone = true;
}

bool ZovDrinkable::IsEmpty() const {
    // The exact float comparison works because UpdateComponent and LoadState both clamp the timer
    // to kDrinkTime itself.
    return m_isRefillable ? ZovDrinkBase::IsEmpty() : m_drinkTimer == kDrinkTime;
}

void ZovDrinkable::SetRefilling(IDrinkPourer* refiller, bool refilling) { RefillFrom(refiller, refilling); }

bool ZovDrinkable::SetDrink(bool isDrink) {
    // A refused start changes nothing: tweens and m_isDrinking stay as they were. Stopping is
    // accepted even when the glass is empty.
    if (isDrink && IsEmpty()) return false;
    m_isDrinking = isDrink;
    ZovObject* owner = Owner();
    if (owner) {
        // Both tweens turn the same part, so both are stopped before one is played; otherwise they
        // could pull against each other.
        owner->Tweener().StopTween(Constants::TwDrinkRotationName);
        owner->Tweener().StopTween(Constants::TwEndDrinkRotationName);
    }
    if (isDrink) {
        if (owner) owner->Tweener().PlayTween(Constants::TwDrinkRotationName, {});
        FadeToppings();
    } else {
        if (SfxManager* sfx = Sfx())
            sfx->StopAudioByName(std::string(Constants::DefaultDrinkSound), nullptr, false, 1);
        if (owner) owner->Tweener().PlayTween(Constants::TwEndDrinkRotationName, {});
    }
    return m_isDrinking;
}

void ZovDrinkable::DoneDrink() {
    SetDrink(false);
    if (ZovDrinkController* drinks = DrinkController()) drinks->OnDoneDrink(this);
}

void ZovDrinkable::Refilling(bool isRefill) {
    m_isRefilling = isRefill;
    m_isDrinking = false;
    if (ZovObject* owner = Owner()) {
        owner->Tweener().StopTween(Constants::TwDrinkRotationName);
        owner->Tweener().PlayTween(Constants::TwEndDrinkRotationName, {});
    }
}

void ZovDrinkable::DoneRefill() {
    // The filling state is cleared before anyone is notified, so the handler and the controller
    // already see a glass that is no longer refilling.
    Refilling(false);
    // A copy: the handler may clear itself.
    if (auto full = OnGlassFull) full();
    if (ZovDrinkController* drinks = DrinkController()) drinks->StopFilling(Refiller() ? Refiller()->Owner() : nullptr);
}

void ZovDrinkable::UpdateComponent(float dt) {
    ZovDrinkBaseRefillable::UpdateComponent(dt);
    if (m_isDrinking) {
        if (m_isRefillable) {
            // Speed times frame time gives the drop: from level 1.0 a frame of 0.5 s leads to
            // 0.85. If the empty level were -0.1, a drop from 0.0 would reach -0.15 and be held at
            // -0.1. The comparison is strict, so landing exactly on the empty level finishes a
            // frame later.
            float y = Level() - kDrinkSpeed * dt;
            const float empty = TextureEmptyTargetY();
            if (y < empty) {
                y = empty;
                DoneDrink();
            }
            MoveTexture(y);
        } else {
            m_drinkTimer += dt;
            if (m_drinkTimer >= kDrinkTime) {
                // The overshoot is cut before DoneDrink, so IsEmpty is already true when the
                // controller is told. At 1.9 s a frame of 0.2 s gives 2.1, stored as 2.0.
                m_drinkTimer = kDrinkTime;
                DoneDrink();
            }
        }
    }
    if (m_interToppingsAlpha) m_interToppingsAlpha->Run(dt);
}

void ZovDrinkable::FadeToppings() {
    if (m_toppingsDone || m_additionalToppings.empty()) return;
    platform::SpriteRenderer* first = m_additionalToppings.front().Get();
    // The first topping's alpha stands for the whole list. Starting from it lets a fade begun
    // again by another sip carry on from the present alpha rather than jump back to 1.
    const float from = first ? first->color().a : 1.0f;
    m_interToppingsAlpha = std::make_unique<InterpolationFloat>(from, 0.0f, kToppingFade);
    m_interToppingsAlpha->OnLerp = [this](float a) {
        for (const auto& t : m_additionalToppings)
            if (platform::SpriteRenderer* r = t.Get()) r->SetColor(r->color().WithAlpha(a));
    };
    m_interToppingsAlpha->OnDone = [this] {
        m_interToppingsAlpha.reset();
        m_toppingsDone = true;
    };
}

ZovDrinkableSaveModel ZovDrinkable::SaveState(ObjectData*, bool) {
    if (!m_additionalToppings.empty()) {
        const platform::SpriteRenderer* first = m_additionalToppings.front().Get();
        // A fade that has begun counts as done in the save: a first topping at alpha 0.4 is loaded
        // as fully hidden, not half faded.
        m_toppingsDone = first && first->color().a < 1.0f;
    }
    ZovDrinkableSaveModel model;
    drink_texture::Capture(*this, model);
    model.m_toppingsDone = m_toppingsDone;
    model.m_drinkTimer = m_drinkTimer;
    return model;
}

void ZovDrinkable::LoadState(const ZovDrinkableSaveModel& model) {
    drink_texture::Restore(*this, model.m_drinkID, model.m_drinkColor, model.m_usedSpriteName,
                           {model.m_texturePlacePos.x, model.m_texturePlacePos.y});
    // A saved time beyond the drinking time reads as finished, never as more than that.
    m_drinkTimer = std::clamp(model.m_drinkTimer, 0.0f, kDrinkTime);
    m_toppingsDone = model.m_toppingsDone;
    for (const auto& t : m_additionalToppings)
        if (platform::SpriteRenderer* r = t.Get()) r->SetColor(r->color().WithAlpha(m_toppingsDone ? 0.0f : 1.0f));
}
