/*
 * Turns an angle into rider places and drawing orders. InitComponent sets the angle to 0, places
 * the riders, collects the sortables and then starts the mover. UpdateComponent advances the
 * angle, places the riders again and hands their angles to the mover before simulating it. The
 * placing leaves a depth in m_position.z, which LateUpdateComponent sorts by, so riders and
 * sorting share no other state than the sortables themselves.
 */
#include "props/rides/zov_carousel.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sorting_group.h"
#include "props/rides/zov_carousel_moving_object.h"
#include "props/rides/zov_carousel_sortable.h"

QLLBY_REGISTER_COMPONENT(ZovCarousel);

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
}  // namespace

void ZovCarousel::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_isRotatedChair, m_spiningObjects, m_sortingPart, m_rpm, m_rangeX, m_rangeY, m_center,
                 m_changeSiblingIndex, m_mover);
}

void ZovCarousel::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_angle = 0;
    UpdateSpinningObjectPosition();
    BuildSortingBand();
    // The mover starts last. A ZovCarouselMotion clears its records in Init, so the angles sent by
    // the placing above are not kept and its first ones come with UpdateComponent.
    if (ZovCarouselMovingObject* mover = m_mover.Get()) mover->Init(this);
}

void ZovCarousel::BuildSortingBand() {
    m_sortableData.clear();
    m_lowestSortableIndex = -1;
    platform::Node* part = m_sortingPart.Get();
    if (!part) return;
    std::vector<platform::SortingGroup*> others;
    for (const auto& ref : part->children()) {
        platform::Node* child = ref.Get();
        if (!child) continue;
        if (auto* sortable = child->GetComponent<ZovCarouselSortable>()) {
            // Init comes before SortIndex, which reads the group set here and gives 0 without one.
            sortable->Init(child->GetComponent<platform::SortingGroup>());
            m_sortableData.emplace_back(sortable);
            const int index = sortable->SortIndex();
            // -1 stands for "none found yet", so the first sortable sets the value and later ones
            // can just lower it.
            if (m_lowestSortableIndex == -1 || index < m_lowestSortableIndex) m_lowestSortableIndex = index;
        } else if (auto* group = child->GetComponent<platform::SortingGroup>()) {
            others.push_back(group);
        }
    }
    for (size_t i = 0; i < others.size(); ++i)
        for (size_t j = i + 1; j < others.size(); ++j)
            if (others[j]->sortingOrder() > others[i]->sortingOrder()) std::swap(others[i], others[j]);
    // What else is drawn in the band moves above it, keeping clear of the riders' orders.
    int k = 0;
    // With a lowest order of 10 and 4 sortables, the riders use 10 to 13 and the first group moved
    // gets 14. Groups at or below 10 stay where they are, behind the riders.
    for (platform::SortingGroup* group : others)
        if (group->sortingOrder() > m_lowestSortableIndex)
            group->SetSortingOrder(m_lowestSortableIndex + static_cast<int>(m_sortableData.size()) + k++);
}

void ZovCarousel::OnStartGame() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kMusic, node(), -1);
}

void ZovCarousel::UpdateSpinningObjectPosition() {
    const int n = static_cast<int>(m_spiningObjects.size());
    if (n == 0) return;
    const int spacing = 360 / n;
    float rad = m_angle * kDegToRad;
    ZovCarouselMovingObject* mover = m_mover.Get();
    // The angle advances in the loop header, so an empty slot still keeps its gap in the ring.
    for (int i = 0; i < n; ++i, rad += spacing * kDegToRad) {
        ZovCarouselSortable* rider = m_spiningObjects[i].Get();
        if (!rider) continue;
        const float c = std::cos(rad), s = std::sin(rad);
        // Depth uses m_rangeX, since the path is a circle in x and z that m_rangeY flattens on
        // screen. At 90 degrees a rider is at its highest and has its smallest z, so it is drawn
        // first, behind the others.
        rider->m_position = {m_center.x + c * m_rangeX, m_center.y + s * m_rangeY, m_center.z - s * m_rangeX};
        rider->FixPosition();
        if (mover) mover->SetRadian(i, rad);
    }
}

void ZovCarousel::UpdateComponent(float dt) {
    // One turn per minute is 6 degrees per second: 30 rpm over 0.02 s adds 3.6 degrees. A negative
    // m_rpm turns the ride the other way.
    m_angle += dt * (m_rpm / 60 * 360);
    UpdateSpinningObjectPosition();
    if (ZovCarouselMovingObject* mover = m_mover.Get()) mover->Simulate(dt);
}

void ZovCarousel::LateUpdateComponent(float) {
    auto depth = [](const platform::Ref<ZovCarouselSortable>& s) { return s.Get() ? s->m_position.z : 0.0f; };
    for (size_t i = 0; i < m_sortableData.size(); ++i)
        for (size_t j = i + 1; j < m_sortableData.size(); ++j)
            if (depth(m_sortableData[j]) < depth(m_sortableData[i])) std::swap(m_sortableData[i], m_sortableData[j]);
    for (size_t k = 0; k < m_sortableData.size(); ++k) {
        ZovCarouselSortable* s = m_sortableData[k].Get();
        if (!s) continue;
        // A lost sortable is skipped but still uses up its k, leaving a hole in the orders without
        // disturbing the sequence.
        const int index = m_lowestSortableIndex + static_cast<int>(k);
        s->SetSortIndex(index);
        if (m_changeSiblingIndex) s->node()->SetSiblingIndex(index);
    }
}
