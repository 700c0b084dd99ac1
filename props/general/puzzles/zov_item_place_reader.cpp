/*
 * Applies a met or unmet result to three things: a tap blocker, a place that accepts objects, and
 * the owner's show and hide tweens. ToggleQuickCheck sets them all in one go, while ToggleCheck
 * blocks taps first and leaves the place until the tween has finished.
 */
#include "props/general/puzzles/zov_item_place_reader.h"

#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider.h"

QLLBY_REGISTER_COMPONENT(ZovItemPlaceReader);

void ZovItemPlaceReader::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_place, m_tapBlocker, m_tweenOnShow, m_tweenOnHide);
}

void ZovItemPlaceReader::ToggleBlocker(bool statement) {
    if (ZovTapArea* blocker = m_tapBlocker.Get()) blocker->SetIsActive(statement);
}

void ZovItemPlaceReader::SetPlaceOpen(bool open) {
    ZovPlaceCollider* place = m_place.Get();
    if (!place) return;
    if (open)
        place->RemoveDisabler(this);
    else
        place->AddDisabler(this, true);
}

void ZovItemPlaceReader::ToggleQuickCheck(bool statement) {
    ToggleBlocker(!statement);
    // Shut or open as after an animated change, so that an unmet place refuses objects after a
    // reload too.
    SetPlaceOpen(statement);
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->Tweener().PlayTween(statement ? m_tweenOnShow : m_tweenOnHide, nullptr);
    // Jumps the tween just started to its end, so no animation is seen.
    owner->Tweener().FastForward();
}

void ZovItemPlaceReader::ToggleCheck(bool statement) {
    ToggleBlocker(true);
    ZovObject* owner = Owner();
    if (!owner) return;
    // The opposite tween may still be running from the previous change and would work against the
    // new one.
    owner->Tweener().StopTween(statement ? m_tweenOnHide : m_tweenOnShow);
    const platform::Ref<ZovItemPlaceReader> self(this);
    // Used both as the tween's callback and directly. After a show the blocker is lifted; after a
    // hide it stays on, as in the unmet state of ToggleQuickCheck.
    auto done = [self, statement] {
        ZovItemPlaceReader* reader = self.Get();
        if (!reader) return;
        reader->SetPlaceOpen(statement);
        if (statement) reader->ToggleBlocker(false);
    };
    // Without the tween nothing would ever finish the change: it is made at once.
    const std::string& tween = statement ? m_tweenOnShow : m_tweenOnHide;
    if (owner->Tweener().GetExistingTweens(tween).empty()) return done();
    owner->Tweener().PlayTween(tween, done);
}
