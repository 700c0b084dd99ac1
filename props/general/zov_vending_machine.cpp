/*
 * Hands out the drinks placed under each slot, one at most for each time the machine is switched
 * on. InitComponent hides and lists the drinks, and OnTap reads the pressed area's name as either
 * the switch or a slot. A drink tap needs m_isOn set and clears it, then starts the HandOut
 * routine, which reveals the drink after a short delay. UpdateComponent runs the lever's turn and
 * the blinking lights that SetOn sets up.
 */
#include "props/general/zov_vending_machine.h"

#include <charconv>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/physics/collider_2d.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "props/general/surface_hand_out.h"

QLLBY_REGISTER_COMPONENT(ZovVendingMachine);

void ZovVendingMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drinks, m_lights, m_switch, m_vendingMachineSurface);
}

void ZovVendingMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    for (DrinkData& slot : m_drinks) {
        // Rebuilt from the placement's children, so initializing again lists no drink twice. The
        // order of the children is the order of handing out.
        slot.m_objs.clear();
        if (platform::Node* placement = slot.m_drinkPlacement.Get())
            for (const platform::Ref<platform::Node>& child : placement->children())
                if (auto* drink = child->GetComponent<ZovObject>()) {
                    slot.m_objs.emplace_back(drink);
                    child->SetActive(false);
                }
        if (platform::Node* light = slot.m_light.Get()) light->SetActive(!slot.m_objs.empty());
    }
}

void ZovVendingMachine::SetOn(bool isOn) {
    m_isOn = isOn;
    // The turn starts from the lever's present angle, so switching again halfway does not make it
    // jump. For switching off, 270 becomes 270 - 360 = -90 and the lever turns 90 degrees to 0;
    // unshifted, it would go the long way round.
    const float from = m_switch ? m_switch->localRotationZ() : 0.0f;
    // Read back in [0, 360): the lever's -90 comes back as 270.
    const float start = from > 180 ? from - 360 : from;
    m_interRotation = std::make_unique<InterpolationFloat>(start, isOn ? kOnAngle : kOffAngle,
                                                           isOn ? kSwitchOnTime : kSwitchOffTime);
    m_interRotation->OnLerp = [this](float angle) {
        if (platform::Node* lever = m_switch.Get()) lever->SetLocalRotationZ(angle);
    };
    if (isOn)
        m_lightTimer.emplace(kLightInterval);
    else
        m_lightTimer.reset();
    if (platform::Node* lights = m_lights.Get()) lights->SetActive(isOn);
}

void ZovVendingMachine::UpdateComponent(float dt) {
    if (m_interRotation) m_interRotation->Run(dt);
    // UpdateTimer returns true while the interval is still running. Each interval that ends flips
    // the lights, so on and off together take about 2 * 0.6 = 1.2 seconds.
    if (!m_lightTimer || m_lightTimer->UpdateTimer(dt)) return;
    m_lightTimer.emplace(kLightInterval);
    if (platform::Node* lights = m_lights.Get()) lights->SetActive(!lights->activeSelf());
}

// "TapAreaDrink3" gives 3. "TapAreaDrink", "TapAreaDrink0" and "TapAreaDrink3b" give 0, as does a
// number too large for an int.
int ZovVendingMachine::SlotNumber(std::string_view areaName) {
    if (areaName.substr(0, kDrinkArea.size()) != kDrinkArea) return 0;
    // The prefix has matched, so the name is at least that long and substr cannot throw.
    const std::string_view rest = areaName.substr(kDrinkArea.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || n < 1) return 0;
    return n;
}

void ZovVendingMachine::OnTap(platform::Collider2D* pressedCol2D) {
    if (!IsActive() || !pressedCol2D) return;
    const std::string& area = pressedCol2D->node()->name();
    SfxManager* sfx = m_sfxManager.Get();
    if (area == kOnArea) {
        if (m_isOn) return;
        if (sfx) sfx->PlaySound("button");
        SetOn(true);
        return;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (area.rfind(kDrinkArea, 0) != 0 || !m_isOn) return;
    // Comes before the slot is checked, so a tap on an empty or unknown slot also switches the
    // machine off.
    SetOn(false);
    const int slot = SlotNumber(area);
    if (slot < 1 || slot > static_cast<int>(m_drinks.size()) || m_drinks[static_cast<size_t>(slot - 1)].m_objs.empty())
        return;
    if (sfx) sfx->PlaySound("drink_machine");
    StartRoutine(HandOut(static_cast<size_t>(slot - 1)));
}

platform::Routine ZovVendingMachine::HandOut(size_t slot) {
    co_await platform::WaitSeconds{kHandOutDelay};
    // Looked at afresh after the wait, since a drink counted in OnTap may have gone or been handed
    // out by then. Refs to drinks that no longer exist are dropped from the front until a live one
    // turns up.
    DrinkData& data = m_drinks[slot];
    while (!data.m_objs.empty() && !data.m_objs.front()) data.m_objs.erase(data.m_objs.begin());
    if (data.m_objs.empty()) co_return;
    ZovObject* drink = data.m_objs.front().Get();
    drink->node()->SetActive(true);
    // The slot lets go of the drink before the surface gets it, so it cannot be handed out twice.
    data.m_objs.erase(data.m_objs.begin());
    if (data.m_objs.empty())
        if (platform::Node* light = data.m_light.Get()) light->SetActive(false);
    HandOutOnSurface(GameController(), drink, m_vendingMachineSurface.Get());
}
