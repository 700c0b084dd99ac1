/*
 * Takes a ticket through two machines, depending on where it is dropped. OnSticked picks the
 * machine from the place's name and starts a timed slide, UpdateComponent advances that slide, and
 * the callback at its end begins the next stage. Check-in runs CheckIn, EnterDone, ComeOut,
 * OutDone; cutting runs Cut, CutDone. One mover serves both routes, so a single slide runs at a
 * time. Stamp sets m_checked, which decides whether a cutter place accepts the ticket and what
 * gets saved.
 */
#include "props/rides/zov_airport_ticket.h"

#include <cctype>
#include <string>
#include <string_view>

#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/i_component_controller.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/part_data.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "props/rides/part_masking.h"
#include "props/rides/zov_airport_ticket_cutter_machine.h"
#include "props/rides/zov_airport_ticket_machine.h"

QLLBY_REGISTER_COMPONENT(ZovAirportTicket);

namespace {

// Ignores case and whatever follows the prefix, so a node named "airportticketcutterplace_2"
// matches kCutterPlace. A missing part or node matches nothing.
bool NameStartsWith(const ZovPlaceColliderPart* part, const char* prefix) {
    if (!part || !part->node()) return false;
    const std::string& name = part->node()->name();
    const std::string_view p(prefix);
    // Keeps name[i] in range below when the name is shorter than the prefix.
    if (name.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}

// Null when the place, its node, the owning object or the component is missing. CheckIn and Cut
// accept that null and still play their slide.
template <class T>
T* OnPlaceOwner(const ZovPlaceColliderPart* part) {
    ZovObject* owner = part && part->node() ? part->node()->GetComponentInParent<ZovObject>(true) : nullptr;
    return owner ? owner->ComponentSystem().GetComponent<T>() : nullptr;
}

ZovDestructionController* Destruction(const ZovGameController* game) {
    return game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction))
                : nullptr;
}

}  // namespace

void ZovAirportTicket::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprite, m_checkedSprite);
}

void ZovAirportTicket::InitComponent(ISceneStarter*, ZovSceneController* sceneController) {
    InitActive(sceneController);
}

void ZovAirportTicket::UpdateComponent(float dt) {
    if (m_mover) m_mover->Run(dt);
}

// Turns away one case: an unstamped ticket at a cutter place. A stamped ticket may still enter a
// check-in place and goes through the whole check-in again.
bool ZovAirportTicket::IsValidToCollide(ZovPlaceColliderPart* placeColliderPart) {
    return m_checked || !NameStartsWith(placeColliderPart, kCutterPlace);
}

void ZovAirportTicket::OnSticked(ZovPlaceColliderPart* placeColliderPart) {
    if (NameStartsWith(placeColliderPart, kMachinePlace))
        CheckIn(OnPlaceOwner<ZovAirportTicketMachine>(placeColliderPart));
    else if (NameStartsWith(placeColliderPart, kCutterPlace))
        Cut(OnPlaceOwner<ZovAirportTicketCutterMachine>(placeColliderPart));
}

// Zero without an owner or part data, which leaves the slides their fixed extra distance alone.
float ZovAirportTicket::Width() const {
    ZovObject* owner = Owner();
    const PartData* data = owner ? owner->Parts().Data.get() : nullptr;
    return data ? data->m_size.x : 0;
}

// Starting a slide replaces one still running, and the replaced slide's `end` is then not called.
void ZovAirportTicket::Slide(platform::Vector2 from, platform::Vector2 to, float time, void (ZovAirportTicket::*end)()) {
    m_mover = std::make_unique<InterpolationVec2>(Timing(time), from, to, true);
    // An empty m_mover marks the slide as finished: the OnLerp call that finds it empty runs `end`
    // instead of moving the ticket. It is emptied before `end` runs, so a slide started by `end`,
    // as EnterDone does through ComeOut, is not wiped out.
    m_mover->OnDone = [this] { m_mover.reset(); };
    m_mover->OnLerp = [this, end](platform::Vector2 at) {
        if (!m_mover) {
            (this->*end)();
            return;
        }
        if (ZovObject* owner = Owner()) {
            platform::Node* n = owner->node();
            // The slide works in x and y; the current z is written back unchanged.
            n->SetLocalPosition({at.x, at.y, n->localPosition().z});
        }
    };
}

// Both busy flags stay set from here until OutDone. The slide goes up by the ticket's width plus
// 4: a ticket 2 wide dropped at y = -0.5 ends at y = 5.5.
void ZovAirportTicket::CheckIn(ZovAirportTicketMachine* machine) {
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->IsInAction = true;
    m_isAnimating = true;
    m_airportTicketMachine = machine;
    if (machine) machine->OnTicketStartEnter();
    rides::MaskParts(owner, true);
    const platform::Vector3 p = owner->node()->localPosition();
    Slide({p.x, p.y}, {p.x, p.y + Width() + 4}, kEnterTime, &ZovAirportTicket::EnterDone);
}

// The ticket jumps from the far end of the entry slide to kInsidePos, with its parts turned
// upright, so that the way out starts just behind the slot.
void ZovAirportTicket::EnterDone() {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (platform::Node* parts = owner->Parts().Trans()) parts->SetLocalEulerAngles({0, 0, 0});
    platform::Node* n = owner->node();
    n->SetLocalPosition({kInsidePos.x, kInsidePos.y, n->localPosition().z});
    if (ZovAirportTicketMachine* machine = m_airportTicketMachine.Get()) machine->OnTicketEnterDone();
    ComeOut();
}

void ZovAirportTicket::ComeOut() {
    if (ZovAirportTicketMachine* machine = m_airportTicketMachine.Get()) machine->OnStartOut();
    // Stamped before the slide begins, so the ticket already has its checked face while it
    // emerges.
    Stamp();
    ZovObject* owner = Owner();
    const platform::Vector3 p = owner ? owner->node()->localPosition() : platform::Vector3{};
    Slide({p.x, p.y}, kOutPos, kOutTime, &ZovAirportTicket::OutDone);
}

void ZovAirportTicket::OutDone() {
    ZovObject* owner = Owner();
    rides::MaskParts(owner, false);
    if (owner) owner->IsInAction = false;
    m_isAnimating = false;
    if (ZovAirportTicketMachine* machine = m_airportTicketMachine.Get()) machine->OnTicketOutDone();
    // Dropped last, because the call above still needs the machine.
    m_airportTicketMachine = nullptr;
}

void ZovAirportTicket::Stamp() {
    // Set whether or not there is a sprite to swap, so the cutter's check does not depend on the
    // artwork.
    m_checked = true;
    if (platform::SpriteRenderer* face = m_sprite.Get(); face && m_checkedSprite) face->SetSprite(m_checkedSprite);
}

// Leaves m_isAnimating alone, so a save during the cut takes the ordinary path in SaveState and
// keeps the ticket where it is.
void ZovAirportTicket::Cut(ZovAirportTicketCutterMachine* cutter) {
    ZovObject* owner = Owner();
    if (!owner) return;
    if (ZovDestructionController* trash = Destruction(GameController())) trash->AddTrashProgressing(owner);
    m_airportTicketCutterMachine = cutter;
    if (cutter) cutter->OnTicketStartEnter();
    rides::MaskParts(owner, true);
    const platform::Vector3 p = owner->node()->localPosition();
    Slide({p.x, p.y}, {p.x, p.y + Width() + 1}, kCutTime, &ZovAirportTicket::CutDone);
}

void ZovAirportTicket::CutDone() {
    ZovObject* owner = Owner();
    // The in-progress mark from Cut comes off before the cutter hands the ticket to the same
    // controller's ToTrash.
    if (ZovDestructionController* trash = Destruction(GameController()); trash && owner) trash->RemoveTrashProgressing(owner);
    ZovAirportTicketCutterMachine* cutter = m_airportTicketCutterMachine.Get();
    // Cleared ahead of the call below, so IsBeingCut is already false when the cutter disposes of
    // the ticket.
    m_airportTicketCutterMachine = nullptr;
    if (cutter) cutter->OnTicketEnterDone(owner);
}

ZovAirportTicketSaveModel ZovAirportTicket::SaveState(ObjectData* ownerData, bool) {
    if (!m_isAnimating) return {m_checked ? 1 : 0};
    // Saved inside the check-in machine: it reloads where it would have come out, stamped.
    if (ownerData) {
        // Same end state as EnterDone and OutDone produce: the out position and no rotation,
        // written to the part data and to the "Parts" child record.
        ownerData->m_position = {kOutPos.x, kOutPos.y};
        if (ownerData->m_partsData) ownerData->m_partsData->m_rotation = 0;
        for (const auto& child : ownerData->m_childData)
            if (child && child->m_objectName == "Parts" && child->m_parent.empty()) child->m_rotation = 0;
    }
    return {1};
}

void ZovAirportTicket::LoadState(const ZovAirportTicketSaveModel& model) {
    // A zero leaves the ticket as it is; it does not take an existing stamp away.
    if (model.m_checked != 0) Stamp();
}
