#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/copy_cache.h"
#include "platform/render/display.h"
#include "platform/render/kept_draw.h"
#include "platform/render/render_context.h"
#include "platform/render/soft_quad.h"
#include "platform/render/turned_cache.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class SortingGroup;
class SpriteMask;
class Texture;

// The per-App drawing service. In the Render phase it walks the live scenes, sorts every visible
// Renderable (see renderable.h for the order), and draws them camera by camera (depth order, each
// camera's culling mask and frustum), then the screen overlays, into the display's frame target.
// The same code draws through SDL's accelerated renderer in a window and its software renderer
// headless.
//
// Headless, nobody sees a frame unless something reads it, so the Render phase only marks the
// frame as due; reading it (Capture, SaveScreenshot, stats) draws it then, from the state it was
// marked in, which nothing changes between frames. A frame that starts without a full clear
// (its first camera clears nothing) builds on the one before and is drawn at once.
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

    // Draws one frame now, due or not.
    void RenderFrame();
    // Draws the due frame, if there is one.
    void DrawDueFrame();
    bool frameDue() const { return due_; }
    // The last frame, bottom row first (row 0 is the bottom of the screen); draws it if due.
    std::shared_ptr<Texture> Capture();
    bool SaveScreenshot(const std::string& pngPath);
    // Off, every tint, stretch and mask of the software renderer is derived from scratch on every
    // draw: the reference the prepared copies must match.
    void SetCopyCaching(bool on);
    // Off, the software renderer's copies all go through SDL's blits; on (and caching), the plain
    // ones are blended into the frame by SoftBlitter, and the aligned quads SDL would draw as
    // triangles by SoftQuad, to the same bytes.
    void SetDirectBlits(bool on) { direct_ = on; }

    struct Stats {
        int cameras = 0;
        int drawn = 0;   // item draws summed over cameras
        int culled = 0;  // items a camera skipped (layer or frustum)
        int masked = 0;  // draws that went through a mask
        int prepared = 0;  // copies drawn from a prepared tinted or stretched copy
        int direct = 0;    // copies blended into the frame without SDL
        int quads = 0;     // quads SDL would draw as triangles (aligned or turned), blended into the frame without SDL
        int kept = 0;      // of those direct copies and quads, the ones blended again as their item last drew them
    };
    // Of the last frame; draws it if due.
    const Stats& stats() {
        DrawDueFrame();
        return stats_;
    }

private:
    friend class RenderContext;
    struct Item;
    struct Group;
    struct Unit;
    struct MaskRef;
    struct GpuEntry {
        SDL_Texture* texture = nullptr;
        SDL_Surface* soft = nullptr;  // software renderer: the texels as SDL holds them, for own blits
        uint64_t version = 0;
        Ref<Object> owner;
    };

    void OnRenderPhase();
    bool FrameClears() const;
    void ClearFrame(SDL_Color colour);
    void Collect();
    void Walk(Node* node, int group);
    int AddGroup(Group group);
    void ClearGroups();
    void SortGroup(int group, const Camera* camera);
    void Emit(int group, const Camera* camera);
    void DrawItem(Item& item, const Camera* camera);
    Vector3 ToScreen(const Camera* camera, const Vector3& world) const;
    void CheckDisplay();
    void DropGpuCache(bool destroy);
    void Sweep();
    SDL_Texture* Upload(const Texture& t);
    SDL_Surface* SoftRows(const Texture& t);
    SDL_Texture* Coverage(const Texture& t, float cutoff);
    SDL_Texture* Scratch(int index);
    const std::vector<int>& MasksFor(int group);
    bool EnsureMaskTargets(const std::vector<int>& masks, const Camera* camera);
    void Submit(RenderContext& ctx, const Texture* texture, std::span<const RenderVertex> vertices,
                std::span<const int> indices, BlendMode blend, bool world);
    // Every kept draw of another epoch is dropped; the epoch moves with anything that may free or
    // move what kept draws point at.
    uint64_t KeptEpoch() const { return keptEpoch_ + copies_.generation() + turned_.generation(); }
    void NotePass();
    bool Kept(const KeptDraw& k, const RenderContext& ctx, const Texture* texture,
              std::span<const RenderVertex> vertices, std::span<const int> indices, BlendMode blend, uint64_t pass);
    void Replay(const KeptDraw& k);
    void ApplyClip(const RenderContext& ctx);
    bool CopyPrepared(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                      BlendMode blend);
    bool CopyAlignedQuad(SDL_Texture* t, const Texture* texture, std::span<const int> indices, BlendMode blend);
    struct DirectQuad {
        const uint32_t* texels;
        int tw, th, pitch;
        uint32_t* frame;
        int framePitch;
        SoftQuad::Clip clip;
        SoftBlitter::Tint tint;
    };
    bool DirectTarget(const Texture* texture, DirectQuad& out);
    bool BlendAlignedQuad(const Texture* texture, std::span<const int> indices, BlendMode blend);
    bool BlendTurnedQuad(const Texture* texture, std::span<const int> indices, BlendMode blend);
    bool BlendMasked(const Texture* texture, std::span<const int> indices, BlendMode blend, const std::vector<int>& masks,
                     const Camera* camera, bool inside, const SDL_Rect& box);
    bool CopyDirect(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                    BlendMode blend, int flip);
    SDL_Surface* StretchScratch(SDL_Surface* rows, const SDL_Rect& src, int w, int h);

    App& app_;
    std::unique_ptr<Display> display_;
    uint64_t hook_ = 0;
    uint64_t generation_ = 0;
    uint64_t frames_ = 0;
    uint64_t drawnFrames_ = 0;
    uint64_t passes_ = 0;
    // The camera of the pass being drawn, read once for all its items.
    const Camera* passCamera_ = nullptr;
    CameraProjection projection_;
    std::array<Plane, 6> planes_{};
    // Changes when a pass places world points differently from the pass before it.
    uint64_t passSerial_ = 0;
    CameraProjection lastProjection_;
    int lastWidth_ = 0, lastHeight_ = 0;
    uint64_t keptEpoch_ = 1;
    KeptDraw* keeping_ = nullptr;  // the submit being drawn notes its blend here
    bool due_ = false;
    bool caching_ = true;
    bool direct_ = true;
    bool software_ = false;
    Stats stats_;

    std::vector<std::tuple<SortingGroup*, Renderable*, SpriteMask*>> walkParts_;
    std::vector<Item> items_;
    std::vector<Group> groups_;
    std::vector<std::vector<Unit>> unitPool_;
    // Per group, the walk places of its units in the order they were last sorted into.
    std::vector<std::vector<int>> lastOrder_;
    std::vector<Unit> sortScratch_;
    std::vector<MaskRef> masks_;
    std::vector<int> overlays_;
    std::unordered_map<int, std::vector<int>> masksByGroup_;
    // What the mask targets hold (masks, their placement, the camera); empty: nothing known.
    std::vector<uint64_t> maskSignature_;
    // Where the masks inked the targets; outside it they hold their clear values.
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelBox maskInk_;
    uint32_t seq_ = 0;

    std::unordered_map<uint64_t, GpuEntry> gpu_;
    // The entry Upload last gave (cleared with every change to gpu_ that may move or drop it).
    GpuEntry* uploaded_ = nullptr;
    uint64_t uploadedId_ = 0;
    std::unordered_map<uint64_t, GpuEntry> coverage_;
    CopyCache copies_;
    TurnedCache turned_;
    SDL_Texture* white_ = nullptr;
    SDL_Surface* stretch_ = nullptr;  // a bilinear stretch not worth a kept copy
    SDL_Surface* mirror_ = nullptr;   // a flipped copy
    SDL_Texture* scratch_[4] = {};  // mask inside, mask outside, cut, colour
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<SDL_Vertex> sdlShadow_;
};

}  // namespace platform
