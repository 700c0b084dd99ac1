/*
 * Lets dragged pens paint on a texture shown by a sprite renderer, and saves and restores the
 * picture. InitComponent makes a blank texture; dragging a pen over the board subscribes to its
 * moves, and each move becomes a line between two texels. m_hasTexture records that there is a
 * picture to save or wipe. A tap on a masked board replaces the texture, and UpdateComponent moves
 * the discarded copies.
 */
#include "props/home/zov_drawable.h"

#include <algorithm>
#include <cmath>

#include "framework/ext/render/texture_ext.h"
#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/render/sprite_mask.h"
#include "props/home/canvas_file.h"
#include "props/home/home_services.h"
#include "props/home/zov_pen.h"

QLLBY_REGISTER_COMPONENT(ZovDrawable);

ZovDrawable::ZovDrawable() = default;
// The listener lives in the pen, which may outlast this drawable, so it is taken off here.
ZovDrawable::~ZovDrawable() { StopListening(); }

void ZovDrawable::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_drawableRenderer, m_animatedClean);
}

void ZovDrawable::InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) {
    ZovComponentActive::InitComponent(sceneStarter, sceneController);
    platform::SpriteRenderer* renderer = m_drawableRenderer.Get();
    if (!renderer) return;
    // The mask is looked for on the renderer's parent. When it has a texture, the canvas takes the
    // same size and m_maskTrans is set; without that, OnTap does nothing.
    platform::Node* parent = renderer->node() ? renderer->node()->parent() : nullptr;
    auto* mask = parent ? parent->GetComponent<platform::SpriteMask>() : nullptr;
    const auto& maskTexture = mask && mask->sprite() ? mask->sprite()->texture() : nullptr;
    if (mask && maskTexture) {
        m_maskTrans = parent;
        renderer->SetMaskInteraction(platform::SpriteMaskInteraction::VisibleInsideMask);
        GenerateTexture(maskTexture->width(), maskTexture->height());
    } else {
        GenerateTexture(kDefaultSize, kDefaultSize);
    }
}

void ZovDrawable::GenerateTexture(int width, int height) {
    // At least one texel each way, so a zero or negative size still gives a texture.
    m_drawTexture = std::make_shared<platform::Texture>(std::max(width, 1), std::max(height, 1));
    InitTexture();
}

void ZovDrawable::InitTexture() {
    if (!m_drawTexture) return;
    // White with alpha 0: the blank sheet is see-through, and DrawLine later overwrites whole
    // texels with the pen's colour.
    std::fill(m_drawTexture->pixelData().begin(), m_drawTexture->pixelData().end(),
              platform::Color32(platform::Color{1, 1, 1, 0}));
    m_drawTexture->Apply();
    if (platform::SpriteRenderer* renderer = m_drawableRenderer.Get())
        renderer->SetSprite(TextureExt::ToSprite(m_drawTexture));
}

void ZovDrawable::StopListening() {
    // An id of -1 means nothing is subscribed. If the pen has gone there is nothing to remove it
    // from, and the fields are cleared all the same.
    if (ZovPen* pen = m_currentPen.Get(); pen && m_moveListener >= 0) pen->RemoveMoveListener(m_moveListener);
    m_moveListener = -1;
    m_currentPen = nullptr;
}

void ZovDrawable::OnItemDragged(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* pen = home::ComponentOf<ZovPen>(home::MoverOf(colliderData));
    if (!pen || !Owner()) return;
    // Subscribes only when the pen changes; adding a listener on every drag call would draw each
    // move several times. The former pen is released first, so one pen draws at a time.
    if (pen != m_currentPen.Get()) {
        StopListening();
        m_currentPen = pen;
        // Holds a Ref instead of a bare pointer, so a move reported after this drawable is gone
        // does nothing.
        m_moveListener = pen->AddMoveListener([self = platform::Ref<ZovDrawable>(this)](platform::Vector2 delta) {
            if (ZovDrawable* d = self.Get()) d->DrawProgress(delta);
        });
    }
    pen->OnStartDraw(home::Lower(Owner()->node()->name()));
}

void ZovDrawable::OnRemoveItem(IMoveColliderTrigger*, const ColliderTriggerData& colliderData) {
    auto* pen = home::ComponentOf<ZovPen>(home::MoverOf(colliderData));
    // Another pen leaving the board must not cut off the one now drawing.
    if (pen && pen == m_currentPen.Get()) StopListening();
}

// Turns a world position into texel coordinates with the renderer's origin at the middle of the
// texture. On a canvas 100 wide, a local x of 0.25 gives 25 + 50 = 75. The result may lie outside
// the texture; DrawLine does the clipping. The renderer and texture must exist, which DrawProgress
// checks beforehand.
Vector2Int ZovDrawable::TexelOf(platform::Vector2 world) const {
    const platform::Node* space = m_drawableRenderer->node();
    const platform::Vector3 p = space->InverseTransformPoint({world.x, world.y, 0});
    // Half-way values go to the even neighbour, under the default rounding mode.
    return {static_cast<int32_t>(std::nearbyint(p.x * kTexelsPerUnit + m_drawTexture->width() / 2)),
            static_cast<int32_t>(std::nearbyint(p.y * kTexelsPerUnit + m_drawTexture->height() / 2))};
}

void ZovDrawable::DrawProgress(platform::Vector2 delta) {
    ZovPen* pen = m_currentPen.Get();
    platform::Node* tip = pen ? pen->m_pointingPosition.Get() : nullptr;
    if (!pen || !tip || !pen->CanDraw() || !m_drawTexture || !m_drawableRenderer.Get()) return;
    const platform::Vector3 at = tip->position();
    const platform::Vector2 end{at.x, at.y};
    // Both ends go through the renderer's transform, so a scaled or turned board keeps strokes joined.
    DrawLine(TexelOf(end - delta), TexelOf(end), pen->m_color);
    m_drawTexture->Apply();
    // Set even if both ends fall on one texel and nothing is stamped.
    m_hasTexture = true;
}

void ZovDrawable::DrawLine(Vector2Int from, Vector2Int to, platform::Color col) {
    if (!m_drawTexture) return;
    const int width = m_drawTexture->width();
    const int height = m_drawTexture->height();
    const platform::Color32 stamp(col);
    const platform::Vector2 start{static_cast<float>(from.x), static_cast<float>(from.y)};
    const platform::Vector2 d{static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y)};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Avoids dividing by zero below; a stroke that stays within one texel leaves no mark.
    if (length == 0) return;
    const float step = 1 / length;
    float t = 0;
    platform::Vector2 c = start;
    const auto pixels = m_drawTexture->pixelData();
    // Runs until the stamped point reaches the target texel. From (0, 0) to (2, 0) the step is
    // 0.5, so blocks are centred on x = 0, 1 and 2. Because t is clamped to 1, the point lands on
    // the target even when rounding makes the sum of steps inexact; without the clamp it could
    // step past and never stop.
    while (static_cast<int32_t>(c.x) != to.x || static_cast<int32_t>(c.y) != to.y) {
        c = start + d * std::clamp(t, 0.0f, 1.0f);
        t += step;
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                const int x = static_cast<int>(c.x + i);
                const int y = static_cast<int>(c.y + j);
                // Checked for each texel, so a stroke running off the edge still paints the part
                // of its block that lies inside.
                if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<size_t>(y) * width + x] = stamp;
            }
    }
}

void ZovDrawable::OnTap(platform::Collider2D*) {
    platform::Node* mask = m_maskTrans.Get();
    ZovObject* owner = Owner();
    // Wiping needs a mask and a picture, so a tap on a blank or unmasked board changes nothing.
    if (!mask || !m_hasTexture || !owner) return;
    ZovGameController* game = GameController();
    if (m_animatedClean) {
        ZovRuntimeObjectCreator* creator = home::Creator(game);
        // Cloned before the canvas is replaced below, while the mask still shows the picture.
        platform::Node* clone =
            creator ? creator->CloneObject(mask, mask->parent(), "Discard_" + owner->node()->name(), -1, true) : nullptr;
        if (clone) {
            clone->SetTag("Unsaveable");
            DiscardAnimation(clone);
        }
    } else {
        home::Puff(game, owner);
    }
    // Makes a new texture instead of clearing the old one, so a sprite still using the old texture
    // keeps its picture.
    GenerateTexture(m_drawTexture->width(), m_drawTexture->height());
    m_hasTexture = false;
}

void ZovDrawable::DiscardAnimation(platform::Node* toDiscard) { m_discards.push_back({toDiscard}); }

// Moves one thrown copy and returns false once it is finished or its node has gone, which tells
// UpdateComponent to drop it.
bool ZovDrawable::StepDiscard(Discard& d, float dt) {
    platform::Node* node = d.node.Get();
    if (!node) return false;
    // The first step sets the speeds and skips the landing test: the copy is still at its starting
    // height and would count as landed at once. A random value of 0.5 gives v = 3.5 and h = 0,
    // straight up.
    if (!d.started) {
        // Thrown on the frame after the tap.
        d.started = true;
        d.v = 2 + 3 * platform::Random::Value();
        d.h = 3 * (platform::Random::Value() - 0.5f);
        d.y0 = node->localPosition().y;
    } else if (const platform::Vector3 p = node->localPosition(); p.y <= d.y0) {
        ZovGameController* game = GameController();
        if (ZovGeneralParticlePool* pool = home::ParticlePool(game)) {
            pool->PlayParticle("SmokePop", {p.x, p.y}, node->parent());
            pool->PlayParticle("Sparkle", {p.x, p.y}, node->parent());
        }
        // Goes through the creator when there is one, and otherwise destroys the node directly, so
        // a landed copy does not linger.
        if (ZovRuntimeObjectCreator* creator = home::Creator(game))
            creator->DestroyObject(node, true);
        else
            platform::Object::Destroy(node);
        return false;
    }
    const platform::Vector3 p = node->localPosition();
    // The position uses the speed from before gravity is applied. With v = 2 and dt = 0.1 the copy
    // rises 0.2, and v then drops to 1.02.
    node->SetLocalPosition({p.x + d.h * dt, p.y + d.v * dt, p.z});
    d.v -= kGravity * dt;
    return true;
}

void ZovDrawable::UpdateComponent(float dt) {
    std::erase_if(m_discards, [&](Discard& d) { return !StepDiscard(d, dt); });
}

std::string ZovDrawable::ComponentSave(IDataSerializer* serializer, ObjectData* ownerData, bool isEditorSave) {
    ZovComponentActive::ComponentSave(serializer, ownerData, isEditorSave);
    ZovObject* owner = Owner();
    // The picture belongs to game saves; an editor save, or one without an owner, returns an empty
    // string and writes no canvas file from here.
    if (isEditorSave || !owner) return "";
    return CanvasFile::Save(*owner, m_hasTexture, m_latestPath, m_drawTexture.get());
}

void ZovDrawable::ComponentJsonRead(const std::string& jsonData, IDataSerializer* serializer) {
    ZovComponentActive::ComponentJsonRead(jsonData, serializer);
    // Needs the texture made by InitComponent, whose size the stored picture has to match.
    if (jsonData.empty() || !m_drawTexture) return;
    const std::optional<std::string> full = CanvasFile::FullPath(jsonData);
    if (!full || !platform::FileSystem::Exists(*full)) return;
    const int width = m_drawTexture->width();
    const int height = m_drawTexture->height();
    std::shared_ptr<platform::Texture> picture = CanvasFile::Read(*full);
    // Remembered before the picture is checked, so the next save knows of the file even if it is
    // rejected here.
    m_latestPath = full;
    // A picture that does not fit (or does not decode) is dropped; the next save deletes its file.
    if (!picture || picture->width() != width || picture->height() != height) {
        if (picture) platform::Log::Warning("ZovDrawable: ", *full, " does not fit the canvas; left blank");
        GenerateTexture(width, height);
        m_hasTexture = false;
        return;
    }
    m_drawTexture = std::move(picture);
    m_drawTexture->Apply();
    // The renderer's sprite was built on the former texture, so a new sprite is needed to show the
    // loaded one.
    if (platform::SpriteRenderer* renderer = m_drawableRenderer.Get())
        renderer->SetSprite(TextureExt::ToSprite(m_drawTexture));
    m_hasTexture = true;
}
