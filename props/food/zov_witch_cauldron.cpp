/*
 * Swallows submitted materials, fades the liquid to their colour and keeps bubbles growing. A
 * submitted material sets m_color at once and goes to m_takeIn with TakenIn as its callback, which
 * trashes the object and starts the fade. m_color is the target and is what gets saved, while
 * m_runtimedColor is what the sprites show on the way there. Bubbles pass between the standby and
 * active lists, each grown by its own routine.
 */
#include "props/food/zov_witch_cauldron.h"

#include <algorithm>

#include "framework/audio/audio_system.h"
#include "framework/audio/sfx_manager.h"
#include "framework/engine/lookup.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/stick/i_stickable.h"
#include "props/food/machine_product.h"
#include "props/food/witch_color.h"
#include "props/food/zov_candle_phial.h"
#include "props/general/i_witchcraft_material.h"
#include "props/general/witchcraft_material_data.h"

QLLBY_REGISTER_COMPONENT(ZovWitchCauldron);

using platform::Color;

void ZovWitchCauldron::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_materialID, m_liquidRenderer, m_bubbleParent, m_initialColor);
}

void ZovWitchCauldron::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    InitActive(sceneController);
    m_sfxManager = FindManager<SfxManager>(sceneStarter);
}

void ZovWitchCauldron::AfterInitComponent() {
    m_color = m_initialColor;
    // Must come before PrewarmBubble, which copies the list filled here.
    SetupBubble();
    PrewarmBubble();
}

void ZovWitchCauldron::OnStartGame() {
    ZovComponentActive::OnStartGame();
    // Paints m_color without a fade, so a colour that LoadState has already put there shows at
    // once.
    UpdateColor(m_color);
}

bool ZovWitchCauldron::IsValidStickingObj(ZovObject* obj) {
    if (!obj) return false;
    if (obj->ComponentSystem().GetComponent<ZovCandlePhial>()) return true;
    // Only what can stick is swallowed and settled at a save.
    if (!obj->ComponentSystem().GetComponent<IStickable>()) return false;
    const auto* material = obj->ComponentSystem().GetComponent<IWitchcraftMaterial>();
    return material && material->GetMaterialData(m_materialID);
}

void ZovWitchCauldron::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    ZovObject* item = TakeIn::Item(colliderData);
    if (!item) return;
    if (const auto* material = item->ComponentSystem().GetComponent<IWitchcraftMaterial>()) {
        // The target changes before the object is swallowed, so a save made meanwhile already
        // holds the new colour.
        if (const WitchcraftMaterialData* entry = material->GetMaterialData(m_materialID)) m_color = entry->m_color;
    } else if (item->ComponentSystem().GetComponent<ZovCandlePhial>()) {
        // A phial is not swallowed, unless it also carries a material component, which is tested
        // first.
        return;
    }
    // Keeps an object submitted twice from being listed twice; the take-in is started either way.
    const bool listed = std::any_of(m_enteringMaterial.begin(), m_enteringMaterial.end(),
                                    [&](const platform::Ref<ZovObject>& r) { return r.Get() == item; });
    if (!listed) m_enteringMaterial.emplace_back(item);
    m_takeIn.Start(*this, item, colliderData, m_sfxManager.Get(), true, [this](ZovObject* p) { TakenIn(p); });
}

void ZovWitchCauldron::TakenIn(ZovObject* item) {
    // Also drops references that have become empty.
    std::erase_if(m_enteringMaterial, [&](const platform::Ref<ZovObject>& r) { return !r || r.Get() == item; });
    machine_product::Trash(GameController(), item);
    // Uses the latest target, not this item's own colour: with a red and then a blue item in
    // flight, both arrivals fade towards blue.
    ChangeColor(m_color);
}

void ZovWitchCauldron::ChangeColor(Color to) {
    // Two fades running together would overwrite each other's colour on every frame.
    m_changeColorRoutine.Stop();
    m_changeColorRoutine = StartRoutine(ColorChange(to));
}

platform::Routine ZovWitchCauldron::ColorChange(Color to) {
    // Starts from the colour now shown, so a fade that replaces an unfinished one continues
    // without a jump.
    const Color from = m_runtimedColor;
    float t = 0;
    while (t < 1) {
        // With a change time of 0.5, a frame of 0.1 s adds 0.2 to t, so the fade takes about five
        // such frames; the clamp stops the last one from overshooting.
        t = std::min(1.0f, t + platform::Time::deltaTime() / m_colorChangeTime);
        UpdateColor(Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                          from.a + (to.a - from.a) * t));
        co_await platform::NextFrame{};
    }
}

void ZovWitchCauldron::UpdateColor(const Color& c) {
    m_runtimedColor = c;
    if (platform::SpriteRenderer* liquid = m_liquidRenderer.Get()) liquid->SetColor(c);
    for (const BubbleData& b : m_bubbleList)
        if (platform::SpriteRenderer* r = b.m_bubbleRenderer.Get()) r->SetColor(c);
}

void ZovWitchCauldron::SetupBubble() {
    platform::Node* parent = m_bubbleParent.Get();
    if (!parent) return;
    for (auto& child : parent->children()) {
        platform::Node* n = child.Get();
        if (!n) continue;
        // Width and height start at zero, which hides the bubble; z is kept.
        n->SetLocalScale({0, 0, n->localScale().z});
        m_bubbleList.push_back(BubbleData{n, n->GetComponent<platform::SpriteRenderer>()});
    }
}

void ZovWitchCauldron::PrewarmBubble() {
    m_standbyBubble = m_bubbleList;
    m_activeBubble.clear();
    // The upper bound is excluded, as the index pick below also relies on: with ten bubbles n is 0
    // to 4.
    const int n = platform::Random::Range(0, static_cast<int>(m_bubbleList.size() / 2));
    for (int i = 0; i < n && !m_standbyBubble.empty(); ++i) {
        const size_t pick = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(m_standbyBubble.size())));
        const float v = platform::Random::Range(0.0f, 1.0f);
        if (platform::Node* node = m_standbyBubble[pick].m_bubbleTransform.Get())
            node->SetLocalScale({v, v, node->localScale().z});
        m_activeBubble.push_back(m_standbyBubble[pick]);
        m_standbyBubble.erase(m_standbyBubble.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    // AnimateBubble takes its start from the scale set above, so these bubbles begin at different
    // stages of growth.
    for (const BubbleData& b : m_activeBubble) StartRoutine(AnimateBubble(b));
    m_nextBubbleCtr = platform::Random::Range(m_betweenBubbleMin, m_betweenBubbleMax);
}

void ZovWitchCauldron::StartBubble(size_t standbyIndex) {
    // Copied, because the erase below would invalidate a reference into the list.
    const BubbleData b = m_standbyBubble[standbyIndex];
    m_standbyBubble.erase(m_standbyBubble.begin() + static_cast<std::ptrdiff_t>(standbyIndex));
    m_activeBubble.push_back(b);
    StartRoutine(AnimateBubble(b));
}

void ZovWitchCauldron::BubbleSimulation(float dt) {
    if (m_standbyBubble.empty()) return;
    // The wait applies only while some bubble is active; with none active the next one starts at
    // once.
    if (m_nextBubbleCtr > 0 && !m_activeBubble.empty()) {
        m_nextBubbleCtr -= dt;
        return;
    }
    StartBubble(static_cast<size_t>(platform::Random::Range(0, static_cast<int>(m_standbyBubble.size()))));
    m_nextBubbleCtr = platform::Random::Range(m_betweenBubbleMin, m_betweenBubbleMax);
}

// Grows a bubble from its present scale to 1, then hides it and returns it to standby. The bubble
// comes by value because the routine outlives the list entry it was started from.
platform::Routine ZovWitchCauldron::AnimateBubble(BubbleData bubble) {
    platform::Node* node = bubble.m_bubbleTransform.Get();
    if (!node) co_return;
    float s = node->localScale().x;
    const float time = platform::Random::Range(m_bubbleTimeMin, m_bubbleTimeMax);
    // Waiting before any list is touched keeps a bubble from altering m_activeBubble while
    // PrewarmBubble is still looping over it.
    co_await platform::NextFrame{};
    while (s < 1) {
        s = std::min(1.0f, s + platform::Time::deltaTime() / time);
        if (platform::Node* n = bubble.m_bubbleTransform.Get()) n->SetLocalScale({s, s, n->localScale().z});
        // At full size there is no further wait, so the bubble is hidden again in the same frame.
        if (s < 1) co_await platform::NextFrame{};
    }
    if (platform::Node* n = bubble.m_bubbleTransform.Get()) n->SetLocalScale({0, 0, n->localScale().z});
    auto same = [&](const BubbleData& b) { return b.m_bubbleTransform.Get() == bubble.m_bubbleTransform.Get(); };
    std::erase_if(m_activeBubble, same);
    // A bubble listed twice in standby could be started while it is already growing.
    if (std::none_of(m_standbyBubble.begin(), m_standbyBubble.end(), same)) m_standbyBubble.push_back(bubble);
}

void ZovWitchCauldron::UpdateComponent(float dt) {
    BubbleSimulation(dt);
    m_takeIn.Update(dt);
}

std::string ZovWitchCauldron::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    // An editor save leaves the materials in flight alone.
    if (isEditorSave) return ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    // Materials in flight have given their colour already; they go now rather than be saved.
    for (const auto& item : m_enteringMaterial) machine_product::Trash(GameController(), item.Get());
    return ZovSavedState::ComponentSave(serializer, ownerData, isEditorSave);
}

ZovWitchCauldronSaveModel ZovWitchCauldron::SaveState(ObjectData*, bool) {
    return ZovWitchCauldronSaveModel{witch_color::ToText(m_color)};
}

// Sets only the target; the shown colour follows when UpdateColor next runs.
void ZovWitchCauldron::LoadState(const ZovWitchCauldronSaveModel& model) { witch_color::FromText(model.m_color, m_color); }
