#include "props/general/zov_tap_radio.h"

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovTapRadio);

void ZovTapRadio::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_scalingPart, m_musicNotes);
}

void ZovTapRadio::SetMusicController(IRadioMusicController* controller) {
    // Kept by Ref so a controller that goes away is simply missing.
    m_musicController = dynamic_cast<platform::Object*>(controller);
    if (controller && !m_musicController) platform::Log::Warning("ZovTapRadio: the music controller is not a scene object");
}

IRadioMusicController* ZovTapRadio::MusicController() const {
    return dynamic_cast<IRadioMusicController*>(m_musicController.Get());
}

void ZovTapRadio::OnTap(platform::Collider2D* /*pressedCol2D*/) {
    IRadioMusicController* music = MusicController();
    if (IsActive() && music && !music->Transition()) music->OnTap();
}

void ZovTapRadio::SetOn() {
    ZovObject* owner = Owner();
    if (m_scalingPart && owner && !owner->Tweener().IsTweenPlaying(kOnTween)) owner->Tweener().PlayExistingTween(kOnTween);
    if (platform::ParticleSystem* notes = m_musicNotes.Get()) notes->Play();
}

void ZovTapRadio::SetOff() {
    ZovObject* owner = Owner();
    if (m_scalingPart && owner) {
        owner->Tweener().Stop();
        if (!owner->Tweener().IsTweenPlaying(kOffTween)) owner->Tweener().PlayExistingTween(kOffTween);
    }
    if (platform::ParticleSystem* notes = m_musicNotes.Get()) notes->Stop();
}
