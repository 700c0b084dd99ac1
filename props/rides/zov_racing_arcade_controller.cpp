/*
 * Drives a road while it is held: pieces of scenery run from the furthest depth to the nearest,
 * and new rows follow at a fixed spacing. InitComponent hides the samples and fills the road with
 * clones; OnPress moves the pieces and then adds the rows that have come due. LateUpdateComponent
 * removes finished pieces and numbers the sortables by depth, so a piece has to leave
 * m_backgrounds and m_sortables together.
 */
#include "props/rides/zov_racing_arcade_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "props/rides/zov_path_track_sortable.h"

QLLBY_REGISTER_COMPONENT(ZovRacingArcadeController);

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void MovingBackground::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, background, endPos, hideScale, initialScale, maxScale);
}

// The node's current local position becomes the middle of the run, so it has to be read before
// Pose moves the node. A clone of a hidden sample also becomes visible here.
void MovingBackground::Init(float progress) {
    ctr = progress;
    platform::Node* n = background.Get();
    if (!n) return;
    m_sortable = n->GetComponent<ZovPathTrackSortable>();
    initialPos = n->localPosition();
    n->SetActive(true);
    Pose();
}

// Both halves meet at initialPos and initialScale when ctr is 0.5, so the piece does not jump.
// With endPos (8, -4, 0) it starts at offset (-1, -1, 0), a quarter of the way out with x halved
// and mirrored, and at ctr 0.75 it is at offset (4, -2, 0).
void MovingBackground::Pose() {
    platform::Node* n = background.Get();
    if (!n) return;
    float scale;
    if (ctr < 0.5f) {
        const float c = std::clamp(2 * ctr, 0.0f, 1.0f);
        const platform::Vector3 approach = platform::Vector3{-0.5f * endPos.x, endPos.y, endPos.z} * 0.25f;
        n->SetLocalPosition(initialPos + approach * (1 - c));
        scale = Lerp(hideScale, initialScale, c);
    } else {
        const float e = std::clamp(2 * (ctr - 0.5f), 0.0f, 1.0f);
        n->SetLocalPosition(initialPos + endPos * e);
        scale = Lerp(initialScale, maxScale, e);
    }
    n->SetLocalScale({scale, scale, scale});
}

// Over a depth of 20 at speed 2, a dt of 0.5 adds 0.05 to ctr. The piece is marked obsolate only
// on the call after ctr reaches 1, so its final pose is set before it is removed.
void MovingBackground::Simulate(float dt, float speed) {
    if (!background) return;
    if (ctr < 1) {
        // A run of no length is over at once.
        ctr = depth > 0 && speed > 0 ? ctr + dt / (depth / speed) : 1;
    } else {
        obsolate = true;
    }
    Pose();
}

// The depth goes to the sortable alone and the node is not moved. Halfway between 10 and -10 it is
// 0; the clamp is needed because ctr can step past 1.
void MovingBackground::SetDepth(float nearest, float furthest) {
    ZovPathTrackSortable* s = m_sortable.Get();
    platform::Node* n = background.Get();
    if (!s || !n) return;
    s->SetPosition({n->localPosition().x, n->localPosition().y, furthest + (nearest - furthest) * std::clamp(ctr, 0.0f, 1.0f)});
}

void ZovRacingArcadeController::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_hideOnPressObject, m_backgroundSamples, m_distanceOfBackground, m_nearestDepth, m_furthestDepth,
                 m_speed, m_sortParent, m_changeSiblingIndex);
}

void ZovRacingArcadeController::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sortables.clear();
    m_backgrounds.clear();
    m_distanceCtr = 0;
    // Gathered before any row exists: CreateRow lists its own clones, which would otherwise be
    // entered twice.
    if (platform::Node* parent = m_sortParent.Get())
        for (const auto& child : parent->children())
            if (auto* sortable = child ? child->GetComponent<ZovPathTrackSortable>() : nullptr) {
                sortable->Init();
                m_sortables.emplace_back(sortable);
            }
    for (MovingBackground& sample : m_backgroundSamples)
        if (platform::Node* n = sample.background.Get()) n->SetActive(false);
    if (m_distanceOfBackground <= 0) {
        platform::Log::Warning(node() ? node()->name() : "", ": scenery rows need a spacing above 0, so there are none");
        return;
    }
    // The two depths may come in either order. From -10 to 10 with a spacing of 2, rows is 10 and
    // the loop makes 11, one at each end included.
    const float from = std::min(m_nearestDepth, m_furthestDepth), to = std::max(m_nearestDepth, m_furthestDepth);
    // Counted rather than stepped, so rounding cannot add or drop the last row.
    const int rows = static_cast<int>(std::floor((to - from) / m_distanceOfBackground + 1e-4f));
    for (int i = 0; i <= rows; ++i) CreateRow(from + m_distanceOfBackground * static_cast<float>(i));
    UpdateDepths();
}

// A spacing of 0 would keep the loop in OnPress running for ever, as driven would not shrink.
bool ZovRacingArcadeController::RowsPossible() const {
    return m_distanceOfBackground > 0 && std::isfinite(m_distanceOfBackground);
}

void ZovRacingArcadeController::CreateRow(float depth) {
    ZovGameController* game = GameController();
    IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
    if (!creator) return;
    const float range = m_nearestDepth - m_furthestDepth;
    for (const MovingBackground& sample : m_backgroundSamples) {
        // Each sample is rolled for separately, so a row may hold several pieces or none.
        if (platform::Random::Value() * 100 >= 50) continue;
        platform::Node* source = sample.background.Get();
        if (!source) continue;
        platform::Node* clone = creator->CloneObject(source, source->parent(), source->name() + "_clone", -1, true);
        if (!clone) continue;
        // Only clones under the sort parent join the ordering, as with the children gathered in
        // InitComponent.
        if (clone->parent() == m_sortParent.Get())
            if (auto* sortable = clone->GetComponent<ZovPathTrackSortable>()) {
                sortable->Init();
                m_sortables.emplace_back(sortable);
            }
        MovingBackground piece;
        piece.background = clone;
        piece.endPos = sample.endPos;
        piece.hideScale = sample.hideScale;
        piece.initialScale = sample.initialScale;
        piece.maxScale = sample.maxScale;
        piece.depth = std::abs(range);
        // With depths 10 and -10, a row at depth 5 starts at progress 0.25. Equal depths would
        // divide by zero, so they start at 0.
        piece.Init(range == 0 ? 0 : std::clamp((depth - m_furthestDepth) / range, 0.0f, 1.0f));
        m_backgrounds.push_back(piece);
    }
}

void ZovRacingArcadeController::UpdateDepths() {
    for (MovingBackground& piece : m_backgrounds) piece.SetDepth(m_nearestDepth, m_furthestDepth);
}

void ZovRacingArcadeController::SetHintsShown(bool shown) {
    for (const auto& hint : m_hideOnPressObject)
        if (platform::Node* n = hint.Get()) n->SetActive(shown);
}

void ZovRacingArcadeController::OnStartPress() { SetHintsShown(false); }
void ZovRacingArcadeController::OnReleasePress() { SetHintsShown(true); }

void ZovRacingArcadeController::OnPress(float dt) {
    for (MovingBackground& piece : m_backgrounds) {
        piece.Simulate(dt, m_speed);
        piece.SetDepth(m_nearestDepth, m_furthestDepth);
    }
    const float total = std::abs(m_nearestDepth - m_furthestDepth);
    // Equal depths leave no road to drive along, and without a row spacing no row ever comes.
    if (total <= 0 || m_speed <= 0 || !RowsPossible()) return;
    // m_distanceCtr is a fraction of the whole road. With a length of 20, speed 2 and spacing 2, a
    // dt of 1.25 gives 0.125, or 2.5 driven: one row is due and 0.5 is left over.
    m_distanceCtr += dt / (total / m_speed);
    float driven = total * m_distanceCtr;
    // A long frame can owe several rows. What remains in driven is how far each should already
    // have come, so the row above starts at depth 9.5 rather than 10.
    while (driven >= m_distanceOfBackground) {
        driven -= m_distanceOfBackground;
        CreateRow(m_furthestDepth - driven);
    }
    m_distanceCtr = driven / total;
}

void ZovRacingArcadeController::LateUpdateComponent(float) {
    ZovGameController* game = GameController();
    IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr;
    for (auto it = m_backgrounds.begin(); it != m_backgrounds.end();) {
        if (!it->Obsolate()) {
            ++it;
            continue;
        }
        ZovPathTrackSortable* sortable = it->sortable();
        // The sortable leaves the list before its node is destroyed.
        std::erase_if(m_sortables, [sortable](const auto& r) { return !r.Get() || r.Get() == sortable; });
        if (platform::Node* n = it->background.Get(); n && creator) creator->DestroyObject(n, true);
        it = m_backgrounds.erase(it);
    }
    // The sort below uses its entries without a check, so empty ones must go first.
    std::erase_if(m_sortables, [](const auto& r) { return !r.Get(); });
    for (size_t i = 0; i < m_sortables.size(); ++i) {
        // Brings the greatest remaining depth to place i: depths 3, 8 and -2 become 8, 3 and -2
        // with indices 0, 1 and 2.
        for (size_t j = i + 1; j < m_sortables.size(); ++j)
            if (m_sortables[j]->position().z > m_sortables[i]->position().z) std::swap(m_sortables[i], m_sortables[j]);
        m_sortables[i]->SetSortIndex(static_cast<int>(i));
        if (m_changeSiblingIndex && m_sortables[i]->node()) m_sortables[i]->node()->SetSiblingIndex(static_cast<int>(i));
    }
}
