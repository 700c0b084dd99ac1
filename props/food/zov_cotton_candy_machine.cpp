/*
 * Makes cotton candy in steps that share the sugar index, the current stick and a busy flag. A jar
 * dragged over the hole sets the sugar and the cloud's colour, and a stick found below the node or
 * placed later becomes the spin tween's target. A tap on the button then locks the machine and
 * plays the spin, whose callback asks for the candy and unlocks everything again.
 */
#include "props/food/zov_cotton_candy_machine.h"

#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/food/food_machine_lookup.h"
#include "props/food/zov_cotton_candy_jar.h"
#include "props/food/zov_cotton_candy_stick.h"
#include "tween/components/tween_scale.h"

QLLBY_REGISTER_COMPONENT(ZovCottonCandyMachine);

using food_machine::DraggedAt;

void ZovCottonCandyMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_candyIndex, m_cottonCandyPath, m_candyButton, m_dustParticle, m_particleGradients, m_tweenSpin);
}

void ZovCottonCandyMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    FindStick();
}

void ZovCottonCandyMachine::FindStick() { UseStick(node()->GetComponentInChildren<ZovCottonCandyStick>()); }

// Each change of stick goes through here, so that the spin tween's target stays in step with
// m_candyStick; null means no stick.
void ZovCottonCandyMachine::UseStick(ZovCottonCandyStick* stick) {
    m_candyStick = stick;
    TweenScale* spin = m_tweenSpin.Get();
    if (!spin) return;
    platform::Node* parts = stick ? stick->node()->FindChild("Parts") : nullptr;
    spin->m_tweenData.m_otherTarget = parts;
    // Without a stick there is nothing to spin; the tween is rebuilt when one comes.
    if (parts) spin->Setup();
}

void ZovCottonCandyMachine::CloudPlay(bool on) { food_machine::PlayOrStop(m_dustParticle.Get(), on); }

void ZovCottonCandyMachine::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    if (ZovObject* jarObj = DraggedAt(data, kHole, ObjectType::CottonCandyJar)) {
        // The candy is picked from m_candyIndex when the spin ends, so a new sugar taken now would
        // change it half way.
        if (m_isBusy) return;
        if (auto* jar = jarObj->ComponentSystem().GetComponent<ZovCottonCandyJar>()) {
            m_candyIndex = jar->m_cottonCandyIndex;
            // A jar without a stream still gives its sugar; the cloud keeps its colour.
            platform::ParticleSystem* stream = jar->m_particle.Get();
            if (platform::ParticleSystem* cloud = m_dustParticle.Get(); cloud && stream)
                cloud->main().startColor = stream->main().startColor;
            CloudPlay(true);
        }
    }
    if (ZovObject* stickObj = DraggedAt(data, kStickPlace, ObjectType::CottonCandyStick)) {
        // Only the machine's own stick leaving its place takes it away.
        auto* stick = stickObj->ComponentSystem().GetComponent<ZovCottonCandyStick>();
        if (stick && stick == m_candyStick.Get()) UseStick(nullptr);
    }
}

void ZovCottonCandyMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ZovObject* stickObj = DraggedAt(data, kStickPlace, ObjectType::CottonCandyStick);
    if (!stickObj) return;
    if (auto* stick = stickObj->ComponentSystem().GetComponent<ZovCottonCandyStick>()) UseStick(stick);
}

void ZovCottonCandyMachine::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    // During a spin the cloud belongs to the spin, and OnSpinDone stops it.
    if (!m_isBusy && DraggedAt(data, kHole, ObjectType::CottonCandyJar)) CloudPlay(false);
}

std::string ZovCottonCandyMachine::CandyPath(int index) const {
    // Index 1 appends A and index 26 appends Z; the caller keeps the index in that range.
    return m_cottonCandyPath + static_cast<char>('A' + index - 1);
}

void ZovCottonCandyMachine::OnTap(platform::Collider2D* pressedCol2D) {
    ZovTapArea* button = m_candyButton.Get();
    ZovCottonCandyStick* stick = m_candyStick.Get();
    ZovObject* owner = Owner();
    // The tap is ignored unless it hits this button while the machine is idle and has both a stick
    // and sugar; index 0 means no sugar yet.
    if (!pressedCol2D || !button || button->Collider2D() != pressedCol2D || m_isBusy || !stick || m_candyIndex == 0 ||
        !owner)
        return;
    if (SfxManager* sfx = m_sfxManager.Get()) {
        sfx->PlaySound("button", nullptr, 1);
        sfx->PlaySound(SfxData("blender", ""), owner->node(), 0);
    }
    // Set before the tween starts, so that a second tap can't begin another spin.
    m_isBusy = true;
    // The stick has to stay put during the spin, because the candy is built at its m_spawnPlace.
    stick->EnableDrag(false);
    CloudPlay(true);
    TweenScale* spin = m_tweenSpin.Get();
    platform::Ref<ZovCottonCandyMachine> self(this);
    owner->Tweener().PlayTween(spin ? spin->m_tweenData.m_id : std::string(), [self] {
        if (ZovCottonCandyMachine* m = self.Get()) m->OnSpinDone();
    });
}

void ZovCottonCandyMachine::OnSpinDone() {
    ZovCottonCandyStick* stick = m_candyStick.Get();
    ZovRuntimeObjectCreator* creator = food_machine::Creator(GameController());
    // m_candyIndex is a public, described field, so its range is checked again here. Out of range,
    // no candy is made.
    if (stick && creator && m_candyIndex >= 1 && m_candyIndex <= kLetters)
        creator->CreatePendingZovObject(CandyPath(m_candyIndex), stick->m_spawnPlace.Get(), {0, 0}, "", true, false,
                                        [](ZovObject* candy) {
                                            if (!candy) return;
                                            // A bottom at -0.4 puts the candy at y 0.4; one
                                            // without a Bottom stays at 0. The callback captures
                                            // nothing, so it depends on neither the machine nor
                                            // the stick still being there.
                                            const float bottom =
                                                candy->Bottom() ? candy->Bottom()->NormalizedBottomPos.y : 0.0f;
                                            platform::Node* n = candy->node();
                                            n->SetLocalPosition({0, std::fabs(bottom), n->localPosition().z});
                                            n->SetLocalRotationZ(0);
                                            platform::Log::Info("new candy name : ", candy->name());
                                        });
    // From here on the steps run whether or not a candy was asked for, so a missing stick or
    // creator can't leave the machine locked.
    CloudPlay(false);
    if (stick) stick->EnableDrag(true);
    m_isBusy = false;
    // OnTap started this sound on the owner's node, so it is stopped on that node.
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName("blender", Owner() ? Owner()->node() : node());
}

void ZovCottonCandyMachine::LoadState(const ZovCottonCandyMachineSaveModel& model) {
    m_candyIndex = model.m_lastCandyIndex;
    if (m_candyIndex < 0 || m_candyIndex > kLetters) {
        platform::Log::Warning(saved_state::Source(*this), ": sugar ", m_candyIndex, " is not a letter; none kept");
        m_candyIndex = 0;
    }
    // The colours start at sugar 1, so index 3 reads entry 2. A sugar without an entry leaves the
    // cloud's colour as it was.
    const size_t entry = static_cast<size_t>(m_candyIndex - 1);
    if (m_candyIndex != 0 && entry < m_particleGradients.size())
        if (platform::ParticleSystem* cloud = m_dustParticle.Get()) cloud->main().startColor = m_particleGradients[entry];
    // The stick is not in the saved model, so it is looked up in the node tree again.
    FindStick();
}
