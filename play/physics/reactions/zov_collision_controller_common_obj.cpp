/*
 * Decides what happens when a moving object's collider part touches, leaves or is dropped on a
 * part of a place. The choice rests on the object's kinds and the name of the place's node.
 * Special pairs go straight to the drink referee, gravity, the character panel or destruction, and
 * other pairs go to the trigger components of the two objects. Sub-part touches are handled apart
 * and cover just feet on chairs and pen tips in ink. Controllers are looked up on every call, so
 * only the game reference is kept.
 */
#include "play/physics/reactions/zov_collision_controller_common_obj.h"

#include <string>
#include <string_view>

#include "play/engine/components/i_character_seat.h"
#include "play/engine/components/i_play_character.h"
#include "play/engine/controllers/i_drink_referee.h"
#include "play/engine/controllers/i_gameplay_overlay.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/collider_trigger_data.h"
#include "play/physics/colliders/i_move_collider_trigger.h"
#include "play/physics/colliders/i_place_collider_trigger.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_move_collider_sub_part.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/collision/zov_collision_controller.h"
#include "play/physics/i_char_panel.h"
#include "play/physics/i_stick_and_destroyer.h"
#include "play/physics/i_surface_from_collision.h"
#include "play/physics/reactions/i_garbage_bin.h"
#include "play/physics/reactions/i_ink.h"
#include "play/physics/reactions/i_pen.h"

namespace {

// These are compared with scene node names, including upper and lower case. A renamed node no
// longer matches, and its touch then goes to the general callbacks.
constexpr std::string_view kRefiller = "DrinkRefillerMachine";
constexpr std::string_view kDrinkPlace = "DrinkPlaceColliderPart";
constexpr std::string_view kCharPanelPlace = "CharPanelPlaceColliderPart";
constexpr std::string_view kGarbagePlace = "GarbageColliderPart";
constexpr std::string_view kChairPlacePrefix = "ChairPlaceColliderPart";
constexpr std::string_view kInkPlacePrefix = "PenColorChangerCollider";
constexpr std::string_view kSurfaceSuffix = "SurfaceCol";
constexpr std::string_view kFootArea = "FootColArea";
constexpr std::string_view kPenPointer = "PenPointer";

// A text shorter than the prefix yields a shorter piece, which simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length test has to come first: for "Col" against a suffix of ten characters the unsigned
    // subtraction would wrap around, and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A gap anywhere between part, collider and owner gives null, which First accepts, so callers can
// chain the two without checks.
ZovObject* ObjectOf(ZovMoveColliderPart* part) {
    ZovMoveCollider* collider = part ? part->MoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

ZovObject* ObjectOf(ZovUnmoveColliderPart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

// A missing part gives an empty name, which matches none of the names above.
std::string NameOf(const platform::Behaviour* part) { return part ? part->node()->name() : std::string(); }

template <class T>
T* First(ZovObject* obj) {
    return obj ? obj->ComponentSystem().GetComponent<T>() : nullptr;
}

}  // namespace

ZovCollisionControllerCommonObj::ZovCollisionControllerCommonObj(ZovGameController* gameController)
    : m_gameController(gameController) {}

ZovCollisionControllerCommonObj::~ZovCollisionControllerCommonObj() = default;

// Null when there is no game or no collision controller. Is then answers false for every kind, so
// drags, exits and submits all end in the general callbacks with a null checker in their data.
ZovCommonObjectCollisionDataChecker* ZovCollisionControllerCommonObj::Checker() const {
    ZovGameController* game = m_gameController.Get();
    auto* collision =
        game ? dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
    return collision ? collision->CommonObjectColDataChecker() : nullptr;
}

// Tests the whole list of kinds on the mover's collider, so one object can pass for several types
// and the order of the tests in the handlers matters.
bool ZovCollisionControllerCommonObj::Is(ZovMoveColliderPart* mover, ObjectType type) const {
    ZovMoveCollider* collider = mover ? mover->MoveCollider() : nullptr;
    ZovCommonObjectCollisionDataChecker* checker = Checker();
    return collider && checker && checker->CheckInheritance(collider->m_moveCollideableData.m_objectType, type);
}

bool ZovCollisionControllerCommonObj::IsChar(ZovMoveColliderPart* collidedPart1) const {
    return Is(collidedPart1, ObjectType::Character) || Is(collidedPart1, ObjectType::CharacterKid);
}

namespace {

// Which of the two sides' callbacks a touch, an exit or a submit calls.
enum class Moment { Drag, Exit, Submit };

// Tells the mover first and the place second. Each side is handed the other's trigger interface,
// which is null when the other object has none, so implementations must accept null there.
void Callbacks(ZovGameController* game, ZovCommonObjectCollisionDataChecker* checker, ZovMoveColliderPart* part1,
               ZovUnmoveColliderPart* part2, Moment moment) {
    ZovObject* mover = ObjectOf(part1);
    ZovObject* place = ObjectOf(part2);
    IMoveColliderTrigger* moveSide = First<IMoveColliderTrigger>(mover);
    IPlaceColliderTrigger* placeSide = First<IPlaceColliderTrigger>(place);
    const ColliderTriggerData data{game, checker, part1, part2};
    // The place's side is looked up again: the mover's call may have changed the scene.
    switch (moment) {
        case Moment::Drag:
            if (moveSide) moveSide->OnDragged(placeSide, data);
            // The assignment inside the condition is intended: it refreshes the pointer and skips
            // the call if the place no longer has a trigger.
            if ((placeSide = First<IPlaceColliderTrigger>(ObjectOf(part2)))) placeSide->OnItemDragged(moveSide, data);
            break;
        case Moment::Exit:
            if (moveSide) moveSide->OnExitPlace(placeSide, data);
            if ((placeSide = First<IPlaceColliderTrigger>(ObjectOf(part2)))) placeSide->OnRemoveItem(moveSide, data);
            break;
        case Moment::Submit:
            if (moveSide) moveSide->OnPlaceSubmit(placeSide, data);
            if ((placeSide = First<IPlaceColliderTrigger>(ObjectOf(part2)))) placeSide->OnSubmitItem(moveSide, data);
            break;
    }
}

// A character's pose controller, which sits it on chairs and stands it up again.
ICharacterSeat* SeatOf(ZovObject* obj) {
    // Null for anything that is not a character, so callers test the result before posing.
    IPlayCharacter* character = First<IPlayCharacter>(obj);
    return character ? character->Seat() : nullptr;
}

}  // namespace

void ZovCollisionControllerCommonObj::OnColDrag(ZovMoveColliderPart* collidedPart1,
                                                ZovUnmoveColliderPart* collidedPart2) {
    ZovGameController* game = m_gameController.Get();
    IDrinkReferee* drinks = game ? game->GetDrinkController() : nullptr;
    const std::string place = NameOf(collidedPart2);
    ZovObject* mover = ObjectOf(collidedPart1);
    ZovObject* placeObj = ObjectOf(collidedPart2);
    // The refiller tells a glass from a pitcher by the last argument, true for a drink. An object
    // of both kinds counts as a drink, because that test comes first.
    if (Is(collidedPart1, ObjectType::Drink) && place == kRefiller) {
        // Once a drink pair has matched, a missing referee means that nothing happens; the touch
        // is not passed on to the callbacks.
        if (drinks) drinks->OnEnterMachineRefiller(mover, placeObj, true);
    } else if (Is(collidedPart1, ObjectType::DrinkPitcher) && place == kRefiller) {
        if (drinks) drinks->OnEnterMachineRefiller(mover, placeObj, false);
    } else if (Is(collidedPart1, ObjectType::DrinkPitcher) && place == kDrinkPlace) {
        if (drinks) drinks->OnEnterPictherCollidedDrink(mover, placeObj);
    } else {
        // Also reached by a drink pitcher over any other place, and by a plain drink over the
        // drink place.
        Callbacks(game, Checker(), collidedPart1, collidedPart2, Moment::Drag);
    }
}

void ZovCollisionControllerCommonObj::OnColDragExit(ZovMoveColliderPart* collidedPart1,
                                                    ZovUnmoveColliderPart* collidedPart2) {
    ZovGameController* game = m_gameController.Get();
    IDrinkReferee* drinks = game ? game->GetDrinkController() : nullptr;
    const std::string place = NameOf(collidedPart2);
    ZovObject* mover = ObjectOf(collidedPart1);
    ZovObject* placeObj = ObjectOf(collidedPart2);
    // These tests must stay the same as those in OnColDrag. If they differed, one receiver would
    // see an enter without its exit and another an exit without its enter.
    if (Is(collidedPart1, ObjectType::Drink) && place == kRefiller) {
        if (drinks) drinks->OnExitMachineRefiller(mover, placeObj, true);
    } else if (Is(collidedPart1, ObjectType::DrinkPitcher) && place == kRefiller) {
        if (drinks) drinks->OnExitMachineRefiller(mover, placeObj, false);
    } else if (Is(collidedPart1, ObjectType::DrinkPitcher) && place == kDrinkPlace) {
        if (drinks) drinks->OnExitPictherCollidedDrink(mover, placeObj);
    } else {
        Callbacks(game, Checker(), collidedPart1, collidedPart2, Moment::Exit);
    }
}

void ZovCollisionControllerCommonObj::OnColSubmit(ZovMoveColliderPart* collidedPart1,
                                                  ZovPlaceColliderPart* collidedPart2) {
    ZovGameController* game = m_gameController.Get();
    const std::string place = NameOf(collidedPart2);
    const bool holdable = Is(collidedPart1, ObjectType::Holdable);
    const bool isChar = IsChar(collidedPart1);
    // Any place whose name ends in the suffix counts, so "ShelfSurfaceCol" would match. This comes
    // before the panel and bin tests.
    if ((holdable || isChar) && EndsWith(place, kSurfaceSuffix)) {
        ZovSurfacePart* surface = collidedPart2 ? collidedPart2->m_surfacePart.Get() : nullptr;
        auto* gravity =
            game ? dynamic_cast<ISurfaceFromCollision*>(game->GetController(ComponentControllerKind::Gravity)) : nullptr;
        // The drop only names the surface that the next fall is to land on; the object is not
        // moved here. If the place part has no linked surface, gravity is left as it was and no
        // callback is made.
        if (surface && gravity) gravity->SetSurfaceFromCollision(surface->BoxCollider());
    } else if (isChar && place == kCharPanelPlace) {
        IGameplayOverlay* ui = game ? game->m_gameplayUI.Get() : nullptr;
        platform::Node* panelNode = ui ? ui->CharPanel() : nullptr;
        auto* panel = panelNode ? panelNode->GetComponent<ICharPanel>() : nullptr;
        IPlayCharacter* character = First<IPlayCharacter>(ObjectOf(collidedPart1));
        if (panel && character) panel->AddChar(character);
    } else if (holdable && place == kGarbagePlace) {
        auto* destruction =
            game ? dynamic_cast<IStickAndDestroyer*>(game->GetController(ComponentControllerKind::Destruction))
                 : nullptr;
        // Without a destruction controller the object stays as it is, and neither side is told.
        if (!destruction) return;
        // The bin may be gone by the time the thrown object is.
        platform::Ref<IGarbageBin> bin(First<IGarbageBin>(ObjectOf(collidedPart2)));
        // The callback holds its own copy of the reference and checks it when it runs. A place
        // without a bin component still has the object destroyed, with nobody to notify.
        destruction->StickAndDestroy(collidedPart1, collidedPart2, [bin] {
            if (IGarbageBin* garbage = bin.Get()) garbage->OnTrashed();
        });
    } else {
        Callbacks(game, Checker(), collidedPart1, collidedPart2, Moment::Submit);
    }
}

// A sub-part is a smaller area of a mover's part, and the object is reached through that part.
// Pairs other than the two below are ignored, with no general callbacks.
void ZovCollisionControllerCommonObj::OnSubPartEnter(ZovMoveColliderSubPart* subpart,
                                                     ZovPlaceColliderPart* collidedPart2) {
    if (!subpart || !collidedPart2) return;
    const std::string name = NameOf(subpart);
    const std::string place = NameOf(collidedPart2);
    ZovObject* mover = ObjectOf(subpart->ColliderPart());
    if (name == kFootArea && StartsWith(place, kChairPlacePrefix)) {
        if (ICharacterSeat* seat = SeatOf(mover)) seat->SitPose();
    } else if (name == kPenPointer && StartsWith(place, kInkPlacePrefix)) {
        IPen* pen = First<IPen>(mover);
        IInk* ink = First<IInk>(ObjectOf(collidedPart2));
        // A pen with a fixed colour keeps it. The new colour also stays after the pen leaves the
        // pot, since the exit handler deals with feet only.
        if (pen && ink && pen->ChangeableColor()) pen->ChangeColor(ink->InkColor());
    }
}

void ZovCollisionControllerCommonObj::OnSubPartExit(ZovMoveColliderSubPart* subpart,
                                                    ZovPlaceColliderPart* collidedPart2) {
    if (!subpart || !collidedPart2) return;
    const std::string name = NameOf(subpart);
    // Leaves early for everything but a foot area coming off a chair, so the lookups below run
    // only when a pose may change.
    if (name != kFootArea || !StartsWith(NameOf(collidedPart2), kChairPlacePrefix)) return;
    ICharacterSeat* seat = SeatOf(ObjectOf(subpart->ColliderPart()));
    if (!seat) return;
    ZovGameController* game = m_gameController.Get();
    auto* collision =
        game ? dynamic_cast<ZovCollisionController*>(game->GetController(ComponentControllerKind::Collision)) : nullptr;
    // With no collision record under this sub-part's name there is nothing left to compare
    // against, so the character stands up at once.
    if (!collision || !collision->SubpartCollisionController().Find(name)) {
        seat->SitToStandPose();
        return;
    }
    const std::vector<platform::BoxCollider2D*> boxes = collision->SubpartCollisionController().LiveBoxes(name);
    // Leaving one chair part need not mean standing up, so the seat decides from the boxes still
    // live for this name. It gets a pointer to a local list, which must not be kept after the
    // call.
    seat->CheckSitToStandPose(&boxes);
}
