#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/bounds.h"
#include "platform/render/display.h"
#include "platform/render/render_context.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Camera;
class SortingGroup;
class SpriteMask;
class Texture;

// The per-App drawing service. In the Render phase it walks the live scenes, sorts every visible
// Renderable (see renderable.h for the order), and draws them camera by camera (depth order, each
// camera's culling mask and frustum), then the screen overlays, into the display's frame target.
// The same code draws through SDL's accelerated renderer in a window and its software renderer
// headless.
class Renderer : public App::ServiceBase {
public:
    // Made on first use with a headless display at the screen size; its Render hook is added then.
    static Renderer& Of(App& app);
    static Renderer* Find(App& app);
    explicit Renderer(App& app);
    ~Renderer() override;

    // Replaces the display (the window build hands its window over). Null keeps the old one.
    void UseDisplay(std::unique_ptr<Display> display);
    Display& display() { return *display_; }

    // Draws one frame now (the Render phase calls this).
    void RenderFrame();
    // The last frame drawn, bottom row first (row 0 is the bottom of the screen).
    std::shared_ptr<Texture> Capture() const;
    bool SaveScreenshot(const std::string& pngPath) const;

    struct Stats {
        int cameras = 0;
        int drawn = 0;   // item draws summed over cameras
        int culled = 0;  // items a camera skipped (layer or frustum)
        int masked = 0;  // draws that went through a mask
    };
    const Stats& stats() const { return stats_; }

private:
    friend class RenderContext;
    struct Item;
    struct Group;
    struct Unit;
    struct MaskRef;
    struct GpuEntry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        Ref<Object> owner;
    };

    void Collect();
    void Walk(Node* node, int group);
    void SortGroup(int group, const Camera* camera);
    void Emit(int group, const Camera* camera);
    void DrawItem(Item& item, const Camera* camera);
    void CheckDisplay();
    void DropGpuCache(bool destroy);
    void Sweep();
    SDL_Texture* Upload(const Texture& t);
    SDL_Texture* Coverage(const Texture& t, float cutoff);
    SDL_Texture* Scratch(int index);
    const std::vector<int>& MasksFor(int group);
    void BuildMaskTargets(const std::vector<int>& masks, const Camera* camera);
    void Submit(RenderContext& ctx, const Texture* texture, std::span<const RenderVertex> vertices,
                std::span<const int> indices, BlendMode blend, bool world);
    void ApplyClip(const RenderContext& ctx);
    bool CopyAlignedQuad(SDL_Texture* t, const Texture* texture, std::span<const int> indices);

    App& app_;
    std::unique_ptr<Display> display_;
    uint64_t hook_ = 0;
    uint64_t generation_ = 0;
    uint64_t frames_ = 0;
    Stats stats_;

    std::vector<Item> items_;
    std::vector<Group> groups_;
    std::vector<MaskRef> masks_;
    std::vector<int> overlays_;
    std::unordered_map<int, std::vector<int>> masksByGroup_;
    std::vector<int> builtMasks_;
    bool maskTargetsValid_ = false;
    uint32_t seq_ = 0;

    std::unordered_map<uint64_t, GpuEntry> gpu_;
    std::unordered_map<uint64_t, GpuEntry> coverage_;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* scratch_[4] = {};  // mask inside, mask outside, cut, colour
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<SDL_Vertex> sdlShadow_;
};

}  // namespace platform
