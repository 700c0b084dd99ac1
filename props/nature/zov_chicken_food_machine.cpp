/*
 * Swaps food trays between a shown and a hidden position when a switch event arrives. The event's
 * matching entry sets m_activeIndex, then PullUp hides the former tray and chains to PullDown,
 * which shows the new one; one routine handle covers both. A tray's surface is switched off under
 * two separate names, its own while hidden or moving and the machine's while the door is shut.
 */
#include "props/nature/zov_chicken_food_machine.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/doors/zov_door.h"
#include "props/nature/zov_chicken_food_place.h"

QLLBY_REGISTER_COMPONENT(ZovChickenFoodMachine);

void ZovChickenFoodMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_eventReceiver, m_door, m_showPosition, m_hidePosition, m_foodPlaces, m_switchEventId);
}

void ZovChickenFoodMachine::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
}

ZovChickenFoodPlace* ZovChickenFoodMachine::Tray(int index) const {
    if (index < 0 || index >= static_cast<int>(m_foodPlaces.size())) return nullptr;
    return m_foodPlaces[static_cast<size_t>(index)].Get();
}

void ZovChickenFoodMachine::LoadState(const ZovChickenFoodMachineSaveModel& model) {
    const int count = static_cast<int>(m_foodPlaces.size());
    // A saved 5 with three trays becomes 2. The inner max keeps the upper bound at 0 when there
    // are no trays, since clamp needs its bounds in order.
    m_activeIndex = std::clamp(model.m_activeIndex, 0, std::max(0, count - 1));
    if (m_activeIndex != model.m_activeIndex)
        platform::Log::Warning("ZovChickenFoodMachine: saved tray ", model.m_activeIndex, " of ", count,
                               " trays; tray ", m_activeIndex, " is used");
}

void ZovChickenFoodMachine::OnStartGame() {
    for (int i = 0; i < static_cast<int>(m_foodPlaces.size()); ++i) {
        ZovChickenFoodPlace* tray = Tray(i);
        if (!tray) continue;
        // Zero is the shown position and 1 the hidden one. A saved index has to be loaded before
        // this point for its tray to be the one shown.
        MoveTray(tray, i == m_activeIndex ? 0.0f : 1.0f);
        tray->SetSurfaceEnable(i == m_activeIndex);
    }
    DoorCheck();
}

bool ZovChickenFoodMachine::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    ZovComponentActive::OnReceiveEvent(ev, scope);
    for (const BaseReceiverEv& receiver : m_eventReceiver) {
        if (!receiver.Matches(ev, scope, false)) continue;
        const std::string& id = ev.EventId();
        for (size_t i = 0; i < m_switchEventId.size(); ++i) {
            std::string entry = m_switchEventId[i];
            std::transform(entry.begin(), entry.end(), entry.begin(), [](unsigned char c) { return std::tolower(c); });
            // Matches on the tail of the id: entry "Feed2" is lowercased to "feed2" and fits the
            // id "coop_feed2". The entry's place in the list is the tray's index.
            if (id.size() < entry.size() || id.compare(id.size() - entry.size(), entry.size(), entry) != 0) continue;
            const int previous = m_activeIndex;
            m_activeIndex = static_cast<int>(i);
            SwitchMode(previous);
            break;
        }
        // Runs even if no entry fitted, so a receiver that matches a door event refreshes the
        // trays too.
        DoorCheck();
        break;
    }
    return false;
}

void ZovChickenFoodMachine::SwitchMode(int previous) {
    // Stopping the running routine first keeps two of them from moving trays at the same time.
    m_changeModeRoutine.Stop();
    m_changeModeRoutine = StartRoutine(PullUp(previous));
}

void ZovChickenFoodMachine::DoorCheck() {
    ZovDoor* door = m_door.Get();
    if (!door || door->m_doorDatas.empty()) return;
    const bool open = door->m_doorDatas.front().m_isOpen;
    // Passing this machine as the disabler leaves the tray's own switch-off alone, so opening the
    // door does not enable a hidden tray.
    for (auto& place : m_foodPlaces)
        if (ZovChickenFoodPlace* tray = place.Get()) tray->SetSurfaceEnable(open, this);
}

float ZovChickenFoodMachine::Progress(const ZovChickenFoodPlace* tray) const {
    const float span = (m_hidePosition - m_showPosition).Magnitude();
    ZovObject* obj = tray ? tray->Owner() : nullptr;
    if (!obj || span <= 0) return 0;
    // With shown (0, 0) and hidden (0, 3), a tray at (0, 1.5) gives 0.5. Reading the real position
    // lets an interrupted move resume where it stopped.
    return std::clamp((obj->RootTransform().LocalPos() - m_showPosition).Magnitude() / span, 0.0f, 1.0f);
}

void ZovChickenFoodMachine::MoveTray(ZovChickenFoodPlace* tray, float t) const {
    ZovObject* obj = tray ? tray->Owner() : nullptr;
    if (!obj) return;
    const platform::Vector2 p = m_showPosition + (m_hidePosition - m_showPosition) * t;
    obj->RootTransform().SetLocalPos(p.x, p.y);
}

#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
platform::Routine ZovChickenFoodMachine::PullUp(int index) {
    platform::Ref<ZovChickenFoodPlace> tray(Tray(index));
    if (tray) tray->SetSurfaceEnable(false);
    float t = Progress(tray.Get());
    while (t < 1) {
        co_await platform::NextFrame{};
        // The min makes t land on exactly 1, which ends the loop; at 0.05 s a frame each step is
        // 0.1.
        t += std::min(1 - t, kMoveSpeed * platform::Time::deltaTime());
        MoveTray(tray.Get(), t);
    }
    co_await platform::WaitSeconds{kPause};
    // Reads m_activeIndex at this moment, and storing the new handle lets IsChanging follow the
    // lowering as well.
    m_changeModeRoutine = StartRoutine(PullDown(m_activeIndex));
}

#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
platform::Routine ZovChickenFoodMachine::PullDown(int index) {
    platform::Ref<ZovChickenFoodPlace> tray(Tray(index));
    // The tray was already switched off, by OnStartGame or an earlier PullUp, so the surface comes
    // on only once the move has ended.
    float t = Progress(tray.Get());
    while (t > 0) {
        co_await platform::NextFrame{};
        t -= std::min(t, kMoveSpeed * platform::Time::deltaTime());
        MoveTray(tray.Get(), t);
    }
    co_await platform::WaitSeconds{kPause};
    m_changeModeRoutine = {};
    if (tray) tray->SetSurfaceEnable(true);
}
