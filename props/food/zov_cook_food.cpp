/*
 * Cooks a food in one of two ways: by creating the result listed for the cooker, or by gradually
 * turning its sprites to the cooked colour when none is listed. Cook chooses between CloneResult
 * and CookBrown. CloneResult trashes the food only once its replacement exists, while the browning
 * is advanced by UpdateComponent. Saving keeps the sprite colour alone, so a half-browned food
 * comes back with the colour it had reached.
 */
#include "props/food/zov_cook_food.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "tween/typed/timing.h"
#include "props/food/zov_cooker.h"

QLLBY_REGISTER_COMPONENT(ZovCookFood);

void ZovCookFood::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_foodSprites, m_cookedColor, m_results);
}

void ZovCookFood::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
    m_gameController = GameController();
    // Empty references are removed first, so a list holding nothing else also falls back to the
    // renderers found under the node.
    std::erase_if(m_foodSprites, [](const auto& s) { return !s; });
    if (m_foodSprites.empty())
        for (platform::SpriteRenderer* s : node()->GetComponentsInChildren<platform::SpriteRenderer>(true))
            m_foodSprites.emplace_back(s);
}

void ZovCookFood::UpdateComponent(float dt) {
    if (m_colorChanger) m_colorChanger->Run(dt);
}

// The first live sprite stands for the whole food, both as the start of the browning and in the
// save.
platform::SpriteRenderer* ZovCookFood::FirstSprite() const {
    for (const auto& s : m_foodSprites)
        if (platform::SpriteRenderer* r = s.Get()) return r;
    return nullptr;
}

void ZovCookFood::SetColor(const platform::Color& color) {
    for (const auto& s : m_foodSprites)
        if (platform::SpriteRenderer* r = s.Get()) r->SetColor(color);
}

void ZovCookFood::Cook(CookerType type, ZovCooker* cooker) {
    // While a result is being created, further cooking is refused; otherwise one food could yield
    // several results.
    if (!cooker || !cooker->CanCook() || m_resultPending) return;
    auto result = std::find_if(m_results.begin(), m_results.end(),
                               [type](const CookedResult& r) { return r.m_cookWith == type; });
    if (result == m_results.end()) return CookBrown();
    // The cooker's surface is preferred, and only there is the result's height adjusted. Without
    // one, the result goes to the place the food itself is in.
    if (ZovSurfacePart* surface = cooker->CookerSurface())
        return CloneResult(result->m_templatePath, surface, true);
    ZovObject* owner = Owner();
    CloneResult(result->m_templatePath, owner ? owner->Parenting().GetUnmoveColliderPart() : nullptr, false);
}

void ZovCookFood::CookBrown() {
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(SfxData(kCookSfx, ""), nullptr, kCookSfxInterval);
    // A food without a sprite has no colour to turn.
    platform::SpriteRenderer* first = FirstSprite();
    if (!first) return;
    // The change starts from the first sprite's present colour, so cooking again midway continues
    // without a jump. Every sprite gets the same colour at each step, and differing tints are
    // lost.
    m_colorChanger = std::make_unique<InterpolationColor>(Timing(kColorChangeTime), first->color(),
                                                          platform::Color(m_cookedColor), true);
    m_colorChanger->OnLerp = [this](platform::Color c) { SetColor(c); };
    // The reset destroys this lambda too, so it must stay the last thing done here.
    m_colorChanger->OnDone = [this] { m_colorChanger.reset(); };
}

void ZovCookFood::CloneResult(const std::string& path, ZovUnmoveColliderPart* spawnPlace, bool surfaceSpawn) {
    ZovGameController* game = m_gameController.Get();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    ZovObject* owner = Owner();
    if (!creator || !owner) return;
    const platform::Vector3 local = owner->node()->localPosition();
    // "Food/FriedEgg" gives the tag "FriedEgg"; a path without a slash is used whole.
    const std::string tag = path.substr(path.find_last_of('/') + 1);
    // Set before the request, so that a callback running at once would still clear it afterwards.
    m_resultPending = true;
    creator->CreatePendingZovObject(
        path, spawnPlace, {local.x, local.y}, tag, true, false,
        [self = platform::Ref<ZovCookFood>(this), food = platform::Ref<ZovObject>(owner),
         game = platform::Ref<ZovGameController>(game), surfaceSpawn](ZovObject* created) {
            // Cleared before the checks below, so a food whose result failed can be cooked again.
            if (ZovCookFood* me = self.Get()) me->m_resultPending = false;
            // No result (its creation already said why): the food stays as it is.
            ZovObject* f = food.Get();
            if (!created || !f) return;
            if (surfaceSpawn)
                if (ZovObjectBottom* bottom = created->Bottom()) {
                    platform::Node* n = created->node();
                    const platform::Vector3 p = n->localPosition();
                    // The result is raised by the distance of its bottom from its origin: a bottom
                    // at y = -0.4 gives a local y of 0.4, which puts the bottom at the parent's
                    // zero.
                    n->SetLocalPosition({p.x, std::fabs(bottom->NormalizedBottomPos.y), p.z});
                }
            // The result's id is noted on the food before the food is trashed.
            f->PuffInto.push_back(created->ObjectId);
            ZovGameController* g = game.Get();
            if (auto* trash = g ? dynamic_cast<ZovDestructionController*>(
                                      g->GetController(ComponentControllerKind::Destruction))
                                : nullptr)
                trash->ToTrash(f);
        });
}

ZovCookFoodSaveModel ZovCookFood::SaveState(ObjectData*, bool) {
    // Without a live sprite the list stays empty, which LoadState takes as no saved colour.
    ZovCookFoodSaveModel model;
    if (platform::SpriteRenderer* first = FirstSprite()) {
        const platform::Color32 c(first->color());
        model.m_cookedColor = {c.r, c.g, c.b, c.a};
    }
    return model;
}

void ZovCookFood::LoadState(const ZovCookFoodSaveModel& model) {
    if (model.m_cookedColor.empty()) return;
    if (model.m_cookedColor.size() != 4) {
        platform::Log::Warning(saved_state::Source(*this), ": a colour of ", model.m_cookedColor.size(),
                               " channels instead of 4; the food keeps its colour");
        return;
    }
    // Clamping comes before the narrowing cast: 300 becomes 255, where the cast alone would wrap
    // it to 44.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(std::clamp(model.m_cookedColor[i], 0, 255)); };
    SetColor(platform::Color32(byte(0), byte(1), byte(2), byte(3)));
}
