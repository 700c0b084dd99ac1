/*
 * Lets the player page through numbered hair icons and apply the chosen one to the character in
 * the chair. OnTap either moves the index, which redraws the icon, or starts the hood sequence:
 * lock the character, lower the hood, change the hair, raise the hood, unlock. The steps are
 * chained through tween callbacks, and m_isBusy covers the whole chain so that taps in between are
 * ignored. The adult or kid set decides both the icon folder and the upper limit of the index.
 */
#include "props/home/zov_hairdressing_machine.h"

#include "characters/looks/character_component.h"
#include "characters/view/zov_character_view.h"
#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/home/home_services.h"

QLLBY_REGISTER_COMPONENT(ZovHairdressingMachine);

void ZovHairdressingMachineSaveModel::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_isAdult, m_currentHairIndexSelected);
}

void ZovHairdressingMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_defaultAssetIndex, m_adultHairIconAssetFolder, m_kidHairIconAssetFolder,
                 m_adultHairTotalIconAsset, m_kidHairTotalIconAsset, m_hairFrontSprite, m_prevButton, m_nextButton,
                 m_machineButtons, m_tweenMachineDown, m_tweenMachineUp, m_tweenMachineReset);
}

void ZovHairdressingMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_currentHairIndexSelected = m_defaultAssetIndex;
}

// Finds a character who is already in the chair when the game starts. The null test in the
// callback keeps the first match if several children carry a ZovCharacter.
void ZovHairdressingMachine::OnStartGame() {
    ZovObject* owner = Owner();
    if (!owner) return;
    m_currentCharacter = nullptr;
    owner->Parenting().TraverseChilds([this](ZovObject* child) {
        if (!m_currentCharacter) m_currentCharacter = home::ComponentOf<ZovCharacter>(child);
    });
    owner->Tweener().PlayExistingTween(m_tweenMachineReset);
}

// Wraps the index at both ends and redraws the icon. With a default of 1 and a total of 5, 6
// becomes 1 and 0 becomes 5. The total comes from m_isAdult, so that flag must be set before this
// is called.
void ZovHairdressingMachine::SetSelectedHairIndex(int value) {
    const int total = m_isAdult ? m_adultHairTotalIconAsset : m_kidHairTotalIconAsset;
    if (value > total)
        m_currentHairIndexSelected = 1;
    else if (value < m_defaultAssetIndex)
        m_currentHairIndexSelected = total;
    else
        m_currentHairIndexSelected = value;
    RenderHairDisplay();
}

// The number is joined straight onto the folder string, so the folder must bring its own
// separator: "hair/" with index 3 gives "hair/3".
void ZovHairdressingMachine::RenderHairDisplay() {
    RenderHairFront((m_isAdult ? m_adultHairIconAssetFolder : m_kidHairIconAssetFolder) +
                    std::to_string(m_currentHairIndexSelected));
}

void ZovHairdressingMachine::RenderHairFront(const std::string& path) {
    if (platform::SpriteRenderer* front = m_hairFrontSprite.Get())
        front->SetSprite(platform::Resources::Load<platform::Sprite>(path));
}

void ZovHairdressingMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovCharacter* character = home::ComponentOf<ZovCharacter>(home::MoverOf(colliderData));
    m_currentCharacter = character;
    // A character of the same set keeps the style already chosen. A change of set goes back to the
    // default index, since the old number belongs to the other set's icons.
    if (!character || character->m_isAdult == m_isAdult) return;
    m_isAdult = character->m_isAdult;
    SetSelectedHairIndex(m_defaultAssetIndex);
}

// The null test on col matters: without it, an area with no collider would match a press that has
// none.
bool ZovHairdressingMachine::Is(const platform::Ref<ZovTapArea>& area, const platform::Collider2D* col) {
    return col && area && area->Collider2D() == col;
}

void ZovHairdressingMachine::OnTap(platform::Collider2D* pressedCol2D) {
    if (m_isBusy) return;
    const bool prev = Is(m_prevButton, pressedCol2D);
    if (prev || Is(m_nextButton, pressedCol2D)) {
        // The raw neighbour is passed on, even if it is out of range, because SetSelectedHairIndex
        // does the wrapping.
        SetSelectedHairIndex(m_currentHairIndexSelected + (prev ? -1 : 1));
        if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("button");
        return;
    }
    for (const auto& button : m_machineButtons)
        if (Is(button, pressedCol2D)) return ChangeCharacterHair();
}

// Starts the hood sequence. It repeats the busy test from OnTap because it is public and can be
// called directly; a second run would overlap the tweens and the locking of the first.
void ZovHairdressingMachine::ChangeCharacterHair() {
    ZovCharacter* character = m_currentCharacter.Get();
    ZovObject* owner = Owner();
    if (m_isBusy || !character || !owner) return;
    m_isBusy = true;
    // The character is disabled and cannot be dragged while the hood moves. Both are undone in the
    // callback of the upward tween, so a new early exit between the two must undo them as well.
    character->ToggleCharacterDisabler(false, this);
    if (auto* drag = home::ComponentOf<ZovDraggable>(character->Owner())) drag->SetIsActive(false);
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("machine_move", owner->node());
    // The tween callback goes through a Ref, so it does nothing if the machine no longer exists
    // when the hood arrives.
    const platform::Ref<ZovHairdressingMachine> self(this);
    owner->Tweener().PlayExistingTween(m_tweenMachineDown, [self] {
        if (ZovHairdressingMachine* me = self.Get()) me->OnMachineDown();
    });
}

// Runs when the hood is down. If there is no character, view or "hair" component, the change and
// the particles are skipped, but the hood still goes up and the machine is freed.
void ZovHairdressingMachine::OnMachineDown() {
    ZovObject* owner = Owner();
    ZovCharacter* character = m_currentCharacter.Get();
    ZovCharacterView* view = character ? character->CharacterView() : nullptr;
    if (CharacterComponent* hair = view ? view->FindCharacterComponentBySaveID("hair") : nullptr) {
        hair->ChangeType(m_currentHairIndexSelected);
        if (ZovGeneralParticlePool* pool = home::ParticlePool(GameController())) {
            platform::Node* at = character->Owner()->node();
            // The particles are given the character's node as parent, so the world position of the
            // hair is converted to that node's space.
            const platform::Vector3 local = at->InverseTransformPoint(hair->node()->position());
            pool->PlayParticle("smokePop", {local.x, local.y}, at);
            pool->PlayParticle("Sparkle", {local.x, local.y}, at);
        }
    }
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("machine_press", owner ? owner->node() : nullptr, 1, kPressDelay);
    const platform::Ref<ZovHairdressingMachine> self(this);
    // Keeps hold of the character read at the start of this method, so the unlock reaches that one
    // even if m_currentCharacter changes while the hood rises.
    const platform::Ref<ZovCharacter> seated(character);
    if (owner)
        owner->Tweener().PlayExistingTween(m_tweenMachineUp, [self, seated] {
            ZovHairdressingMachine* me = self.Get();
            if (!me) return;
            if (ZovCharacter* c = seated.Get()) {
                c->ToggleCharacterDisabler(true, me);
                if (auto* drag = home::ComponentOf<ZovDraggable>(c->Owner())) drag->SetIsActive(true);
            }
            // Cleared last, after the character is unlocked, so a new run cannot start while the
            // old one is still releasing.
            me->m_isBusy = false;
        });
}

// The set must be restored before the index, because the index is checked against that set's
// total. A saved 12 with a total of 10 comes back as 1.
void ZovHairdressingMachine::LoadState(const ZovHairdressingMachineSaveModel& model) {
    m_isAdult = model.m_isAdult == 1;
    SetSelectedHairIndex(model.m_currentHairIndexSelected);
}
