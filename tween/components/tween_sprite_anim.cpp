/*
 * Plays a list of sprite clips through one generic tween. Setup finds the driven object and its
 * renderer or image, then creates the tween with this component as its target. Play turns each
 * clip into one segment, and SetTargetData shows the clip that the current segment's index picks.
 * Setup has to come before Play, which does nothing without a tween.
 */
#include "tween/components/tween_sprite_anim.h"

#include "framework/ext/render/image_extensions.h"
#include "framework/ext/render/rect_transform_extensions.h"
#include "framework/ext/scene/transform_ext.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tween/typed/tween_lerp_data.h"

using platform::Image;
using platform::Node;
using platform::SpriteRenderer;

QLLBY_REGISTER_COMPONENT(TweenSpriteAnim);

void SpriteAnimData::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_sprite, m_duration, m_maxSize);
}

void TweenSpriteAnim::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_tweenData, m_targetType, m_clips, m_clipPositions, m_loopData);
}

// After Setup this is the object chosen then, even if m_otherTarget has changed since; before
// Setup it is worked out from the current settings.
Node* TweenSpriteAnim::SceneNode() const {
    return m_tween ? m_tweenObject.Get() : m_tweenData.GetTweenObject(node());
}

void TweenSpriteAnim::Setup() {
    // The old run is stopped while the references below still point at the object it was driving.
    if (m_tween && m_tween->IsPlaying()) m_tween->Stop();
    Node* object = m_tweenData.GetTweenObject(node());
    m_tweenObject.Reset(object);
    // Clearing both leaves no part from an earlier target type behind. At most one is set below;
    // with neither, HasPart is false.
    m_spriteRenderer.Reset();
    m_image.Reset();
    if (object && m_targetType == TargetType::SpriteRenderer)
        m_spriteRenderer.Reset(object->GetComponent<SpriteRenderer>());
    else if (object && m_targetType == TargetType::Image)
        m_image.Reset(object->GetComponent<Image>());
    // The tween lives inside this component, so it may point back at it without owning it.
    std::shared_ptr<ITweenTarget<TweenAnimData>> self(std::shared_ptr<void>(), this);
    m_tween = std::make_unique<CTween<TweenAnimData>>(std::move(self), m_tweenData.m_id);
}

void TweenSpriteAnim::Play() {
    if (!m_tween) return;
    std::vector<TweenLerpData> segments;
    segments.reserve(m_clips.size());
    // The 0 to 1 values only fill the segment's time, because SetTargetData reads the index and
    // not the value. Clips of 0.1, 0.2 and 0.1 seconds become segments 0, 1 and 2.
    for (const SpriteAnimData& clip : m_clips)
        segments.emplace_back(0.0f, 1.0f, TweenData(TweenType::To, Easing::Linear, TimeData(clip.m_duration, 0.0f)));
    m_tween->Play(std::move(segments), m_loopData);
}

void TweenSpriteAnim::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenSpriteAnim::FastForward() {
    if (m_tween) m_tween->FastForward();
}

bool TweenSpriteAnim::UpdateTween(float dt) { return m_tween && m_tween->UpdateTween(dt); }

void TweenSpriteAnim::Replay() {
    Stop();
    Play();
}

// A sprite has no number to start from, so the start is a fixed 0.
TweenAnimData& TweenSpriteAnim::GetTargetData(TweenAnimData& data) {
    data.TargetData = {0.0f};
    return data;
}

bool TweenSpriteAnim::HasPart() const { return m_spriteRenderer.Get() != nullptr || m_image.Get() != nullptr; }

void TweenSpriteAnim::SetTargetData(TweenAnimData& data) {
    const int idx = data.CurIdx;
    // The segments were built at Play, while m_clips is public and may have become shorter since.
    if (idx < 0 || idx >= static_cast<int>(m_clips.size())) return;
    const SpriteAnimData& clip = m_clips[static_cast<size_t>(idx)];
    // The position list may be shorter than the clip list: with three clips and two positions, the
    // third clip changes the sprite but not the place.
    const bool hasPosition = idx < static_cast<int>(m_clipPositions.size());
    if (SpriteRenderer* r = m_spriteRenderer.Get()) {
        r->SetSprite(clip.m_sprite);
        if (hasPosition) TransformExt::SetLocalPos(r->node(), m_clipPositions[static_cast<size_t>(idx)]);
    } else if (Image* img = m_image.Get()) {
        img->SetSprite(clip.m_sprite);
        if (clip.m_sprite && clip.m_maxSize > 0) ImageExtensions::SetMaxSize(img, clip.m_maxSize);
        if (hasPosition)
            if (platform::RectTransform* rt = platform::RectTransform::Of(img->node()))
                RectTransformExtensions::SetPos(rt, m_clipPositions[static_cast<size_t>(idx)]);
    }
}

