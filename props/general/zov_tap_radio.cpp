/*
 * Gives a radio its swaying look and passes taps on to a music controller. InitComponent builds
 * the looping sway and the return to normal scale in one tween chain and starts the sway. SetOn
 * and SetOff switch between the two, while a tap only reaches the controller and changes no look
 * here.
 */
#include "props/general/zov_tap_radio.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "tween/typed/c_tween_scale.h"

QLLBY_REGISTER_COMPONENT(ZovTapRadio);

void ZovTapRadio::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_bottomScaleArea, m_musicParticle);
}

void ZovTapRadio::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    platform::Node* part = m_bottomScaleArea.Get();
    // Without a part to scale no tweener is made, and the later methods test for that.
    if (!part) return;
    m_tweener = std::make_unique<CTweenChainer>();
    // Only the height moves: 0.9, 1.05, 0.95 and back to 1, so each round ends at normal scale and
    // the next one joins without a jump.
    m_tweener->Add(std::make_shared<CTweenScale>(
        kOnTween, TargetType::Transform, part,
        std::vector<ScaleData>{ScaleData({1, 0.9f}, 1.0f, Easing::OutQuad, 0), ScaleData({1, 1.05f}, 0.5f, Easing::InQuad, 0),
                               ScaleData({1, 0.95f}, 0.4f, Easing::Linear, 0), ScaleData({1, 1}, 0.2f, Easing::Linear, 0)},
        LoopData(-1)));
    m_tweener->Add(std::make_shared<CTweenScale>(kOffTween, part, platform::Vector2(1, 1), 0.2f, 0.0f, Easing::Linear,
                                                 TargetType::Transform));
    m_tweener->PlayExistingTween(kOnTween);
}

void ZovTapRadio::UpdateComponent(float dt) {
    if (m_isOn && m_tweener) m_tweener->Update(dt);
}

void ZovTapRadio::SetMusicController(IRadioMusicController* controller) {
    // Kept by Ref so a controller that goes away is simply missing.
    m_musicController = dynamic_cast<platform::Object*>(controller);
    if (controller && !m_musicController) platform::Log::Warning("ZovTapRadio: the music controller is not a scene object");
}

// Casts back from the stored object to the interface; null when no controller was set or it has
// gone.
IRadioMusicController* ZovTapRadio::MusicController() const {
    return dynamic_cast<IRadioMusicController*>(m_musicController.Get());
}

bool ZovTapRadio::IsTappable() const {
    const IRadioMusicController* music = MusicController();
    // A missing controller leaves the radio tappable, though OnTap then does nothing.
    return IsActive() && !(music && music->Transition());
}

void ZovTapRadio::OnTap(platform::Collider2D* /*pressedCol2D*/) {
    IRadioMusicController* music = MusicController();
    if (IsActive() && music && !music->Transition()) music->OnTap();
}

void ZovTapRadio::SetOn() {
    // A sway that is already running is left alone, so a repeated call does not restart it.
    if (m_tweener && !m_tweener->IsTweenPlaying(kOnTween)) m_tweener->PlayExistingTween(kOnTween);
    if (platform::ParticleSystem* notes = m_musicParticle.Get()) notes->Play();
}

void ZovTapRadio::SetOff() {
    if (m_tweener) {
        // The sway is stopped first, since both tweens scale the same part.
        m_tweener->Stop();
        if (!m_tweener->IsTweenPlaying(kOffTween)) m_tweener->PlayExistingTween(kOffTween);
    }
    if (platform::ParticleSystem* notes = m_musicParticle.Get()) notes->Stop();
}
