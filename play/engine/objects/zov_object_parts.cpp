/*
 * Measures the sprites under an object's parts node and swaps their materials when the object
 * enters or leaves water. The constructor measures once through ReInit, which fills Data, the
 * sprite list and the measured flag together; the water calls do nothing until that has happened.
 * Both ways into water end in SetWater and both ways out in SetOutOff, so surface and deep water
 * differ only in the wave position.
 */
#include "play/engine/objects/zov_object_parts.h"

#include <algorithm>

#include "play/engine/objects/zov_object.h"
#include "play/engine/objects/zov_utils.h"

using platform::Collider2D;
using platform::Color;
using platform::Material;
using platform::Node;
using platform::SpriteRenderer;
using platform::Vector3;

ZovObjectParts::ZovObjectParts(Node* partsTrans, ZovObject* owner) : m_trans(partsTrans), m_owner(owner) {
    // Without a node the object stays unmeasured, and later ReInit calls return early too.
    if (!partsTrans) return;
    ReInit();
    // "TapAreaG" is tried only when "TapArea" is not found. ReInit does not repeat this lookup.
    Node* area = partsTrans->FindChild("TapArea");
    if (!area) area = partsTrans->FindChild("TapAreaG");
    if (area) m_tapArea = area->GetComponent<Collider2D>();
}

ZovObject* ZovObjectParts::Owner() const { return m_owner.Get(); }

void ZovObjectParts::ReInit() {
    Node* parts = m_trans.Get();
    ZovObject* owner = m_owner.Get();
    if (!parts || !owner) return;
    std::vector<SpriteRenderer*> sprites;
    // A sprite named "sample" in any letter case is left out, but sprites below it are still
    // collected.
    ZovUtils::GetSpritesInTransform(parts, sprites, "sample");
    // Specially tagged sprites are never measured: with nothing else the object has no outline,
    // the same as an object without sprites (no edges at ±9999).
    const bool measurable = std::any_of(sprites.begin(), sprites.end(),
                                        [](SpriteRenderer* s) { return !ZovUtils::IsSpecialTag(s->node()); });
    // One untagged sprite is enough to go on. The whole list is then kept, tagged sprites
    // included, so water changes their material as well.
    if (!measurable) return;
    Data = std::make_unique<PartData>(owner->RootTransform(), parts, sprites);
    m_sprites.assign(sprites.begin(), sprites.end());
    m_measured = true;
}

std::vector<SpriteRenderer*> ZovObjectParts::Sprites() const {
    std::vector<SpriteRenderer*> out;
    // References that no longer resolve are left out, so the result can be shorter than the
    // measured list.
    for (auto& s : m_sprites)
        if (s) out.push_back(s.Get());
    return out;
}

void ZovObjectParts::SetWater(const std::shared_ptr<Material>& material, const Color& colour, const Vector3* wave) {
    if (!m_measured || !material) return;
    for (auto& ref : m_sprites) {
        SpriteRenderer* s = ref.Get();
        if (!s) break;
        material->SetColor("_Color", colour);
        // Without a wave position the material keeps the one it already has.
        if (wave) material->SetVector("_WaveWorldPosition", platform::Vector4{wave->x, wave->y, wave->z, 0});
        s->SetMaterial(material);
    }
}

void ZovObjectParts::SetOnSurfaceWater(const std::shared_ptr<Material>& material, const Color& colour,
                                       const Vector3& wavePosition) {
    SetWater(material, colour, &wavePosition);
}

void ZovObjectParts::SetDeepWater(const std::shared_ptr<Material>& material, const Color& colour) {
    SetWater(material, colour, nullptr);
}

void ZovObjectParts::SetOutOff(const std::shared_ptr<Material>& defaultMaterial, const Dispose& dispose) {
    if (!m_measured) return;
    std::vector<Material*> disposed;
    for (auto& ref : m_sprites) {
        SpriteRenderer* s = ref.Get();
        if (!s) break;
        std::shared_ptr<Material> current = s->material();
        if (current == defaultMaterial) break;
        // Dispose runs while the sprite still shows the material, and `current` holds a share of
        // it during the call. Sprites showing A, A, B lead to two calls, one for A and one for B.
        if (dispose && current && std::find(disposed.begin(), disposed.end(), current.get()) == disposed.end()) {
            disposed.push_back(current.get());
            dispose(current);
        }
        s->SetMaterial(defaultMaterial);
    }
}

void ZovObjectParts::SetOutOffSurfaceWater(const std::shared_ptr<Material>& defaultMaterial, const Dispose& dispose) {
    SetOutOff(defaultMaterial, dispose);
}

void ZovObjectParts::SetOutOffDeepWater(const std::shared_ptr<Material>& defaultMaterial, const Dispose& dispose) {
    SetOutOff(defaultMaterial, dispose);
}
