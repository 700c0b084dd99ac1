/*
 * Scrolls a content node between shelf levels spaced m_yBetween apart, in answer to up and down
 * events. This component registers itself as a disabler on the colliders below the shelf before a
 * move, and removes itself afterwards from the current level and the carried objects.
 * m_currentIndex holds the target level from the start of a move, before the content gets there.
 */
#include "props/nature/zov_garden_shelf.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_unmove_collider.h"

QLLBY_REGISTER_COMPONENT(ZovGardenShelf);

namespace {
bool EndsWith(const std::string& text, const std::string& end) {
    // The size check comes first because the unsigned subtraction would wrap round for a longer
    // ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

void ZovGardenShelf::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_eventReceiver, m_transColliders, m_content, m_yBetween);
}

void ZovGardenShelf::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovGardenShelf::AfterInitComponent() { DisableAll(); }

void ZovGardenShelf::DisableAll() {
    ZovObject* owner = Owner();
    if (!owner) return;
    for (ZovUnmoveCollider* collider : owner->node()->GetComponentsInChildren<ZovUnmoveCollider>(true))
        collider->AddDisabler(this, true);
}

void ZovGardenShelf::EnableCurrent() {
    ZovObject* owner = Owner();
    if (!owner) return;
    // An index outside the list frees no level, but the colliders of carried objects are still
    // freed.
    platform::Node* level = m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_transColliders.size())
                                ? m_transColliders[m_currentIndex].Get()
                                : nullptr;
    for (ZovUnmoveCollider* collider : owner->node()->GetComponentsInChildren<ZovUnmoveCollider>(true)) {
        // The shelf's own colliders are its levels; those of the objects it carries all come back.
        const bool own = collider->Owner() == owner;
        if (!own || (level && collider->node() == level)) collider->RemoveDisabler(this);
    }
}

void ZovGardenShelf::OnStartGame() {
    platform::Node* content = m_content.Get();
    // A spacing of zero would make the division below meaningless.
    if (!content || m_yBetween == 0) return;
    const platform::Vector3 p = content->localPosition();
    // Snaps to the nearest level: with a spacing of 3, a y of 5.8 gives 1.93, so index 2 and a y
    // of 6.
    m_currentIndex = static_cast<int>(std::rint(p.y / m_yBetween));
    content->SetLocalPosition({p.x, static_cast<float>(m_currentIndex) * m_yBetween, 0});
    EnableCurrent();
}

bool ZovGardenShelf::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const auto receiver = std::find_if(m_eventReceiver.begin(), m_eventReceiver.end(),
                                       [&](const BaseReceiverEv& r) { return r.Matches(ev, scope, false); });
    // Events that arrive during a move are dropped, not queued.
    if (receiver == m_eventReceiver.end() || Moving()) return false;
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number.
    const int last = static_cast<int>(m_transColliders.size()) - 1;
    if (EndsWith(ev.EventId(), "_up") && m_currentIndex > 0)
        ChangeLevel(m_currentIndex - 1);
    else if (EndsWith(ev.EventId(), "_down") && m_currentIndex < last)
        ChangeLevel(m_currentIndex + 1);
    return false;
}

void ZovGardenShelf::ChangeLevel(int index) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kMoveSfx, Owner() ? Owner()->node() : nullptr);
    m_move.Stop();
    // Has to come before the routine starts, since Move ends by enabling the new level.
    DisableAll();
    const int from = m_currentIndex;
    m_currentIndex = index;
    m_move = StartRoutine(Move(from, index));
}

platform::Routine ZovGardenShelf::Move(int from, int to) {
    platform::Node* content = m_content.Get();
    if (!content) co_return;
    const float y0 = static_cast<float>(from) * m_yBetween;
    const float y1 = static_cast<float>(to) * m_yBetween;
    // Starts from where the content really is: going from level 1 to 2 with a spacing of 3, a y of
    // 4 gives (4 - 3) / (6 - 3) = 0.33. Equal ends would divide by zero, so they start at 0.
    float fraction = y0 == y1 ? 0.0f : std::clamp((content->localPosition().y - y0) / (y1 - y0), 0.0f, 1.0f);
    while (fraction < 1) {
        co_await platform::NextFrame{};
        // The content may have gone during the wait, so the Ref is checked before the raw pointer
        // is used again.
        if (!m_content) co_return;
        // The cap at 1 keeps a long frame from carrying the content past its level.
        fraction = std::min(1.0f, fraction + platform::Time::deltaTime() / m_scrollDuration);
        const platform::Vector3 p = content->localPosition();
        content->SetLocalPosition({p.x, y0 + (y1 - y0) * fraction, 0});
    }
    EnableCurrent();
}
