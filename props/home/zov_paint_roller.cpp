/*
 * Handles what the roller does to the places it is dragged over: it takes a colour from a bucket,
 * repaints a plane and, where allowed, wipes car dirt. OnDragged picks the case from the part's
 * name and the mover's type. Two pieces of state decide the painting: m_colorIndex chooses an
 * entry in m_colors, and the alpha of the colour sprite tells whether there is paint on the
 * roller. Both are saved, and LoadState brings them back together.
 */
#include "props/home/zov_paint_roller.h"

#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/resources/resources.h"
#include "props/general/i_repaintable.h"
#include "props/home/home_services.h"
#include "props/home/zov_car_dirt.h"
#include "props/home/zov_paint_bucket.h"

QLLBY_REGISTER_COMPONENT(ZovPaintRoller);

namespace {
constexpr const char* kPlanePlacePrefix = "AirplaneColliderPart";
// Alpha this close to zero counts as no paint when painting a plane and when loading; CanDraw
// compares with plain zero instead.
constexpr float kDry = 1e-4f;
}  // namespace

void ZovPaintRollerSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_colorIndex, m_spriteAlpha); }

void ZovPaintRoller::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_colorIndex, m_colors, m_colorSprite, m_rollerColorResourcesPathPrefix, m_particlePos,
                 m_pointingPosition, m_canAlsoClean, m_particle);
}

void ZovPaintRoller::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    // Starts the last position at the tip's world position, so it does not begin at the default 0,
    // 0.
    if (const platform::Node* tip = m_pointingPosition.Get()) m_lastPosition = {tip->position().x, tip->position().y};
}

platform::Color ZovPaintRoller::SelectedColor() const {
    // An index outside the list gives fully transparent black, so callers need no range check of
    // their own.
    return HasColor(m_colorIndex) ? m_colors[static_cast<size_t>(m_colorIndex)] : platform::Color{0, 0, 0, 0};
}

void ZovPaintRoller::SetSelectedColor(const platform::Color& color) {
    // Overwrites the entry in the list itself, so a later dip to the same index gives the new
    // colour too.
    if (HasColor(m_colorIndex)) m_colors[static_cast<size_t>(m_colorIndex)] = color;
}

float ZovPaintRoller::PaintAlpha() const {
    const platform::SpriteRenderer* paint = m_colorSprite.Get();
    // A roller with no colour sprite reads as dry, which also makes CanDraw false.
    return paint ? paint->color().a : 0;
}

void ZovPaintRoller::ShowColorSprite() {
    platform::SpriteRenderer* paint = m_colorSprite.Get();
    if (!paint) return;
    // File names count from one: index 2 loads the name ending in 3.
    const std::string path = "Sprites/" + m_rollerColorResourcesPathPrefix + std::to_string(m_colorIndex + 1);
    if (auto sprite = platform::Resources::Load<platform::Sprite>(path)) paint->SetSprite(sprite);
}

void ZovPaintRoller::ChangeColor(int index) {
    // The index comes from a bucket, which knows nothing of this list's length. With 6 colours,
    // index 6 is refused here before anything has changed.
    if (!HasColor(index)) {
        platform::Log::Warning("ZovPaintRoller: colour ", index, " is not in its list of ", m_colors.size(),
                               "; kept its colour");
        return;
    }
    m_colorIndex = index;
    // Has to follow the assignment above, because SelectedColor reads m_colorIndex.
    if (HasColorListeners()) TellColor(platform::Color32(SelectedColor()));
    ShowColorSprite();
    // Makes a dry roller wet; an alpha already above zero is left as it is.
    if (PaintAlpha() <= 0) home::SetAlpha(m_colorSprite.Get(), 1);
    ZovGeneralParticlePool* pool = home::ParticlePool(GameController());
    ZovObject* owner = Owner();
    if (pool && owner) {
        pool->PlayParticle("smokePop", m_particlePos, owner->Parts().Trans());
        pool->PlayParticle("Sparkle", m_particlePos, owner->Parts().Trans());
    }
}

void ZovPaintRoller::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* place = colliderData.collidedPart2.Get();
    const std::string name = home::PartName(place);
    ZovObject* target = home::OwnerOf(place);
    if (name == ZovPaintBucket::kPlace && home::MoverIs(colliderData, ObjectType::PaintRoller))
        if (auto* bucket = home::ComponentOf<ZovPaintBucket>(target)) ChangeColor(bucket->ColorIndex());
    // Matched by prefix, unlike the bucket's exact name, so several parts of a plane can share
    // this case.
    if (name.starts_with(kPlanePlacePrefix) && home::MoverIs(colliderData, ObjectType::PaintRoller)) {
        auto* plane = home::ComponentOf<IRepaintable>(target);
        ZovObject* owner = Owner();
        // A dry roller or one without a valid colour leaves the plane as it is.
        if (plane && owner && std::abs(PaintAlpha()) > kDry && HasColor(m_colorIndex))
            plane->ChangeColor(SelectedColor(), m_particlePos, owner->Parts().Trans());
    }
    // Wiping needs both the flag and a CleaningTool mover, while the two paint cases ask for a
    // PaintRoller.
    if (m_canAlsoClean && name.starts_with(ZovDirt::kPlacePrefix) && home::MoverIs(colliderData, ObjectType::CleaningTool))
        if (auto* dirt = home::ComponentOf<ZovCarDirt>(target)) {
            SetParticleActive(true, false);
            dirt->Clean();
        }
}

void ZovPaintRoller::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    // Repeats the conditions under which OnDragged starts the particles, so leaving another kind
    // of place does not touch them.
    if (m_canAlsoClean && home::PartName(colliderData.collidedPart2.Get()).starts_with(ZovDirt::kPlacePrefix) &&
        home::MoverIs(colliderData, ObjectType::CleaningTool))
        SetParticleActive(false, false);
}

// Ends the sound that OnStartDraw began, and stops the particles whatever place the roller is
// over, since no place is tested here.
void ZovPaintRoller::OnEndDrag() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->StopAudioByName(kSfx, nullptr, false, 0);
    SetParticleActive(false, false);
}

void ZovPaintRoller::OnStartDraw(const std::string&) {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kSfx);
}

// The second flag is ignored, so no sound is played from here.
void ZovPaintRoller::SetParticleActive(bool statement, bool) { home::SetPlaying(m_particle.Get(), statement); }

void ZovPaintRoller::LoadState(const ZovPaintRollerSaveModel& model) {
    const bool dry = std::abs(model.m_spriteAlpha) <= kDry;
    // A dry roller with an index outside the list is reset without a warning, as no visible paint
    // is lost.
    if (!HasColor(model.m_colorIndex) && dry) {
        m_colorIndex = 0;
        home::SetAlpha(m_colorSprite.Get(), 0);
        return;
    }
    // Here the save did hold paint, so the loss is logged. With 4 colours, a saved index of 9 and
    // alpha 1 loads as index 0 and alpha 0.
    if (!HasColor(model.m_colorIndex)) {
        platform::Log::Warning("ZovPaintRoller: saved colour ", model.m_colorIndex, " is not in its list of ",
                               m_colors.size(), "; left dry");
        m_colorIndex = 0;
        home::SetAlpha(m_colorSprite.Get(), 0);
        return;
    }
    m_colorIndex = model.m_colorIndex;
    home::SetAlpha(m_colorSprite.Get(), model.m_spriteAlpha);
    // A dry roller needs no sprite yet; ChangeColor loads one at the next dip.
    if (!dry) ShowColorSprite();
}
