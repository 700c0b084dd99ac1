/*
 * Spawns and moves notes on lanes grouped into rings, relying on the base class for fading,
 * timing, queues and hits. A wave draws rings, then one lane at random inside each drawn ring, and
 * the ring's index becomes the note's queue number. The countdown to the next wave runs only after
 * the fade-in has finished, because Simulate skips WaveDue until then.
 */
#include "props/rides/zov_arcade_mover_ring.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"

QLLBY_REGISTER_COMPONENT(ZovArcadeMoverRing);

void ZovArcadeMoverRing::RingGroup::Describe(platform::Fields& f) { QLLBY_FIELDS(f, tunes); }

void ZovArcadeMoverRing::Describe(platform::Fields& f) {
    ZovArcadeMover::Describe(f);
    QLLBY_FIELDS(f, m_rings);
    DescribeTuning(f);
}

void ZovArcadeMoverRing::Init(ZovArcadeController* controller) {
    ZovArcadeMover::Init(controller);
    // Rebuilt as a list of distinct lights, so a light shared by several lanes is faded once per
    // FadeLights call, not once per lane.
    m_highlights.clear();
    for (const RingGroup& ring : m_rings)
        for (const TuneProp& lane : ring.tunes) {
            platform::SpriteRenderer* light = lane.highlight.Get();
            if (light && std::none_of(m_highlights.begin(), m_highlights.end(),
                                      [light](const auto& known) { return known.Get() == light; }))
                m_highlights.emplace_back(light);
        }
}

void ZovArcadeMoverRing::Simulate(float dt) {
    if (!Fade(dt, true) && WaveDue(dt)) SpawnWave();
    MoveTunes(dt);
    FadeLights(dt);
}

void ZovArcadeMoverRing::DisableSimulate(float dt) {
    // Once the fade-out is over, each further call ends here, so the lights freeze along with the
    // notes.
    if (!Fade(dt, false)) return;
    MoveTunes(dt);
    FadeLights(dt);
}

void ZovArcadeMoverRing::SpawnWave() {
    DrawWave(static_cast<int>(m_rings.size()), [this](int ring) {
        const auto& lanes = m_rings[static_cast<size_t>(ring)].tunes;
        // A drawn ring without lanes gives no note, so the wave comes out one smaller.
        if (lanes.empty()) return;
        Spawn(lanes[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(lanes.size())))], ring);
    });
}

void ZovArcadeMoverRing::FadeLights(float dt) {
    for (const auto& light : m_highlights) FadeLight(light.Get(), dt);
}

void ZovArcadeMoverRing::HighlightCheck(ZovTapArea* area) {
    for (const RingGroup& ring : m_rings)
        for (const TuneProp& lane : ring.tunes)
            if (lane.area.Get() == area) return Highlight(lane);
}

void ZovArcadeMoverRing::OnTap(ZovTapArea* area) {
    HighlightCheck(area);
    HitFirst(area, false);
}
