/*
 * Steps through outfits on a display and puts the chosen one on the animal standing on the
 * machine. The surface component reports a landed animal to FindParentArea, which stores one of
 * the animal's parts as the place and starts the lamp blinking; dragging the animal off clears it.
 * Submit trashes the old outfit and requests a new object, which StickOnto attaches once the
 * callback delivers it. Sprites and templates are read with the same index, so their orders have
 * to match.
 */
#include "props/nature/zov_fitting_machine.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/ext/value/unicode_text.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/template.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/template_path.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/stick/zov_stickable_core.h"
#include "props/nature/zov_animal.h"
#include "props/nature/zov_fitting_machine_surface.h"

namespace {

// Folds ASCII letters only. An empty part matches every text, because find then returns 0.
bool ContainsNoCase(const std::string& text, const std::string& part) {
    return UnicodeText::ToLowerAscii(text).find(UnicodeText::ToLowerAscii(part)) != std::string::npos;
}

ZovObject* PartOwner(const ZovUnmoveColliderPart* part) {
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    return collider ? collider->Owner() : nullptr;
}

// A node without a TemplatePath gives an empty path, so two such nodes compare as equal.
std::string PathOf(const platform::Node* root) {
    const TemplatePath* path = root ? root->GetComponent<TemplatePath>() : nullptr;
    return path ? path->m_path : std::string();
}

// The play objects whose roots hang directly under the place.
std::vector<ZovObject*> ObjectsIn(ZovUnmoveColliderPart* place) {
    // Collected into a list of its own, so that Submit can trash objects without changing the
    // children being walked.
    std::vector<ZovObject*> found;
    for (const auto& child : place->node()->children())
        if (ZovObject* obj = child ? child->GetComponent<ZovObject>() : nullptr) found.push_back(obj);
    return found;
}

}  // namespace

QLLBY_REGISTER_COMPONENT(ZovFittingMachine);

void ZovFittingMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_display, m_fittingSurface, m_objectBaseName, m_spawnPartName, m_displaySprites, m_templates,
                 m_indicator);
}

void ZovFittingMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_currentDisplay = 0;
    // The surface ignores landings and drags until it has this link.
    if (ZovFittingMachineSurface* surface = m_fittingSurface.Get()) surface->InitFittingMachineSurface(this);
    if (platform::Node* lamp = m_indicator.Get()) lamp->SetActive(false);
    SelectDisplay();
    m_gameController = GameController();
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovFittingMachine::AfterInitComponent() {
    // An animal left standing on the machine is dressed here again.
    for (ZovObject* obj : node()->GetComponentsInChildren<ZovObject>(false)) {
        platform::Node* parent = obj->node()->parent();
        if (obj != Owner() && parent && parent->GetComponent<ZovSurfacePart>() && ZovAnimal::IsAnimal(obj)) {
            FindParentArea(obj);
            // An animal without a fitting part leaves the place unset, so the search goes on to
            // the next one.
            if (m_spawnPlace) return;
        }
    }
}

void ZovFittingMachine::SelectDisplay() {
    platform::SpriteRenderer* display = m_display.Get();
    // An index past the end of the sprites leaves the earlier picture showing.
    if (display && m_currentDisplay >= 0 && m_currentDisplay < static_cast<int>(m_displaySprites.size()))
        display->SetSprite(m_displaySprites[m_currentDisplay]);
}

void ZovFittingMachine::FindParentArea(ZovObject* animal) {
    if (!ZovAnimal::IsAnimal(animal)) return;
    // Objects the animal carries may have parts below its node too, so the owner check limits the
    // search to the animal's own. If none matches, the earlier place is kept.
    for (ZovUnmoveColliderPart* part : animal->node()->GetComponentsInChildren<ZovUnmoveColliderPart>(true))
        if (PartOwner(part) == animal && ContainsNoCase(part->node()->name(), m_spawnPartName)) {
            SetParentArea(part);
            return;
        }
}

// Null ends the fitting: the lamp goes dark, and a timer of -1 makes UpdateComponent leave it so.
void ZovFittingMachine::SetParentArea(ZovUnmoveColliderPart* part) {
    m_spawnPlace = part;
    if (platform::Node* lamp = m_indicator.Get()) lamp->SetActive(part != nullptr);
    m_lightTimer = part ? kBlinkInterval : -1;
}

// Worked out from the place on each call, so the animal and the place cannot disagree.
ZovObject* ZovFittingMachine::CurrentAnimal() const { return PartOwner(m_spawnPlace.Get()); }

void ZovFittingMachine::UpdateComponent(float dt) {
    // With 0.1 seconds left and a dt of 0.25 the timer reaches -0.15; the lamp flips and a full
    // 0.6 seconds start again, without carrying the overshoot over.
    if (m_lightTimer >= 0 && (m_lightTimer -= dt) < 0) {
        m_lightTimer = kBlinkInterval;
        if (platform::Node* lamp = m_indicator.Get()) lamp->SetActive(!lamp->activeSelf());
    }
}

void ZovFittingMachine::PlayButton() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("button");
}

void ZovFittingMachine::OnTap(platform::Collider2D* pressedCol2D) {
    if (!pressedCol2D) return;
    // The name of the pressed collider's node picks the button; other names do nothing.
    const std::string& name = pressedCol2D->node()->name();
    const int count = static_cast<int>(m_templates.size());
    if (name == "ButtonNext") {
        m_currentDisplay = count > 0 ? (m_currentDisplay + 1) % count : 0;
        PlayButton();
        SelectDisplay();
    } else if (name == "ButtonPrev") {
        // Adding count first keeps the left side from going negative: with three outfits, index 0
        // gives (0 + 3 - 1) % 3 = 2.
        m_currentDisplay = count > 0 ? (m_currentDisplay + count - 1) % count : 0;
        PlayButton();
        SelectDisplay();
    } else if (name == "ButtonSubmit") {
        Submit();
    }
}

void ZovFittingMachine::Submit() {
    ZovUnmoveColliderPart* place = m_spawnPlace.Get();
    ZovObject* animal = CurrentAnimal();
    if (!place || !animal || m_isSpawning || m_currentDisplay < 0 || m_currentDisplay >= static_cast<int>(m_templates.size()))
        return;
    const std::shared_ptr<platform::Template>& outfit = m_templates[m_currentDisplay];
    if (!outfit) return;
    const std::string wanted = PathOf(outfit->root());
    // An outfit with the same path already on the place ends the submit before the button sounds
    // or anything is trashed.
    for (ZovObject* worn : ObjectsIn(place))
        if (PathOf(worn->node()) == wanted) return;
    ZovGameController* game = m_gameController.Get();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    // Checked before the old outfit is trashed, so a missing creator does not leave the animal
    // undressed.
    if (!creator) return;
    PlayButton();
    auto* destruction =
        dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction));
    // Only objects whose name contains the base name are trashed; anything else on the place
    // stays. The same base name is passed to the creator for the new outfit.
    for (ZovObject* old : ObjectsIn(place))
        if (destruction && ContainsNoCase(old->node()->name(), m_objectBaseName)) destruction->ToTrashParentOnly(old);
    // Set before the request, so that a callback running at once would still be the one to clear
    // it.
    m_isSpawning = true;
    creator->CreatePendingZovObject(
        outfit, place, {0, 0}, m_objectBaseName, true, false,
        [self = platform::Ref<ZovFittingMachine>(this), animal = platform::Ref<ZovObject>(animal),
         placeRef = platform::Ref<ZovUnmoveColliderPart>(place)](ZovObject* made) {
            ZovFittingMachine* me = self.Get();
            if (!me) return;
            // Cleared before the result is looked at, so a failed creation does not block later
            // submits.
            me->m_isSpawning = false;
            if (made && animal && placeRef) me->StickOnto(made, animal.Get(), placeRef.Get());
        });
}

// By the outfit's own rules: its collision rule naming the place gives the event that picks the
// stick rule.
void ZovFittingMachine::StickOnto(ZovObject* outfit, ZovObject* animal, ZovUnmoveColliderPart* place) {
    auto* mover = outfit->ComponentSystem().GetComponent<ZovMoveCollider>();
    auto* stickable = outfit->ComponentSystem().GetComponent<ZovStickableCore>();
    if (!mover || !stickable) return;
    const std::string& placeName = place->node()->name();
    const CollisionData* rule = nullptr;
    // The first match wins. A place named "Head" matches a rule whose collider id is
    // "animal_head"; that rule's event id must in turn be contained in the event id of a stick
    // rule.
    for (const CollisionData& c : mover->m_collisionTriggers)
        if (ContainsNoCase(c.m_otherColliderId, placeName)) {
            rule = &c;
            break;
        }
    if (!rule) return;
    for (const StickableEv& ev : stickable->StickEvs())
        if (ContainsNoCase(ev.m_eventId, rule->m_senderEv.m_eventId)) {
            // Copied, so that the rule stays valid should DoStick change the list it came from.
            const StickableEv chosen = ev;
            stickable->DoStick(chosen, animal, dynamic_cast<ZovPlaceColliderPart*>(place), outfit,
                               mover->m_moveCollideableData.m_moveColliderPart.Get());
            return;
        }
}
