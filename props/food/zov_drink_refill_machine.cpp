/*
 * Animates a machine's stream of liquid: a picture moves behind a mask while the texture place
 * shakes and a sound plays. InitComponent records the rest position and scale and registers the
 * tweens by name; SetPouring then starts the opening or the closing ones. The closing callback
 * puts the recorded values back, so InitComponent has to run before the first SetPouring.
 */
#include "props/food/zov_drink_refill_machine.h"

#include <string>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "play/content/constants.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "tween/auto/c_auto_tween_shake.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/c_tween_scale.h"

namespace {
// Starting and stopping must use the same name, as the sound is stopped by name.
constexpr const char* kPourSfx = "pour";
}  // namespace

QLLBY_REGISTER_COMPONENT(ZovDrinkRefillMachine);

ZovDrinkRefillMachine::ZovDrinkRefillMachine() = default;
ZovDrinkRefillMachine::~ZovDrinkRefillMachine() = default;

void ZovDrinkRefillMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovDrinkBase::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Each part is optional: a missing stream, mask or place just leaves out its tween.
    platform::Node* stream = m_texture ? m_texture->node() : nullptr;
    platform::Node* mask = m_textureMask ? m_textureMask->node() : nullptr;
    if (stream) m_initialTexturePos = {stream->localPosition().x, stream->localPosition().y};
    if (mask) m_initialTextureMaskScale = {mask->localScale().x, mask->localScale().y};
    ZovObject* owner = Owner();
    if (!owner) return;
    ZovTween& tweener = owner->Tweener();
    if (stream)
        tweener.AddTween(std::make_shared<CTweenMove>(std::string(Constants::TwDrinkRefillName), stream,
                                                      platform::Vector2{0, 0}, kFillSpeed, Easing::Linear,
                                                      TargetType::Transform));
    // Closing narrows the mask sideways and keeps its height: a rest scale of (1.5, 2) goes to (0,
    // 2).
    if (mask)
        tweener.AddTween(std::make_shared<CTweenScale>(
            std::string(Constants::TwEndDrinkRefillName), mask, platform::Vector2{0, m_initialTextureMaskScale.y},
            kNormalizeSpeed, 0.0f, Easing::Linear, TargetType::Transform));
    if (platform::Node* place = m_texturePlace.Get()) {
        m_tweenShake = std::make_unique<CAutoTweenShake>(kShakeX, kShakeY, kShakeSpeed, place, LoopData(-1, Loop::Restart));
        tweener.Add(m_tweenShake->TweenPlay());
        tweener.Add(m_tweenShake->TweenStop());
    }
}

void ZovDrinkRefillMachine::SetPouring(bool isPouring) {
    m_isPouring = isPouring;
    ZovObject* owner = Owner();
    if (!owner) return;
    ZovTween& tweener = owner->Tweener();
    // Kept in locals because the string_views passed below point into them.
    const std::string shakePlay = m_tweenShake ? m_tweenShake->TweenPlayID() : std::string();
    const std::string shakeStop = m_tweenShake ? m_tweenShake->TweenStopID() : std::string();
    // Both directions are halted first, so a quick change between pouring and stopping does not
    // leave the opening and closing tweens running together.
    tweener.StopTween(Constants::TwDrinkRefillName);
    tweener.StopTween(Constants::TwEndDrinkRefillName);
    if (m_tweenShake) tweener.StopTween(shakePlay);
    SfxManager* sfx = m_sfxManager.Get();
    if (isPouring) {
        tweener.PlayExistingTween({Constants::TwDrinkRefillName, std::string_view(shakePlay)});
        if (sfx) sfx->PlaySound(kPourSfx, nullptr, 1);
        return;
    }
    if (sfx) sfx->StopAudioByName(kPourSfx, nullptr, false, 1);
    // The callback may run later, when the machine could be gone; the Ref then gives null and
    // nothing is touched.
    platform::Ref<ZovDrinkRefillMachine> self(this);
    tweener.PlayExistingTween({Constants::TwEndDrinkRefillName, std::string_view(shakeStop)}, [self] {
        ZovDrinkRefillMachine* machine = self.Get();
        if (!machine) return;
        if (platform::SpriteMask* mask = machine->m_textureMask.Get()) {
            platform::Node* n = mask->node();
            n->SetLocalScale({machine->m_initialTextureMaskScale.x, machine->m_initialTextureMaskScale.y, n->localScale().z});
        }
        // Without this step the stream would stay at (0, 0), and the next opening move to that
        // point would have no distance to cover.
        if (platform::SpriteRenderer* stream = machine->m_texture.Get()) {
            platform::Node* n = stream->node();
            n->SetLocalPosition({machine->m_initialTexturePos.x, machine->m_initialTexturePos.y, n->localPosition().z});
        }
    });
}
