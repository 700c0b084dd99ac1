/*
 * Shrinks the bulge by one share per stroke and, when told to, marks the tyre as done with a sound
 * and a puff. Pump only sets up the interpolation; UpdateComponent moves it and SetScale applies
 * each step. Strokes are not counted here, so the caller has to decide when to call
 * OnDonePumpFlatTire.
 */
#include "props/home/zov_flat_tire.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovFlatTire);

ZovFlatTire::ZovFlatTire() = default;
ZovFlatTire::~ZovFlatTire() = default;

void ZovFlatTire::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprite);
}

void ZovFlatTire::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovFlatTire::SetScale(platform::Vector2 scale) {
    platform::SpriteRenderer* bulge = m_sprite.Get();
    if (!bulge || !bulge->node()) return;
    // Past empty it shows as nothing rather than turned inside out.
    if (scale.x < 0 || scale.y < 0) scale = {0, 0};
    bulge->node()->SetLocalScale({scale.x, scale.y, bulge->node()->localScale().z});
}

void ZovFlatTire::Pump(int totalPumpingTime) {
    platform::SpriteRenderer* bulge = m_sprite.Get();
    // A count of zero or less is refused before it can be used as a divisor.
    if (!bulge || !bulge->node() || totalPumpingTime <= 0) return;
    const platform::Vector3 s = bulge->node()->localScale();
    // The share is a fixed amount, not a fraction of the current size. With 4 strokes a bulge at
    // scale 1 goes to 0.75, 0.5, 0.25 and 0.
    const float share = 1.0f / static_cast<float>(totalPumpingTime);
    // Starts from the scale now showing and replaces a shrink still running, so a full share is
    // lost only if strokes are at least kShrinkTime apart.
    m_interVec = std::make_unique<InterpolationVec2>(platform::Vector2{s.x, s.y},
                                                     platform::Vector2{s.x - share, s.y - share}, kShrinkTime);
    m_interVec->OnLerp = [this](platform::Vector2 v) { SetScale(v); };
    m_interVec->OnDone = [this] { m_interVec.reset(); };
}

void ZovFlatTire::OnDonePumpFlatTire() {
    // Set even when the sound manager, the pool or the owner is missing.
    m_isDone = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData("cling"));
    if (ZovGeneralParticlePool* pool = home::ParticlePool(GameController()); pool && Owner())
        pool->PlayParticle("SmokePop", Owner());
}

void ZovFlatTire::UpdateComponent(float dt) {
    if (m_interVec) m_interVec->Run(dt);
}
