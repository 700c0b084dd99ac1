/*
 * Paints brush stamps into a texture shown by a sprite renderer. Init must come first, since it
 * makes the texture; until then Clear and Paint do nothing. Paint turns world positions into texel
 * entries through QueuePaintPos, and Stamp then writes them in queue order and uploads once. The
 * brush size is read from the options at each Stamp, while the texture size stays as Init made it.
 */
#include "framework/ext/render/canvas_drawing.h"

#include <algorithm>

#include "framework/ext/render/sprite_renderer_extensions.h"
#include "framework/ext/render/texture_ext.h"
#include "platform/core/log.h"

using platform::Color32;
using platform::Log;
using platform::Texture;
using platform::Vector2;

CanvasDrawing& CanvasDrawing::Init(const std::string& textureName) {
    // The origin texture gives only its size, not its pixels: a 64x64 origin with an offset of (8,
    // 0) makes a transparent 72x64 canvas. Each side is held to at least 1.
    const int w = (_options.OriginTexture ? _options.OriginTexture->width() : 0) + _options.SizeOffset.x;
    const int h = (_options.OriginTexture ? _options.OriginTexture->height() : 0) + _options.SizeOffset.y;
    _paintTexture = std::make_shared<Texture>(std::max(w, 1), std::max(h, 1), textureName);
    _paintTexture->SetName(textureName);
    Clear();
    if (auto* canvas = _options.Canvas.Get()) canvas->SetSprite(TextureExt::ToSprite(_paintTexture));
    return *this;
}

void CanvasDrawing::Clear() {
    if (!_paintTexture) return;
    // The texture's own size: the options may have changed since Init.
    auto pixels = _paintTexture->pixelData();
    std::fill(pixels.begin(), pixels.end(), Color32{0, 0, 0, 0});
    _paintTexture->Apply();
}

bool CanvasDrawing::Paint(const std::vector<Vector2>& positions, const BrushPixels& getBrushPixels,
                          const FinalColor& getFinalColor) {
    std::vector<PaintQueue> queue;
    bool hit = false;
    // The call stands left of ||, so every position is queued even after an earlier hit.
    for (const Vector2& p : positions) hit = QueuePaintPos(p, getBrushPixels, queue) || hit;
    // Only ever the canvas's own texture, never whatever sprite the renderer shows now.
    if (hit && _paintTexture) Stamp(*_paintTexture, queue, getFinalColor);
    return hit;
}

bool CanvasDrawing::QueuePaintPos(Vector2 worldPos, const BrushPixels& getBrushPixels, std::vector<PaintQueue>& queue) {
    auto* canvas = _options.Canvas.Get();
    if (!canvas || !_paintTexture) return false;
    if (!SpriteRendererExtensions::Contains(canvas, worldPos)) return false;
    platform::Bounds b = canvas->bounds();
    platform::Vector3 mn = b.min();
    platform::Vector3 size = b.size();
    if (size.x <= 0 || size.y <= 0) return false;
    // Maps the point's share of the bounds to a texel: x 2.5 in bounds running from 0 to 10, on a
    // texture 100 wide, gives column 25. A point on the far edge would give 100, which Stamp's
    // range check drops.
    const int column = static_cast<int>((worldPos.x - mn.x) / size.x * static_cast<float>(_paintTexture->width()));
    const int row = static_cast<int>((worldPos.y - mn.y) / size.y * static_cast<float>(_paintTexture->height()));
    Vector2Int texel{column, row};
    // Without a brush callback the entry holds no colours, and Stamp skips it as too short.
    queue.push_back(PaintQueue{texel, getBrushPixels ? getBrushPixels(texel) : std::vector<Color32>{}});
    return true;
}

void CanvasDrawing::Stamp(Texture& t, const std::vector<PaintQueue>& queue, const FinalColor& getFinalColor) {
    const int bx = _options.BrushSize.x;
    const int by = _options.BrushSize.y;
    const int W = t.width();
    const int H = t.height();
    auto pixels = t.pixelData();
    for (const PaintQueue& entry : queue) {
        if (by < 1 || bx < 1) continue;
        const size_t needed = static_cast<size_t>(bx) * static_cast<size_t>(by);
        if (entry.BrushPixels.size() < needed) {
            Log::Error("CanvasDrawing: brush of ", entry.BrushPixels.size(), " colours for a ", bx, "x", by,
                       " block, stamp skipped");
            continue;
        }
        // Integer halving centres the block: at column 10 a 3-wide brush covers 9 to 11, a 4-wide
        // one 8 to 11.
        const int c0 = entry.Pos.x - bx / 2;
        const int r0 = entry.Pos.y - by / 2;
        size_t i = 0;
        for (int r = r0; r < r0 + by; ++r) {
            // The brush index advances in the loop header, so skipped texels still use up their
            // colour and a stamp cut off by the edge keeps its pattern aligned.
            for (int c = c0; c < c0 + bx; ++c, ++i) {
                if (c < 0 || c >= W || r < 0 || r >= H) continue;
                const Color32 brush = entry.BrushPixels[i];
                if (brush.a == 0) continue;
                Color32& texel = pixels[static_cast<size_t>(r) * static_cast<size_t>(W) + static_cast<size_t>(c)];
                // Brush and canvas alpha are added and capped: 200 over 100 gives 255. The sum
                // reaches the texel only through getFinalColor; without it the brush colour is
                // written unchanged.
                const int alpha = std::min(brush.a + texel.a, 255);
                texel = getFinalColor ? getFinalColor(brush, alpha) : brush;
                // Fires for each written texel, but Pos is the stamp's centre, the same for the
                // whole block.
                if (OnPainted) OnPainted(PaintedEv{entry.Pos, texel});
            }
        }
    }
    t.Apply();
}
