/*
 * Keeps a row's layout in one left-edge anchor, measured once at construction, and derives slot
 * centres from it by summing unit widths. Dragging calls OnArrangeStart, which exchanges slot
 * indices, flags the displaced neighbour and re-sorts the list; UpdateArrangeable then moves
 * flagged units a little each step. GetToPos walks the list by position while units carry their
 * own index, so the two agree only while the list is sorted by slot.
 */
#include "framework/containers/c_arrangeable.h"

#include <algorithm>

#include "framework/ext/render/rect_transform_extensions.h"
#include "platform/core/mathf.h"

using platform::Ref;
using platform::Vector2;
using R = RectTransformExtensions;

namespace {

float WidthOf(const IArrangeable* unit) {
    const platform::RectTransform* rt = unit ? unit->ArrangeTransform() : nullptr;
    return rt ? R::Width(rt) : 0.0f;
}

Vector2 PosOf(const IArrangeable* unit) {
    const platform::RectTransform* rt = unit ? unit->ArrangeTransform() : nullptr;
    return rt ? R::Pos(rt) : Vector2{0, 0};
}

}  // namespace

CArrangeable::CArrangeable(const std::vector<IArrangeable*>& units) {
    for (IArrangeable* u : units) m_arrangeUnits.emplace_back(u);
    if (m_arrangeUnits.empty()) return;
    const IArrangeable* first = m_arrangeUnits.front().Get();
    const Vector2 pos = PosOf(first);
    // The position is taken as the unit's centre: a first unit at x 50, 40 wide, puts the anchor
    // at 30.
    m_anchorPos = {pos.x - WidthOf(first) * 0.5f, pos.y};
}

Vector2 CArrangeable::GetToPos(int idx) const {
    const int count = static_cast<int>(m_arrangeUnits.size());
    float x = m_anchorPos.x;
    // With the anchor at 30 and widths 40 and 20, slot 1 is centred at 30 + 40 + 10 = 80. An index
    // past the end yields the row's right edge, a negative one the anchor.
    for (int i = 0; i < std::min(idx, count); ++i) x += WidthOf(m_arrangeUnits[static_cast<size_t>(i)].Get());
    if (idx >= 0 && idx < count) x += WidthOf(m_arrangeUnits[static_cast<size_t>(idx)].Get()) * 0.5f;
    return {x, m_anchorPos.y};
}

IArrangeable* CArrangeable::FindByIndex(int index) const {
    for (const Ref<IArrangeable>& r : m_arrangeUnits)
        if (IArrangeable* u = r.Get(); u && u->ArrangeIndex() == index) return u;
    return nullptr;
}

void CArrangeable::OnArrangeStart(IArrangeable* unit) {
    if (!unit) return;
    const int count = static_cast<int>(m_arrangeUnits.size());
    const int i = unit->ArrangeIndex();
    const float x = PosOf(unit).x;
    for (int c : {i - 1, i + 1}) {
        if (c < 0 || c >= count) continue;
        IArrangeable* other = FindByIndex(c);
        // A neighbour still sliding is skipped, since its position in transit would count as
        // passed and swap the two straight back.
        if (!other || other == unit || other->IsArranging()) continue;
        const float otherX = PosOf(other).x;
        const bool passed = (x > otherX && i < c) || (x < otherX && c < i);
        if (!passed) continue;
        const int mine = unit->ArrangeIndex();
        unit->SetArrangeIndex(other->ArrangeIndex());
        other->SetArrangeIndex(mine);
        other->SetIsArranging(true);
    }
    // Gone units have no slot; they go last.
    std::stable_sort(m_arrangeUnits.begin(), m_arrangeUnits.end(),
                     [](const Ref<IArrangeable>& a, const Ref<IArrangeable>& b) {
                         const IArrangeable* ua = a.Get();
                         const IArrangeable* ub = b.Get();
                         // Answering false whenever the first is gone keeps two gone units
                         // equivalent, as the sort's strict ordering requires.
                         if (!ua) return false;
                         if (!ub) return true;
                         return ua->ArrangeIndex() < ub->ArrangeIndex();
                     });
}

void CArrangeable::OnArrangeEnd(IArrangeable* unit) {
    if (unit) unit->SetIsArranging(true);
}

void CArrangeable::UpdateArrangeable(float dt) {
    for (const Ref<IArrangeable>& r : m_arrangeUnits) {
        IArrangeable* u = r.Get();
        if (!u || !u->IsArranging()) continue;
        // Progress grows by 2 per second, so a slide starting at 0 lasts half a second.
        const float delta = u->DeltaArrange() + 2.0f * dt;
        u->SetDeltaArrange(delta);
        if (delta < 1.0f) {
            platform::RectTransform* rt = u->ArrangeTransform();
            if (!rt) continue;
            const Vector2 cur = R::Pos(rt);
            const Vector2 to = GetToPos(u->ArrangeIndex());
            // The fraction applies to the distance still left, not the whole way: from 0 towards
            // 100, progress 0.25 then 0.5 gives 25, then 62.5.
            R::SetPos(rt, cur + (to - cur) * platform::Mathf::Clamp01(delta));
        } else {
            u->SetIsArranging(false);
            u->SetDeltaArrange(0.0f);
        }
    }
}

std::vector<IArrangeable*> CArrangeable::units() const {
    std::vector<IArrangeable*> out;
    out.reserve(m_arrangeUnits.size());
    for (const Ref<IArrangeable>& r : m_arrangeUnits) out.push_back(r.Get());
    return out;
}
