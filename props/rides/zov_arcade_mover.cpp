/*
 * Spawns, moves, fades and removes the notes of a tapping cabinet. m_movingTunes holds the first
 * note of each queue, and later notes of that queue hang behind it through `next`, each owning the
 * one after. Spawn appends to a chain, MoveTunes advances the chains and clears finished heads,
 * and HitFirst removes a tapped head. Removal goes through DestroyTune, which promotes the next
 * note. m_turnOnCtr runs from 0 for off to 1 for on and scales both the notes' alpha and their
 * speed.
 */
#include "props/rides/zov_arcade_mover.h"

#include <algorithm>
#include <utility>

#include "framework/audio/sfx_manager.h"
#include "framework/ext/render/sprite_renderer_extensions.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/rides/zov_arcade_controller.h"

namespace {

void SetSpriteAlpha(platform::SpriteRenderer* sprite, float alpha) {
    if (sprite) SpriteRendererExtensions::SetAlpha(sprite, alpha);
}

// Null without a controller or game; Spawn then adds no note.
IRuntimeObjectCreation* Creator(ZovArcadeController* controller) {
    ZovGameController* game = controller ? controller->GameController() : nullptr;
    return game ? game->m_runtimeObjectCreator.Get() : nullptr;
}

}  // namespace

void ZovArcadeMover::TuneProp::Describe(platform::Fields& f) { QLLBY_FIELDS(f, tune, area, particle, highlight); }

void ZovArcadeMover::Range::Describe(platform::Fields& f) { QLLBY_FIELDS(f, min, max); }

float ZovArcadeMover::Range::GetRandom() const { return platform::Random::Range(min, max); }

// Moves this note and those chained behind it. ctr is the share of the path covered: over a
// distance of 4 at speed 2, a dt of 0.1 adds 0.1 / (4 / 2) = 0.05.
void ZovArcadeMover::TuneData::Update(float dt, float speed) {
    for (TuneData* note = this; note; note = note->next.get()) {
        const platform::Node* lane = note->original.tune.Get();
        platform::Node* clone = note->tune.Get();
        if (!lane || !clone) continue;
        const platform::Vector2 from{lane->localPosition().x, lane->localPosition().y};
        if (note->ctr < 1) {
            const float distance = platform::Vector2::Distance(note->dropPosition, from);
            // A path of no length is run at once; a standing note (speed 0) does not move on.
            const float step = distance <= 0 ? 1 : speed <= 0 ? 0 : dt / (distance / speed);
            note->ctr += std::min(1 - note->ctr, step);
        } else {
            // Marked on the update after ctr reaches 1, so the note is placed at its end point
            // once before it is removed.
            note->m_obsolate = true;
        }
        const float t = std::clamp(note->ctr, 0.0f, 1.0f);
        const platform::Vector2 at = from + (note->dropPosition - from) * t;
        clone->SetLocalPosition({at.x, at.y, 0});
    }
}

void ZovArcadeMover::TuneData::SetAlpha(float value) {
    for (TuneData* note = this; note; note = note->next.get()) SetSpriteAlpha(note->renderer.Get(), value);
}

void ZovArcadeMover::Describe(platform::Fields& f) { platform::Behaviour::Describe(f); }

// Describe leaves these fields out, so a type that wants them described has to call this as well.
void ZovArcadeMover::DescribeTuning(platform::Fields& f) {
    QLLBY_FIELDS(f, m_speed, m_range, m_direction, m_spawnDelay, m_maxTuneAtOnce, m_maxHighlightAlpha,
                 m_recoverHighlightTime);
}

void ZovArcadeMover::Init(ZovArcadeController* controller) {
    m_controller = controller;
    // Starts fully on or fully off, so there is no fade at scene start.
    m_turnOnCtr = controller && controller->m_enabled ? 1 : 0;
    m_ctr = m_spawnDelay.GetRandom();
}

// Returns false once the wanted end is reached, true while still changing. With a toggle time of
// 0.5 and a dt of 0.1 each call moves the level by 0.2, so a full fade takes five calls; a time of
// zero does it in one.
bool ZovArcadeMover::Fade(float dt, bool up) {
    if (up ? m_turnOnCtr >= 1 : m_turnOnCtr <= 0) return false;
    const ZovArcadeController* controller = m_controller.Get();
    const float time = controller ? controller->m_toggleTime : 0;
    const float step = time > 0 ? dt / time : 1;
    m_turnOnCtr += up ? std::min(1 - m_turnOnCtr, step) : -std::min(m_turnOnCtr, step);
    for (const auto& head : m_movingTunes) head->SetAlpha(m_turnOnCtr);
    return true;
}

// The call that takes the counter to zero or below still returns false, and the next one reports
// the wave. From 0.05 with a dt of 0.1 the counter drops to -0.05, then the following call draws a
// new delay.
bool ZovArcadeMover::WaveDue(float dt) {
    if (m_ctr > 0) {
        m_ctr -= dt;
        return false;
    }
    m_ctr = m_spawnDelay.GetRandom();
    return true;
}

void ZovArcadeMover::DrawWave(int choices, const std::function<void(int)>& spawn) const {
    std::vector<int> free;
    for (int i = 0; i < choices; ++i) free.push_back(i);
    // A wave asks for at least one note and stops early when the choices run out: with 2 choices
    // and n = 3, two are spawned.
    for (int n = platform::Random::Range(0, m_maxTuneAtOnce) + 1; n > 0 && !free.empty(); --n) {
        const auto pick = free.begin() + platform::Random::Range(0, static_cast<int>(free.size()));
        const int chosen = *pick;
        // Removing the pick keeps a wave from using the same choice twice.
        free.erase(pick);
        spawn(chosen);
    }
}

// Clones the lane's note beside its source and adds it to the chain with the same queue number, or
// starts a new chain if that queue is empty.
void ZovArcadeMover::Spawn(const TuneProp& lane, int queue) {
    platform::Node* source = lane.tune.Get();
    IRuntimeObjectCreation* creator = Creator(m_controller.Get());
    if (!source || !creator) return;
    platform::Node* clone = creator->CloneObject(source, source->parent(), source->name() + "_clone", 0, false);
    if (!clone) return;
    clone->SetLocalPosition(source->localPosition());
    auto note = std::make_unique<TuneData>();
    note->tune = clone;
    note->original = lane;
    note->queue = queue;
    note->renderer = clone->GetComponent<platform::SpriteRenderer>();
    const platform::Vector2 head{source->localPosition().x, source->localPosition().y};
    // The end point is fixed at spawning, while Update reads the starting point from the lane each
    // time.
    note->dropPosition = head + m_direction * m_range;
    for (const auto& other : m_movingTunes) {
        if (other->queue != queue) continue;
        TuneData* last = other.get();
        while (last->next) last = last->next.get();
        last->next = std::move(note);
        return;
    }
    m_movingTunes.push_back(std::move(note));
}

// Finished heads are gathered first and destroyed afterwards, because DestroyTune erases from and
// appends to m_movingTunes, which would break the loop over it. The gathered pointers stay valid,
// as moving a unique_ptr leaves its note in place.
void ZovArcadeMover::MoveTunes(float dt) {
    const float speed = m_turnOnCtr * m_speed;
    std::vector<TuneData*> done;
    for (const auto& head : m_movingTunes) {
        head->Update(dt, speed);
        if (head->obsolate()) done.push_back(head.get());
    }
    for (TuneData* note : done) DestroyTune(note);
}

void ZovArcadeMover::FadeLight(platform::SpriteRenderer* light, float dt) const {
    if (!light || light->color().a <= 0) return;
    const float a = light->color().a;
    // The recover time is for a fall from full highlight: with a maximum of 0.8, a time of 0.4 and
    // a dt of 0.1 the step is 0.2, so four calls darken the light. A time of zero darkens it at
    // once.
    const float step = m_recoverHighlightTime > 0 ? dt / m_recoverHighlightTime * m_maxHighlightAlpha : a;
    SetSpriteAlpha(light, a - std::min(a, step));
}

void ZovArcadeMover::Highlight(const TuneProp& lane) const { SetSpriteAlpha(lane.highlight.Get(), m_maxHighlightAlpha); }

// Looks at the head of each chain, so a note further back cannot be hit before those ahead of it.
void ZovArcadeMover::HitFirst(ZovTapArea* area, bool keepZ) {
    auto hit = std::find_if(m_movingTunes.begin(), m_movingTunes.end(),
                            [area](const auto& head) { return head->original.area.Get() == area; });
    // A null area would match a lane that has none, so it is ruled out here.
    if (!area || hit == m_movingTunes.end()) return;
    TuneData* note = hit->get();
    // Position and particle system are read before DestroyTune frees the note.
    platform::Vector3 at = note->tune ? note->tune->position() : platform::Vector3{};
    platform::ParticleSystem* pop = note->original.particle.Get();
    DestroyTune(note);
    // Without a particle system the note still disappears, but no sound plays.
    if (!pop) return;
    PlayCorrectSfx();
    if (!keepZ) at.z = 0;
    pop->node()->SetPosition(at);
    pop->Play();
}

// Accepts the head of a chain; any other pointer is ignored. The note is freed on return, so
// callers must not use `tuneData` afterwards.
void ZovArcadeMover::DestroyTune(TuneData* tuneData) {
    auto it = std::find_if(m_movingTunes.begin(), m_movingTunes.end(),
                           [tuneData](const auto& head) { return head.get() == tuneData; });
    if (it == m_movingTunes.end()) return;
    // Taken out of the vector before the erase, which would otherwise delete the note together
    // with the chain behind it.
    std::unique_ptr<TuneData> note = std::move(*it);
    m_movingTunes.erase(it);
    if (platform::Node* clone = note->tune.Get())
        if (IRuntimeObjectCreation* creator = Creator(m_controller.Get())) creator->DestroyObject(clone, true);
    // The following note becomes its queue's head, at the end of the vector, so the order of heads
    // changes.
    if (note->next) m_movingTunes.push_back(std::move(note->next));
}

// Each pass frees one note and may promote the next, so the loop ends when the chains are used up,
// not just their first heads.
void ZovArcadeMover::DestroyAll() {
    while (!m_movingTunes.empty()) DestroyTune(m_movingTunes.front().get());
}

void ZovArcadeMover::PlayCorrectSfx() {
    ZovArcadeController* controller = m_controller.Get();
    if (SfxManager* sfx = controller ? controller->SfxManagerOf() : nullptr) sfx->PlaySound("arcade_correct");
}
