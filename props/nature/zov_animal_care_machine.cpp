/*
 * Runs a grooming machine: an animal on its surface lights it and makes the lamps blink, and a
 * button starts a treatment. Treat broadcasts an event, locks the buttons, arms the particle
 * delays and starts a sound routine. UpdateComponent runs the delays and the blinking, and the
 * m_done event lifts the lock. In each timer a negative value means off.
 */
#include "props/nature/zov_animal_care_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/nature/zov_animal.h"
#include "props/nature/zov_animal_care_machine_surface.h"

QLLBY_REGISTER_COMPONENT(ZovAnimalCareMachine);

void ZovAnimalCareMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_surface, m_light, m_indicator, m_done);
}

void ZovAnimalCareMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovAnimalCareMachineSurface* surface = m_surface.Get()) surface->InitFittingMachineSurface(this);
    SetIndicators(false);
    if (platform::Node* light = m_light.Get()) light->SetActive(false);
}

void ZovAnimalCareMachine::AfterInitComponent() {
    // An animal left standing on the machine is its animal again.
    for (ZovObject* obj : node()->GetComponentsInChildren<ZovObject>(false)) {
        platform::Node* parent = obj->node()->parent();
        // The search can return the machine itself, hence the Owner() test; an animal counts when
        // its direct parent is a surface part. The first match wins, as there is one active
        // animal.
        if (obj != Owner() && parent && parent->GetComponent<ZovSurfacePart>() && ZovAnimal::IsAnimal(obj)) {
            SetAnimal(obj);
            return;
        }
    }
}

void ZovAnimalCareMachine::SetIndicators(bool shown) {
    for (const auto& lamp : m_indicator)
        if (platform::Node* n = lamp.Get()) n->SetActive(shown);
}

void ZovAnimalCareMachine::StartBlink(bool on) {
    SetIndicators(on);
    // Setting -1 switches the blinking off; otherwise the lamps start lit and first toggle after
    // one interval.
    m_lightTimer = on ? kBlinkInterval : -1;
}

void ZovAnimalCareMachine::SetAnimal(ZovObject* animal) {
    m_activeAnimal = animal;
    // The light follows the animal's presence at once, even during a treatment. The lamps wait: an
    // animal placed mid-treatment starts blinking when the done event arrives.
    if (platform::Node* light = m_light.Get()) light->SetActive(animal != nullptr);
    if (!animal)
        StartBlink(false);
    else if (!m_isAnimating)
        StartBlink(true);
}

void ZovAnimalCareMachine::OnTap(platform::Collider2D* pressedCol2D) {
    // One treatment at a time: taps are dropped until the done event. No animal is required, so an
    // empty machine runs too, just without particles.
    if (m_isAnimating || !pressedCol2D) return;
    const std::string& name = pressedCol2D->node()->name();
    if (name == "ButtonMassage")
        Treat("ev_massage", &ZovAnimalCareMachine::PlayPettingSfx);
    else if (name == "ButtonCut")
        Treat("ev_cut", &ZovAnimalCareMachine::PlayCutSfx);
    else if (name == "ButtonBrush")
        Treat("ev_brush", &ZovAnimalCareMachine::PlayBrushSfx);
}

// The last argument is a pointer to the member that starts the matching sound routine, which lets
// the three buttons share the rest.
void ZovAnimalCareMachine::Treat(const char* event, void (ZovAnimalCareMachine::*sounds)()) {
    BaseSenderEv ev(event);
    BroadcastEvent(ev);
    PlayMachineAnim();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("button");
    (this->*sounds)();
}

void ZovAnimalCareMachine::PlayMachineAnim() {
    m_heartTimer = kHeartDelay;
    m_particleTimer = kParticleDelay;
    // The lamps go dark for the length of the treatment; OnReceiveEvent sets them blinking again
    // if an animal is there.
    StartBlink(false);
    m_isAnimating = true;
}

void ZovAnimalCareMachine::PlayOnAnimal(const char* particle) {
    // The animal is looked up when the particle is due, so one removed during the delay simply
    // gets no effect.
    ZovObject* animal = m_activeAnimal.Get();
    ZovGameController* game = m_gameController.Get();
    if (auto* pool = animal && game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr)
        pool->PlayParticle(particle, animal);
}

void ZovAnimalCareMachine::UpdateComponent(float dt) {
    // Each delay fires once: with 0.1 left, a frame of 0.25 takes it to -0.15 and plays the
    // effect, and from then on the first test fails. Landing exactly on 0 fires one frame later.
    if (m_heartTimer >= 0 && (m_heartTimer -= dt) < 0) PlayOnAnimal("HeartBlink");
    if (m_particleTimer >= 0 && (m_particleTimer -= dt) < 0) {
        PlayOnAnimal("HairEffect");
        PlayOnAnimal("SmokeHairEffect");
    }
    if (m_lightTimer >= 0 && (m_lightTimer -= dt) < 0) {
        m_lightTimer = kBlinkInterval;
        platform::Node* first = m_indicator.empty() ? nullptr : m_indicator.front().Get();
        // All lamps take the opposite of the first one's state, which keeps them in step; if there
        // is no first lamp, they are all turned off.
        SetIndicators(first && !first->activeSelf());
    }
}

bool ZovAnimalCareMachine::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    // Just the done event returns true; the base class sees every event first, but its result is
    // not used.
    if (!m_done.Matches(ev, scope, false)) return false;
    if (m_activeAnimal) StartBlink(true);
    m_isAnimating = false;
    return true;
}

#if defined(__clang__)
// Turns off Clang's function-type check on indirect calls for this coroutine when that sanitizer
// is built in.
__attribute__((no_sanitize("function")))
#endif
platform::Routine ZovAnimalCareMachine::PlaySfxRepeated(const char* clip, int times, double interval) {
    // Three plays at an interval of 1.0 sound at about 0.2, 1.2 and 2.2 seconds, with no wait
    // after the last. The clip is a bare pointer kept across the waits, so it must outlive the
    // routine; the callers pass string literals.
    co_await platform::WaitSeconds{0.2};
    for (int i = 0; i < times; ++i) {
        if (i > 0) co_await platform::WaitSeconds{interval};
        // Fetched anew for each play, because the manager may be gone after a wait.
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(clip, Owner() ? Owner()->node() : node());
    }
}

void ZovAnimalCareMachine::PlayPettingSfx() { StartRoutine(PlaySfxRepeated("petting_pet", 3, 1.0)); }
// Four quick snips half a second apart, the last at about 1.7 seconds; the sounds run on their own
// clock and do not end the treatment.
void ZovAnimalCareMachine::PlayCutSfx() { StartRoutine(PlaySfxRepeated("scissors", 4, 0.5)); }
void ZovAnimalCareMachine::PlayBrushSfx() { StartRoutine(PlaySfxRepeated("comb", 3, 1.0)); }
