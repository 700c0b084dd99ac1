#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/values/vector2_int.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

// Turns a sprite renderer into a surface painted with brush stamps. Blocks of one paint call are
// written straight into the paint texture's pixels, which is uploaded once at the end.
class CanvasDrawing {
public:
    // Held by reference: later changes take effect at the next paint.
    class InitOptions {
    public:
        platform::Ref<platform::SpriteRenderer> Canvas;
        std::shared_ptr<platform::Texture> OriginTexture;
        Vector2Int SizeOffset{0, 0};
        Vector2Int BrushSize{0, 0};
    };

    struct PaintQueue {
        Vector2Int Pos;
        std::vector<platform::Color32> BrushPixels;  // bottom row first, BrushSize.x per row
    };

    struct PaintedEv {
        Vector2Int Pos;
        platform::Color32 Color;
    };

    using BrushPixels = std::function<std::vector<platform::Color32>(Vector2Int)>;
    using FinalColor = std::function<platform::Color32(platform::Color32, int)>;

    explicit CanvasDrawing(InitOptions& options) : _options(options) {}

    InitOptions& GetOptions() { return _options; }
    std::function<void(const PaintedEv&)> OnPainted;

    CanvasDrawing& Init(const std::string& textureName);
    void Clear();
    bool Paint(const std::vector<platform::Vector2>& positions, const BrushPixels& getBrushPixels,
               const FinalColor& getFinalColor);
    bool QueuePaintPos(platform::Vector2 worldPos, const BrushPixels& getBrushPixels, std::vector<PaintQueue>& queue);
    void Stamp(platform::Texture& t, const std::vector<PaintQueue>& queue, const FinalColor& getFinalColor);

    const std::shared_ptr<platform::Texture>& paintTexture() const { return _paintTexture; }

private:
    InitOptions& _options;
    std::shared_ptr<platform::Texture> _paintTexture;
};
