/*
 * Drives a node along local x, with a rider, wheels, sound and a traffic-light hold. InitComponent
 * has to run first, since it finds the node that the other methods reach through Trans. Two flags
 * steer each update: m_isMoving says the vehicle is under way, and m_isTrafficLightStop freezes it
 * without ending the trip. The border subclasses call the base update first, then do their own
 * border checks and reappear waits.
 */
#include "props/rides/zov_vehicles_move.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/physics/box_collider_2d.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"

QLLBY_REGISTER_COMPONENT(ZovVehiclesMove);

void ZovVehiclesMove::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_maxSpeed, m_reShowDelay, m_rightBorder, m_leftBorder, m_wheel, m_defaultPos,
                 m_isInitXUseDefaultPos, m_moveRight);
}

void ZovVehiclesMove::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    ZovObject* owner = Owner();
    m_trans = owner ? owner->node() : node();
    // Local x either way, so it compares directly with localPosition but not with a world position
    // under an offset parent.
    m_initX = m_isInitXUseDefaultPos ? m_defaultPos.x : m_trans->localPosition().x;
    m_speed = kInitialSpeed;
    if (owner)
        if (const PartData* part = owner->Parts().Data.get()) m_halfWidth = part->m_halfSize.x;
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    if (ZovCharacter* rider = m_trans->GetComponentInChildren<ZovCharacter>(true)) {
        m_characterRiding = rider;
        if (ZovObject* o = rider->Owner()) o->node()->SetLocalScale({1, 1, o->node()->localScale().z});
    }
}

void ZovVehiclesMove::OnStartGame() {
    platform::Node* t = Trans();
    if (!t) return;
    if (ZovCharacter* rider = Rider(); rider && rider->Owner()) {
        platform::Node* r = rider->Owner()->node();
        r->SetLocalScale({1, 1, r->localScale().z});
    }
    t->SetLocalPosition({m_defaultPos.x, m_defaultPos.y, t->localPosition().z});
    t->SetLocalScale({1, 1, t->localScale().z});
}

std::string ZovVehiclesMove::Tag() const { return Trans() ? Trans()->name() : std::string(); }

void ZovVehiclesMove::PlayStartSound() {
    SfxManager* sfx = Sfx();
    if (!sfx) return;
    std::string name = Tag();
    // The unsigned char parameter keeps tolower defined for bytes above 127, which a signed char
    // would pass as negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    // Tested before "car" because "carriage" contains it: "Carriage_2" would otherwise get the car
    // sound.
    if (has("carriage"))
        sfx->PlaySound("handle_move");
    else if (has("car"))
        sfx->PlaySound("car", Trans(), -1, 0, false, 0, Tag());
    else if (has("bus"))
        sfx->PlaySound("bus", Trans(), -1, 0, false, 0, Tag());
    else if (has("motorbike"))
        sfx->PlaySound("motorbike");
    else if (has("sled"))
        sfx->PlaySound("santa_bell");
}

void ZovVehiclesMove::StartMove() {
    PlayStartSound();
    m_isMoving = true;
}

void ZovVehiclesMove::StopTaggedSounds() {
    if (SfxManager* sfx = Sfx()) sfx->StopAudioByTag(Tag(), Trans(), false, 0);
}

void ZovVehiclesMove::Stop() {
    m_speed = kInitialSpeed;
    m_isMoving = false;
    StopTaggedSounds();
}

void ZovVehiclesMove::StopMove() {
    // During a light hold m_isMoving stays true, so OnWalkOff alone is enough to send the vehicle
    // on.
    if (!m_isTrafficLightStop) m_isMoving = false;
}

void ZovVehiclesMove::OnCharEnter(ZovCharacter* character) {
    m_characterRiding = character;
    if (!character || !character->Owner() || !Trans()) return;
    platform::Node* r = character->Owner()->node();
    r->SetLocalScale({Trans()->lossyScale().x, 1, r->localScale().z});
}

void ZovVehiclesMove::SetLocalX(float x) {
    platform::Vector3 p = Trans()->localPosition();
    p.x = x;
    Trans()->SetLocalPosition(p);
}

void ZovVehiclesMove::SetWorldX(float x) {
    platform::Vector3 p = Trans()->position();
    p.x = x;
    Trans()->SetPosition(p);
}

void ZovVehiclesMove::UpdateComponent(float dt) {
    platform::Node* t = Trans();
    if (!t) return;
    if (ZovCharacter* rider = Rider(); rider && rider->Owner()) {
        // The rider shows at world x scale 1 whichever way the vehicle faces.
        platform::Node* r = rider->Owner()->node();
        // The reset to 1 lets lossyScale measure the parents alone. With a parent scale of -1 the
        // rider gets 1 / -1 = -1 and shows at 1; without the reset, the next frame would read 1
        // and flip the rider back.
        r->SetLocalScale({1, 1, r->localScale().z});
        const float world = r->lossyScale().x;
        if (world != 0) r->SetLocalScale({1 / world, 1, r->localScale().z});
    }
    if (!m_isMoving || m_isTrafficLightStop) return;
    // The step uses the speed from before the gain: at the defaults the first frame runs at 10,
    // the next at 11, and the cap of 25 is reached after 15 gains.
    const float speed = m_speed;
    m_speed = std::min(m_speed + kAccel, m_maxSpeed);
    // Only exact world scales of 1 and -1 turn the vehicle; other scales keep their facing.
    const float facing = t->lossyScale().x;
    if ((m_moveRight && facing == -1) || (!m_moveRight && facing == 1))
        t->SetLocalScale({m_moveRight ? 1.0f : -1.0f, 1, t->localScale().z});
    const float step = speed * dt;
    SetLocalX(t->localPosition().x + (m_moveRight ? step : -step));
    for (const auto& w : m_wheel)
        if (platform::Node* wheel = w.Get()) {
            platform::Vector3 e = wheel->localEulerAngles();
            // Distance turns the wheel 50 to 1, so a step of 0.2 takes 10 off the angle in either
            // direction of travel.
            e.z -= std::fabs(step) * 50;
            wheel->SetLocalEulerAngles(e);
        }
}

void ZovVehiclesMove::TestTrafficLight(ZovPedestrianTrafficLight* light) {
    platform::BoxCollider2D* stop = light ? light->m_carStop.Get() : nullptr;
    if (!stop || !Trans()) return;
    const platform::Bounds b = stop->bounds();
    const float x = Trans()->position().x;
    bool held = false;
    if (m_moveRight) {
        const float front = x + m_halfWidth, left = b.min().x;
        // Example: with the box's left edge at 5 and a half width of 1, x is held strictly between
        // 4 and 4.5. A front already past the window is let through. At 60 frames a second the top
        // default step is 25 / 60 = 0.42, which still lands inside the 0.5.
        held = front > left && front < left + kLightWindow;
    } else {
        const float front = x - m_halfWidth, right = b.max().x;
        held = front > right - kLightWindow && front < right;
    }
    if (!held) return;
    m_isTrafficLightStop = true;
    m_speed = kInitialSpeed;
}

void ZovVehiclesMove::StartReShowTimer() {
    if (m_reShowDelay > 0)
        m_reShowTimer.emplace(m_reShowDelay);
    else
        ReShow();
}

void ZovVehiclesMove::UpdateReShowTimer(float dt) {
    if (!m_reShowTimer || m_reShowTimer->UpdateTimer(dt)) return;
    // Cleared before ReShow, so a new wait started in there would survive.
    m_reShowTimer.reset();
    ReShow();
}
