/*
 * Runs a press that moves a design from a sticker sheet to a shirt. AfterInitComponent,
 * OnSubmitItem and OnRemoveItem keep track of which sheet and shirt lie on it, and CheckPower
 * works out whether its slots are filled. A tap on the lever then starts StartPrint, which chains
 * two tweens: at the end of the first the sheet is used up and the shirt printed, at the end of
 * the second the shirt and the lever are released. Both callbacks look up the press and its items
 * again instead of keeping raw pointers.
 */
#include "props/home/zov_printer_shirt.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "play/physics/colliders/zov_common_object_collision_data_checker.h"
#include "props/home/home_services.h"
#include "props/home/zov_printable_shirt.h"
#include "props/home/zov_printed_paper.h"

QLLBY_REGISTER_COMPONENT(ZovPrinterShirt);

void ZovPrinterShirt::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_batterySlot, m_pressPrint, m_presserSound);
}

void ZovPrinterShirt::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // The starting state is set without the power-on sound, since nobody has just switched the
    // machine on.
    CheckPower(false);
}

namespace {
// Depth-first search that tests a child before the nodes below it, so the first match in tree
// order wins. Gives null when there is none.
template <class T>
T* FirstBelow(platform::Node* node) {
    for (const auto& ref : node->children()) {
        platform::Node* child = ref.Get();
        if (!child) continue;
        if (T* found = home::ComponentOf<T>(child->GetComponent<ZovObject>())) return found;
        if (T* found = FirstBelow<T>(child)) return found;
    }
    return nullptr;
}
}  // namespace

// Finds a sheet and a shirt that already lie on the press at start-up, because apart from this
// only OnSubmitItem fills these two references.
void ZovPrinterShirt::AfterInitComponent() {
    if (ZovObject* owner = Owner()) {
        m_stickerPaper = FirstBelow<ZovPrintedPaper>(owner->node());
        m_printableShirt = FirstBelow<ZovPrintableShirt>(owner->node());
    }
}

// The press is on when each listed slot has a child that is a ZovObject. Two slots with one filled
// give true, then false, so it is off. An unset slot counts as empty, while an empty list leaves
// the press on.
void ZovPrinterShirt::CheckPower(bool playSfx) {
    bool on = true;
    for (const auto& ref : m_batterySlot) {
        ZovUnmoveColliderPart* slot = ref.Get();
        bool filled = false;
        if (slot)
            for (const auto& child : slot->node()->children())
                filled = filled || (child.Get() && child.Get()->GetComponent<ZovObject>());
        on = on && filled;
    }
    m_isOn = on;
    ZovObject* owner = Owner();
    if (!owner) return;
    if (on) {
        if (playSfx)
            if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("machine_on");
        // The opposite tween is stopped first so that the two don't animate the same object at
        // once.
        owner->Tweener().StopTween("tw_off");
        owner->Tweener().PlayExistingTween("tw_on");
    } else {
        owner->Tweener().StopTween("tw_on");
        owner->Tweener().PlayExistingTween("tw_off");
    }
}

namespace {
// True when the moved object's type is, or inherits from, the given type. A missing part, collider
// or checker gives false, so callers need no checks of their own.
bool Is(const ColliderTriggerData& data, ObjectType type) {
    ZovMoveColliderPart* moving = data.collidedPart1.Get();
    ZovMoveCollider* mover = moving ? moving->MoveCollider() : nullptr;
    return mover && data.checker && data.checker->CheckInheritance(mover->m_moveCollideableData.m_objectType, type);
}
}  // namespace

void ZovPrinterShirt::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* item = home::MoverOf(colliderData);
    if (Is(colliderData, ObjectType::StickerPaper)) m_stickerPaper = home::ComponentOf<ZovPrintedPaper>(item);
    if (Is(colliderData, ObjectType::PrintableCloth)) m_printableShirt = home::ComponentOf<ZovPrintableShirt>(item);
}

void ZovPrinterShirt::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    if (Is(colliderData, ObjectType::Battery)) CheckPower(true);
    ZovObject* item = home::MoverOf(colliderData);
    // The reference is cleared only if the removed object is the one being held; taking away
    // another sheet leaves it as it is. The shirt is handled in the same way below.
    if (Is(colliderData, ObjectType::StickerPaper) && StickerPaper() && StickerPaper()->Owner() == item)
        m_stickerPaper = nullptr;
    if (Is(colliderData, ObjectType::PrintableCloth) && PrintableShirt() && PrintableShirt()->Owner() == item)
        m_printableShirt = nullptr;
}

void ZovPrinterShirt::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* lever = m_pressPrint.Get();
    if (m_isBusy || !m_isOn || !lever || !pressedCol2D || lever->Collider2D() != pressedCol2D) return;
    // Both a sheet and a shirt are needed, so a pull on the lever with either missing does
    // nothing.
    if (!StickerPaper() || !PrintableShirt()) return;
    StartPrint();
}

void ZovPrinterShirt::StartPrint() {
    ZovPrintedPaper* sticker = StickerPaper();
    ZovPrintableShirt* shirt = PrintableShirt();
    ZovObject* owner = Owner();
    if (!sticker || !shirt || !owner) return;
    m_isBusy = true;
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(m_presserSound);
    // The number is copied now because the sheet is trashed at the end of the press tween, before
    // the shirt's Print uses it.
    shirt->m_designNum = sticker->m_designNum;
    shirt->EnableDrag(false);
    const platform::Ref<ZovPrinterShirt> self(this);
    owner->Tweener().PlayExistingTween("tw_press", [self] {
        ZovPrinterShirt* me = self.Get();
        if (!me) return;
        ZovPrintableShirt* printed = me->PrintableShirt();
        if (ZovPrintedPaper* used = me->StickerPaper()) {
            // Its design now lies on the shirt: it goes with the shirt's name, so it does not come home.
            if (ZovObject* o = used->Owner(); o && printed && printed->Owner())
                o->PuffInto.push_back(printed->Owner()->ObjectId);
            used->PrintOnCloth();
        }
        // Forgetting the used sheet means the next pull needs a fresh one, even if the trashed
        // object still exists for a while.
        me->m_stickerPaper = nullptr;
        if (printed) printed->Print();
        // The press stays busy and the shirt locked through the release as well; both are freed
        // only when this second tween ends.
        me->Owner()->Tweener().PlayExistingTween("tw_unpress", [self] {
            ZovPrinterShirt* p = self.Get();
            if (!p) return;
            if (ZovPrintableShirt* s = p->PrintableShirt()) s->EnableDrag(true);
            p->SetBusy(false);
        });
    });
}
