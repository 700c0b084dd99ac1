/*
 * Builds a hop and a squash for the owner's visual part once, at init, and replays them each time
 * OnTrashed is called. InitComponent records the part's resting position and scale. The tween
 * steps and the reset in OnTrashed both work from those recorded values, so repeated throws cannot
 * make the part drift.
 */
#include "props/home/zov_garbage.h"

#include <memory>
#include <vector>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/i_scene_starter.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "platform/data/component_registry.h"
#include "play/engine/objects/zov_object.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/c_tween_scale.h"

using platform::Vector2;

QLLBY_REGISTER_COMPONENT(ZovGarbage);

void ZovGarbage::InitComponent(ISceneStarter* sceneStarter, ZovSceneController*) {
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    ZovObject* owner = Owner();
    if (!owner) return;
    platform::Node* part = owner->Parts().Trans();
    if (!part) return;
    m_part = part;
    const platform::Vector3 p = part->localPosition();
    const platform::Vector3 s = part->localScale();
    m_defaultPos = {p.x, p.y};
    m_defaulScale = {s.x, s.y};

    // Each list has a step out and a step back of equal length, which keeps hop and squash in
    // time. A part resting at y 1 with scale (1, 1) goes to y 1.2 and scale (0.8, 1.2), then
    // returns.
    std::vector<MoveData> hop{
        MoveData({m_defaultPos.x, m_defaultPos.y + kHopHeight}, kStepTime, TweenType::To, Easing::OutQuad, 0),
        MoveData(m_defaultPos, kStepTime, TweenType::To, Easing::InQuad, 0)};
    std::vector<ScaleData> squash{
        ScaleData({m_defaulScale.x - kSquash, m_defaulScale.y + kSquash}, kStepTime, Easing::Linear, 0),
        ScaleData(m_defaulScale, kStepTime, Easing::Linear, 0)};
    owner->Tweener().AddTween(std::make_shared<CTweenMove>(kTweenId, TargetType::Transform, part, std::move(hop)));
    owner->Tweener().AddTween(
        std::make_shared<CTweenScale>(kTweenId, TargetType::Transform, part, std::move(squash)));
}

void ZovGarbage::OnTrashed() {
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("garbage");
        sfx->PlaySound("garbage_jump");
    }
    ZovObject* owner = Owner();
    if (!owner) return;
    // A replay can interrupt a hop halfway, so the resting pose is put back between stopping and
    // playing. Only x and y were recorded; z is kept as the part has it now.
    owner->Tweener().Stop();
    if (platform::Node* part = m_part.Get()) {
        part->SetLocalPosition({m_defaultPos.x, m_defaultPos.y, part->localPosition().z});
        part->SetLocalScale({m_defaulScale.x, m_defaulScale.y, part->localScale().z});
    }
    owner->Tweener().PlayExistingAll();
}
