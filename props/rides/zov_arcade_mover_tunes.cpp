/*
 * Runs one note queue per lane, where the index into m_tunes is both the choice drawn by DrawWave
 * and the queue number. Waves are counted down only after the fade-in is over, and notes keep
 * moving during the fade-out. A tap lights the lane first and then tries the hit.
 */
#include "props/rides/zov_arcade_mover_tunes.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"

QLLBY_REGISTER_COMPONENT(ZovArcadeMoverTunes);

void ZovArcadeMoverTunes::Describe(platform::Fields& f) {
    ZovArcadeMover::Describe(f);
    QLLBY_FIELDS(f, m_tunes);
    DescribeTuning(f);
}

void ZovArcadeMoverTunes::Simulate(float dt) {
    if (!Fade(dt, true) && WaveDue(dt)) SpawnWave();
    MoveTunes(dt);
    FadeLights(dt);
}

void ZovArcadeMoverTunes::DisableSimulate(float dt) {
    if (Fade(dt, false)) {
        MoveTunes(dt);
        FadeLights(dt);
        return;
    }
    // The light fade runs on every call after the fade-out too, so a light still lit when the
    // notes go can finish fading.
    FadeLights(dt);
    DestroyAll();
}

void ZovArcadeMoverTunes::SpawnWave() {
    DrawWave(static_cast<int>(m_tunes.size()), [this](int lane) { Spawn(m_tunes[static_cast<size_t>(lane)], lane); });
}

void ZovArcadeMoverTunes::FadeLights(float dt) {
    for (const TuneProp& lane : m_tunes) FadeLight(lane.highlight.Get(), dt);
}

void ZovArcadeMoverTunes::HighlightCheck(ZovTapArea* area) {
    for (const TuneProp& lane : m_tunes)
        if (lane.area.Get() == area) return Highlight(lane);
}

void ZovArcadeMoverTunes::OnTap(ZovTapArea* area) {
    HighlightCheck(area);
    HitFirst(area, true);
}
