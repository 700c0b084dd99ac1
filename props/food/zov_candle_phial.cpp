/*
 * Takes on a cauldron's colour while the phial is dragged over it and turns a full phial into a
 * candle of that colour. OnDragged and OnExitPlace switch the refilling flag, and OnTap acts only
 * once the level is full. The level is the height of the texture inherited from the refillable
 * base, so emptying and loading both go through MoveTexture. The colour is kept in m_color, which
 * the candle and the save are made from.
 */
#include "props/food/zov_candle_phial.h"

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_runtime_object_creator.h"
#include "play/engine/objects/zov_object.h"
#include "play/persistence/game_data_model.h"
#include "play/physics/colliders/zov_unmove_collider.h"
#include "play/physics/colliders/zov_unmove_collider_part.h"
#include "props/food/witch_color.h"
#include "props/food/zov_witch_candle.h"
#include "props/food/zov_witch_cauldron.h"

QLLBY_REGISTER_COMPONENT(ZovCandlePhial);

void ZovCandlePhial::Describe(platform::Fields& f) {
    ZovDrinkBaseRefillable::Describe(f);
    QLLBY_FIELDS(f, m_candle);
}

void ZovCandlePhial::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovDrinkBaseRefillable::InitComponent(sceneStarter, sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovCandlePhial::AfterInitComponent() {
    ZovDrinkBaseRefillable::AfterInitComponent();
    // The picture's own colour serves as the phial's colour until a cauldron or a save replaces
    // it.
    if (const platform::SpriteRenderer* picture = m_texture.Get()) m_color = picture->color();
    MoveTexture(TextureEmptyTargetY());
}

void ZovCandlePhial::OnDragged(IPlaceColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovUnmoveColliderPart* part = colliderData.collidedPart2.Get();
    ZovUnmoveCollider* collider = part ? part->UnmoveCollider() : nullptr;
    ZovObject* owner = collider ? collider->Owner() : nullptr;
    const auto* cauldron = owner ? owner->ComponentSystem().GetComponent<ZovWitchCauldron>() : nullptr;
    // Places that do not belong to a cauldron are ignored, leaving flag and colour as they were.
    if (!cauldron) return;
    m_isRefilling = true;
    m_color = cauldron->GetColor();
    ChangeColor(platform::Color32(m_color));
    const ZovObject* self = Owner();
    if (SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(kPourSfx, self ? self->node() : nullptr);
}

void ZovCandlePhial::OnExitPlace(IPlaceColliderTrigger*, const ColliderTriggerData&) { m_isRefilling = false; }

void ZovCandlePhial::OnTap(platform::Collider2D*) {
    if (!IsFull() || m_candle.empty()) return;
    ZovGameController* game = GameController();
    auto* creator = game ? dynamic_cast<ZovRuntimeObjectCreator*>(game->m_runtimeObjectCreator.Get()) : nullptr;
    ZovObject* self = Owner();
    if (!creator || !self) return;
    platform::Node* parent = self->node()->parent();
    // The candle is created under the phial's own parent and at its local position, so it appears
    // where the phial stands.
    auto* place = parent ? parent->GetComponent<ZovUnmoveColliderPart>() : nullptr;
    const platform::Vector3 at = self->node()->localPosition();
    // The colour is copied at the tap, so a refill before the candle is made cannot change it. The
    // phial is held as a Ref because it may be gone by then.
    const platform::Color color = m_color;
    platform::Ref<ZovCandlePhial> phial(this);
    creator->CreatePendingZovObject(m_candle, place, {at.x, at.y}, kCandleTag, true, true, [color, phial](ZovObject* made) {
        // A candle that could not be made leaves the phial full; the creator has said why.
        if (!made) return;
        if (auto* c = made->ComponentSystem().GetComponent<ZovWitchCandle>()) c->ChangeColor(color);
        if (ZovCandlePhial* p = phial.Get()) p->MoveTexture(p->TextureEmptyTargetY());
    });
}

std::string ZovCandlePhial::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    // An editor save bypasses ZovSavedState, so it carries neither colour nor level.
    if (isEditorSave) return ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    return ZovSavedState::ComponentSave(serializer, ownerData, isEditorSave);
}

ZovCandlePhialSaveModel ZovCandlePhial::SaveState(ObjectData*, bool) {
    // An opaque red phial at level 0.12345 is saved as "#FF0000FF" and 0.123.
    return ZovCandlePhialSaveModel{witch_color::ToText(m_color), ObjectCoreData::Round3(Level())};
}

void ZovCandlePhial::LoadState(const ZovCandlePhialSaveModel& model) {
    // Parsing works on a copy of the current colour, so a text that is no colour changes nothing.
    // The level below is restored either way.
    if (platform::Color c = m_color; witch_color::FromText(model.m_color, c)) {
        m_color = c;
        if (platform::SpriteRenderer* picture = m_texture.Get()) picture->SetColor(c);
        ChangeColor(platform::Color32(c));
    }
    MoveTexture(static_cast<float>(model.m_filled));
}
