#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "tween/chain/i_tween.h"
#include "tween/chain/tween_common_data.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/i_tween_target_data.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween.h"
#include "tween/typed/loop_data.h"

namespace platform {
class Fields;
class Image;
class Sprite;
class SpriteRenderer;
}  // namespace platform

// One frame of a sprite animation.
struct SpriteAnimData {
    std::shared_ptr<platform::Sprite> m_sprite;
    float m_duration = 0;  // seconds on screen
    float m_maxSize = 0;   // longest edge of a UI image; 0 or less for none

    void Describe(platform::Fields& f);
};

// Shows a list of sprites in turn on the tween object's sprite renderer or UI image, each for
// its duration (plus the one update every segment waits). It is its own tween's target: the
// current segment's index picks the clip, and an authored position per clip (when there is one)
// places the renderer or image. When the run ends the last clip stays.
class TweenSpriteAnim : public platform::Component, public ITween, public ITweenTarget<TweenAnimData> {
    QLLBY_COMPONENT(TweenSpriteAnim)

public:
    std::string_view TweenId() const override { return m_tweenData.m_id; }
    platform::Node* SceneNode() const override;
    bool IsPlaying() const override { return m_tween && m_tween->IsPlaying(); }
    void Setup() override;
    void Play() override;
    void Stop() override;
    void FastForward() override;
    bool UpdateTween(float dt) override;
    void Replay();

    TweenAnimData& GetTargetData(TweenAnimData& data) override;
    void SetTargetData(TweenAnimData& data) override;
    // A run on an object without the renderer or image it needs ends at once.
    bool HasPart() const override;

    void Describe(platform::Fields& f) override;

    TweenCommonData m_tweenData;
    TargetType m_targetType = TargetType::SpriteRenderer;
    std::vector<SpriteAnimData> m_clips;
    std::vector<platform::Vector2> m_clipPositions;
    LoopData m_loopData;

    platform::SpriteRenderer* spriteRenderer() const { return m_spriteRenderer.Get(); }
    platform::Image* image() const { return m_image.Get(); }

private:
    std::unique_ptr<CTween<TweenAnimData>> m_tween;
    platform::Ref<platform::Node> m_tweenObject;
    platform::Ref<platform::SpriteRenderer> m_spriteRenderer;
    platform::Ref<platform::Image> m_image;
};
