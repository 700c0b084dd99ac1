/*
 * Holds a route of nodes, drives the movers on it and keeps sortable objects in depth order.
 * InitComponent collects both groups, and AddObject and RemoveObject change them later.
 * UpdateComponent simulates the movers, then LateUpdateComponent orders the sortables by the depth
 * they have reached. m_lowestSortableIndex is the base of a run of consecutive sorting numbers for
 * the sortables: SortableUpdate settles it and moves other sorting groups out of the way, and
 * SortProgress hands the numbers out.
 */
#include "props/rides/zov_path_track.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sorting_group.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/scene/zov_scene_controller.h"
#include "props/rides/zov_path_mover.h"
#include "props/rides/zov_path_track_sortable.h"

QLLBY_REGISTER_COMPONENT(ZovPathTrack);

namespace {
float Distance(const platform::Vector3& a, const platform::Vector3& b, bool useZ) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = useZ ? b.z - a.z : 0;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

template <class T>
bool Holds(const std::vector<platform::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& r) { return r.Get() == item; });
}
}  // namespace

void ZovPathTrack::Path::Describe(platform::Fields& f) { QLLBY_FIELDS(f, node, reverseSurface, overrideAngle, angle); }

void ZovPathTrack::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_pathMode, m_path, m_speedModifier, m_defaultReverse, m_sortParent, m_changeSiblingIndex);
}

void ZovPathTrack::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sceneStarter = sceneStarter;
    m_sceneController = sceneController;
    SortableSetup();
    m_movers.clear();
    if (!node()) return;
    for (ZovPathMover* mover : node()->GetComponentsInChildren<ZovPathMover>(true)) {
        // Movers of play objects that ride below this one belong to those objects.
        if (!mover->node() || mover->node()->GetComponentInParent<ZovObject>() != Owner()) continue;
        mover->Setup(this);
        m_movers.emplace_back(mover);
    }
}

void ZovPathTrack::UpdateComponent(float dt) {
    // The loop runs over a copy, so a mover that joins or leaves the track during Simulate cannot
    // invalidate the iteration.
    const auto movers = m_movers;
    for (const auto& m : movers)
        if (ZovPathMover* mover = m.Get()) mover->Simulate(dt);
}

void ZovPathTrack::LateUpdateComponent(float) {
    // SortProgress numbers from the base index that SortableUpdate may lower, so this order
    // matters.
    SortableUpdate();
    SortProgress();
}

void ZovPathTrack::AddObject(platform::Node* addedObject) {
    if (!addedObject) return;
    // The check for duplicates keeps a mover from being simulated twice per update. Mover and
    // sortable are handled apart, since an object may have either or both.
    if (auto* mover = addedObject->GetComponent<ZovPathMover>(); mover && !Holds(m_movers, mover)) {
        // A late mover is initialised here with the starter and controller kept from
        // InitComponent, before Setup places it on the route.
        mover->InitComponent(m_sceneStarter, m_sceneController.Get());
        mover->Setup(this);
        m_movers.emplace_back(mover);
    }
    if (auto* sortable = addedObject->GetComponent<ZovPathTrackSortable>(); sortable && !Holds(m_sortables, sortable)) {
        sortable->Init();
        m_sortables.emplace_back(sortable);
        m_hasSortableUpdate = true;
    }
}

void ZovPathTrack::RemoveObject(platform::Node* addedObject) {
    if (!addedObject) return;
    // A mover that is not on this track is left alone, so it is not detached from another one.
    if (auto* mover = addedObject->GetComponent<ZovPathMover>(); mover && Holds(m_movers, mover)) {
        mover->Setup(nullptr);
        std::erase_if(m_movers, [mover](const auto& r) { return r.Get() == mover; });
    }
    if (auto* sortable = addedObject->GetComponent<ZovPathTrackSortable>(); sortable && Holds(m_sortables, sortable)) {
        std::erase_if(m_sortables, [sortable](const auto& r) { return r.Get() == sortable; });
        m_hasSortableUpdate = true;
    }
}

platform::Vector3 ZovPathTrack::NodeAt(int index) const {
    const int n = NodeCount();
    if (n == 0) return {};
    // Indices wrap in both directions: with four nodes, 4 gives node 0 and -1 gives node 3. The
    // closing segment of a loop relies on this when it asks for index + 1.
    return m_path[static_cast<size_t>(((index % n) + n) % n)].node;
}

float ZovPathTrack::GetPathDistance(int index, bool useZ) const {
    return Distance(NodeAt(index), NodeAt(index + 1), useZ);
}

float ZovPathTrack::GetRelatedDistance(const platform::Vector3& pos, int index, bool useZ) const {
    return Distance(NodeAt(index), pos, useZ);
}

// Unless the angle is overridden, the index must be a valid one, because m_path is read with it
// directly and not wrapped.
float ZovPathTrack::GetSurfaceAngle(int index) const {
    if (PathIsOverride(index)) return m_path[static_cast<size_t>(index)].angle;
    const platform::Vector3 a = NodeAt(index), b = NodeAt(index + 1);
    // Equal flags mean the surface follows the node order. Otherwise the ends are swapped, which
    // turns the angle by 180 degrees: a segment from (0, 0) to (1, 1) gives 45 or -135.
    const bool forward = m_defaultReverse == m_path[static_cast<size_t>(index)].reverseSurface;
    const float rad = forward ? std::atan2(b.y - a.y, b.x - a.x) : std::atan2(a.y - b.y, a.x - b.x);
    return rad * 180.0f / std::numbers::pi_v<float>;
}

bool ZovPathTrack::PathIsReverse(int index) const {
    if (index < 0 || index >= NodeCount()) return m_defaultReverse;
    // The two flags cancel out, so a segment marked reverse on a track that is reverse by default
    // counts as forward.
    return m_defaultReverse != m_path[static_cast<size_t>(index)].reverseSurface;
}

bool ZovPathTrack::PathIsOverride(int index) const {
    return index >= 0 && index < NodeCount() && m_path[static_cast<size_t>(index)].overrideAngle;
}

float ZovPathTrack::RouteLength(bool useZ) const {
    const int n = NodeCount();
    if (n < 2) return 0;
    // The stretch from the last node back to the first counts only on a loop.
    const int segments = PathIsLoop() ? n : n - 1;
    float total = 0;
    for (int i = 0; i < segments; ++i) total += GetPathDistance(i, useZ);
    return total;
}

platform::Vector3 ZovPathTrack::FindNearestPoint(const platform::Vector3& point) const {
    const int n = NodeCount();
    if (n == 0) return point;
    platform::Vector3 best = NodeAt(0);
    float bestDistance = INFINITY;
    for (int i = 0; i < n; ++i) {
        const platform::Vector3 q = FindNearestPointOnLine(NodeAt(i), NodeAt(i + 1), point);
        const float d = Distance(q, point, false);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

platform::Vector3 ZovPathTrack::FindNearestPointOnLine(const platform::Vector3& origin, const platform::Vector3& end,
                                                       const platform::Vector3& point) {
    const platform::Vector3 d = end - origin;
    const float len = d.Magnitude();
    const platform::Vector3 u = len > 0.00001f ? d / len : platform::Vector3{};
    // The point is projected on the segment in x and y and held between its ends: from (0, 0) to
    // (4, 0), the point (5, 3) gives 5, cut to 4, and so the end. A segment of almost no length
    // has a zero direction and yields its origin.
    const float t = std::clamp((point.x - origin.x) * u.x + (point.y - origin.y) * u.y, 0.0f, len);
    return origin + u * t;
}

void ZovPathTrack::SortableSetup() {
    m_sortables.clear();
    platform::Node* parent = m_sortParent.Get();
    if (!parent) return;
    for (const auto& child : parent->children())
        if (auto* sortable = child ? child->GetComponent<ZovPathTrackSortable>() : nullptr) {
            sortable->Init();
            m_sortables.emplace_back(sortable);
        }
    SortableUpdate();
}

void ZovPathTrack::SortableUpdate() {
    if (!m_hasSortableUpdate) return;
    m_hasSortableUpdate = false;
    // Dead references go first, because the loop below uses each entry without a null test.
    std::erase_if(m_sortables, [](const auto& r) { return !r.Get(); });
    // A base that is already set takes part in the minimum, so it can fall but not rise: with base
    // 3 and sortables at 4 and 5 it stays 3. INT_MAX stands for no index found, and then the base
    // is left as it was.
    int lowest = m_lowestSortableIndex >= 0 ? m_lowestSortableIndex : INT_MAX;
    for (const auto& s : m_sortables) lowest = std::min(lowest, s->SortIndex());
    if (lowest != INT_MAX) m_lowestSortableIndex = lowest;
    platform::Node* parent = m_sortParent.Get();
    if (!parent) return;
    std::vector<platform::SortingGroup*> groups;
    for (const auto& child : parent->children()) {
        if (!child || child->GetComponent<ZovPathTrackSortable>()) continue;
        if (auto* g = child->GetComponent<platform::SortingGroup>()) groups.push_back(g);
    }
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        for (size_t j = i + 1; j < groups.size(); ++j)
            if (groups[i]->sortingOrder() < groups[j]->sortingOrder()) std::swap(groups[i], groups[j]);
    // Sorting groups above the base are moved past the sortables' numbers: base 3 with four
    // sortables takes 3 to 6, so the groups are numbered from 7. Groups at or below the base keep
    // their order.
    const int band = m_lowestSortableIndex + static_cast<int>(m_sortables.size());
    int k = 0;
    for (platform::SortingGroup* g : groups)
        if (g->sortingOrder() > m_lowestSortableIndex) g->SetSortingOrder(band + k++);
}

void ZovPathTrack::SortProgress() {
    // SortableUpdate returns early when the list has not changed, so sortables destroyed since
    // then are dropped here before they are used.
    std::erase_if(m_sortables, [](const auto& r) { return !r.Get(); });
    // Depth changes as movers travel, so the list is sorted again on each late update, largest z
    // first.
    for (size_t i = 0; i + 1 < m_sortables.size(); ++i)
        for (size_t j = i + 1; j < m_sortables.size(); ++j)
            if (m_sortables[i]->position().z < m_sortables[j]->position().z) std::swap(m_sortables[i], m_sortables[j]);
    for (size_t k = 0; k < m_sortables.size(); ++k) {
        // The largest z gets the base itself and the rest follow without gaps: three sortables on
        // base 3 get 3, 4 and 5.
        const int index = m_lowestSortableIndex + static_cast<int>(k);
        m_sortables[k]->SetSortIndex(index);
        if (m_changeSiblingIndex && m_sortables[k]->node()) m_sortables[k]->node()->SetSiblingIndex(index);
    }
}
