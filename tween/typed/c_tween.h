#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "tween/targets/i_tween_target_data.h"

namespace platform {
class Node;
}
template <class T>
class ITweenTarget;
class TweenLerpData;
class TweenLerper;
struct LoopData;
enum class TargetType : int32_t;

// What one update of a tween did.
enum class TweenStep {
    Idle,     // nothing playing
    Running,  // still playing (or paused)
    Ended,    // the run ended in this update
};

// A tween's target, value record and running chain. A play with no segments, or on a target
// without its part (no target for the kind, or the object lacks the image, rect or text), does
// not start: the run counts as over at once and its end is reported by the next update, so the
// chunks waiting on it still complete.
// Instantiated once per value kind in c_tween.cpp, so this header pulls in none of the targets
// nor the UI, text and render code behind them.
template <class T>
class CTween {
public:
    CTween(TargetType targetType, platform::Node* sceneObject, std::string id);
    CTween(std::shared_ptr<ITweenTarget<T>> target, std::string id);
    // These start playing at once.
    CTween(std::shared_ptr<ITweenTarget<T>> target, std::vector<TweenLerpData> segments, const LoopData& loop);
    CTween(std::shared_ptr<ITweenTarget<T>> target, std::vector<TweenLerpData> segments);
    CTween(std::shared_ptr<ITweenTarget<T>> target, TweenLerpData segment);
    ~CTween();

    // The lerper points into m_values.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;

    // The target's current values (empty without a target).
    const std::vector<float>& GetValues();
    // Stores the values and writes them to the target at once.
    void SetValues(std::vector<float> values);
    // Writes the value record to the target.
    void SetValues();

    bool IsPlaying() const { return m_lerper != nullptr; }
    void Pause() { m_isPaused = true; }
    void Resume() { m_isPaused = false; }
    bool IsPaused() const { return m_isPaused; }
    bool HasTarget() const;

    void Play(std::vector<TweenLerpData> segments, const LoopData& loop);
    void Play(TweenLerpData segment, const LoopData& loop);
    // The target keeps its current values.
    void Stop();
    void FastForward();
    bool UpdateTween(float dt) { return Advance(dt) == TweenStep::Running; }
    TweenStep Advance(float dt);

    const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    // The object the tween was made for; null for a tween given its target directly.
    platform::Node* TwSceneNode() const { return m_sceneNode.Get(); }
    const T& values() const { return m_values; }
    T& values() { return m_values; }
    const std::shared_ptr<ITweenTarget<T>>& target() const { return m_target; }
    const TweenLerper* lerper() const { return m_lerper.get(); }

private:
    std::shared_ptr<ITweenTarget<T>> m_target;
    T m_values;
    std::unique_ptr<TweenLerper> m_lerper;
    bool m_isPaused = false;
    bool m_endPending = false;
    std::string m_id;
    platform::Ref<platform::Node> m_sceneNode;
};

extern template class CTween<TweenMoveData>;
extern template class CTween<TweenRotationData>;
extern template class CTween<TweenScaleData>;
extern template class CTween<TweenFadeData>;
extern template class CTween<TweenColorData>;
extern template class CTween<TweenNumberData>;
extern template class CTween<TweenAnimData>;
