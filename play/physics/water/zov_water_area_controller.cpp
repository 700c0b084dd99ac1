/*
 * Tracks which objects are on a water surface and dresses them for it: an object that lands gets a
 * wave, its own copy of the water material and a bobbing tween, and whatever it carries shares
 * that material. The order is AddToSurface, then OnFirstTouchSurface, then OnFallDone, since each
 * step needs what the one before recorded. One list maps objects to surface parts and carriers; a
 * second holds the waves, which own the materials. RemoveFromWaterSurface undoes this, riders
 * included. Deep-water tints for fish are kept apart in a third list.
 */
#include "play/physics/water/zov_water_area_controller.h"

#include <algorithm>

#include "framework/ext/value/math_extensions.h"
#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/data/instantiate.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/controllers/i_runtime_object_creation.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "play/physics/colliders/zov_place_collider_part.h"
#include "play/physics/colliders/zov_surface.h"
#include "play/physics/colliders/zov_surface_part.h"
#include "play/physics/unmove_collideable_data.h"
#include "play/physics/water/zov_fish.h"
#include "play/physics/water/zov_wave.h"
#include "tween/targets/target_type.h"
#include "tween/typed/c_tween_move.h"

using platform::Color;
using platform::Material;
using platform::Node;
using platform::Vector2;
using platform::Vector3;

QLLBY_REGISTER_CONTROLLER(WaterArea, ZovWaterAreaController);

namespace {

constexpr std::string_view kFloatingTween = "tw_water_surface_floating";

Color WaterColor(const UnmoveCollideableData* record) {
    // No record gives white. Alpha is fixed at 1, so the record's own alpha is ignored; a byte of
    // 51 becomes 0.2.
    if (!record) return Color::white();
    const platform::Color32 c = record->m_waterColor;
    return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

// The record of `owner`'s part that holds the object directly, or null.
template <class Part>
const UnmoveCollideableData* RecordHolding(const ZovUnmoveCollider& collider, const ZovObject* obj) {
    // Only the direct parent is checked; objects riding on a floating one are recorded later
    // through it.
    const Node* holder = obj->node() ? obj->node()->parent() : nullptr;
    const Part* part = holder ? holder->GetComponent<Part>() : nullptr;
    if (!part) return nullptr;
    for (const UnmoveCollideableData& r : collider.m_unmoveCollideableData)
        if (r.m_unmoveColliderPart.Get() == part) return &r;
    return nullptr;
}

}  // namespace

ZovWaterAreaController::ZovWaterAreaController(ZovGameController* gameController)
    : platform::Object("ZovWaterAreaController"),
      m_rand(MathExtensions::GetRandom()),
      m_gameController(gameController),
      m_defaultSpriteMaterial(Material::Create("Sprites/Default")) {
    m_waveTemplate = platform::Resources::Load<platform::Template>(kWaveTemplatePath);
    m_waterSurfaceMaterial = platform::Resources::Load<Material>(kWaterSurfaceMaterialPath);
    m_deepWaterMaterial = platform::Resources::Load<Material>(kDeepWaterMaterialPath);
    // A resource that fails to load is replaced by a material made from a named shader, so the
    // Clone calls below have something to copy.
    if (!m_waterSurfaceMaterial) m_waterSurfaceMaterial = Material::Create("Sprites/WaterSurface");
    if (!m_deepWaterMaterial) m_deepWaterMaterial = Material::Create("Sprites/DeepWater");
    if (m_waveTemplate && m_waveTemplate->root() && m_waveTemplate->root()->childCount() > 0)
        if (auto* sprite = m_waveTemplate->root()->GetChild(0)->GetComponent<platform::SpriteRenderer>()) {
            // The template's first child gives the unscaled wave size by which OnFirstTouchSurface
            // divides.
            const platform::Bounds b = sprite->bounds();
            m_waveDefaultSize = Vector2{b.size().x, b.size().y};
        }
}

ZovWaterAreaController::~ZovWaterAreaController() {
    // The scene's nodes go with the scene; only the materials are ours to free.
    for (auto& w : m_waveOwner)
        if (w.m_data && w.m_data->m_material) Material::Destroy(w.m_data->m_material);
    for (auto& d : m_deepWaterTints) Material::Destroy(d.m_material);
    Material::Destroy(m_defaultSpriteMaterial);
}

// Callers pass a non-null object, since null would match a record whose object is gone. The
// pointer goes into the vector and is valid only until a record is added or erased.
ZovWaterAreaController::SurfaceRecord* ZovWaterAreaController::FindSurface(const ZovObject* obj) {
    auto it = std::find_if(m_objSurfaceMapping.begin(), m_objSurfaceMapping.end(),
                           [obj](const SurfaceRecord& r) { return r.m_obj.Get() == obj; });
    return it == m_objSurfaceMapping.end() ? nullptr : &*it;
}

const ZovWaterAreaController::SurfaceRecord* ZovWaterAreaController::FindSurface(const ZovObject* obj) const {
    return const_cast<ZovWaterAreaController*>(this)->FindSurface(obj);
}

ZovWaterAreaController::WaveRecord* ZovWaterAreaController::FindWave(const ZovObject* obj) {
    auto it = std::find_if(m_waveOwner.begin(), m_waveOwner.end(),
                           [obj](const WaveRecord& r) { return r.m_obj.Get() == obj; });
    return it == m_waveOwner.end() ? nullptr : &*it;
}

ZovSurfacePart* ZovWaterAreaController::SurfaceOf(ZovObject* obj) const {
    const SurfaceRecord* r = obj ? FindSurface(obj) : nullptr;
    return r ? r->m_part.Get() : nullptr;
}

const WaveData* ZovWaterAreaController::WaveOf(ZovObject* obj) const {
    auto* self = const_cast<ZovWaterAreaController*>(this);
    WaveRecord* r = obj ? self->FindWave(obj) : nullptr;
    return r ? r->m_data.get() : nullptr;
}

void ZovWaterAreaController::AfterRetainedComponent(IComponent* comp) {
    if (auto* surface = platform::CachedCast<ZovSurface>(comp)) {
        ZovObject* owner = surface->Owner();
        if (!owner) return;
        owner->Parenting().TraverseChilds([this, surface](ZovObject* obj) {
            const UnmoveCollideableData* record = RecordHolding<ZovSurfacePart>(*surface, obj);
            if (!record || !record->m_isWaterSurface) return;
            // Objects already on the water run through the landing steps at once, in the order in
            // which each depends on the last. The cast fits because the record matched a
            // ZovSurfacePart.
            AddToSurface(obj, static_cast<ZovSurfacePart*>(record->m_unmoveColliderPart.Get()));
            const Vector3 p = obj->node()->position();
            OnFirstTouchSurface(obj, Vector2{p.x, p.y}, true);
            OnFallDone(obj);
        });
    } else if (auto* place = platform::CachedCast<ZovPlaceCollider>(comp)) {
        ZovObject* owner = place->Owner();
        if (!owner) return;
        owner->Parenting().TraverseChilds([this, place](ZovObject* obj) {
            const UnmoveCollideableData* record = RecordHolding<ZovPlaceColliderPart>(*place, obj);
            if (record && record->m_isWaterSurface && obj->node()->GetComponent<ZovFish>())
                AddDeepWaterMaterial(obj, record->m_waterColor);
        });
    }
}

void ZovWaterAreaController::UpdateController(float dt) {
    for (auto& w : m_waveOwner)
        if (w.m_data) w.m_data->Update(dt);
}

void ZovWaterAreaController::Record(ZovObject* obj, ZovSurfacePart* part, ZovObject* carrier) {
    // The first record wins, so later calls can't change an object's part or carrier.
    if (!obj || FindSurface(obj)) return;
    m_objSurfaceMapping.push_back(SurfaceRecord{obj, part, carrier});
}

void ZovWaterAreaController::AddToSurface(ZovObject* obj, ZovSurfacePart* surfacePart) {
    Record(obj, surfacePart, nullptr);
}

void ZovWaterAreaController::OnFirstTouchSurface(ZovObject* obj, Vector2 pos, bool isGameStart) {
    SurfaceRecord* record = obj ? FindSurface(obj) : nullptr;
    if (!record || !obj->node()) return;
    // Taken out now, because SetWaterSurfaceMaterial may add records and move the one pointed to.
    ZovSurfacePart* part = record->m_part.Get();
    Node* holder = obj->node()->parent();
    const std::string name = "wave_" + obj->node()->name();
    const int index = obj->node()->GetSiblingIndex() + 1;

    // May stay null when there is no template; the object still gets its material and WaveData, so
    // it counts as on the water.
    Node* wave = nullptr;
    if (!m_waveTemplate || !m_waveTemplate->root()) {
        platform::Log::Warning("water: no wave template at ", kWaveTemplatePath, "; ", name, " has none");
    } else {
        ZovGameController* game = m_gameController.Get();
        if (IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr) {
            wave = creator->CloneObject(m_waveTemplate->root(), holder, name, index, false);
        } else {
            wave = platform::Instantiate(*m_waveTemplate, holder, index);
            if (wave) wave->SetName(name);
        }
    }
    if (wave) {
        if (auto* zw = wave->GetComponent<ZovWave>()) zw->InitWave(part, isGameStart);
        wave->SetPosition(Vector3{pos.x, pos.y, 0});
        const float width = obj->Parts().Data ? obj->Parts().Data->m_size.x : 0;
        // The extra 0.02 makes the wave slightly wider than the object: a width of 1.5 on a wave 3
        // wide gives 0.52. An unknown default size leaves the scale at 1.
        const float sx = m_waveDefaultSize.x > 0 ? width / m_waveDefaultSize.x + 0.02f : 1;
        wave->SetLocalScale(Vector3{sx, 1, 1});
    }

    // Each landing gets its own copy, since colour and wave position differ between objects.
    std::shared_ptr<Material> copy = m_waterSurfaceMaterial->Clone();
    SetWaterSurfaceMaterial(copy, obj, part, Vector3{pos.x, pos.y, 0});

    // A hop from water onto water brings a new wave: the old one and its material go, so that
    // neither is left behind once the object leaves.
    if (WaveRecord* old = FindWave(obj)) {
        // The sprites already use the new copy here, so destroying the old material leaves none of
        // them without one. The record is refilled in place, which keeps one wave per object.
        std::unique_ptr<WaveData> previous = std::move(old->m_data);
        old->m_data = std::make_unique<WaveData>(wave, copy);
        previous->Dispose([this](Node* n) { DestroyWave(n); });
        return;
    }
    m_waveOwner.push_back(WaveRecord{obj, std::make_unique<WaveData>(wave, copy)});
}

void ZovWaterAreaController::OnFallDone(ZovObject* obj) {
    // An object without its own wave gets no bob, which covers riders that move with their
    // carrier.
    if (!obj || !FindWave(obj) || !obj->node()) return;
    const int a = m_floatingMin + m_rand.Next(m_floatingMax - m_floatingMin);
    const int b = m_floatingSpeedMin + m_rand.Next(m_floatingSpeedMax - m_floatingSpeedMin);
    const Vector3 p = obj->node()->localPosition();
    // Taking a = 2000 and b = 1500 as an example, the object sinks 0.2 over 1.5 and returns to its
    // height over another 1.5.
    const float half = static_cast<float>(b) * 0.001f;
    std::vector<MoveData> steps{
        MoveData(Vector2{p.x, p.y - static_cast<float>(a) * 0.0001f}, half, TweenType::To, Easing::InOutQuad, 0),
        MoveData(Vector2{p.x, p.y}, half, TweenType::To, Easing::InOutQuad, 0)};
    obj->Tweener().StopTween(kFloatingTween);
    obj->Tweener().AddTween(std::make_shared<CTweenMove>(std::string(kFloatingTween), TargetType::Transform,
                                                         obj->node(), std::move(steps), LoopData(-1)));
    obj->Tweener().PlayTween(kFloatingTween, {});
}

void ZovWaterAreaController::SetWaterSurfaceMaterial(const std::shared_ptr<Material>& waterSurfaceMaterial,
                                                     ZovObject* obj, ZovSurfacePart* surfacePart, Vector3 wavePos) {
    if (!obj || !waterSurfaceMaterial) return;
    const Color colour = WaterColor(surfacePart ? surfacePart->GetUnmoveCollideableData() : nullptr);
    // Does nothing for an object already recorded, so a rider's carrier set by
    // AddChildOnWaterSurface survives.
    AddToSurface(obj, surfacePart);
    obj->Parts().SetOnSurfaceWater(waterSurfaceMaterial, colour, wavePos);
    // Whatever rides on the object joins the water with it, and leaves with it.
    SurfaceRecord* own = FindSurface(obj);
    // Riders point at the bottom object, not at the one directly beneath them. If A floats, B was
    // added onto A and C lies on B, C's carrier is A, so removing A also clears C.
    ZovObject* carrier = own && own->m_carrier.Get() ? own->m_carrier.Get() : obj;
    obj->Parenting().TraverseChilds([&](ZovObject* child) {
        Record(child, surfacePart, carrier);
        child->Parts().SetOnSurfaceWater(waterSurfaceMaterial, colour, wavePos);
    });
}

void ZovWaterAreaController::AddChildOnWaterSurface(ZovObject* parent, ZovObject* obj) {
    WaveRecord* wave = parent ? FindWave(parent) : nullptr;
    // The parent must have a wave of its own, since its material is what gets shared.
    if (!wave || !wave->m_data || !obj) return;
    const SurfaceRecord* record = FindSurface(parent);
    ZovSurfacePart* part = record ? record->m_part.Get() : nullptr;
    // Recorded before the call below, whose AddToSurface would otherwise enter the object without
    // a carrier and leave it behind when the parent goes.
    Record(obj, part, parent);
    SetWaterSurfaceMaterial(wave->m_data->m_material, obj, part, Vector3{WavePos(parent).x, WavePos(parent).y, 0});
}

// True only for an object with its own wave; a rider has a surface record but answers false.
bool ZovWaterAreaController::IsOnWaterSurface(ZovObject* checkedObj) { return checkedObj && FindWave(checkedObj); }

// An object without a wave gives (0, 0), which a caller can't tell from a wave at the origin.
Vector2 ZovWaterAreaController::WavePos(ZovObject* obj) {
    WaveRecord* w = obj ? FindWave(obj) : nullptr;
    if (!w || !w->m_data) return Vector2{0, 0};
    if (const Node* wave = w->m_data->m_wave.Get()) {
        const Vector3 p = wave->position();
        return Vector2{p.x, p.y};
    }
    // Without a wave object the water line is still where the material ripples from.
    const platform::Vector4 v = w->m_data->m_material->GetVector("_WaveWorldPosition");
    return Vector2{v.x, v.y};
}

// Mirrors the creation in OnFirstTouchSurface: the runtime creator if there is one, otherwise
// direct destruction.
void ZovWaterAreaController::DestroyWave(Node* wave) {
    ZovGameController* game = m_gameController.Get();
    if (IRuntimeObjectCreation* creator = game ? game->m_runtimeObjectCreator.Get() : nullptr)
        creator->DestroyObject(wave, true);
    else
        platform::Object::DestroyImmediate(wave);
}

// A material still owned by a wave is kept, so untinting a rider doesn't take the material from
// its carrier.
void ZovWaterAreaController::DisposeMaterial(const std::shared_ptr<Material>& material) {
    for (auto& w : m_waveOwner)
        if (w.m_data && w.m_data->m_material == material) return;
    Material::Destroy(material);
}

void ZovWaterAreaController::Untint(ZovObject* obj) {
    obj->Parts().SetOutOffSurfaceWater(m_defaultSpriteMaterial,
                                       [this](const std::shared_ptr<Material>& m) { DisposeMaterial(m); });
}

void ZovWaterAreaController::RemoveFromWaterSurface(ZovObject* obj) {
    if (!obj || !FindSurface(obj)) return;
    obj->Tweener().StopMoveTweens();
    std::erase_if(m_objSurfaceMapping, [obj](const SurfaceRecord& r) { return r.m_obj.Get() == obj; });

    // Untinted while the wave still owns its material, so that only the wave destroys it.
    Untint(obj);
    obj->Parenting().TraverseChilds([this](ZovObject* child) { Untint(child); });
    std::unique_ptr<WaveData> wave;
    // The data is moved out so that its record can be erased first; Dispose then runs with no list
    // still naming the wave.
    if (WaveRecord* w = FindWave(obj)) wave = std::move(w->m_data);
    std::erase_if(m_waveOwner, [obj](const WaveRecord& r) { return r.m_obj.Get() == obj; });
    // The objects that came onto the water with this one leave with it.
    std::erase_if(m_objSurfaceMapping, [obj](const SurfaceRecord& r) {
        // Records whose object no longer exists are swept out too.
        return r.m_carrier.Get() == obj || !r.m_obj.Get();
    });
    if (wave) wave->Dispose([this](Node* n) { DestroyWave(n); });
}

void ZovWaterAreaController::AddDeepWaterMaterial(ZovObject* owner, platform::Color32 color) {
    if (!owner) return;
    std::shared_ptr<Material> tint = m_deepWaterMaterial->Clone();
    owner->Parts().SetDeepWater(tint, Color{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1});
    // A fish tinted again keeps only its newest copy.
    auto it = std::find_if(m_deepWaterTints.begin(), m_deepWaterTints.end(),
                           [owner](const DeepWaterRecord& r) { return r.m_obj.Get() == owner; });
    if (it == m_deepWaterTints.end()) {
        m_deepWaterTints.push_back(DeepWaterRecord{owner, tint});
        return;
    }
    // The old copy is destroyed only after SetDeepWater has put the new one on the sprites.
    Material::Destroy(it->m_material);
    it->m_material = tint;
}

void ZovWaterAreaController::RemoveDeepWaterMaterial(ZovObject* owner) {
    if (!owner) return;
    owner->Parts().SetOutOffDeepWater(m_defaultSpriteMaterial,
                                      [](const std::shared_ptr<Material>& m) { Material::Destroy(m); });
    std::erase_if(m_deepWaterTints, [owner](const DeepWaterRecord& r) {
        // Entries whose object is gone are removed as well, which frees tints that no later call
        // could reach by object.
        if (r.m_obj.Get() != owner && r.m_obj.Get()) return false;
        Material::Destroy(r.m_material);
        return true;
    });
}
