/*
 * Turns taps on three buttons into a chosen swatch and a poured colour. InitComponent has to come
 * first: it reads the swatch count and the strip's resting x, and without a count the colour
 * methods do nothing. NextColor and PrevColor go through SelectColor, which starts a slide that
 * UpdateComponent then moves along. SetBucket records the bucket in place and switches the light,
 * whether it is called at start, on load or when an item comes or goes.
 */
#include "props/home/zov_paint_machine.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/input/zov_tap_area.h"
#include "props/home/home_services.h"
#include "props/home/zov_paint_bucket.h"

QLLBY_REGISTER_COMPONENT(ZovPaintMachine);

void ZovPaintMachineSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_colorIndex); }

ZovPaintMachine::ZovPaintMachine() = default;
ZovPaintMachine::~ZovPaintMachine() = default;

void ZovPaintMachine::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_nextColorButton, m_prevColorButton, m_pourColorButton, m_colorGroup, m_buttonSfx,
                 m_pourPaintSfx);
}

void ZovPaintMachine::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    if (ZovObject* owner = Owner()) m_tweener->Add(owner->node(), true);
    platform::Node* strip = m_colorGroup.Get();
    // This x is the base for each later slide, so it is read before anything shifts the strip.
    m_colorGroupStartXPos = strip ? strip->localPosition().x : 0;
    m_totalColor = strip ? static_cast<int>(strip->children().size()) : 0;
    // Comes after the tweener is made, because SetBucket plays no light tween without one.
    SetBucket(node() ? node()->GetComponentInChildren<ZovPaintBucket>(true) : nullptr);
}

void ZovPaintMachine::PlaySfx(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
}

void ZovPaintMachine::SetBucket(ZovPaintBucket* bucket) {
    m_bucket = bucket;
    if (!m_tweener) return;
    if (bucket) {
        m_tweener->PlayExistingTween("tw_lighton");
        return;
    }
    // The light-on tween is stopped first so that it does not go on running beside the light-off
    // one.
    if (m_tweener->IsTweenPlaying("tw_lighton")) m_tweener->StopTween("tw_lighton");
    m_tweener->PlayExistingTween("tw_lightoff");
}

void ZovPaintMachine::OnTap(platform::Collider2D* pressedCol2D) {
    auto is = [pressedCol2D](const platform::Ref<ZovTapArea>& button) {
        // The null test keeps a tap on nothing from matching a button whose own collider is null.
        return pressedCol2D && button.Get() && button->Collider2D() == pressedCol2D;
    };
    if (is(m_nextColorButton))
        NextColor();
    else if (is(m_prevColorButton))
        PrevColor();
    else if (is(m_pourColorButton))
        PourColor();
}

void ZovPaintMachine::NextColor() {
    PlaySfx(m_buttonSfx);
    // An empty strip has no colour to go to.
    if (m_totalColor <= 0) return;
    // Stops at the last swatch instead of wrapping round: with 5 swatches, index 4 stays 4.
    SelectColor(std::min(m_colorIndex + 1, m_totalColor - 1));
}

void ZovPaintMachine::PrevColor() {
    PlaySfx(m_buttonSfx);
    if (m_totalColor <= 0) return;
    SelectColor(std::max(m_colorIndex - 1, 0));
}

void ZovPaintMachine::PourColor() {
    ZovPaintBucket* bucket = m_bucket.Get();
    // Checked before the sound, so pouring with no bucket in place is silent, unlike the next and
    // previous buttons.
    if (!bucket || m_totalColor <= 0) return;
    PlaySfx(m_pourPaintSfx);
    // SelectColor sets the index at once, so a pour during a slide gives the colour being slid to.
    bucket->ChangeColor(m_colorIndex);
}

float ZovPaintMachine::SwatchX(int index) const {
    platform::Node* strip = m_colorGroup.Get();
    if (!strip || index < 0 || index >= static_cast<int>(strip->children().size())) return 0;
    platform::Node* swatch = strip->children()[static_cast<size_t>(index)].Get();
    return swatch ? swatch->localPosition().x : 0;
}

void ZovPaintMachine::SetStripX(float x) {
    if (platform::Node* strip = m_colorGroup.Get()) {
        platform::Vector3 p = strip->localPosition();
        p.x = x;
        strip->SetLocalPosition(p);
    }
}

void ZovPaintMachine::SelectColor(int colorIndex) {
    // Drops a slide still under way; the new one starts from wherever the strip has got to, so
    // quick taps cause no jump.
    m_interFloat.reset();
    platform::Node* strip = m_colorGroup.Get();
    if (!strip || m_totalColor <= 0) return;
    m_colorIndex = std::clamp(colorIndex, 0, m_totalColor - 1);
    // Moves the strip back by the swatch's own offset. With a resting x of 2 and a swatch at 3,
    // the strip goes to -1, and in an unscaled strip that swatch then stands at 2.
    m_interFloat = std::make_unique<InterpolationFloat>(strip->localPosition().x,
                                                        m_colorGroupStartXPos - SwatchX(m_colorIndex), kSlideTime);
    m_interFloat->OnLerp = [this](float x) { SetStripX(x); };
    m_interFloat->OnDone = [this] { m_interFloat.reset(); };
}

void ZovPaintMachine::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    SetBucket(home::ComponentOf<ZovPaintBucket>(home::MoverOf(colliderData)));
}

void ZovPaintMachine::LoadState(const ZovPaintMachineSaveModel& model) {
    platform::Node* strip = m_colorGroup.Get();
    m_colorIndex = model.m_colorIndex;
    // The count comes from InitComponent, so a load that ran before it would end here and lose the
    // saved colour.
    if (m_totalColor <= 0) {
        m_colorIndex = 0;
    } else if (m_colorIndex < 0 || m_colorIndex >= m_totalColor) {
        platform::Log::Warning("ZovPaintMachine: saved colour ", model.m_colorIndex, " outside its ", m_totalColor,
                               " swatches; clamped");
        // A saved index of 7 with 5 swatches becomes 4, and -1 becomes 0.
        m_colorIndex = std::clamp(m_colorIndex, 0, m_totalColor - 1);
    }
    // The strip must still stand at rest here, since its present x becomes the new base.
    m_colorGroupStartXPos = strip ? strip->localPosition().x : 0;
    // Placed directly, without a slide, so the loaded colour shows at once.
    SetStripX(m_colorGroupStartXPos - SwatchX(m_colorIndex));
    // Looks for the bucket again, so the light matches what stands in the machine after the load.
    SetBucket(node() ? node()->GetComponentInChildren<ZovPaintBucket>(true) : nullptr);
}

void ZovPaintMachine::UpdateComponent(float dt) {
    if (m_interFloat) m_interFloat->Run(dt);
    if (m_tweener) m_tweener->Update(dt);
}
