/*
 * Shows paint by swapping sprites: each entry of m_sprayList loads its own path with m_spriteIndex
 * appended, so one number selects the look of the whole object. ChangeColor takes that number from
 * a can, ResetColor from the authored default, and ComponentJsonRead from a save. The index and
 * the node's active flag are what gets saved, and loading them plays no puff.
 */
#include "props/home/zov_sprayable.h"

#include <algorithm>
#include <charconv>

#include "platform/core/log.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "platform/resources/resources.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/part_data.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "props/general/spray_shade.h"
#include "props/home/home_services.h"
#include "props/home/zov_spray_paint.h"

QLLBY_REGISTER_COMPONENT(ZovSprayable);

void SpraySizeData::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_size, m_sprayID); }
void SprayList::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_sprite, m_spriteResourceFilePath); }
void ZovSprayableSaveModel::Describe(platform::Fields& f) { QLLBY_FIELDS(f, m_spriteIndex, m_isSceneNodeActive); }

void ZovSprayable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_sprayableObjectId, m_sprayList, m_defaultSpriteIndex, m_spraySizeList);
}

void ZovSprayable::ShowVariant(bool clearMissing) {
    for (SprayList& entry : m_sprayList) {
        platform::SpriteRenderer* renderer = entry.m_sprite.Get();
        if (!renderer) continue;
        // With the path Wall/Panel_ and index 2 this loads Sprites/Wall/Panel_2.
        auto sprite = platform::Resources::Load<platform::Sprite>("Sprites/" + entry.m_spriteResourceFilePath +
                                                                  std::to_string(m_spriteIndex));
        // With clearMissing false, an entry that lacks this variant keeps the sprite it already
        // shows.
        if (sprite || clearMissing) renderer->SetSprite(std::move(sprite));
    }
}

std::string ZovSprayable::GetSprayID(float size) const {
    for (const SpraySizeData& entry : m_spraySizeList)
        if (entry.m_size <= size) return entry.m_sprayID;
    return "";
}

void ZovSprayable::ChangeColor(const ZovSprayPaint& sprayPaint) {
    if (sprayPaint.m_sprayObjectTarget != m_sprayableObjectId) return;
    ZovObject* owner = Owner();
    const PartData* part = owner ? owner->Parts().Data.get() : nullptr;
    // The longer full side counts: half sizes of 1.5 and 0.5 give 3. Without part data the size is
    // 0, which still matches a list entry of size 0.
    const float size = part ? 2 * std::max(part->m_halfSize.x, part->m_halfSize.y) : 0.0f;
    const std::string puffId = GetSprayID(size);
    // Stored before any sprite is loaded, so the save records the can's index even when some
    // entries have no such variant.
    m_spriteIndex = sprayPaint.m_sprayIndex;
    ZovGeneralParticlePool* pool = home::ParticlePool(GameController());
    for (SprayList& entry : m_sprayList) {
        platform::SpriteRenderer* renderer = entry.m_sprite.Get();
        auto sprite = platform::Resources::Load<platform::Sprite>("Sprites/" + entry.m_spriteResourceFilePath +
                                                                  std::to_string(m_spriteIndex));
        // Checked before the puff is played, so an entry that cannot change gives no puff either.
        if (!sprite || !renderer) continue;
        // Without a puff the paint still takes.
        if (pool && owner && !puffId.empty())
            SprayShade::Tint(pool->PlayParticle(puffId, owner), sprayPaint.m_sprayColor);
        renderer->SetSprite(std::move(sprite));
    }
}

void ZovSprayable::ResetColor() {
    // Goes to the default variant, not back to -1, so a later save holds this index and loading it
    // sets the sprites again.
    m_spriteIndex = m_defaultSpriteIndex;
    ShowVariant(true);
}

void ZovSprayable::SetActive(bool statement, bool withParticle) {
    ZovObject* owner = Owner();
    if (!owner) return;
    owner->node()->SetActive(statement);
    // The particles accompany hiding as well as showing; only withParticle decides.
    if (!withParticle) return;
    ZovGameController* game = GameController();
    if (auto* pool = game ? dynamic_cast<ZovGeneralParticlePool*>(game->m_particlePool.Get()) : nullptr) {
        pool->PlayParticle("smokePop", owner);
        pool->PlayParticle("Sparkle", owner);
    }
}

std::string ZovSprayable::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    ZovSprayableSaveModel model;
    model.m_spriteIndex = m_spriteIndex;
    // The node's own flag is saved, not its parents' state, so an object under a hidden parent is
    // not recorded as hidden.
    model.m_isSceneNodeActive = Owner() && Owner()->node()->activeSelf() ? 1 : 0;
    return platform::JsonRecord::ToJson(model);
}

void ZovSprayable::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    // No save text leaves both the sprites and the visibility untouched.
    if (jsonData.empty()) return;
    ZovSprayableSaveModel model;
    const auto read = platform::JsonRecord::FromJson(jsonData, model, "ZovSprayable save");
    if (read == platform::JsonRecord::ParseResult::Ok) {
        if (ZovObject* owner = Owner()) owner->node()->SetActive(model.m_isSceneNodeActive != 0);
        m_spriteIndex = model.m_spriteIndex;
        // A saved -1 means the object was never painted or reset, so its authored sprites stay.
        if (m_spriteIndex >= 0) ShowVariant(false);
        return;
    }
    int index = 0;
    const char* end = jsonData.data() + jsonData.size();
    const auto [ptr, ec] = std::from_chars(jsonData.data(), end, index);
    // The whole text must be one non-negative number: 3 is accepted, while 3x and -1 are refused.
    // Nothing has been assigned yet at this point, so a refused save changes nothing.
    if (ec != std::errc() || ptr != end || index < 0) {
        platform::Log::Warning("ZovSprayable: the save of " + (Owner() ? Owner()->ObjectId : std::string("?")) +
                               " is neither a record nor a variant index; kept as authored");
        return;
    }
    m_spriteIndex = index;
    ShowVariant(false);
}
