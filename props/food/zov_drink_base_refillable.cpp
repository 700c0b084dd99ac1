/*
 * Raises the level of a liquid holder step by step while blending its look into that of whatever
 * flows in. A SetRefilling call records the incoming liquid and hands its sprite to TakeIncoming,
 * which settles on a colour blend, an immediate swap or a delayed cross-fade. UpdateRefill then
 * advances level, delay and blends with the same dt. The delay timer and the two interpolation
 * pointers double as state: a set one means that its stage is under way, and clearing it ends the
 * stage.
 */
#include "props/food/zov_drink_base_refillable.h"

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "play/content/constants.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "props/food/i_drink_pourer.h"
#include "props/food/zov_drink_refill_pitcher.h"
#include "tween/easing/interpolation_color.h"
#include "tween/easing/interpolation_float.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_rotation.h"

using platform::Color;
using platform::Color32;
using platform::Sprite;

QLLBY_REGISTER_COMPONENT(ZovDrinkBaseRefillable);

ZovDrinkBaseRefillable::ZovDrinkBaseRefillable() = default;
ZovDrinkBaseRefillable::~ZovDrinkBaseRefillable() = default;

void ZovDrinkBaseRefillable::Describe(platform::Fields& f) {
    ZovDrinkBase::Describe(f);
    QLLBY_FIELDS(f, m_textureSwitchAnim);
}

float ZovDrinkBaseRefillable::InitTilting(ISceneStarter* sceneStarter, ZovSceneController* sceneController,
                                          std::string_view tweenId, float tilt) {
    ZovDrinkBase::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    platform::Node* part = Part();
    if (ZovObject* owner = Owner(); owner && part)
        owner->Tweener().AddTween(std::make_shared<CTweenRotation>(std::string(tweenId), TargetType::Transform, part,
                                                                   RotationData(tilt, kTiltDuration, Easing::Linear, 0)));
    return part ? TransformExt::LocalRotation(part) : 0.0f;
}

SfxManager* ZovDrinkBaseRefillable::Sfx() const { return m_sfxManager.Get(); }

// The pourer is cast across from its interface to the liquid base, because SetRefilling reads
// colour, sprite and drink ID there. When the cast fails the container keeps its state, for a stop
// as well as for a start.
void ZovDrinkBaseRefillable::RefillFrom(IDrinkPourer* pourer, bool refilling) {
    auto* source = platform::CachedCast<ZovDrinkBase>(pourer);
    if (!source) {
        platform::Log::Warning(std::string(TypeName()) + " on " + (Owner() ? Owner()->name() : std::string("?")) +
                               ": the refiller holds no liquid; ignored");
        return;
    }
    SetRefilling(source, refilling);
}

void ZovDrinkBaseRefillable::UpdateComponent(float dt) {
    DoPouring(dt);
    UpdateRefill(dt);
}

// Moves the level up towards 0 and ends the refill at the brim. With the level at -0.01 and a dt
// of 0.05, y becomes -0.01 + 0.3 * 0.05 = 0.005, so the refill is done and y is cut back to 0.
void ZovDrinkBaseRefillable::UpdateRefill(float dt) {
    if (m_isRefilling && !IsFull()) {
        float y = Level() + kRefillSpeed * dt;
        // Also on landing on the brim: once there it counts as full and would never step again.
        if (y > 0.0f || platform::Mathf::Approximately(y, 0.0f)) {
            // Runs before MoveTexture, so an OnGlassFull handler still reads the level of the
            // previous step.
            DoneRefill();
            y = 0.0f;
        }
        MoveTexture(y);
    }
    if (m_switchDelayTimer) {
        *m_switchDelayTimer += dt;
        // The test is strict: with steps of 0.25 the timer stands at 1.0 after four of them, and
        // the fade starts on the fifth.
        if (*m_switchDelayTimer > kSwitchDelay) {
            m_switchDelayTimer.reset();
            StartCrossFade();
        }
    }
    // Outside the refill check, so a cross-fade runs to its end even after the container is full
    // or the refill has stopped.
    if (m_interColor) m_interColor->Run(dt);
    if (m_interAlpha) m_interAlpha->Run(dt);
}

// A full container ignores a stop too, so a pattern switch still waiting when the brim was reached
// goes ahead.
void ZovDrinkBaseRefillable::SetRefilling(ZovDrinkBase* refiller, bool isRefilling) {
    if (!refiller || IsFull()) return;
    if (auto* pitcher = platform::CachedCast<ZovDrinkRefillPitcher>(refiller);
        pitcher && !pitcher->m_isUnlimited && pitcher->ZovDrinkBase::IsEmpty())
        return;
    m_drinkID = refiller->m_drinkID;
    m_refiller = refiller;
    m_switchToColor = refiller->TextureColor();
    Refilling(isRefilling);
    if (!isRefilling) {
        DropColorChange();
        m_switchDelayTimer.reset();
        return;
    }
    TakeIncoming(refiller->TextureSprite());
}

// Has no check for a full container: the drink ID and look are still taken over, while
// UpdateRefill leaves the level alone. The refiller recorded by the other overload stays as it
// was.
void ZovDrinkBaseRefillable::SetRefilling(bool isRefilling, Color32 color, std::shared_ptr<Sprite> textureSprite,
                                          const std::string& drinkID) {
    m_drinkID = drinkID;
    m_switchToColor = color;
    Refilling(isRefilling);
    if (!isRefilling) {
        DropColorChange();
        m_switchDelayTimer.reset();
        return;
    }
    TakeIncoming(std::move(textureSprite));
}

const std::shared_ptr<Sprite>& ZovDrinkBaseRefillable::FallbackSprite() {
    if (!m_temporarySprite) m_temporarySprite = platform::Resources::Load<Sprite>(Constants::DefaultCommonDrinkTexture);
    return m_temporarySprite;
}

// Patterns are compared by sprite name, so two sprite objects with the same name count as one
// pattern and just the colour blends, even in an empty container.
void ZovDrinkBaseRefillable::TakeIncoming(std::shared_ptr<Sprite> incoming) {
    if (!incoming) incoming = FallbackSprite();
    if (SpriteName(incoming.get()) == SpriteName(TextureSprite().get())) return ChangeColor(m_switchToColor);
    if (ZovDrinkBase::IsEmpty()) {
        if (platform::SpriteRenderer* picture = m_texture.Get()) {
            picture->SetSprite(incoming);
            picture->SetColor(m_switchToColor);
            const platform::Vector2 at = PositionTexture(picture);
            picture->node()->SetLocalPosition({at.x, at.y, picture->node()->localPosition().z});
        }
        return;
    }
    // A further pattern arriving during the wait replaces this one and starts the wait again from
    // 0.
    m_switchToSprite = std::move(incoming);
    m_switchDelayTimer = 0.0f;
}

void ZovDrinkBaseRefillable::Refilling(bool statement) {
    m_isRefilling = statement;
    if (!statement) DropColorChange();
}

void ZovDrinkBaseRefillable::DoneRefill() {
    Refilling(false);
    // A copy: the handler may clear itself.
    if (auto full = OnGlassFull) full();
}

void ZovDrinkBaseRefillable::DropColorChange() { m_interColor.reset(); }

// A blend under way is not redirected: another colour asked for meanwhile is ignored. The start is
// the colour shown now, so after a blend was cut short by a stop the next one carries on from
// there without a jump.
void ZovDrinkBaseRefillable::ChangeColor(Color32 toColor) {
    platform::SpriteRenderer* picture = m_texture.Get();
    if (!picture || TextureColor() == toColor || m_interColor) return;
    if (platform::SpriteRenderer* other = m_textureSwitchAnim.Get()) other->SetColor(toColor);
    m_interColor = std::make_unique<InterpolationColor>(Timing(kColorDuration, Easing::Linear), picture->color(), Color(toColor), true);
    m_interColor->OnLerp = [this](Color c) {
        if (platform::SpriteRenderer* p = m_texture.Get()) p->SetColor(c);
    };
    m_interColor->OnDone = [this] { m_interColor.reset(); };
}

void ZovDrinkBaseRefillable::StartCrossFade() {
    platform::SpriteRenderer* other = m_textureSwitchAnim.Get();
    if (m_interAlpha || !other || !m_texture) return;
    other->SetSprite(m_switchToSprite);
    const platform::Vector2 at = PositionTexture(other);
    other->node()->SetLocalPosition({at.x, at.y, other->node()->localPosition().z});
    // The incoming colour also when no colour change starts (the colours already match): the
    // picture takes this one's colour at the end, and would otherwise turn to a stale one.
    other->SetColor(m_switchToColor);
    ChangeColor(m_switchToColor);
    m_interAlpha = std::make_unique<InterpolationFloat>(0.0f, 1.0f, kSwitchDuration);
    // Alpha is lowered by the step's value each step, as the liquids always have faded; the end
    // sets it to 255 and the report after the end lowers it by 1, so it stays opaque.
    m_interAlpha->OnLerp = [this](float a) {
        if (platform::SpriteRenderer* main = m_texture.Get()) main->SetColor(main->color().WithAlpha(main->color().a - a));
        if (platform::SpriteRenderer* sw = m_textureSwitchAnim.Get()) sw->SetColor(sw->color().WithAlpha(a));
    };
    m_interAlpha->OnDone = [this] {
        m_interAlpha.reset();
        platform::SpriteRenderer* main = m_texture.Get();
        platform::SpriteRenderer* sw = m_textureSwitchAnim.Get();
        if (!main || !sw) return;
        // Sprite, position and colour have to be copied before the second picture is blanked
        // below, or the main one would take over the empty sprite.
        main->SetSprite(sw->sprite());
        main->node()->SetLocalPosition(sw->node()->localPosition());
        main->SetColor(sw->color().WithAlpha(255.0f));
        sw->SetSprite(nullptr);
        sw->SetColor(sw->color().WithAlpha(0.0f));
        sw->node()->SetLocalScale({1, 1, sw->node()->localScale().z});
        sw->node()->SetLocalPosition({0, 0, sw->node()->localPosition().z});
    };
}
