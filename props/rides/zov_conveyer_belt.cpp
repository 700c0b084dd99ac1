/*
 * Carries objects along a series of sections, hands them from one section to the next and lets
 * them fall once they are past the edge of a surface. An object rides when its node is a child of
 * a section's parts node and is also a key in m_itemZov, which landing adds and removal erases.
 * UpdateComponent applies a pending button change, moves the riders and flips the animated node;
 * LateUpdateComponent then sorts the riders if m_hasChange was set. The start button holds the
 * on/off state, which ToggleProgress copies to the belt, its timer and its sound.
 */
#include "props/rides/zov_conveyer_belt.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sorting_group.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/controllers/zov_main_camera_controller.h"
#include "play/engine/motion/zov_object_motion.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_bottom.h"
#include "play/engine/objects/zov_object_parts.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/gravity/zov_gravity_controller.h"
#include "play/physics/i_gravityable.h"
#include "play/physics/layers/zov_layer_controller.h"
#include "props/general/puzzles/zov_button_light.h"

QLLBY_REGISTER_COMPONENT(ZovConveyerBelt);

namespace {

// Only the text is lowered, so the suffix must be given in lower case: "BeltOFF" matches "off".
// The length test keeps the subtraction from wrapping round for a text shorter than the suffix.
bool EndsWith(const std::string& text, std::string_view suffix) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The belt's own pointer identifies the disabler, so it has to be lifted by the same belt that
// added it.
void Cover(ZovUnmoveCollider* collider, IUnmoveColliderDisabler* belt, bool disabled) {
    if (!collider) return;
    if (disabled)
        collider->AddDisabler(belt, true);
    else
        collider->RemoveDisabler(belt);
}

}  // namespace

void ZovConveyerBelt::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_conveyerParts, m_conveyerAnimated, m_startOn, m_buttonSource, m_buttonPause, m_eventReciever,
                 m_speed);
}

// Goes into the sound data in InitComponent and is the tag by which ToggleProgress stops the loop,
// so both must get the same name.
std::string ZovConveyerBelt::OwnerName() const {
    ZovObject* owner = Owner();
    return owner ? owner->name() : node()->name();
}

platform::Node* ZovConveyerBelt::Root() const {
    ZovObject* owner = Owner();
    return owner ? owner->node() : node();
}

// A faster belt flips sooner: a speed of 2 halves the interval. Zero or a negative speed falls
// back to the plain interval, which avoids a division by zero.
float ZovConveyerBelt::FlipSeconds() const { return m_speed > 0 ? kFlipSeconds / m_speed : kFlipSeconds; }

void ZovConveyerBelt::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    for (ConveyerData& section : m_conveyerParts)
        if (platform::Node* parts = section.m_parts.Get()) section.m_surface = parts->GetComponent<ZovSurfacePart>();
    m_sfxData = SfxData(kSfx, -1, OwnerName());
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_isOn = m_startOn;
    if (m_isOn) {
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_sfxData, Root());
        // The timer has to exist before InitButton runs, because ToggleProgress takes a missing
        // timer as a sign that the sound must still be started.
        m_timer.emplace(FlipSeconds());
    }
    InitButton();
}

// Takes on objects that were placed on the sections in the scene and so may never report a
// landing. Their colliders are disabled just as OnObjectLanded does for later arrivals.
void ZovConveyerBelt::AfterInitComponent() {
    ZovComponentActive::AfterInitComponent();
    for (const ConveyerData& section : m_conveyerParts) {
        platform::Node* parts = section.m_parts.Get();
        if (!parts) continue;
        for (const auto& child : parts->children()) {
            ZovObject* obj = child->GetComponent<ZovObject>();
            if (!obj) continue;
            if (std::none_of(m_inConveyerBelt.begin(), m_inConveyerBelt.end(),
                             [obj](const auto& r) { return r.Get() == obj; }))
                m_inConveyerBelt.emplace_back(obj);
            if (!m_itemZov.contains(obj->node())) m_itemZov[obj->node()] = obj;
            SetCollidersDisabled(obj, true);
        }
    }
}

// Pushes m_isOn out to the buttons first, since ToggleProgress reads it back from the start
// button. In the other order, the button's old state would overwrite a loaded one.
void ZovConveyerBelt::InitButton() {
    if (ZovButtonLight* start = m_buttonSource.Get()) start->SetOn(m_isOn, false, false);
    if (ZovButtonLight* pause = m_buttonPause.Get()) pause->SetOn(!m_isOn, false, false);
    ToggleProgress();
}

// Returns false and changes nothing when there is no start button. With both buttons present, just
// one is active afterwards: pause while running, start while stopped.
bool ZovConveyerBelt::ToggleProgress() {
    ZovButtonLight* start = m_buttonSource.Get();
    if (!start) return false;
    m_isOn = start->IsOn();
    SfxManager* sfx = m_sfxManager.Get();
    if (m_isOn) {
        // The timer exists exactly while running, and so does the loop: a second start would
        // play it twice.
        if (!m_timer) {
            m_timer.emplace(FlipSeconds());
            if (sfx) sfx->PlaySound(m_sfxData, Root());
        }
    } else {
        m_timer.reset();
        if (sfx) sfx->StopAudioByTag(OwnerName(), Root(), false, 0);
    }
    if (ZovButtonLight* pause = m_buttonPause.Get()) {
        start->SetIsActive(!m_isOn);
        pause->SetIsActive(m_isOn);
    }
    return true;
}

// A sender ending in "off" brings the start button back, switched off, so the next ToggleProgress
// stops the belt. One ending in "on" brings back the pause button, and the start button's own
// state then decides.
bool ZovConveyerBelt::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    if (ZovComponentActive::OnReceiveEvent(ev, scope)) return true;
    if (!m_eventReciever.Matches(ev, scope, false)) return false;
    ZovButtonLight* start = m_buttonSource.Get();
    ZovButtonLight* pause = m_buttonPause.Get();
    if (start && !start->IsActive() && EndsWith(ev.SenderId(), "off")) {
        start->SetIsActive(true);
        start->SetOn(false, true, true);
    }
    if (pause && !pause->IsActive() && EndsWith(ev.SenderId(), "on")) {
        pause->SetIsActive(true);
        pause->SetOn(false, true, true);
    }
    // The change waits for the next UpdateComponent, so several events before it lead to a single
    // toggle.
    m_toggled = true;
    return true;
}

void ZovConveyerBelt::UpdateComponent(float dt) {
    // Done before riding, so the riders and the timer follow the new state in the same update.
    if (m_toggled) {
        ToggleProgress();
        m_toggled = false;
    }
    Ride(dt);
    // A false result means the interval has run out; a new timer starts and the animated node is
    // shown or hidden in turn.
    if (m_timer && !m_timer->UpdateTimer(dt)) {
        m_timer.emplace(FlipSeconds());
        if (platform::Node* animated = m_conveyerAnimated.Get()) animated->SetActive(!animated->activeSelf());
    }
}

// Tells whether the rider is close enough to the switching point, which is the next node's
// position or the origin of the current parts node. The step is added to the threshold so a fast
// rider cannot jump over the point between updates: a step of 0.1 and a threshold of 0.05 accept a
// distance of up to 0.15.
bool ZovConveyerBelt::PassesHandOver(const ConveyerData& section, const ZovObject* rider, platform::Vector2 step) {
    const platform::Node* next = section.m_next.Get();
    if (!next || !rider) return false;
    const platform::Node* at = const_cast<ZovObject*>(rider)->node();
    const float h = std::abs(step.x) + section.m_treshold;
    const float v = std::abs(step.y) + section.m_treshold;
    const PartData* data = const_cast<ZovObject*>(rider)->Parts().Data.get();
    // The vertical cases compare a point below the rider's node: with a half height of 0.5 and a
    // gap of 0.2, a rider at y 3 is measured at 2.3. Without part data, the node's own height is
    // used.
    const float lift = data ? data->m_halfSize.y + data->m_partMidToObjectGap.y : 0.0f;
    switch (section.m_switchMethod) {
        case SwitchConveyerMethod::H_NEXT: return std::abs(next->position().x - at->position().x) <= h;
        case SwitchConveyerMethod::H_CURRENT: return std::abs(at->localPosition().x) <= h;
        case SwitchConveyerMethod::V_NEXT: return std::abs(next->position().y - (at->position().y - lift)) <= v;
        case SwitchConveyerMethod::V_CURRENT: return std::abs(at->localPosition().y - lift) < v;
        case SwitchConveyerMethod::NONE: return false;
    }
    return false;
}

bool ZovConveyerBelt::Rides(const ZovObject* obj) const {
    return obj && m_itemZov.contains(const_cast<ZovObject*>(obj)->node());
}

// Works in two passes: the riders of each section are moved first, then releases and hand-overs
// are carried out. Reparenting during the first pass could put a rider into a section still to be
// walked and move it twice in one update.
void ZovConveyerBelt::Ride(float dt) {
    if (!m_isOn) return;
    std::vector<std::pair<platform::Ref<ZovObject>, platform::Ref<platform::Node>>> handOvers;
    std::vector<platform::Ref<ZovObject>> released;
    for (const ConveyerData& section : m_conveyerParts) {
        platform::Node* parts = section.m_parts.Get();
        if (!parts) continue;
        // The walk may hand riders over or drop them: it goes over the riders as they were.
        std::vector<platform::Ref<ZovObject>> riders;
        for (const auto& child : parts->children())
            if (auto found = m_itemZov.find(child.Get()); found != m_itemZov.end() && found->second)
                riders.push_back(found->second);
        // The step scales with time: a direction of (1, 0), a speed of 2 and a dt of 0.02 move
        // riders by 0.04.
        const platform::Vector2 step = section.m_direction * (m_speed * dt);
        for (const auto& r : riders) {
            ZovObject* rider = r.Get();
            if (!rider) continue;
            // Judged before the move, because the allowance already includes this step.
            const bool handOver = PassesHandOver(section, rider, step);
            platform::Node* at = rider->node();
            const platform::Vector3 p = at->position();
            at->SetPosition({p.x + step.x, p.y + step.y, p.z});
            platform::BoxCollider2D* box = section.m_surface ? section.m_surface->BoxCollider() : nullptr;
            const PartData* data = rider->Parts().Data.get();
            if (box && data) {
                const platform::Bounds b = box->bounds();
                // The rider must be wholly past one side. On a surface from -5 to 5, one spanning
                // 4.5 to 5.5 stays and one spanning 5.1 to 6.1 is released. Height plays no part,
                // and a released rider is not handed over as well.
                if (data->WorldRightBorder() < b.min().x || data->WorldLeftBorder() > b.max().x) {
                    released.push_back(r);
                    continue;
                }
            }
            if (handOver) handOvers.emplace_back(r, section.m_next);
        }
    }
    for (const auto& r : released) Release(r.Get());
    for (const auto& [r, next] : handOvers) {
        ZovObject* rider = r.Get();
        platform::Node* to = next.Get();
        if (!rider || !to) continue;
        rider->node()->SetParent(to, true);
        m_hasChange = true;
    }
}

// Turns a rider into a falling object and lifts the belt's hold on its colliders. The offset stays
// zero without a camera controller or part data. The entry in m_itemZov is not erased here but in
// OnObjectRemoved.
void ZovConveyerBelt::Release(ZovObject* rider) {
    if (!rider) return;
    ZovGameController* game = GameController();
    auto* camera = game ? dynamic_cast<ZovMainCameraController*>(game->GetController(ComponentControllerKind::MainCamera))
                        : nullptr;
    const PartData* data = rider->Parts().Data.get();
    const platform::Vector2 offset = camera && data ? camera->GetOutOfBGOffset(*data) : platform::Vector2{0, 0};
    if (auto* gravity =
            game ? dynamic_cast<ZovGravityController*>(game->GetController(ComponentControllerKind::Gravity)) : nullptr)
        gravity->InitFall(rider, offset, true);
    rider->Motion().OnEndDrag();
    SetCollidersDisabled(rider, false);
}

// Covers the rider's own colliders and those of the objects below each collider's owner, so things
// attached to the rider are included. The lists are copied because adding or removing a disabler
// may change them during the walk.
void ZovConveyerBelt::SetCollidersDisabled(ZovObject* obj, bool disabled) {
    if (!obj) return;
    auto coverAll = [&](ZovObject* below) {
        for (const auto& u : std::vector(below->ComponentSystem().UnmoveCollider))
            Cover(dynamic_cast<ZovUnmoveCollider*>(u.Get()), this, disabled);
    };
    for (const auto& u : std::vector(obj->ComponentSystem().UnmoveCollider)) {
        auto* collider = dynamic_cast<ZovUnmoveCollider*>(u.Get());
        if (!collider) continue;
        Cover(collider, this, disabled);
        if (ZovObject* colliderOwner = collider->Owner()) colliderOwner->Parenting().TraverseChilds(coverAll);
    }
}

void ZovConveyerBelt::LateUpdateComponent(float) {
    if (!m_hasChange) return;
    ZovGameController* game = GameController();
    auto* layers = game ? dynamic_cast<ZovLayerController*>(game->GetController(ComponentControllerKind::Layer)) : nullptr;
    for (const ConveyerData& section : m_conveyerParts) {
        platform::Node* parts = section.m_parts.Get();
        if (!parts) continue;
        std::vector<ZovObject*> riders;
        for (const auto& child : parts->children())
            if (auto found = m_itemZov.find(child.Get()); found != m_itemZov.end() && found->second)
                riders.push_back(found->second.Get());
        // Sorts by the height of the object's bottom rather than its node, so tall and short
        // objects compare by where they stand.
        auto key = [](ZovObject* o) {
            return o->node()->localPosition().y + (o->Bottom() ? o->Bottom()->NormalizedBottomPos.y : 0.0f);
        };
        for (size_t i = 0; i < riders.size(); ++i)
            for (size_t j = i + 1; j < riders.size(); ++j) {
                // Normally the highest comes first: keys 1, 3, 2 end as 3, 2, 1 and get orders 0,
                // 1, 2, which draws lower objects over higher ones. m_reverseSort turns this
                // round.
                const bool outOfOrder =
                    section.m_reverseSort ? key(riders[i]) > key(riders[j]) : key(riders[i]) < key(riders[j]);
                if (outOfOrder) std::swap(riders[i], riders[j]);
            }
        for (size_t i = 0; i < riders.size(); ++i) {
            platform::Node* n = riders[i]->node();
            n->SetSiblingIndex(static_cast<int>(i));
            if (layers) layers->UpdateRaycastLayering(n, false);
            if (auto* group = n->GetComponent<platform::SortingGroup>()) group->SetSortingOrder(static_cast<int>(i));
        }
    }
    m_hasChange = false;
}

// Registers the object but does not reparent it; Ride moves it only once its node is a child of a
// section's parts node.
void ZovConveyerBelt::OnObjectLanded(IGravityable* landed) {
    ZovObject* obj = landed ? landed->Owner() : nullptr;
    if (!obj) return;
    if (!m_itemZov.contains(obj->node())) m_itemZov[obj->node()] = obj;
    m_hasChange = true;
    SetCollidersDisabled(obj, true);
}

void ZovConveyerBelt::OnObjectRemoved(IGravityable* removedObj) {
    ZovObject* obj = removedObj ? removedObj->Owner() : nullptr;
    if (obj) m_itemZov.erase(obj->node());
}

// An editor save keeps the configured starting state, while a game save keeps whether the belt is
// running now.
std::string ZovConveyerBelt::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    return std::to_string((isEditorSave ? m_startOn : m_isOn) ? 1 : 0);
}

void ZovConveyerBelt::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    int value = 0;
    const char* end = jsonData.data() + jsonData.size();
    // The whole text must be a number: "0" is off and "1" is on, while an empty text or "1x"
    // leaves m_isOn as it was.
    if (auto [ptr, ec] = std::from_chars(jsonData.data(), end, value); ec == std::errc() && ptr == end)
        m_isOn = value != 0;
    InitButton();
}
