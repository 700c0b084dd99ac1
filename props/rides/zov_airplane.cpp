/*
 * Runs a plane that can be repainted, opened for service and sent on a flight. InitComponent
 * builds the tweener and UpdateComponent has to keep advancing it, because each following step
 * starts from a tween's completion callback. A flight runs from engine start through take-off to
 * landing, with the door held busy throughout. Painting and loading both write m_planeColor before
 * tinting the sprites, and saving reads the same member.
 */
#include "props/rides/zov_airplane.h"

#include <algorithm>
#include <cctype>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "framework/engine/ruvo_engine.h"
#include "framework/ext/value/color_ext.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/particles/particle_system.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "props/general/doors/zov_door.h"
#include "props/general/spray_shade.h"

QLLBY_REGISTER_COMPONENT(ZovAirplane);

namespace {

// Six or eight hex digits once every "0x" and "#" is gone: the forms a plane colour is saved in.
bool IsColourText(std::string text) {
    // The search starts again after each cut, so repeated and mixed prefixes all go: "0x#FF8800"
    // becomes "#FF8800", then "FF8800", whose six digits pass. The text is a by-value copy, so the
    // caller's string is untouched.
    for (const char* cut : {"0x", "#"})
        for (size_t at; (at = text.find(cut)) != std::string::npos;) text.erase(at, std::char_traits<char>::length(cut));
    return (text.size() == 6 || text.size() == 8) &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

void ZovPlaneSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_colorHex); }

ZovAirplane::ZovAirplane() = default;
ZovAirplane::~ZovAirplane() = default;

void ZovAirplane::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_planeColor, m_changeAbleSpriteColor, m_planeDoor, m_fuelLatch, m_fuelLatchOpen, m_fuelLatchClose,
                 m_carousel, m_carouselOpen, m_carouselClose, m_planeEngineSfx, m_planeTakeOffSfx, m_planeLanding,
                 m_startPos);
}

void ZovAirplane::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_tweener = std::make_unique<CTweenChainer>();
    // The owner's node is used if there is one, else the component's own, the same choice Park
    // makes, so tweens and parking work on the same root.
    m_tweener->Add(Owner() ? Owner()->node() : node(), true);
    Tint();
    Park();
    if (ZovDoor* door = m_planeDoor.Get()) door->SetBusy(false);
}

void ZovAirplane::UpdateComponent(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

void ZovAirplane::Tint() {
    for (const auto& ref : m_changeAbleSpriteColor)
        if (platform::SpriteRenderer* part = ref.Get()) part->SetColor(m_planeColor);
}

void ZovAirplane::Park() {
    platform::Node* root = Owner() ? Owner()->node() : node();
    // Only x and y are reset; z is kept so that parking does not change the plane's depth.
    root->SetLocalPosition({m_startPos.x, m_startPos.y, root->localPosition().z});
}

void ZovAirplane::PlaySfx(const SfxData& sfx) {
    if (SfxManager* manager = m_sfxManager.Get()) manager->PlaySound(sfx);
}

ZovPlaneSaveModel ZovAirplane::SaveState(ObjectData*, bool) {
    // Color32 holds eight bits per channel, so a reloaded colour can differ slightly from a finer
    // one set in m_planeColor.
    return {ColorExt::ColorToHex(platform::Color32(m_planeColor))};
}

void ZovAirplane::LoadState(const ZovPlaneSaveModel& model) {
    // The check comes first so that HexToColor gets only text of the expected shape. "FF88" has
    // four digits, so it takes the warning branch and m_planeColor stays as it was.
    if (IsColourText(model.m_colorHex)) {
        m_planeColor = ColorExt::HexToColor(model.m_colorHex);
        Tint();
    } else {
        platform::Log::Warning("ZovAirplane: \"" + model.m_colorHex + "\" saved for " +
                               (Owner() ? Owner()->ObjectId : std::string("?")) +
                               " is not a colour; the plane keeps its own");
    }
    // Done after either branch: the save holds only a colour, so the position comes from
    // m_startPos.
    Park();
}

platform::Gradient ZovAirplane::SprayGradient(const platform::Color& c) {
    return SprayShade::Of(c);
}

// The colour is stored before Tint is called because Tint takes no argument and reads
// m_planeColor. The next save picks up the new paint from there too.
void ZovAirplane::ChangeColor(const platform::Color& colour, platform::Vector2 rollerPosition, platform::Node* parent) {
    m_planeColor = colour;
    Tint();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound("puff");
    ZovGameController* game = GameController();
    auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr;
    platform::ParticleSystem* spray = pool ? pool->PlayParticle("SprayBig", rollerPosition, parent, true) : nullptr;
    SprayShade::Tint(spray, colour);
}

void ZovAirplane::OpenFuelLatch(bool open) {
    if (platform::SpriteRenderer* latch = m_fuelLatch.Get()) latch->SetEnabled(open);
    PlaySfx(open ? m_fuelLatchOpen : m_fuelLatchClose);
}

void ZovAirplane::OpenCarousel(bool open, std::function<void()> onDoneOpen, std::function<void()> onDoneClose) {
    PlaySfx(open ? m_carouselOpen : m_carouselClose);
    // Only the callback for the requested direction is kept; the other is dropped without being
    // called, which is why callers can pass {} for it.
    std::function<void()> done = open ? std::move(onDoneOpen) : std::move(onDoneClose);
    if (m_tweener) m_tweener->PlayExistingTween(open ? "tw_openCarousel" : "tw_closeCarousel", [done] {
        // Calling an empty std::function throws, so the test lets a caller ask for no notice at
        // all.
        if (done) done();
    });
}

void ZovAirplane::TakingOff(std::function<void()> onDoneFly) {
    if (ZovDoor* door = m_planeDoor.Get()) {
        // The matching release is in Landing's tween callback. Any new way to end a flight has to
        // clear the flag as well.
        door->SetBusy(true);
        door->CloseDoor(0);
    }
    PlaySfx(m_planeEngineSfx);
    if (!m_tweener) return;
    // The lambdas are mutable because each moves the callback on to the next stage; in a const
    // lambda the move would quietly become a copy. After the hand-over this stage's copy is spent,
    // so it is good for one run.
    m_tweener->PlayExistingTween("tw_startengine", [this, onDoneFly = std::move(onDoneFly)]() mutable {
        PlaySfx(m_planeTakeOffSfx);
        m_tweener->PlayExistingTween("tw_takeoff",
                                     [this, onDoneFly = std::move(onDoneFly)]() mutable { Landing(std::move(onDoneFly)); });
    });
}

void ZovAirplane::Landing(std::function<void()> onDoneLanding) {
    PlaySfx(m_planeLanding);
    if (!m_tweener) return;
    m_tweener->PlayExistingTween("tw_landing", [this, onDoneLanding = std::move(onDoneLanding)] {
        // The door is released before the caller is told, so the callback already finds it usable.
        if (ZovDoor* door = m_planeDoor.Get()) door->SetBusy(false);
        if (onDoneLanding) onDoneLanding();
    });
}
