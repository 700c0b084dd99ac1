#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"
#include "tween/targets/i_tween_target.h"
#include "tween/typed/loop_data.h"
#include "tween/targets/target_type.h"
#include "tween/typed/tween_lerp_data.h"
#include "tween/typed/tween_lerper.h"
#include "tween/targets/tween_target_factory.h"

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
template <class T>
class CTween {
public:
    CTween(TargetType targetType, platform::Node* sceneObject, std::string id)
        : m_target(TweenTargetFactory<T>::Instance().Create(targetType, sceneObject)),
          m_id(std::move(id)),
          m_sceneNode(sceneObject) {}
    CTween(std::shared_ptr<ITweenTarget<T>> target, std::string id) : m_target(std::move(target)), m_id(std::move(id)) {}
    // These start playing at once.
    CTween(std::shared_ptr<ITweenTarget<T>> target, std::vector<TweenLerpData> segments, const LoopData& loop)
        : m_target(std::move(target)) {
        Play(std::move(segments), loop);
    }
    CTween(std::shared_ptr<ITweenTarget<T>> target, std::vector<TweenLerpData> segments)
        : CTween(std::move(target), std::move(segments), LoopData()) {}
    CTween(std::shared_ptr<ITweenTarget<T>> target, TweenLerpData segment)
        : CTween(std::move(target), std::vector<TweenLerpData>{std::move(segment)}, LoopData()) {}

    // The lerper points into m_values.
    CTween(const CTween&) = delete;
    CTween& operator=(const CTween&) = delete;

    // The target's current values (empty without a target).
    const std::vector<float>& GetValues() {
        if (m_target) m_target->GetTargetData(m_values);
        return m_values.TargetData;
    }
    // Stores the values and writes them to the target at once.
    void SetValues(std::vector<float> values) {
        m_values.TargetData = std::move(values);
        SetValues();
    }
    // Writes the value record to the target.
    void SetValues() {
        if (m_target) m_target->SetTargetData(m_values);
    }

    bool IsPlaying() const { return m_lerper != nullptr; }
    void Pause() { m_isPaused = true; }
    void Resume() { m_isPaused = false; }
    bool IsPaused() const { return m_isPaused; }
    bool HasTarget() const { return m_target && m_target->HasPart(); }

    void Play(std::vector<TweenLerpData> segments, const LoopData& loop) {
        Stop();
        if (segments.empty() || !HasTarget()) {
            m_endPending = true;
            return;
        }
        m_lerper = std::make_unique<TweenLerper>(m_values, std::move(segments), loop);
    }
    void Play(TweenLerpData segment, const LoopData& loop) {
        Play(std::vector<TweenLerpData>{std::move(segment)}, loop);
    }
    // The target keeps its current values.
    void Stop() {
        m_lerper.reset();
        m_endPending = false;
    }
    void FastForward() {
        if (m_lerper) {
            m_lerper->FastForward();
            SetValues();
        }
        Stop();
    }
    bool UpdateTween(float dt) { return Advance(dt) == TweenStep::Running; }
    TweenStep Advance(float dt) {
        if (m_isPaused && (m_lerper || m_endPending)) return TweenStep::Running;
        if (!m_lerper) {
            if (!m_endPending) return TweenStep::Idle;
            m_endPending = false;
            return TweenStep::Ended;
        }
        if (m_lerper->Lerping(dt)) {
            SetValues();
            return TweenStep::Running;
        }
        m_lerper->SetDone();
        SetValues();
        Stop();
        return TweenStep::Ended;
    }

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
