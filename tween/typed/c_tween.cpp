/*
 * Runs one chain of segments on a target. Play builds a lerper that works on m_values, Advance
 * moves it on by the frame time and writes the record to the target, and the update that finishes
 * the chain reports Ended once. The lerper and the pending end are never both set; with neither,
 * the tween is idle. Pausing is separate state that Play and Stop leave alone, so a chain started
 * while paused waits for Resume.
 */
#include "tween/typed/c_tween.h"

#include <utility>

#include "platform/core/node.h"
#include "tween/targets/i_tween_target.h"
#include "tween/targets/target_type.h"
#include "tween/targets/tween_target_factory.h"
#include "tween/typed/loop_data.h"
#include "tween/typed/tween_lerp_data.h"
#include "tween/typed/tween_lerper.h"

template <class T>
CTween<T>::CTween(TargetType targetType, platform::Node* sceneObject, std::string id)
    : m_target(TweenTargetFactory<T>::Instance().Create(targetType, sceneObject)),
      m_id(std::move(id)),
      m_sceneNode(sceneObject) {}

template <class T>
CTween<T>::CTween(std::shared_ptr<ITweenTarget<T>> target, std::string id)
    : m_target(std::move(target)), m_id(std::move(id)) {}

template <class T>
CTween<T>::CTween(std::shared_ptr<ITweenTarget<T>> target, std::vector<TweenLerpData> segments, const LoopData& loop)
    : m_target(std::move(target)) {
    Play(std::move(segments), loop);
}

template <class T>
CTween<T>::CTween(std::shared_ptr<ITweenTarget<T>> target, std::vector<TweenLerpData> segments)
    : CTween(std::move(target), std::move(segments), LoopData()) {}

template <class T>
CTween<T>::CTween(std::shared_ptr<ITweenTarget<T>> target, TweenLerpData segment)
    : CTween(std::move(target), std::vector<TweenLerpData>{std::move(segment)}, LoopData()) {}

// Defined here because the unique_ptr can only delete a complete TweenLerper, which the header
// merely declares.
template <class T>
CTween<T>::~CTween() = default;

// The reference is to the live record, so later writes and updates change what the caller sees.
template <class T>
const std::vector<float>& CTween<T>::GetValues() {
    if (m_target) m_target->GetTargetData(m_values);
    return m_values.TargetData;
}

template <class T>
void CTween<T>::SetValues(std::vector<float> values) {
    m_values.TargetData = std::move(values);
    SetValues();
}

template <class T>
void CTween<T>::SetValues() {
    if (m_target) m_target->SetTargetData(m_values);
}

template <class T>
bool CTween<T>::HasTarget() const {
    return m_target && m_target->HasPart();
}

template <class T>
void CTween<T>::Play(std::vector<TweenLerpData> segments, const LoopData& loop) {
    // Must come before the early return sets m_endPending, since Stop clears it. A run replaced
    // here never reports its end.
    Stop();
    if (segments.empty() || !HasTarget()) {
        m_endPending = true;
        return;
    }
    m_lerper = std::make_unique<TweenLerper>(m_values, std::move(segments), loop);
}

template <class T>
void CTween<T>::Play(TweenLerpData segment, const LoopData& loop) {
    Play(std::vector<TweenLerpData>{std::move(segment)}, loop);
}

template <class T>
void CTween<T>::Stop() {
    m_lerper.reset();
    m_endPending = false;
}

template <class T>
void CTween<T>::FastForward() {
    if (m_lerper) {
        m_lerper->FastForward();
        SetValues();
    }
    // Also drops an end still pending, so no Ended follows.
    Stop();
}

template <class T>
TweenStep CTween<T>::Advance(float dt) {
    // A pending end is held back too; a paused tween with nothing to run still reports Idle.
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
    // The final values are written before Stop destroys the lerper. The tween is idle by the time
    // Ended is returned, so a completion callback can play it again.
    m_lerper->SetDone();
    SetValues();
    Stop();
    return TweenStep::Ended;
}

// A new value kind needs a line here and a matching extern one in the header.
template class CTween<TweenMoveData>;
template class CTween<TweenRotationData>;
template class CTween<TweenScaleData>;
template class CTween<TweenFadeData>;
template class CTween<TweenColorData>;
template class CTween<TweenNumberData>;
template class CTween<TweenAnimData>;
