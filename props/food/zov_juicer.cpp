/*
 * Blends dropped fruit into juice and keeps the result for pouring. OnSubmitItem and OnRemoveItem
 * maintain the fruit list, a tap calls StartBlender, and UpdateComponent advances the blend
 * through StepBlend until AfterBlend stores the fruits' colours and trashes the fruits.
 * m_previousRGB remembers what is in the jug, and when it is empty there is no earlier juice to
 * start from. A non-null m_blend marks a running blend, during which taps and fruit changes are
 * ignored.
 */
#include "props/food/zov_juicer.h"

#include <algorithm>
#include <charconv>

#include "framework/audio/sfx_manager.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/node.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/controllers/zov_game_controller.h"
#include "play/engine/creation/zov_destruction_controller.h"
#include "play/engine/drag/zov_draggable.h"
#include "play/engine/objects/zov_object.h"
#include "play/physics/colliders/zov_move_collider.h"
#include "play/physics/colliders/zov_move_collider_part.h"
#include "play/physics/colliders/zov_place_collider.h"
#include "props/food/zov_fruit.h"
#include "props/general/zov_auto_tween_shake.h"

using platform::Color;
using platform::Color32;
using platform::Vector3;

namespace {

// Goes from the moving part to its collider and on to the owner object; a gap at any step gives
// null, which callers treat as not a fruit.
ZovFruit* FruitOf(const ColliderTriggerData& data) {
    ZovMoveColliderPart* part = data.collidedPart1.Get();
    ZovMoveCollider* mover = part ? part->MoveCollider() : nullptr;
    ZovObject* obj = mover ? mover->Owner() : nullptr;
    return obj ? obj->ComponentSystem().GetComponent<ZovFruit>() : nullptr;
}

// "r#g#b", each a whole number 0..255.
bool ParseColor(const std::string& text, Color32& out) {
    int channels[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last channel runs to the end of the text, so "1#2#3#4" leaves "3#4" for it;
        // from_chars stops at the '#' and the ptr test below refuses the text.
        const size_t end = i < 2 ? text.find('#', start) : text.size();
        if (end == std::string::npos || end == start) return false;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, channels[i]);
        if (ec != std::errc() || ptr != last || channels[i] < 0 || channels[i] > 255) return false;
        start = end + 1;
    }
    out = Color32(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]), static_cast<uint8_t>(channels[2]), 255);
    return true;
}

// Mixes x and y only; the result's z is 0 whatever a and b hold.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0}; }

}  // namespace

// State of one running blend, created by StartBlender and dropped by StepBlend. fruitMoves holds a
// start and an end position per fruit, in the order FruitInside returned them.
struct ZovJuicer::Blend {
    float progress = 0;
    Color pastColor, newColor;
    Vector3 levelStart;
    std::vector<std::pair<Vector3, Vector3>> fruitMoves;
};

QLLBY_REGISTER_COMPONENT(ZovJuicer);

void ZovJuicerSaveModel::Describe(platform::Fields& f) {
    QLLBY_FIELDS(f, m_drinkSaveModel, m_fruitInside, m_colorCombined, m_isBlending);
}

// Defined here, where Blend is complete, because the unique_ptr member has to be able to delete
// it.
ZovJuicer::ZovJuicer() = default;
ZovJuicer::~ZovJuicer() = default;

void ZovJuicer::Describe(platform::Fields& f) {
    ZovDrinkRefillPitcher::Describe(f);
    QLLBY_FIELDS(f, m_shaker, m_button);
}

void ZovJuicer::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovDrinkRefillPitcher::InitComponent(sceneStarter, sceneController);
    m_isUnlimited = false;
    m_isRefillable = false;
    if (platform::SpriteMask* mask = m_textureMask.Get()) {
        // The jug's mask clips what lies in the juicer's own group.
        if (auto* group = mask->node()->GetComponent<platform::SortingGroup>()) group->SetEnabled(false);
        m_juiceMaskHeight = mask->bounds().size().y;
    }
    if (platform::SpriteRenderer* juice = m_texture.Get()) {
        m_juiceHeight = juice->bounds().size().y;
        // Needs the mask height measured above. With juice 3 high and a mask 2 high the offset is
        // -0.5, so if both are centred on one point their top edges meet.
        juice->node()->SetLocalPosition({0, -(m_juiceHeight - m_juiceMaskHeight) / 2, 0});
        juice->node()->SetActive(false);
    }
    if (m_texturePlace) ForceEmptyPosition();
    if (ZovAutoTweenShake* shaker = m_shaker.Get()) shaker->InitAutoTween(Owner());
    m_placeCollider = Owner() ? Owner()->ComponentSystem().GetComponent<ZovPlaceCollider>() : nullptr;
}

void ZovJuicer::ForceEmptyPosition() { MoveTexture(TextureEmptyTargetY()); }

void ZovJuicer::UpdateComponent(float dt) {
    DoPouring(dt);
    RunTurnBack(dt);
    if (m_blend) StepBlend(dt);
    if (m_knob) StepKnob(dt);
}

std::vector<ZovFruit*> ZovJuicer::FruitInside() const {
    std::vector<ZovFruit*> out;
    for (const auto& f : m_fruitInside)
        if (ZovFruit* fruit = f.Get()) out.push_back(fruit);
    return out;
}

void ZovJuicer::OnTap(platform::Collider2D*) { StartBlender(); }

void ZovJuicer::OnSubmitItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ZovFruit* fruit = FruitOf(data);
    // The list is frozen during a blend, since StepBlend pairs fruits with fruitMoves by index.
    if (m_blend || !fruit) return;
    // A fruit submitted twice is listed once, or its colour would count double in the mean.
    if (std::none_of(m_fruitInside.begin(), m_fruitInside.end(), [&](const auto& f) { return f.Get() == fruit; }))
        m_fruitInside.emplace_back(fruit);
}

void ZovJuicer::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& data) {
    ZovFruit* fruit = FruitOf(data);
    if (m_blend || !fruit) return;
    std::erase_if(m_fruitInside, [&](const auto& f) { return f.Get() == fruit; });
}

// Forgets the colours along with the drink, so the next blend starts as in a fresh jug: from below
// the mask and in its own colour.
void ZovJuicer::DonePour() {
    ZovDrinkRefillPitcher::DonePour();
    m_previousRGB.clear();
    ShowJuice(false);
    m_drinkID.clear();
}

void ZovJuicer::ShowJuice(bool shown) {
    if (platform::SpriteRenderer* juice = m_texture.Get()) juice->node()->SetActive(shown);
}

// Sets the juice to the mean of the stored colours and the fruits still inside. Each fruit weighs
// the same: two stored reds (255, 0, 0) and one blue fruit (0, 0, 255) give r 0.67, g 0, b 0.33.
Color ZovJuicer::ChangeJuiceColor() {
    float r = 0, g = 0, b = 0;
    int n = 0;
    auto add = [&](Color32 c) {
        r += c.r / 255.0f;
        g += c.g / 255.0f;
        b += c.b / 255.0f;
        ++n;
    };
    for (Color32 c : m_previousRGB) add(c);
    for (ZovFruit* fruit : FruitInside()) add(fruit->GetColor());
    platform::SpriteRenderer* juice = m_texture.Get();
    if (!juice) return Color(1, 1, 1, 1);
    // With nothing to mix the juice keeps its colour, and the division by n below is avoided.
    if (n == 0) return juice->color();
    const Color mean(r / n, g / n, b / n, 1);
    juice->SetColor(mean);
    return mean;
}

// Locks the jug and records where everything starts and ends; the movement is left to StepBlend.
// It also runs without fruit, and then the level does not move.
void ZovJuicer::StartBlender() {
    platform::SpriteRenderer* juice = m_texture.Get();
    if (m_blend || !juice) return;
    std::erase_if(m_fruitInside, [](const auto& f) { return !f; });
    const std::vector<ZovFruit*> fruits = FruitInside();
    SetPourDisabled(true);
    // The drink takes the ID of the first fruit in the list; without fruit the earlier ID stays.
    if (!fruits.empty()) m_drinkID = fruits.front()->m_fruitID;
    for (ZovFruit* fruit : fruits)
        if (ZovObject* obj = fruit->Owner())
            for (ZovDraggable* drag : obj->node()->GetComponentsInChildren<ZovDraggable>(true)) drag->SetIsActive(false);
    TurnKnob(true);
    if (ZovPlaceCollider* place = m_placeCollider.Get()) place->AddDisabler(this, false);

    auto blend = std::make_unique<Blend>();
    // Read before ChangeJuiceColor, which overwrites the sprite's colour with the new mean.
    blend->pastColor = juice->color();
    blend->newColor = ChangeJuiceColor();
    if (m_previousRGB.empty()) blend->pastColor = blend->newColor;
    ShowJuice(fruits.size() + m_previousRGB.size() > 0);
    platform::Node* carrier = m_texturePlace.Get();
    // Earlier juice rises from its present level; an empty jug starts one mask height down. With a
    // mask 2 high the carrier goes from -2, through -1 at half progress, to 0.
    blend->levelStart = carrier && !m_previousRGB.empty() ? carrier->localPosition() : Vector3(0, -m_juiceMaskHeight, 0);
    for (ZovFruit* fruit : fruits) {
        const Vector3 from = fruit->Owner() ? fruit->Owner()->node()->localPosition() : Vector3();
        blend->fruitMoves.emplace_back(from, Vector3(from.x, from.y - m_juiceHeight, from.z));
    }
    if (ZovAutoTweenShake* shaker = m_shaker.Get()) shaker->PlayAutoTween("", {});
    m_blend = std::move(blend);
}

// The end is tested first, so the state at progress 1 is shown and the clean-up follows on the
// next update.
void ZovJuicer::StepBlend(float dt) {
    Blend& blend = *m_blend;
    if (blend.progress >= 1) {
        if (ZovAutoTweenShake* shaker = m_shaker.Get()) shaker->StopAutoTween("", {});
        m_blend.reset();
        AfterBlend();
        return;
    }
    // The step is capped to land on 1: at 0.9 a dt of 0.6 would add 0.5 but adds 0.1.
    blend.progress += std::min(1 - blend.progress, dt / kBlendDuration);
    const std::vector<ZovFruit*> fruits = FruitInside();
    for (size_t i = 0; i < fruits.size() && i < blend.fruitMoves.size(); ++i)
        if (ZovObject* obj = fruits[i]->Owner())
            obj->node()->SetLocalPosition(Lerp(blend.fruitMoves[i].first, blend.fruitMoves[i].second, blend.progress));
    if (platform::SpriteRenderer* juice = m_texture.Get())
        juice->SetColor(Color::Lerp(blend.pastColor, blend.newColor, blend.progress));
    if (platform::Node* carrier = m_texturePlace.Get(); carrier && !fruits.empty())
        carrier->SetLocalPosition(Lerp(blend.levelStart, Vector3(0, 0, 0), blend.progress));
}

void ZovJuicer::AfterBlend() {
    SetPourDisabled(false);
    if (SfxManager* sfx = Sfx()) sfx->StopAudioByName("blender", Owner() ? Owner()->node() : node(), false, 1);
    TurnKnob(false);
    // The colours must be stored before TrashFruits, which empties the list they are read from.
    AppendFruitColors();
    TrashFruits();
    if (ZovPlaceCollider* place = m_placeCollider.Get()) place->RemoveDisabler(this);
}

void ZovJuicer::AppendFruitColors() {
    for (ZovFruit* fruit : FruitInside()) m_previousRGB.push_back(fruit->GetColor());
}

// Works on a copy and empties the list first, so the jug no longer counts these fruits when they
// are handed over.
void ZovJuicer::TrashFruits() {
    ZovGameController* game = GameController();
    auto* destruction =
        game ? dynamic_cast<ZovDestructionController*>(game->GetController(ComponentControllerKind::Destruction)) : nullptr;
    const std::vector<ZovFruit*> fruits = FruitInside();
    m_fruitInside.clear();
    for (ZovFruit* fruit : fruits)
        if (destruction && fruit->Owner()) destruction->ToTrash(fruit->Owner());
}

void ZovJuicer::TurnKnob(bool on) {
    if (on) {
        if (SfxManager* sfx = Sfx()) {
            sfx->PlaySound("button", nullptr, 1);
            sfx->PlaySound("blender", Owner() ? Owner()->node() : node(), 1, 0.05f);
        }
    }
    platform::Node* knob = m_button.Get();
    if (!knob) return m_knob.reset();
    auto turn = std::make_unique<Knob>();
    turn->from = on ? kKnobOff : kKnobOn;
    turn->to = on ? kKnobOn : kKnobOff;
    // Resume from where a turn the other way left the knob.
    float angle = knob->localRotationZ();
    // Brings a reading from another full turn into this turn's range. Switching on goes from 0 to
    // -90: a reading of 315 becomes -45 and gives progress 0.5, while 315 itself would clamp to 0
    // and make the knob jump.
    const float low = std::min(turn->from, turn->to), high = std::max(turn->from, turn->to);
    while (angle > high && angle - 360 >= low - 180) angle -= 360;
    while (angle < low && angle + 360 <= high + 180) angle += 360;
    turn->progress = std::clamp((angle - turn->from) / (turn->to - turn->from), 0.0f, 1.0f);
    m_knob = std::move(turn);
}

void ZovJuicer::StepKnob(float dt) {
    Knob& turn = *m_knob;
    platform::Node* knob = m_button.Get();
    if (!knob || turn.progress >= 1) return m_knob.reset();
    turn.progress += std::min(1 - turn.progress, dt / kKnobDuration);
    const Vector3 e = knob->localEulerAngles();
    knob->SetLocalEulerAngles({e.x, e.y, turn.from + (turn.to - turn.from) * turn.progress});
}

// Fruits are saved by node name and colours as text, so (255, 128, 0) becomes "255#128#0". During
// a blend the colours of the fruits inside are not stored yet; m_isBlending tells
// ComponentJsonRead to add them.
std::string ZovJuicer::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovJuicerSaveModel model;
    model.m_drinkSaveModel = ZovDrinkRefillPitcher::ComponentSave(serializer, ownerData, isEditorSave);
    for (ZovFruit* fruit : FruitInside()) model.m_fruitInside.push_back(fruit->node()->name());
    for (Color32 c : m_previousRGB)
        model.m_colorCombined.push_back(std::to_string(c.r) + "#" + std::to_string(c.g) + "#" + std::to_string(c.b));
    model.m_isBlending = m_blend ? 1 : 0;
    return platform::JsonRecord::ToJson(model);
}

void ZovJuicer::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovJuicerSaveModel model;
    const std::string source = saved_state::Source(*this);
    const auto read = platform::JsonRecord::FromJson(jsonData, model, source);
    if (read != platform::JsonRecord::ParseResult::Ok) {
        if (read != platform::JsonRecord::ParseResult::Empty) saved_state::WarnNotARecord(source);
        return;
    }
    ZovDrinkRefillPitcher::ComponentJsonRead(model.m_drinkSaveModel, serializer);
    // Fruits are found again by name among the children, so children sharing a saved name all
    // count as inside.
    m_fruitInside.clear();
    for (ZovFruit* fruit : node()->GetComponentsInChildren<ZovFruit>(true))
        if (std::find(model.m_fruitInside.begin(), model.m_fruitInside.end(), fruit->node()->name()) != model.m_fruitInside.end()) {
            m_fruitInside.emplace_back(fruit);
            fruit->EnterJuicer(this);
        }
    m_previousRGB.clear();
    for (const std::string& text : model.m_colorCombined) {
        Color32 c;
        if (ParseColor(text, c))
            m_previousRGB.push_back(c);
        else
            platform::Log::Warning(source, ": blended colour \"", text, "\" is not r#g#b of 0..255; skipped");
    }
    // A blend that was running when saved is completed at once, not replayed. The fruits are
    // trashed before the colour is computed, so each counts once: a stored red (255, 0, 0) and a
    // green fruit (0, 255, 0) give r 0.5 and g 0.5.
    if (model.m_isBlending == 1 && !m_fruitInside.empty()) {
        if (platform::Node* carrier = m_texturePlace.Get()) carrier->SetLocalPosition({0, 0, 0});
        AppendFruitColors();
        TrashFruits();
        ChangeJuiceColor();
    }
    ShowJuice(!m_previousRGB.empty());
}
