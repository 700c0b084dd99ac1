/*
 * Sends the sleigh on a round trip when it is tapped or a character is dropped on it. Ride starts
 * a chain of three tweens through Play: away, across the background place, and back to the front.
 * The places controller moves the sleigh between them, and m_isBusy blocks a second ride until the
 * last tween ends. The current passenger is in m_characterRiding, while m_ridingRider holds the
 * one the running ride began with.
 */
#include "props/rides/zov_christmass_sleight.h"

#include <algorithm>
#include <utility>

#include "characters/zov_character.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/events/base_sender_ev.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_tween.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/rides/zov_christmass_sleight_controller.h"

QLLBY_REGISTER_COMPONENT(ZovChristmassSleight);

void ZovChristmassSleight::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_deerPlaces);
}

void ZovChristmassSleight::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_places = ZovRideAwayPlaces::Find<ZovChristmassSleightController>(GameController());
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovChristmassSleight::OnStartGame() {
    ZovComponentActive::OnStartGame();
    ZovObject* owner = Owner();
    // Picks up a character already placed in the sleigh, for whom no drop is reported here.
    if (ZovCharacter* rider = owner ? owner->node()->GetComponentInChildren<ZovCharacter>() : nullptr)
        m_characterRiding = rider;
    Reset();
}

void ZovChristmassSleight::Reset() {
    if (ZovChristmassSleightController* places = m_places.Get()) places->MoveTo(GameController(), Owner(), false);
    if (ZovObject* owner = Owner()) owner->Tweener().PlayTween("tw_reset", {});
}

void ZovChristmassSleight::UpdateComponent(float) {
    ZovCharacter* rider = m_characterRiding.Get();
    platform::Node* n = rider ? rider->node() : nullptr;
    if (!n) return;
    // Never shown mirrored, whichever way the sleigh faces.
    const float z = n->localScale().z;
    // The local scale is reset first so that lossyScale shows the parents' sign alone. Under a
    // parent of x scale -1 it reads -1, and a local -1 then cancels it. Without the reset, last
    // frame's -1 would read as positive and the rider would flip every other frame.
    n->SetLocalScale({1, 1, z});
    n->SetLocalScale({n->lossyScale().x >= 0 ? 1.0f : -1.0f, n->localScale().y, z});
}

bool ZovChristmassSleight::IsTappable() const {
    const ZovObject* owner = Owner();
    return IsActive() && owner && !owner->IsInAction && !m_isBusy;
}

void ZovChristmassSleight::OnTap(platform::Collider2D*) {
    if (IsTappable()) Ride();
}

void ZovChristmassSleight::OnSubmitItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    if (!character) return;
    // The character is kept as passenger even if Ride then refuses for want of a deer, so a later
    // tap can take them along.
    m_characterRiding = character;
    Ride();
}

void ZovChristmassSleight::OnRemoveItem(IMoveColliderTrigger* moveCollider, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = ZovCharacter::Dropped(moveCollider, colliderData);
    // Another character leaving does not unseat the current passenger.
    if (character && character == m_characterRiding.Get()) m_characterRiding = nullptr;
}

bool ZovChristmassSleight::IsDeerExist() const {
    return std::any_of(m_deerPlaces.begin(), m_deerPlaces.end(), [](const auto& place) {
        const ZovUnmoveColliderPart* p = place.Get();
        // Any child of a deer place counts; its kind is not checked.
        return p && p->node()->childCount() > 0;
    });
}

void ZovChristmassSleight::Play(const char* tween, std::function<void(ZovChristmassSleight&)> then) {
    ZovObject* owner = Owner();
    if (!owner) return;
    // The tween holds a Ref instead of a bare pointer, so the next step is skipped if the sleigh
    // is gone when the tween ends. Steps get the sleigh as an argument and capture nothing.
    const platform::Ref<ZovChristmassSleight> self(this);
    owner->Tweener().PlayTween(tween, [self, then = std::move(then)] {
        if (ZovChristmassSleight* sleigh = self.Get()) then(*sleigh);
    });
}

void ZovChristmassSleight::Broadcast(const char* id) {
    BaseSenderEv ev(id);
    BroadcastEvent(ev);
}

void ZovChristmassSleight::Ride() {
    // Checked here as well, because a dropped character reaches Ride without passing IsTappable.
    if (!IsDeerExist() || m_isBusy) return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("button");
        sfx->PlaySound("santa_bell", Owner() ? Owner()->node() : nullptr);
    }
    m_isBusy = true;
    // A copy, since m_characterRiding may change during the ride and the character toggled here
    // must be the one toggled back at the end.
    m_ridingRider = m_characterRiding;
    if (ZovCharacter* rider = m_ridingRider.Get()) rider->ToggleCharacterDisabler(false, this);
    Broadcast("ev_tap");
    Play("tw_ride", [](ZovChristmassSleight& s) {
        if (ZovChristmassSleightController* places = s.m_places.Get()) places->MoveTo(s.GameController(), s.Owner(), true);
        s.Play("tw_ridebg", [](ZovChristmassSleight& s) {
            if (ZovChristmassSleightController* places = s.m_places.Get())
                places->MoveTo(s.GameController(), s.Owner(), false);
            if (ZovObject* owner = s.Owner()) {
                const float z = owner->node()->localPosition().z;
                // Jumps to the start of the way back while the sleigh is between tweens, keeping
                // its z.
                owner->node()->SetLocalPosition({kReturnX, kReturnY, z});
            }
            s.Play("tw_return", [](ZovChristmassSleight& s) {
                // Cleared before ev_done is sent, so a listener finds the sleigh no longer busy.
                s.m_isBusy = false;
                if (ZovCharacter* rider = s.m_ridingRider.Get()) rider->ToggleCharacterDisabler(true, &s);
                s.m_ridingRider = nullptr;
                s.Broadcast("ev_done");
            });
        });
    });
}
