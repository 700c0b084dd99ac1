/*
 * Opens the bag and puts a character to sleep when it is placed on the outer body, and reverses
 * both when it leaves. SetOpen handles the bag's own side, meaning flag, sound, sprite and tap
 * area, while SetSleepingBag handles the character and starts the shrink. The shrink is only set
 * up there; UpdateComponent moves it forward each frame. Loading an open bag takes the same two
 * steps without sound or puff, finding the character through the node hierarchy.
 */
#include "props/home/zov_sleeping_bag.h"

#include "characters/anim/character_animation_behaviour.h"
#include "characters/view/zov_character_view.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/float_ext.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/content/constants.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovSleepingBag);

void ZovSleepingBagSaveModel::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isOpen, m_defaultTapAreaSizeX, m_defaultTapAreaSizeY, m_openTapAreaSizeX, m_openTapAreaSizeY);
}

void ZovSleepingBag::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_mainRenderer, m_openSprite, m_defaultTapAreaSize, m_openTapAreaSize, m_scaleDown);
}

void ZovSleepingBag::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Taken while the bag still shows its closed look, because SetOpen(false) puts this sprite
    // back.
    if (platform::SpriteRenderer* r = m_mainRenderer.Get()) m_defaultSprite = r->sprite();
    // The cast gives null for a tap area that is not a box, and SetOpen then skips the resizing.
    if (ZovObject* owner = Owner()) m_tapAreaBoxCollider = dynamic_cast<platform::BoxCollider2D*>(owner->Parts().TapArea());
}

void ZovSleepingBag::SetOpen(bool value, bool playSfx) {
    // A repeated call with the same value returns here, so the sound does not play twice. Without
    // an open sprite the bag keeps its closed state.
    if (!m_openSprite || value == m_isOpen) return;
    m_isOpen = value;
    if (playSfx)
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(value ? "sleepingbag_open" : "sleepingbag_close");
    if (platform::SpriteRenderer* r = m_mainRenderer.Get()) r->SetSprite(value ? m_openSprite : m_defaultSprite);
    if (platform::BoxCollider2D* box = m_tapAreaBoxCollider.Get()) box->SetSize(value ? m_openTapAreaSize : m_defaultTapAreaSize);
}

void ZovSleepingBag::OnPlaceSubmit(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    // Contacts with other parts of a character are ignored; the name comparison disregards case
    // and looks only at the ending.
    if (!home::EndsWithNoCase(home::PartName(colliderData.collidedPart2.Get()), Constants::ColliderOuterBodyName)) return;
    SetOpen(true, true);
    if (ZovCharacter* character = home::CharacterAt(colliderData)) SetSleepingBag(character, true, true);
}

void ZovSleepingBag::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    // A closed bag holds nobody, so leaving a place must not wake the character there.
    if (!m_isOpen) return;
    ZovCharacter* character = home::CharacterAt(colliderData);
    if (!character) return;
    SetOpen(false, true);
    SetSleepingBag(character, false, false);
}

void ZovSleepingBag::SetSleepingBag(ZovObject* characterObject, bool toggle) {
    // ComponentOf may find no character on the object; the overload called here returns at once on
    // null.
    SetSleepingBag(home::ComponentOf<ZovCharacter>(characterObject), toggle, true);
}

void ZovSleepingBag::SetSleepingBag(ZovCharacter* character, bool toggle, bool playParticle) {
    if (!character) return;
    // The argument is inverted: falling asleep passes false and waking passes true.
    character->ToggleCharacterDisabler(!toggle, character);
    if (ZovCharacterView* view = character->CharacterView())
        if (CharacterAnimationBehaviour* anim = view->AnimationBehaviour()) anim->SetSleep(toggle);
    // Shrinking and the puff belong to falling asleep only.
    if (!toggle) return;
    if (!character->m_isAdult) {
        const platform::Vector3 s = node()->localScale();
        // Starts from the present scale. From 1 to the default 0.7 with linear easing, the halfway
        // value is 0.85.
        InterpolateScale(Timing(kShrinkTime, kShrinkDelay, Easing::Linear, 0), {s.x, s.y}, m_scaleDown);
    }
    PlayParticle(playParticle);
}

void ZovSleepingBag::InterpolateScale(const Timing& timing, platform::Vector2 from, platform::Vector2 to) {
    // Assigning here destroys a shrink still in progress, so two never drive the scale at once.
    m_scaleInterpolation = std::make_unique<InterpolationVec2>(timing, from, to, true);
    const platform::Ref<platform::Node> target(node());
    m_scaleInterpolation->OnLerp = [target](platform::Vector2 v) {
        // The node is looked up through the Ref at every step and skipped when gone. z is set to
        // 1, whatever it was before.
        if (platform::Node* n = target.Get()) n->SetLocalScale({v.x, v.y, 1});
    };
}

void ZovSleepingBag::UpdateComponent(float dt) {
    // Run returning false marks the end, and the interpolation is dropped so later frames cost
    // nothing.
    if (m_scaleInterpolation && !m_scaleInterpolation->Run(dt)) m_scaleInterpolation.reset();
}

void ZovSleepingBag::PlayParticle(bool play) {
    if (play) home::Puff(GameController(), Owner());
}

ZovSleepingBagSaveModel ZovSleepingBag::SaveState(ObjectData*, bool) {
    ZovSleepingBagSaveModel model;
    model.m_isOpen = m_isOpen ? 1 : 0;
    model.m_defaultTapAreaSizeX = FloatExt::ToDouble(m_defaultTapAreaSize.x, 3);
    model.m_defaultTapAreaSizeY = FloatExt::ToDouble(m_defaultTapAreaSize.y, 3);
    model.m_openTapAreaSizeX = FloatExt::ToDouble(m_openTapAreaSize.x, 3);
    model.m_openTapAreaSizeY = FloatExt::ToDouble(m_openTapAreaSize.y, 3);
    return model;
}

void ZovSleepingBag::LoadState(const ZovSleepingBagSaveModel& model) {
    if (model.m_isOpen == 1) {
        SetOpen(true, false);
        ZovObject* owner = Owner();
        // The search starts at the parent, because the bag's own object is a ZovObject too and
        // would otherwise be a candidate for the holder.
        platform::Node* above = owner && owner->node()->parent() ? owner->node()->parent() : nullptr;
        ZovObject* holder = above ? above->GetComponentInParent<ZovObject>(true) : nullptr;
        ZovCharacter* character = home::ComponentOf<ZovCharacter>(holder);
        // A character whose node has no parent is not put to sleep again.
        if (character && character->Owner()->node()->parent()) SetSleepingBag(character, true, false);
    }
    m_defaultTapAreaSize = {static_cast<float>(model.m_defaultTapAreaSizeX), static_cast<float>(model.m_defaultTapAreaSizeY)};
    m_openTapAreaSize = {static_cast<float>(model.m_openTapAreaSizeX), static_cast<float>(model.m_openTapAreaSizeY)};
}
