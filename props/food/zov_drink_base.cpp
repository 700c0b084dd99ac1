/*
 * Keeps a drink's level as the local height of a texture node: y 0 is full, and minus the mask's
 * height is empty. Pouring lowers the node step by step, and on reaching the empty mark it stops
 * and ends the refill of the drinks that the controller lists for this pitcher. The node's
 * position is the only record of the amount, so moving it changes the level.
 */
#include "props/food/zov_drink_base.h"

#include "platform/core/cached_cast.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_object_parts.h"
#include "props/food/zov_drink_controller.h"
#include "props/food/zov_drinkable.h"

using platform::Mathf;

QLLBY_REGISTER_COMPONENT(ZovDrinkBase);

namespace {
float HalfHeight(const platform::Sprite* sprite) { return sprite ? sprite->bounds().size().y * 0.5f : 0.0f; }
}  // namespace

std::string SpriteName(const platform::Sprite* sprite) { return sprite ? sprite->name() : std::string(); }

void ZovDrinkBase::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drinkID, m_textureMask, m_texturePlace, m_texture);
}

void ZovDrinkBase::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    ZovObject* owner = Owner();
    m_part = owner ? owner->Parts().Trans() : nullptr;
    ZovGameController* game = GameController();
    m_drinkController = game ? platform::CachedCast<ZovDrinkController>(game->GetDrinkController()) : nullptr;
    m_draggable = node()->GetComponent<ZovDraggable>();
}

ZovDraggable* ZovDrinkBase::Draggable() const { return dynamic_cast<ZovDraggable*>(m_draggable.Get()); }

const std::shared_ptr<platform::Sprite>& ZovDrinkBase::TextureSprite() const {
    // The function returns a reference, so the case without a texture needs an empty pointer that
    // outlives the call.
    static const std::shared_ptr<platform::Sprite> none;
    return m_texture ? m_texture->sprite() : none;
}

// A mask sprite 2 units high gives -2. Without a texture or a mask sprite the mark is 0, so a
// level of 0 then counts as empty and DoPouring does nothing.
float ZovDrinkBase::TextureEmptyTargetY() const {
    if (!m_texture) return 0.0f;
    const platform::SpriteMask* mask = m_textureMask.Get();
    return mask && mask->sprite() ? -mask->sprite()->bounds().size().y : 0.0f;
}

platform::Color32 ZovDrinkBase::TextureColor() const {
    return m_texture ? platform::Color32(m_texture->color()) : platform::Color32(255, 255, 255, 255);
}

float ZovDrinkBase::Level() const { return m_texturePlace ? m_texturePlace->localPosition().y : 0.0f; }

// Compared with a tolerance, because the level comes from repeated float subtraction.
bool ZovDrinkBase::IsEmpty() const { return Mathf::Approximately(Level(), TextureEmptyTargetY()); }

bool ZovDrinkBase::IsFull() const {
    // With no texture node there is nothing left to fill, so the container counts as full.
    if (!m_texturePlace) return true;
    const platform::Vector3& p = m_texturePlace->localPosition();
    // x is tested too: a texture still shifted sideways is not full, even at the right height.
    return Mathf::Approximately(p.x, 0.0f) && Mathf::Approximately(p.y, 0.0f);
}

void ZovDrinkBase::MoveTexture(float posY) {
    if (platform::Node* place = m_texturePlace.Get()) {
        platform::Vector3 p = place->localPosition();
        p.y = posY;
        place->SetLocalPosition(p);
    }
}

void ZovDrinkBase::SetDragActive(bool statement) {
    if (ZovDraggable* drag = Draggable()) drag->SetIsActive(statement);
}

void ZovDrinkBase::DoPouring(float dt) {
    if (!m_isPouring || IsEmpty()) return;
    // With the empty mark at -2, a level of -1.9, speed 1 and dt 0.2 give -2.1, which is then held
    // at -2.
    float y = Level() - PourSpeed() * dt;
    const float empty = TextureEmptyTargetY();
    // Also on landing on the mark: once there, the container counts as empty and would never
    // pour again to end the pour.
    if (y < empty || Mathf::Approximately(y, empty)) {
        y = empty;
        // Still above empty here, so the stop is not refused.
        DonePour();
    }
    MoveTexture(y);
}

void ZovDrinkBase::DonePour() {
    // Pouring is switched off before the drinks are told, and also when there is no controller or
    // list.
    SetPouring(false);
    ZovDrinkController* drinks = m_drinkController;
    const auto* pours = drinks ? drinks->GetPitcherPouringList(Owner()) : nullptr;
    if (!pours) return;
    // A copy: ending a refill may stop this pitcher and change the list.
    for (const auto& ref : std::vector(*pours))
        if (ZovObject* obj = ref.Get())
            if (auto* drink = obj->node()->GetComponent<ZovDrinkable>()) drink->DoneRefill();
}

// Gives the offset that lines up the top edges of mask and picture when both are centred on their
// nodes: heights 4 and 3 give 2 - 1.5 = 0.5. A missing sprite counts as height 0.
platform::Vector2 ZovDrinkBase::PositionTexture(const platform::SpriteRenderer* picture) const {
    const platform::SpriteMask* mask = m_textureMask.Get();
    const float eMask = HalfHeight(mask ? mask->sprite().get() : nullptr);
    const float ePic = HalfHeight(picture ? picture->sprite().get() : nullptr);
    return {0.0f, eMask - ePic};
}
