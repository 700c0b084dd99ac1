/*
 * Draws the active and the persistent scene through the cameras, then the overlays. RenderFrame
 * collects items, sorting groups and masks in one walk, sorts the groups for each camera and calls
 * the items' Render, whose triangles come back through Submit. Submit replays a kept quad, writes
 * into the software frame itself, or leaves the work to SDL; masked quads may go through scratch
 * targets. Caches are checked by instance id, version, display generation and epoch, so code that
 * frees pixels a kept draw may point to must raise keptEpoch_. Headless frames can be put off
 * until someone needs their pixels.
 */
#include "platform/render/renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <utility>

#include "platform/core/cached_cast.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/project_settings.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_blend_mode.h"
#include "platform/render/soft_blitter.h"
#include "platform/render/soft_quad.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_geometry.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/texture.h"

namespace platform {

// What one frame needs to know of a Renderable, read once in Walk so that sorting for several
// cameras asks it nothing again. The pointers are borrowed from the scene. The group index serves
// both sorting and the choice of masks.
struct Renderer::Item {
    Renderable* renderable;
    Node* node;
    int layerOrder;
    int order;
    // Taken from the counter that groups share, so no item and group in a frame have the same
    // number.
    uint32_t seq;
    int group;
    Vector3 position;
    SpriteMaskInteraction mask;
};

struct Renderer::Unit {
    // An index into groups_ when isGroup is set, into items_ otherwise.
    int index;
    bool isGroup;
    // The sort key, filled for each pass: sorting layer, order in layer, distance (the nearer
    // later), then walk order.
    int layerOrder = 0, order = 0;
    float far = 0;
    uint32_t seq = 0;
    int walk = 0;  // place in walk order
};

// One sorting level: its units are the items and child groups directly in it, and it takes part in
// its parent's order as a single unit. Group 0 is the root, without a node and with parent -1,
// which ends the climb in MasksFor.
struct Renderer::Group {
    Node* node;
    int parent;
    int layerOrder;
    int order;
    uint32_t seq;
    Vector3 position;
    std::vector<Unit> units;
};

struct Renderer::MaskRef {
    SpriteMask* mask;
    int scope;  // the group the mask sits in (0: none)
};

namespace {

// Slots of scratch_: the masks' coverage, its inverse, and the two intermediate pictures of a
// masked draw in Submit.
enum Scratch { kMaskIn = 0, kMaskOut = 1, kCut = 2, kColour = 3 };

SDL_Color ToSdl(const Color& c) {
    const Color32 b(c);
    return SDL_Color{b.r, b.g, b.b, b.a};
}

// Packs the channels as SDL's ARGB8888 has them in a 32-bit word: r 1, g 2, b 3, a 255 becomes
// 0xFF010203.
uint32_t Argb(Color32 c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
}

// The SDL pixel box covering the vertices, clipped to the screen.
SDL_Rect Extent(std::span<const SDL_Vertex> v, int w, int h) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : v) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
    }
    // One pixel of margin on each side allows for the rasteriser's rounding: x from 10.2 to 20.7
    // gives 9 up to 22, a width of 13. A box wholly off the screen ends with width or height 0.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(w, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(h, static_cast<int>(std::ceil(y1)) + 1);
    return SDL_Rect{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

bool Inside(const SDL_Rect& r, const SDL_Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

// Stores the exact bits, so the mask signature compares without tolerance. Zero and minus zero
// count as different, which costs a rebuild at worst.
void Push(std::vector<uint64_t>& out, float v) { out.push_back(std::bit_cast<uint32_t>(v)); }

// A quad as SpriteGeometry and Graphic build them (0 bottom-left, 1 top-left, 2 bottom-right,
// 3 top-right), of one colour.
bool OneColourQuad(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || indices.size() != 6) return false;
    // Two triangles sharing the diagonal from 0 to 3. The same square with its indices in another
    // order is not recognised and is left to SDL_RenderGeometry.
    static constexpr int kQuad[6] = {0, 2, 3, 0, 3, 1};
    for (int i = 0; i < 6; ++i)
        if (indices[static_cast<size_t>(i)] != kQuad[i]) return false;
    const SDL_Vertex* v = vertices.data();
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (int i = 1; i < 4; ++i)
        if (!same(v[i].color, v[0].color)) return false;
    return true;
}

// Such a quad with axis-aligned corners and texture coordinates.
bool AlignedQuad(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices) {
    if (!OneColourQuad(vertices, indices)) return false;
    const SDL_Vertex* v = vertices.data();
    // The comparison is exact on purpose: a quad turned by the slightest angle fails here and is
    // tried as a turned quad instead.
    if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
        v[0].position.y != v[2].position.y || v[1].position.y != v[3].position.y)
        return false;
    return v[0].tex_coord.x == v[1].tex_coord.x && v[2].tex_coord.x == v[3].tex_coord.x &&
           v[0].tex_coord.y == v[2].tex_coord.y && v[1].tex_coord.y == v[3].tex_coord.y;
}

// Bit for bit: a pass placed the same way places every vertex the same way.
bool SamePlacing(const CameraProjection& a, const CameraProjection& b) {
    // The fields are copied into plain float arrays so that padding in the struct cannot take part
    // in the memcmp.
    const float x[] = {a.inverseRotation.x, a.inverseRotation.y, a.inverseRotation.z, a.inverseRotation.w,
                       a.position.x,        a.position.y,        a.position.z,        a.halfWidth,
                       a.halfHeight,        a.pixelWidth,        a.pixelHeight};
    const float y[] = {b.inverseRotation.x, b.inverseRotation.y, b.inverseRotation.z, b.inverseRotation.w,
                       b.position.x,        b.position.y,        b.position.z,        b.halfWidth,
                       b.halfHeight,        b.pixelWidth,        b.pixelHeight};
    return a.placed == b.placed && std::memcmp(x, y, sizeof x) == 0;
}

// Reads just three corners, because AlignedQuad has shown that the fourth follows from them; it
// must have returned true for these vertices. Vertex 1 gives the top edge and vertex 0 the bottom,
// as y already runs down here.
SoftQuad::Quad QuadOf(const std::vector<SDL_Vertex>& vertices) {
    const SDL_Vertex* v = vertices.data();
    return SoftQuad::Quad{v[0].position.x,  v[2].position.x,  v[1].position.y,  v[0].position.y,
                          v[0].tex_coord.x, v[2].tex_coord.x, v[1].tex_coord.y, v[0].tex_coord.y};
}

}  // namespace

// Gives the app's renderer, making it on the first call. The Render hook is added in that branch
// alone, so repeated calls do not draw a frame twice.
Renderer& Renderer::Of(App& app) {
    if (auto* r = app.Service<Renderer>()) return *r;
    auto& r = app.AddService(std::make_unique<Renderer>(app));
    Renderer* self = &r;
    r.hook_ = app.AddHook(AppPhase::Render, [self] { self->OnRenderPhase(); });
    return r;
}

// Unlike Of, this does not create a renderer: without one the result is null.
Renderer* Renderer::Find(App& app) { return app.Service<Renderer>(); }

// Starts on a headless display of the screen's size. Creating it may fail, which is why the
// drawing entry points test display_.
Renderer::Renderer(App& app) : app_(app) {
    display_ = Display::CreateHeadless(Screen::width(app), Screen::height(app));
    if (display_) generation_ = display_->generation();
}

Renderer::~Renderer() {
    // The hook's lambda holds a raw pointer to this object, so it goes before anything is torn
    // down.
    app_.RemoveHook(hook_);
    // Textures of a replaced SDL renderer went with it; only the current ones are ours to free.
    DropGpuCache(display_ && display_->generation() == generation_);
}

// Switches to another display and takes ownership of it; null leaves the present one in place. The
// old cache is dropped before the assignment, while the SDL renderer that owns its textures still
// exists.
void Renderer::UseDisplay(std::unique_ptr<Display> display) {
    if (!display) return;
    due_ = false;  // a frame due on the old display is not the new one's
    DropGpuCache(display_ && display_->generation() == generation_);
    display_ = std::move(display);
    generation_ = display_->generation();
}

// Empties everything derived from textures. With destroy false the SDL renderer has already taken
// its textures along, so their pointers are merely forgotten; destroying them again would be a
// double free. Surfaces belong to no renderer and are freed either way.
void Renderer::DropGpuCache(bool destroy) {
    auto free = [destroy](SDL_Texture*& t) {
        if (t && destroy) SDL_DestroyTexture(t);
        t = nullptr;
    };
    for (auto& [id, e] : gpu_) {
        free(e.texture);
        if (e.soft) SDL_FreeSurface(e.soft);
    }
    for (auto& [id, e] : coverage_) free(e.texture);
    gpu_.clear();
    uploaded_ = nullptr;
    // Kept draws point into the surfaces freed here, so they must all stop matching.
    ++keptEpoch_;
    coverage_.clear();
    free(white_);
    for (auto& s : scratch_) free(s);
    if (stretch_) SDL_FreeSurface(stretch_);
    if (mirror_) SDL_FreeSurface(mirror_);
    stretch_ = nullptr;
    mirror_ = nullptr;
    copies_.Clear(destroy);
    turned_.Clear();
    // An empty signature tells EnsureMaskTargets that the targets hold nothing known, which makes
    // it clear them whole.
    maskSignature_.clear();
}

// Brings the display to the current screen size and notices a replaced SDL renderer. It runs
// before a frame touches a cached texture, because the size, generation_ and software_ it settles
// are relied on from there on.
void Renderer::CheckDisplay() {
    if (!display_) return;
    const int w = Screen::width(app_), h = Screen::height(app_);
    if (display_->width() != w || display_->height() != h) {
        const bool headless = display_->headless();
        // A window keeps its SDL renderer: only the screen-sized targets must be remade.
        if (!headless)
            for (auto& s : scratch_)
                if (s) {
                    SDL_DestroyTexture(s);
                    s = nullptr;
                }
        maskSignature_.clear();
        ++keptEpoch_;
        display_->Resize(w, h);
    }
    // A new generation means that the textures died with their renderer, hence the drop without
    // destroying. This is tested after Resize, which may have caused it.
    if (display_->generation() != generation_) {
        DropGpuCache(false);
        generation_ = display_->generation();
    }
    SDL_RendererInfo info{};
    // SDL_GetRendererInfo returns 0 on success. If it fails, software_ is false and the drawing
    // stays with SDL.
    software_ = SDL_GetRendererInfo(display_->renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Frees the cached pixels of textures that no longer exist, found by their empty owner reference.
// The epoch rises with each entry removed, since a kept draw may read from its surface.
void Renderer::Sweep() {
    auto sweep = [this](std::unordered_map<uint64_t, GpuEntry>& m) {
        for (auto it = m.begin(); it != m.end();) {
            if (!it->second.owner) {
                ++keptEpoch_;
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                if (it->second.soft) SDL_FreeSurface(it->second.soft);
                it = m.erase(it);
            } else {
                ++it;
            }
        }
    };
    // It may point at an entry about to be erased.
    uploaded_ = nullptr;
    sweep(gpu_);
    sweep(coverage_);
}

// Returns the SDL texture for t, creating or refreshing it when size or version changed, or null
// when it has no area or SDL cannot create it. It also leaves uploaded_ on the entry, so SoftRows
// finds the same texels without a lookup. The cache owns the result.
SDL_Texture* Renderer::Upload(const Texture& t) {
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    SDL_Renderer* r = display_->renderer();
    auto& e = gpu_[t.GetInstanceID()];
    if (e.texture) {
        int w = 0, h = 0;
        // An SDL texture cannot change size, so one that no longer fits is replaced.
        SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h);
        if (w != t.width() || h != t.height()) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!e.texture) {
            Log::Error("texture ", t.name(), " (", t.width(), "x", t.height(),
                       ") cannot be uploaded: ", SDL_GetError());
            gpu_.erase(t.GetInstanceID());
            uploaded_ = nullptr;
            // Erasing the entry may strand kept draws that point into it.
            ++keptEpoch_;
            return nullptr;
        }
        e.owner = Ref<Object>(const_cast<Texture*>(&t));
        e.version = 0;
    }
    if (e.version != t.version()) {
        const int w = t.width(), h = t.height();
        // Only a change of size frees the surface. New pixels of the same size are written in
        // place, where a kept draw's pointer stays good and its version test notices the change.
        if (e.soft && (e.soft->w != w || e.soft->h != h)) {
            SDL_FreeSurface(e.soft);
            e.soft = nullptr;
            ++keptEpoch_;
        }
        // The extra copy in memory is kept just for the software renderer with a reachable frame,
        // where quads are blended without SDL. If SDL cannot make it, the rows go through a
        // temporary buffer and the direct paths decline.
        if (software_ && display_->surface() && !e.soft)
            e.soft = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        std::vector<uint32_t> temp;
        if (!e.soft) temp.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        uint32_t* rows = e.soft ? static_cast<uint32_t*>(e.soft->pixels) : temp.data();
        const int pitch = e.soft ? e.soft->pitch / 4 : w;
        auto px = t.pixelData();
        for (int y = 0; y < h; ++y) {
            // Texture rows start at the bottom, SDL's at the top: with h 4, SDL row 0 reads
            // texture row 3.
            const Color32* src = px.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
            uint32_t* dst = rows + static_cast<size_t>(y) * static_cast<size_t>(pitch);
            for (int x = 0; x < w; ++x) dst[x] = Argb(src[x]);
        }
        SDL_UpdateTexture(e.texture, nullptr, rows, pitch * 4);
        SDL_SetTextureScaleMode(e.texture,
                                t.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        e.version = t.version();
    }
    uploaded_ = &e;
    uploadedId_ = t.GetInstanceID();
    return e.texture;
}

// The texels of an uploaded texture as the software renderer holds them, or null. The one just
// uploaded (the one being drawn) is asked for most.
SDL_Surface* Renderer::SoftRows(const Texture& t) {
    if (uploaded_ && uploadedId_ == t.GetInstanceID()) return uploaded_->soft;
    auto it = gpu_.find(t.GetInstanceID());
    return it == gpu_.end() ? nullptr : it->second.soft;
}

// Turns a mask's texture into a stencil: white and opaque where alpha is above the cutoff,
// transparent elsewhere. Entries are made per texture and cutoff, so two masks may share a texture
// with different cutoffs.
SDL_Texture* Renderer::Coverage(const Texture& t, float cutoff) {
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    const uint8_t limit = Color32::ToByte(cutoff);
    // The low 8 bits hold the cutoff byte and the id sits above them: id 5 with limit 128 gives 5
    // * 256 + 128 = 1408.
    const uint64_t key = (t.GetInstanceID() << 8) | limit;
    auto& e = coverage_[key];
    if (e.texture && e.version == t.version()) return e.texture;
    if (!e.texture) {
        e.texture = SDL_CreateTexture(display_->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      t.width(), t.height());
        if (!e.texture) {
            coverage_.erase(key);
            return nullptr;
        }
        e.owner = Ref<Object>(const_cast<Texture*>(&t));
        // Nearest sampling keeps the stencil's edge hard; filtering would bring back alphas
        // between 0 and 255.
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    }
    const int w = t.width(), h = t.height();
    std::vector<uint32_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
    auto px = t.pixelData();
    for (int y = 0; y < h; ++y) {
        const Color32* src = px.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);
        uint32_t* dst = rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // The test is strict: with limit 128, alpha 128 is outside and 129 inside.
        for (int x = 0; x < w; ++x) dst[x] = src[x].a > limit ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
    SDL_UpdateTexture(e.texture, nullptr, rows.data(), w * 4);
    e.version = t.version();
    return e.texture;
}

// Returns a screen-sized render target, made on first use. Its contents outlive the call, which
// the mask targets rely on. After a failure the slot stays null and the next call tries again.
SDL_Texture* Renderer::Scratch(int index) {
    if (!scratch_[index]) {
        scratch_[index] = SDL_CreateTexture(display_->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            display_->width(), display_->height());
        if (!scratch_[index]) Log::Error("no mask target: ", SDL_GetError());
    }
    return scratch_[index];
}

// --- collecting and sorting ------------------------------------------------------------------

void Renderer::Collect() {
    items_.clear();
    ClearGroups();
    masks_.clear();
    overlays_.clear();
    // Group numbers are dealt out anew in each collection, so the lists stored under the old ones
    // must go.
    masksByGroup_.clear();
    seq_ = 0;
    // The root takes index 0, where Walk puts whatever has no SortingGroup and where Emit starts.
    AddGroup(Group{nullptr, -1, 0, 0, 0, Vector3::zero(), {}});
    auto& sm = app_.scenes();
    // The active scene is walked first, so when all other keys are equal the persistent scene's
    // items draw over it.
    if (Scene* s = sm.activeScene())
        for (auto& root : s->roots()) Walk(root.get(), 0);
    for (auto& root : sm.persistentScene().roots()) Walk(root.get(), 0);
}

// Groups' unit lists are kept for the next frame's groups, so a frame allocates none.
int Renderer::AddGroup(Group group) {
    // The pooled list replaces the one handed in, so callers pass an empty one. What comes back is
    // an index, because references into groups_ do not survive its growth.
    if (!unitPool_.empty()) {
        group.units = std::move(unitPool_.back());
        unitPool_.pop_back();
        group.units.clear();
    }
    groups_.push_back(std::move(group));
    return static_cast<int>(groups_.size()) - 1;
}

void Renderer::ClearGroups() {
    for (Group& g : groups_) unitPool_.push_back(std::move(g.units));
    groups_.clear();
}

// Collects a subtree depth first. An inactive node ends the walk for all below it. The node's
// SortingGroup is settled before its other components are looked at, so its own renderables and
// masks land inside that group, whatever the order of the components.
void Renderer::Walk(Node* node, int group) {
    if (!node->activeSelf()) return;
    // Each component's parts in one lookup; the children reuse the list once this node is done.
    walkParts_.clear();
    for (auto& c : node->components())
        walkParts_.push_back(CachedCasts<SortingGroup, Renderable, SpriteMask>(c.get()));
    int g = group;
    for (auto& [sg, r, m] : walkParts_) {
        if (!sg || !sg->enabled()) continue;
        g = AddGroup(Group{node,
                           group,
                           ProjectSettings::SortingLayerOrder(sg->sortingLayerName()),
                           sg->sortingOrder(),
                           seq_++,
                           node->position(),
                           {}});
        // The group becomes one unit of its parent. The parent is looked up again by index, as
        // AddGroup may have moved the array.
        groups_[static_cast<size_t>(group)].units.push_back(Unit{g, true});
        // One group per node: the first enabled one counts.
        break;
    }
    for (auto& [sg, r, m] : walkParts_) {
        if (r) {
            if (!r->renderVisible()) continue;
            // An item may name another node as its place; position and culling layer then come
            // from there, while its sorting group still comes from the node walked.
            Node* at = r->renderNode() ? r->renderNode() : node;
            items_.push_back(Item{r, at, ProjectSettings::SortingLayerOrder(r->renderSortingLayer()),
                                  r->renderSortingOrder(), seq_++, g, at->position(), r->renderMaskInteraction()});
            const int index = static_cast<int>(items_.size()) - 1;
            // Overlays stay out of the groups' unit lists, since they are drawn once after the
            // cameras. They keep their group index for finding masks.
            if (r->renderIsOverlay())
                overlays_.push_back(index);
            else
                groups_[static_cast<size_t>(g)].units.push_back(Unit{index, false});
        } else if (m) {
            // Later code follows a mask's sprite and texture without testing them, so masks
            // lacking either must not enter the list.
            if (m->enabled() && m->sprite() && m->sprite()->texture()) masks_.push_back(MaskRef{m, g});
        }
    }
    for (int i = 0; i < node->childCount(); ++i) Walk(node->GetChild(i), g);
}

// A frame mostly draws what the one before drew, in the same order: the last order is tried
// first and kept when it is still sorted (keys are unique, so a sorted order is the order).
void Renderer::SortGroup(int group, const Camera* camera) {
    // Fills in the units' keys for this camera, then puts them in drawing order. Layer and order
    // compare first, then distance, then the walk number.
    auto& units = groups_[static_cast<size_t>(group)].units;
    int walk = 0;
    for (auto& u : units) {
        const Vector3* p;
        if (u.isGroup) {
            const Group& g = groups_[static_cast<size_t>(u.index)];
            u.layerOrder = g.layerOrder;
            u.order = g.order;
            u.seq = g.seq;
            p = &g.position;
        } else {
            const Item& it = items_[static_cast<size_t>(u.index)];
            u.layerOrder = it.layerOrder;
            u.order = it.order;
            u.seq = it.seq;
            p = &it.position;
        }
        // Negated so that ascending order draws the farther first: depths 10 and 3 become -10 and
        // -3. For the pass's camera the projection worked out once in RenderFrame is used.
        u.far =
            -(camera ? (camera == passCamera_ ? projection_.ToCamera(*p) : camera->WorldToCameraPoint(*p)).z : p->z);
        u.walk = walk++;
    }
    auto before = [](const Unit& a, const Unit& b) {
        return std::tie(a.layerOrder, a.order, a.far, a.seq) < std::tie(b.layerOrder, b.order, b.far, b.seq);
    };
    if (lastOrder_.size() < groups_.size()) lastOrder_.resize(groups_.size());
    std::vector<int>& last = lastOrder_[static_cast<size_t>(group)];
    // An order remembered from another scene may fit badly but cannot lose or repeat a unit: with
    // equal sizes it is still a permutation of 0 to n - 1, and it is used only if the result
    // proves sorted.
    if (last.size() == units.size() && units.size() > 1) {
        sortScratch_.resize(units.size());
        // With last holding 2, 0, 1 the third unit comes first, then the first and the second.
        for (size_t i = 0; i < units.size(); ++i) sortScratch_[i] = units[static_cast<size_t>(last[i])];
        if (std::is_sorted(sortScratch_.begin(), sortScratch_.end(), before)) {
            units.swap(sortScratch_);
            return;
        }
    }
    std::sort(units.begin(), units.end(), before);
    last.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i) last[i] = units[i].walk;
}

// Draws a group's units in order and a child group in full where its unit stands, so nothing
// outside that group can come between its members. SortGroup must have run for all groups first.
void Renderer::Emit(int group, const Camera* camera) {
    for (const Unit& u : groups_[static_cast<size_t>(group)].units) {
        if (u.isGroup)
            Emit(u.index, camera);
        else
            DrawItem(items_[static_cast<size_t>(u.index)], camera);
    }
}

// Uses the pass's stored projection when it fits, else asks the camera. The camera must not be
// null: in the overlay pass passCamera_ is null as well, would match, and the last camera's
// projection would be applied.
Vector3 Renderer::ToScreen(const Camera* camera, const Vector3& world) const {
    return camera == passCamera_ ? projection_.ToScreen(world) : camera->WorldToScreenPoint(world);
}

// Culls an item by layer and bounds, then lets it draw through a new context, so mask and clip
// changes made by one item do not reach the next. Overlays come without a camera and are not
// culled.
void Renderer::DrawItem(Item& item, const Camera* camera) {
    if (camera) {
        const int layer = item.node->layer();
        // One bit per layer: layer 3 is tested with 1 << 3 = 8.
        if (!(static_cast<uint32_t>(camera->cullingMask()) & (1u << layer))) {
            ++stats_.culled;
            return;
        }
        if (auto b = item.renderable->renderBounds();
            b && !(camera == passCamera_ ? Camera::TestPlanesAABB(planes_, *b) : camera->IsVisible(*b))) {
            ++stats_.culled;
            return;
        }
    }
    RenderContext ctx(*this, camera, display_->width(), display_->height());
    ctx.mask_ = item.mask;
    ctx.maskScope_ = item.group;
    // Kept draws hold pointers into the software frame, so they are offered only when quads may be
    // written there directly.
    if (caching_ && software_ && direct_) {
        auto& kept = item.renderable->kept_;
        if (!kept) kept = std::make_unique<KeptDraw>();
        ctx.kept_ = kept.get();
    }
    ++stats_.drawn;
    item.renderable->Render(ctx);
    // An item may return with clips still pushed; SDL's clip would otherwise cut the items after
    // it.
    if (!ctx.clips_.empty()) SDL_RenderSetClipRect(display_->renderer(), nullptr);
}

// Lists the masks that act on a group: those in the group itself or in one above it. If group 2
// lies in 1 and 1 in the root, an item in 2 sees the masks of 2, 1 and 0, but not those of a
// sibling of 1. The answer is stored until the next collection.
const std::vector<int>& Renderer::MasksFor(int group) {
    auto it = masksByGroup_.find(group);
    if (it != masksByGroup_.end()) return it->second;
    std::vector<int> chain;
    for (int g = group; g >= 0; g = groups_[static_cast<size_t>(g)].parent) chain.push_back(g);
    std::vector<int> out;
    for (size_t i = 0; i < masks_.size(); ++i)
        if (std::find(chain.begin(), chain.end(), masks_[i].scope) != chain.end()) out.push_back(static_cast<int>(i));
    return masksByGroup_[group] = std::move(out);
}

// --- drawing ---------------------------------------------------------------------------------

void Renderer::OnRenderPhase() {
    // A windowed display is drawn at once. On a headless one, a frame that starts by clearing is
    // just marked as due: the next such frame would cover it, so it needs drawing only if it is
    // captured or drawn over first.
    ++frames_;
    if (frames_ % 120 == 0) Sweep();
    if (!display_) return;
    if (!display_->headless()) {
        RenderFrame();
        return;
    }
    if (!FrameClears()) {
        // This frame draws over the last one, which must be there first. If that one was only
        // due, its state is gone: drawing it now from this state is the closest there is.
        DrawDueFrame();
        RenderFrame();
        return;
    }
    due_ = true;
}

// Tells whether the coming frame covers the last one, judged by the camera drawn first, the one of
// lowest depth. On equal depths the earlier camera counts, as in RenderFrame's stable sort.
// Without cameras the frame is cleared to black, which covers too.
bool Renderer::FrameClears() const {
    const Camera* first = nullptr;
    for (Camera* c : Camera::allCameras())
        if (!first || c->depth() < first->depth()) first = c;
    return !first || first->clearFlags() == CameraClearFlags::SolidColor;
}

// Draws the frame that was put off, if there is one; RenderFrame takes the mark away, so a second
// call does nothing.
void Renderer::DrawDueFrame() {
    if (due_) RenderFrame();
}

// Switching this off bypasses kept, direct and prepared drawing and has mask targets rebuilt for
// each pass that uses them.
void Renderer::SetCopyCaching(bool on) { caching_ = on; }

// Draws the scene as it is now: camera passes in order of depth, then overlays, then Present.
// Items are collected once and shared by the passes; sorting and culling are done per camera.
void Renderer::RenderFrame() {
    due_ = false;
    if (!display_) return;
    CheckDisplay();
    // Counts frames really drawn, unlike frames_, which also counts those put off. The copy caches
    // measure use by this number.
    ++drawnFrames_;
    if (drawnFrames_ % 120 == 0) {
        copies_.Sweep(drawnFrames_, 60);
        turned_.Sweep(drawnFrames_, 60);
    }
    stats_ = Stats{};
    SDL_Renderer* r = display_->renderer();
    // One white texel serves untextured triangles, whose vertex colours then come out unchanged.
    // DropGpuCache removes it, so it is made here when needed.
    if (!white_) {
        white_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint32_t px = 0xFFFFFFFFu;
        if (white_) SDL_UpdateTexture(white_, nullptr, &px, 4);
    }
    display_->BeginFrame();
    SDL_RenderSetClipRect(r, nullptr);
    Collect();

    auto cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    if (cameras.empty()) ClearFrame(SDL_Color{0, 0, 0, 255});
    for (Camera* cam : cameras) {
        ++stats_.cameras;
        ++passes_;
        // These three belong together: wherever a camera equals passCamera_, the stored projection
        // and planes are used in its place.
        passCamera_ = cam;
        projection_ = cam->projection();
        planes_ = cam->CalculateFrustumPlanes();
        NotePass();
        SDL_RenderSetClipRect(r, nullptr);
        // A camera with other clear flags draws over what earlier ones left. The background's
        // alpha is forced to full.
        if (cam->clearFlags() == CameraClearFlags::SolidColor) {
            const SDL_Color c = ToSdl(cam->backgroundColor().WithAlpha(1));
            ClearFrame(SDL_Color{c.r, c.g, c.b, 255});
        }
        for (size_t g = 0; g < groups_.size(); ++g) SortGroup(static_cast<int>(g), cam);
        Emit(0, cam);
    }
    std::stable_sort(overlays_.begin(), overlays_.end(), [this](int a, int b) {
        auto& x = items_[static_cast<size_t>(a)];
        auto& y = items_[static_cast<size_t>(b)];
        return std::tie(x.layerOrder, x.order, x.seq) < std::tie(y.layerOrder, y.order, y.seq);
    });
    ++passes_;
    // From here on no camera matches, so the last camera's projection and planes are out of use.
    passCamera_ = nullptr;
    for (int i : overlays_) DrawItem(items_[static_cast<size_t>(i)], nullptr);
    display_->Present();
    // Items hold raw pointers into the scene: nothing may keep them past the frame.
    items_.clear();
    ClearGroups();
    masks_.clear();
}

// Screen-space draws need no camera: only the passes of cameras count.
void Renderer::NotePass() {
    const int w = display_->width(), h = display_->height();
    // Gives the camera's placing a number that stays the same, even across frames, until the view
    // or the size changes; kept draws compare it instead of projecting again. Zero means none
    // noted yet. Only the last placing is remembered, so two cameras placed differently take new
    // numbers in each frame.
    if (passSerial_ && w == lastWidth_ && h == lastHeight_ && SamePlacing(projection_, lastProjection_)) return;
    ++passSerial_;
    lastProjection_ = projection_;
    lastWidth_ = w;
    lastHeight_ = h;
}

// The software renderer clears with streaming stores, which leave the frame out of the cache just
// before every draw reads it back; the same pixels written plainly stay cached for those draws.
void Renderer::ClearFrame(SDL_Color c) {
    SDL_Renderer* r = display_->renderer();
    SDL_Surface* frame = display_->surface();
    // Writing the pixels here needs a frame in memory, in the expected format and without locking,
    // and no render target that SDL would be drawing to instead. Otherwise SDL clears.
    if (caching_ && software_ && direct_ && frame && frame->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(frame) && !SDL_GetRenderTarget(r)) {
        SDL_RenderFlush(r);  // what SDL still holds lands first
        const uint32_t px = Argb(Color32{c.r, c.g, c.b, c.a});
        auto* rows = static_cast<uint32_t*>(frame->pixels);
        const int pitch = frame->pitch / 4;
        auto fill = [px](uint32_t* at, size_t n) {
            // The C library's wide fill is its fastest.
            if constexpr (sizeof(wchar_t) == sizeof(uint32_t))
                std::wmemset(reinterpret_cast<wchar_t*>(at), static_cast<wchar_t>(px), n);
            else
                std::fill_n(at, n, px);
        };
        const size_t w = static_cast<size_t>(frame->w);
        // Without padding the frame is one run. With a pitch of 104 for a width of 100 it goes row
        // by row and leaves the 4 spare pixels alone.
        if (pitch == frame->w)
            fill(rows, w * static_cast<size_t>(frame->h));
        else
            for (int y = 0; y < frame->h; ++y) fill(rows + static_cast<ptrdiff_t>(y) * pitch, w);
        return;
    }
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
}

// The targets only change when the masks, their placement or the camera do, and only where the
// masks ink them: a frame with the same masks reuses them, and a rebuild clears just what the
// old and the new masks covered (the rest already holds the clear values).
bool Renderer::EnsureMaskTargets(const std::vector<int>& masks, const Camera* camera) {
    // Leaves the union of the masks white on black in one target and black on white in the other.
    // False means that a target could not be made and the caller should draw nothing.
    SDL_Renderer* r = display_->renderer();
    SDL_Texture* in = Scratch(kMaskIn);
    SDL_Texture* out = Scratch(kMaskOut);
    if (!in || !out) return false;
    const int w = display_->width(), h = display_->height();

    // The signature lists whatever the picture in the targets depends on. An input added to the
    // drawing below must be added here too, or old targets would be reused.
    std::vector<uint64_t> signature{generation_, static_cast<uint64_t>(w), static_cast<uint64_t>(h),
                                    camera ? camera->GetInstanceID() : 0};
    if (camera)
        for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
            // The origin and the three unit points stand for the camera's placing: for an affine
            // view these eight numbers settle where any other point lands.
            const Vector3 s = ToScreen(camera, p);
            Push(signature, s.x);
            Push(signature, s.y);
        }
    for (int i : masks) {
        const SpriteMask* m = masks_[static_cast<size_t>(i)].mask;
        const Sprite& sprite = *m->sprite();
        signature.push_back(m->GetInstanceID());
        signature.push_back(sprite.GetInstanceID());
        signature.push_back(sprite.texture()->GetInstanceID());
        signature.push_back(sprite.texture()->version());
        signature.push_back(Color32::ToByte(m->alphaCutoff()));
        const Matrix4x4& mat = m->node()->localToWorldMatrix();
        for (float v : mat.m) Push(signature, v);
    }
    // Uncached, targets last one camera pass, as they always did.
    if (!caching_) signature.push_back(passes_);
    if (signature == maskSignature_) return true;

    std::vector<RenderVertex> verts;
    std::vector<int> idx;
    struct Shape {
        SDL_Texture* coverage;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Shape> shapes;
    SDL_Rect ink{0, 0, 0, 0};
    for (int i : masks) {
        SpriteMask* m = masks_[static_cast<size_t>(i)].mask;
        const Sprite& s = *m->sprite();
        SDL_Texture* cov = Coverage(*s.texture(), m->alphaCutoff());
        // A mask without coverage counts as covering nothing.
        if (!cov) continue;
        verts.clear();
        idx.clear();
        SpriteGeometry::Append(s, SpriteDrawMode::Simple, Vector2{}, false, false, m->node()->localToWorldMatrix(),
                               Color::white(), nullptr, 0, verts, idx);
        Shape shape{cov, {}, idx};
        for (auto& v : verts) {
            const Vector3 p = camera ? ToScreen(camera, v.position) : v.position;
            shape.vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(h) - p.y},
                                                SDL_Color{255, 255, 255, 255}, SDL_FPoint{v.uv.x, 1.0f - v.uv.y}});
        }
        const SDL_Rect e = Extent(shape.vertices, w, h);
        SDL_UnionRect(&ink, &e, &ink);
        shapes.push_back(std::move(shape));
    }
    // What must be cleared: everything when the targets hold nothing known.
    SDL_Rect clear{0, 0, w, h};
    // A union is one box: old ink over x 0..10 and new over 20..30 clears 0..30. That wipes the
    // old masks and makes ground for the new ones.
    if (caching_ && !maskSignature_.empty()) {
        const SDL_Rect old{maskInk_.x, maskInk_.y, maskInk_.w, maskInk_.h};
        SDL_UnionRect(&old, &ink, &clear);
    }
    auto draw = [&](SDL_Texture* target, Uint8 background, Uint8 colour) {
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, nullptr);
        if (clear.w > 0 && clear.h > 0) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, background, background, background, 255);
            SDL_RenderFillRect(r, &clear);
        }
        for (Shape& shape : shapes) {
            // Coverage texels are white, so the vertex colour decides what is written, and
            // transparent texels leave the background. Overlapping masks therefore add up to their
            // union.
            for (auto& v : shape.vertices) v.color = SDL_Color{colour, colour, colour, 255};
            SDL_SetTextureBlendMode(shape.coverage, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, shape.coverage, shape.vertices.data(), static_cast<int>(shape.vertices.size()),
                               shape.indices.data(), static_cast<int>(shape.indices.size()));
        }
    };
    draw(in, 0, 255);
    draw(out, 255, 0);
    SDL_SetRenderTarget(r, display_->frameTarget());
    // Stored only after both targets are drawn, so an early return cannot pass off half-built
    // targets as current.
    maskSignature_ = std::move(signature);
    maskInk_ = PixelBox{ink.x, ink.y, ink.w, ink.h};
    return true;
}

// Most sprites are unrotated quads of one colour: a plain copy draws them far faster than
// triangles on the software renderer, and alike on the accelerated one.
bool Renderer::CopyAlignedQuad(SDL_Texture* t, const Texture* texture, std::span<const int> indices,
                               BlendMode blend) {
    // Draws an aligned textured quad as a rectangle copy. True means it is dealt with; false sends
    // it on to the triangle paths. The texture must have been uploaded already, since the direct
    // copy reads its rows.
    if (!texture || !AlignedQuad(sdlVertices_, indices)) return false;
    const SDL_Vertex* v = sdlVertices_.data();  // 0 bottom-left, 1 top-left, 2 bottom-right, 3 top-right
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Texture coordinates become texels: on a texture 64 wide, 0.25 to 0.5 is 16 to 32 and can be
    // copied, while 0.3 is 19.2 and cannot.
    float u0 = v[0].tex_coord.x * tw, u1 = v[2].tex_coord.x * tw;
    float t0 = v[1].tex_coord.y * th, t1 = v[0].tex_coord.y * th;  // SDL rows: top first
    float x0 = v[0].position.x, x1 = v[2].position.x;
    float y0 = v[1].position.y, y1 = v[0].position.y;
    int flip = SDL_FLIP_NONE;
    // A mirror shows only when position and texture run opposite ways. Corners from x 30 to 10
    // with u from 0 to 1 flip; with u from 1 to 0 as well the two cancel out.
    if ((x1 < x0) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((y1 < y0) != (t1 < t0)) flip |= SDL_FLIP_VERTICAL;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (u1 < u0) std::swap(u0, u1);
    if (t1 < t0) std::swap(t0, t1);
    // Only whole texels: partial tiles and odd rectangles stay triangles.
    if (u0 != std::floor(u0) || u1 != std::floor(u1) || t0 != std::floor(t0) || t1 != std::floor(t1)) return false;
    if (x1 - x0 <= 0 || y1 - y0 <= 0 || u1 - u0 <= 0 || t1 - t0 <= 0) return false;
    const SDL_Rect src{static_cast<int>(u0), static_cast<int>(t0), static_cast<int>(u1 - u0),
                       static_cast<int>(t1 - t0)};
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_Renderer* r = display_->renderer();
    // Cheapest first: straight into the frame, then a prepared copy, which handles no flips, then
    // SDL.
    if (caching_ && software_ && direct_ && CopyDirect(*texture, src, dst, v[0].color, blend, flip)) return true;
    if (caching_ && software_ && flip == SDL_FLIP_NONE && CopyPrepared(*texture, src, dst, v[0].color, blend))
        return true;
    SDL_SetTextureColorMod(t, v[0].color.r, v[0].color.g, v[0].color.b);
    SDL_SetTextureAlphaMod(t, v[0].color.a);
    SDL_RenderCopyExF(r, t, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The tint sits on the shared texture, so it is reset; a later copy of it would inherit the
    // colour otherwise.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

// Where a quad drawn straight into the frame lands: the frame, its texels (white_'s one white
// texel when untextured) and the clip; false when it cannot be drawn that way.
bool Renderer::DirectTarget(const Texture* texture, DirectQuad& out) {
    // Expects the quad in sdlVertices_ and its texture uploaded. All tests that can refuse come
    // before the flush, so a false return leaves SDL's queue as it was.
    SDL_Surface* frame = display_->surface();
    SDL_Renderer* r = display_->renderer();
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(frame) || SDL_GetRenderTarget(r))
        return false;
    static const uint32_t kWhite = 0xFFFFFFFFu;  // what white_ holds
    out = DirectQuad{&kWhite, 1, 1, 1, static_cast<uint32_t*>(frame->pixels), frame->pitch / 4, {}, {}};
    if (texture) {
        // Null under a renderer that keeps no rows in memory; the quad then goes to SDL.
        const SDL_Surface* rows = SoftRows(*texture);
        if (!rows) return false;
        out.texels = static_cast<const uint32_t*>(rows->pixels);
        out.tw = rows->w;
        out.th = rows->h;
        out.pitch = rows->pitch / 4;
    }
    SDL_Rect clip{0, 0, frame->w, frame->h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        // A clip wholly outside the frame becomes empty, which draws nothing but is still a
        // success.
        if (!SDL_IntersectRect(&c, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    out.clip = SoftQuad::Clip{clip.x, clip.y, clip.w, clip.h};
    // One corner's colour stands for the quad: callers have checked that all four agree.
    const SDL_Color& c = sdlVertices_[0].color;
    out.tint = SoftBlitter::Tint{c.r, c.g, c.b, c.a};
    SDL_RenderFlush(r);  // what SDL still holds lands first
    return true;
}

// The aligned quads SDL's software renderer draws as two triangles (untextured ones, and those
// whose texture rectangle has no whole-texel edges), drawn as those triangles come out but a row
// at a time (SoftQuad). Mirrored corners, which SDL may take as a copy, stay SDL's.
bool Renderer::BlendAlignedQuad(const Texture* texture, std::span<const int> indices, BlendMode blend) {
    // Settings, shape and blend mode are tested before DirectTarget, which makes SDL flush its
    // queue.
    if (!caching_ || !software_ || !direct_ || !AlignedQuad(sdlVertices_, indices) || !SoftQuad::Matches(blend))
        return false;
    DirectQuad d;
    if (!DirectTarget(texture, d) || !SoftQuad::Draw(d.texels, d.pitch, d.tw, d.th, d.frame, d.framePitch, d.clip,
                                                     QuadOf(sdlVertices_), d.tint, blend))
        return false;
    ++stats_.quads;
    return true;
}

// Quads of one colour that are not aligned (turned or sheared sprites), drawn as SDL's triangles
// come out (SoftQuad::DrawTriangles) instead of SDL's per-pixel triangle loop.
bool Renderer::BlendTurnedQuad(const Texture* texture, std::span<const int> indices, BlendMode blend) {
    if (!caching_ || !software_ || !direct_ || !OneColourQuad(sdlVertices_, indices) ||
        !SoftQuad::MatchesTriangles(blend))
        return false;
    const SDL_Vertex* v = sdlVertices_.data();
    SoftQuad::Corner corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = SoftQuad::Corner{v[i].position.x, v[i].position.y, v[i].tex_coord.x, v[i].tex_coord.y};
    DirectQuad d;
    if (!DirectTarget(texture, d)) return false;
    // A quad drawn again with the same shape, where it was or moved by whole pixels, is only
    // blended: its runs and texels are kept.
    SoftQuad::Placing at;
    // Works out where the corners land within the clip; a quad it declines is left to SDL.
    if (!SoftQuad::Place(d.tw, d.th, d.clip, corners, at)) return false;
    uint64_t* asked = nullptr;
    const SoftQuad::TurnedRuns* kept = turned_.Find(
        TurnedCache::KeyOf(texture, d.clip, at), texture, drawnFrames_,
        [&](SoftQuad::TurnedRuns& out) {
            SoftQuad::KeepPlaced(d.texels, d.pitch, d.clip, at, out);
            return true;
        },
        &asked);
    // With kept runs the texture need not be sampled again; without them the quad is drawn from
    // its texels as placed.
    if (kept) {
        SoftQuad::BlendKept(*kept, d.frame, d.framePitch, d.tint, blend, at.x, at.y);
        // Set only while Submit draws a quad worth keeping. This notes what Replay needs, and the
        // frame pointer filled in here tells Submit to complete the record.
        if (keeping_) {
            KeptDraw& k = *keeping_;
            k.frame = display_->surface();
            k.framePixels = d.frame;
            k.toPitch = d.framePitch;
            k.asked = asked;
            k.tint = d.tint;
            k.turned = true;
            k.runs = kept;
            k.runsX = at.x;
            k.runsY = at.y;
        }
    } else {
        SoftQuad::DrawPlaced(d.texels, d.pitch, d.frame, d.framePitch, d.clip, at, d.tint, blend);
    }
    ++stats_.quads;
    return true;
}

// A masked aligned quad under aligned masks, straight into the frame: what Submit's passes
// through the scratch targets leave there (SoftQuad::BlendMaskedRow), a row at a time, with the
// masks' coverage taken from their texels as their triangles would ink the targets. The targets
// are neither built nor read.
bool Renderer::BlendMasked(const Texture* texture, std::span<const int> indices, BlendMode blend,
                           const std::vector<int>& masks, const Camera* camera, bool inside, const SDL_Rect& box) {
    // False hands the quad to Submit's scratch targets. The frame is not written until every mask
    // has been accepted, so giving up halfway leaves no trace in it.
    if (!caching_ || !software_ || !direct_ || !AlignedQuad(sdlVertices_, indices)) return false;
    SDL_Surface* frame = display_->surface();
    SDL_Renderer* r = display_->renderer();
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(frame) ||
        SDL_GetRenderTarget(r) || !SoftQuad::Matches(BlendMode::Alpha) ||
        !SoftBlitter::Matches(SoftBlitter::Tint{}, BlendMode::Multiply) ||
        !SoftBlitter::Matches(SoftBlitter::Tint{}, BlendMode::Additive))
        return false;
    static const uint32_t kWhite = 0xFFFFFFFFu;
    const uint32_t* texels = &kWhite;
    int tw = 1, th = 1, pitch = 1;
    if (texture) {
        const SDL_Surface* rows = SoftRows(*texture);
        if (!rows) return false;
        texels = static_cast<const uint32_t*>(rows->pixels);
        tw = rows->w;
        th = rows->h;
        pitch = rows->pitch / 4;
    }
    const SoftQuad::Clip clip{box.x, box.y, box.w, box.h};
    thread_local SoftQuad::Footprint sprite;
    // Maps the quad to a pixel box with one texel column per pixel column and one texel row per
    // pixel row, so the loops below just look texels up.
    if (!SoftQuad::Map(QuadOf(sdlVertices_), tw, th, clip, sprite)) return false;

    struct Shape {
        SoftQuad::Footprint footprint;
        const uint32_t* texels;
        int pitch;
        uint32_t limit;
    };
    thread_local std::vector<Shape> shapes;
    thread_local std::vector<RenderVertex> verts;
    thread_local std::vector<int> idx;
    thread_local std::vector<SDL_Vertex> projected;
    size_t used = 0;
    const int h = display_->height();
    for (int i : masks) {
        SpriteMask* m = masks_[static_cast<size_t>(i)].mask;
        const Sprite& s = *m->sprite();
        const Texture& t = *s.texture();
        if (t.width() <= 0 || t.height() <= 0) continue;  // no coverage, as Coverage gives none
        // The masks' textures are uploaded here because no Submit has done it for them. The
        // sprite's texel pointer stays good, as it leads into a surface and not into the map.
        if (!Upload(t)) return false;
        const SDL_Surface* rows = SoftRows(t);
        if (!rows) return false;
        verts.clear();
        idx.clear();
        SpriteGeometry::Append(s, SpriteDrawMode::Simple, Vector2{}, false, false, m->node()->localToWorldMatrix(),
                               Color::white(), nullptr, 0, verts, idx);
        projected.clear();
        for (auto& v : verts) {
            const Vector3 p = camera ? ToScreen(camera, v.position) : v.position;
            projected.push_back(SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(h) - p.y}, SDL_Color{255, 255, 255, 255},
                                           SDL_FPoint{v.uv.x, 1.0f - v.uv.y}});
        }
        // One turned mask is enough to send the whole quad the other way.
        if (!AlignedQuad(projected, idx)) return false;
        // The list keeps its entries between calls to reuse their buffers; only the first ones, up
        // to used, belong to this call.
        if (shapes.size() <= used) shapes.emplace_back();
        Shape& shape = shapes[used++];
        // Clipping the mask to the sprite's own box keeps the index x - sprite.x0 into pass within
        // range.
        if (!SoftQuad::Map(QuadOf(projected), rows->w, rows->h,
                           SoftQuad::Clip{sprite.x0, sprite.y0, sprite.x1 - sprite.x0, sprite.y1 - sprite.y0},
                           shape.footprint))
            return false;
        shape.texels = static_cast<const uint32_t*>(rows->pixels);
        shape.pitch = rows->pitch / 4;
        shape.limit = Color32::ToByte(m->alphaCutoff());
    }
    ++stats_.quads;
    if (sprite.empty()) return true;

    SDL_RenderFlush(r);  // what SDL still holds lands first
    const int n = sprite.x1 - sprite.x0;
    thread_local std::vector<uint32_t> line;
    thread_local std::vector<uint8_t> pass;
    line.resize(static_cast<size_t>(n));
    pass.resize(static_cast<size_t>(n));
    const SDL_Color c = sdlVertices_[0].color;
    const SoftBlitter::Tint tint{c.r, c.g, c.b, c.a};
    uint32_t* out = static_cast<uint32_t*>(frame->pixels);
    const int framePitch = frame->pitch / 4;
    int lineRow = -1;
    for (int y = sprite.y0; y < sprite.y1; ++y) {
        // Before any mask is looked at, a sprite visible inside is blocked everywhere and one
        // visible outside passes everywhere. A mask texel above its cutoff then turns the pixel to
        // the other state, so several masks act as their union.
        std::fill(pass.begin(), pass.end(), inside ? 0 : 1);
        for (size_t k = 0; k < used; ++k) {
            const Shape& m = shapes[k];
            const SoftQuad::Footprint& f = m.footprint;
            if (f.empty() || y < f.y0 || y >= f.y1) continue;
            const uint32_t* row = m.texels + static_cast<ptrdiff_t>(f.rows[static_cast<size_t>(y - f.y0)]) * m.pitch;
            for (int x = f.x0; x < f.x1; ++x)
                if ((row[f.columns[static_cast<size_t>(x - f.x0)]] >> 24) > m.limit)
                    pass[static_cast<size_t>(x - sprite.x0)] = inside ? 1 : 0;
        }
        const int texRow = sprite.rows[static_cast<size_t>(y - sprite.y0)];
        // Enlarged sprites repeat texture rows: 4 rows drawn over 16 are fetched 4 times, not 16.
        // The initial -1 matches no row, so the first is fetched.
        if (texRow != lineRow) {
            const uint32_t* from = texels + static_cast<ptrdiff_t>(texRow) * pitch;
            for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = from[sprite.columns[static_cast<size_t>(i)]];
            lineRow = texRow;
        }
        SoftQuad::BlendMaskedRow(line.data(), pass.data(), out + static_cast<ptrdiff_t>(y) * framePitch + sprite.x0, n,
                                 tint, blend == BlendMode::Additive);
    }
    return true;
}

// What SDL's software renderer derives again on every copy, taken from a prepared copy where it
// gives the same pixels: a scaled copy (SDL truncates the rectangle), within the clip rectangle,
// which SDL would otherwise apply before its stretch; tinted point-filtered copies also within
// the screen, whose edge makes SDL scale first and tint after.
bool Renderer::CopyPrepared(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                            BlendMode blend) {
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
    // An unscaled copy has no stretch to save.
    if (d.w <= 0 || d.h <= 0 || (d.w == src.w && d.h == src.h)) return false;
    SDL_Renderer* r = display_->renderer();
    const bool clipped = SDL_RenderIsClipEnabled(r);
    if (clipped) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        // A copy the clip would cut is declined, for the reason given above.
        if (!Inside(d, clip)) return false;
    }
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    SDL_Texture* copy = nullptr;
    if (texture.filterMode() == FilterMode::Bilinear) {
        // The prepared stretch is untinted, so differently coloured sprites can share it; the
        // colour goes on as texture modulation, which is reset after the copy.
        copy = copies_.Stretched(r, texture, CopyCache::Area{src.x, src.y, src.w, src.h}, d.w, d.h, drawnFrames_);
        if (!copy) return false;
        const SDL_Rect all{0, 0, d.w, d.h};
        SDL_SetTextureBlendMode(copy, SdlBlendMode(blend));
        SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(copy, tint.a);
        SDL_RenderCopyExF(r, copy, &all, &dst, 0.0, nullptr, SDL_FLIP_NONE);
        SDL_SetTextureColorMod(copy, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy, 255);
    } else {
        const SDL_Rect screen{0, 0, display_->width(), display_->height()};
        if (!tinted || !Inside(d, screen)) return false;
        // Here the tint is baked into a copy of the whole texture, so the source rectangle still
        // applies as it is.
        copy = copies_.Tinted(r, texture, CopyCache::Tint{tint.r, tint.g, tint.b, tint.a}, drawnFrames_);
        if (!copy) return false;
        SDL_SetTextureBlendMode(copy, SdlBlendMode(blend));
        SDL_RenderCopyExF(r, copy, &src, &dst, 0.0, nullptr, SDL_FLIP_NONE);
    }
    ++stats_.prepared;
    return true;
}

// SDL's software copy, without SDL: an unscaled copy is clipped and blended as SDL_BlitSurface
// does; a bilinear stretch is SDL's own stretch (kept, or made now) blended unscaled, which is what
// SDL does with a stretch it may not clip first (see CopyPrepared); a flipped copy is that copy
// mirrored. Point stretches and whatever SDL would clip before stretching stay SDL's.
bool Renderer::CopyDirect(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint,
                          BlendMode blend, int flip) {
    // Returns false while the frame is untouched, so that the caller can try the next path. True
    // also covers a copy clipped away entirely.
    SDL_Surface* frame = display_->surface();
    SDL_Renderer* r = display_->renderer();
    if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(frame) ||
        SDL_GetRenderTarget(r))
        return false;
    const SoftBlitter::Tint t{tint.r, tint.g, tint.b, tint.a};
    if (!SoftBlitter::Matches(t, blend)) return false;
    SDL_Surface* rows = SoftRows(texture);
    // Blit is given bare pointers, so a source rectangle reaching beyond the surface must be
    // refused here.
    if (!rows || src.x < 0 || src.y < 0 || src.x + src.w > rows->w || src.y + src.h > rows->h) return false;
    // SDL truncates the rectangle, size and all.
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0) return false;
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_Rect clip{0, 0, frame->w, frame->h};
    if (clipped) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        if (!SDL_IntersectRect(&c, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    }
    const SDL_Surface* from = rows;
    uint64_t* asked = nullptr;  // the prepared copy's last use
    int sx = src.x, sy = src.y;
    if (d.w != src.w || d.h != src.h) {
        if (texture.filterMode() != FilterMode::Bilinear) return false;
        if (clipped) {
            SDL_Rect c;
            SDL_RenderGetClipRect(r, &c);
            if (!Inside(d, c)) return false;
        }
        // A prepared stretch is preferred; without one the scratch surface holds it for this draw.
        // Either has the stretched area at its origin, hence sx and sy go back to 0.
        from = copies_.StretchedPixels(rows, texture, CopyCache::Area{src.x, src.y, src.w, src.h}, d.w, d.h,
                                       drawnFrames_, &asked);
        if (from)
            ++stats_.prepared;
        else if (!(from = StretchScratch(rows, src, d.w, d.h)))
            return false;
        sx = 0;
        sy = 0;
    }
    if (flip != SDL_FLIP_NONE) {
        // SDL mirrors the (stretched) copy whole, then blends it as any other.
        if (!mirror_ || mirror_->w < d.w || mirror_->h < d.h) {
            // Takes the larger of old and new in both directions, so sprites of varied shapes soon
            // stop causing allocations.
            const int mw = std::max(d.w, mirror_ ? mirror_->w : 0), mh = std::max(d.h, mirror_ ? mirror_->h : 0);
            if (mirror_) SDL_FreeSurface(mirror_);
            mirror_ = SDL_CreateRGBSurfaceWithFormat(0, mw, mh, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!mirror_) return false;
        }
        const int inPitch = from->pitch / 4, outPitch = mirror_->pitch / 4;
        const uint32_t* in = static_cast<const uint32_t*>(from->pixels) + static_cast<ptrdiff_t>(sy) * inPitch + sx;
        uint32_t* out = static_cast<uint32_t*>(mirror_->pixels);
        for (int y = 0; y < d.h; ++y) {
            // A vertical flip reads from the last row up: with a height of 8, output row 0 comes
            // from row 7.
            const uint32_t* row = in + static_cast<ptrdiff_t>(flip & SDL_FLIP_VERTICAL ? d.h - 1 - y : y) * inPitch;
            uint32_t* to = out + static_cast<ptrdiff_t>(y) * outPitch;
            if (flip & SDL_FLIP_HORIZONTAL)
                std::reverse_copy(row, row + d.w, to);
            else
                std::copy(row, row + d.w, to);
        }
        from = mirror_;
        sx = 0;
        sy = 0;
    }
    // SDL_BlitSurface's clipping of the destination.
    int x = d.x, y = d.y, w = d.w, h = d.h;
    // What is cut at the left must be skipped in the source as well: x -5 against a clip at 0
    // moves sx on by 5, takes 5 from w and starts at 0.
    if (clip.x > x) {
        sx += clip.x - x;
        w -= clip.x - x;
        x = clip.x;
    }
    if (clip.y > y) {
        sy += clip.y - y;
        h -= clip.y - y;
        y = clip.y;
    }
    // Either size may drop to 0 or below when nothing is left inside; the test below then skips
    // the blit.
    w = std::min(w, clip.x + clip.w - x);
    h = std::min(h, clip.y + clip.h - y);
    const int fromPitch = from->pitch / 4, framePitch = frame->pitch / 4;
    const uint32_t* s = nullptr;
    uint32_t* o = nullptr;
    if (w > 0 && h > 0) {
        SDL_RenderFlush(r);  // what SDL still holds lands first
        s = static_cast<const uint32_t*>(from->pixels) + static_cast<ptrdiff_t>(sy) * fromPitch + sx;
        o = static_cast<uint32_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * framePitch + x;
        SoftBlitter::Blit(s, fromPitch, o, framePitch, w, h, t, blend);
    }
    // Only what lasts as it is: the texture's own rows or a prepared copy, not a scratch.
    if (keeping_ && flip == SDL_FLIP_NONE && (from == rows || asked)) {
        KeptDraw& k = *keeping_;
        k.frame = frame;
        k.framePixels = frame->pixels;
        k.asked = asked;
        k.tint = t;
        k.turned = false;
        k.prepared = asked != nullptr;
        // Both pointers are null when the copy was clipped away; Replay looks at w and h before
        // using them.
        k.from = s;
        k.to = o;
        k.fromPitch = fromPitch;
        k.toPitch = framePitch;
        k.w = w;
        k.h = h;
    }
    ++stats_.direct;
    return true;
}

// Stretches part of a texture into the top left w by h pixels of a reusable surface, which grows
// but does not shrink. The result lasts until the next call. Null means the surface or the stretch
// failed.
SDL_Surface* Renderer::StretchScratch(SDL_Surface* rows, const SDL_Rect& src, int w, int h) {
    if (!stretch_ || stretch_->w < w || stretch_->h < h) {
        const int sw = std::max(w, stretch_ ? stretch_->w : 0), sh = std::max(h, stretch_ ? stretch_->h : 0);
        if (stretch_) SDL_FreeSurface(stretch_);
        stretch_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!stretch_) return nullptr;
    }
    SDL_Rect from = src, to{0, 0, w, h};
    return SDL_SoftStretchLinear(rows, &from, stretch_, &to) == 0 ? stretch_ : nullptr;
}

// Whether the quad asked for is the kept one, blended to the same frame under the same pass.
bool Renderer::Kept(const KeptDraw& k, const RenderContext& ctx, const Texture* texture,
                    std::span<const RenderVertex> vertices, std::span<const int> indices, BlendMode blend,
                    uint64_t pass) {
    // The cheap tests come first. The epoch shows that the pointed-to pixels still exist, and the
    // pass number that the same vertices would land on the same pixels. The sizes must be checked
    // here, because the memcmp below reads exactly four vertices and six indices.
    if (k.epoch != KeptEpoch() || k.pass != pass || k.blend != blend || vertices.size() != 4 || indices.size() != 6 ||
        ctx.mask_ != SpriteMaskInteraction::None || !ctx.clips_.empty())
        return false;
    // A texture id of 0 stands for an untextured quad, as Submit records it.
    if (texture ? k.texture != texture->GetInstanceID() || k.version != texture->version() : k.texture != 0)
        return false;
    if (std::memcmp(vertices.data(), k.vertices.data(), sizeof k.vertices) != 0 ||
        std::memcmp(indices.data(), k.indices.data(), sizeof k.indices) != 0)
        return false;
    const SDL_Surface* frame = display_->surface();
    SDL_Renderer* r = display_->renderer();
    // The record holds addresses within the frame, so surface, pixels and pitch must be unchanged,
    // and SDL must be drawing to the frame without a clip.
    return frame == k.frame && frame->pixels == k.framePixels && frame->pitch / 4 == k.toPitch &&
           !SDL_GetRenderTarget(r) && !SDL_RenderIsClipEnabled(r);
}

// Blends a kept quad again without projecting, uploading or choosing a path. Kept must just have
// accepted the record, since its pointers are used here unchecked.
void Renderer::Replay(const KeptDraw& k) {
    SDL_RenderFlush(display_->renderer());  // what SDL still holds lands first
    // Skipping the cache lookup would make the copy look unused, so its last use is stamped here.
    if (k.asked) *k.asked = drawnFrames_;
    ++stats_.kept;
    if (k.turned) {
        SoftQuad::BlendKept(*k.runs, static_cast<uint32_t*>(k.framePixels), k.toPitch, k.tint, k.blend, k.runsX,
                            k.runsY);
        ++stats_.quads;
        return;
    }
    if (k.w > 0 && k.h > 0) SoftBlitter::Blit(k.from, k.fromPitch, k.to, k.toPitch, k.w, k.h, k.tint, k.blend);
    if (k.prepared) ++stats_.prepared;
    ++stats_.direct;
}

// Hands the context's clip to SDL. Only the top of the stack matters, because PushClipRect has
// already intersected it with those below.
void Renderer::ApplyClip(const RenderContext& ctx) {
    SDL_Renderer* r = display_->renderer();
    if (ctx.clips_.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const Rect& c = ctx.clips_.back();
    const int h = display_->height();
    // Edges round outwards, so a partly covered pixel stays visible: 10.4 to 20.2 becomes 10 to
    // 21.
    const int x0 = static_cast<int>(std::floor(c.xMin())), x1 = static_cast<int>(std::ceil(c.xMax()));
    const int y0 = static_cast<int>(std::floor(c.yMin())), y1 = static_cast<int>(std::ceil(c.yMax()));
    // The y axis turns over: on a screen 600 high, 100 to 200 from the bottom starts at SDL row
    // 400 and is 100 high.
    SDL_Rect rect{x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};  // nothing passes
    SDL_RenderSetClipRect(r, &rect);
}

// Takes triangles from a context to the frame. After a try at replaying the kept quad, the
// vertices are projected into sdlVertices_, which the quad methods read, and the texture is
// uploaded. Then the unmasked or the masked path draws. With world false the positions are pixels
// already and no camera is used.
void Renderer::Submit(RenderContext& ctx, const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices, BlendMode blend, bool world) {
    if (vertices.empty() || !display_) return;
    SDL_Renderer* r = display_->renderer();
    const int w = display_->width(), h = display_->height();
    const Camera* cam = world ? ctx.camera_ : nullptr;
    // Only an item's first quad is kept: what else it draws is its own business. World points
    // placed by another camera than the pass's have no pass number.
    KeptDraw* keep = std::exchange(ctx.kept_, nullptr);
    if (cam && cam != passCamera_) keep = nullptr;
    // Screen positions depend on the display only through its height, which turns y over, so the
    // height serves as their pass number. The top bit keeps it apart from camera serials: height
    // 600 gives 2^63 + 600.
    const uint64_t placing = cam ? passSerial_ : (uint64_t{1} << 63) | static_cast<uint64_t>(h);
    if (keep) {
        if (Kept(*keep, ctx, texture, vertices, indices, blend, placing)) {
            Replay(*keep);
            return;
        }
        // The old record is made stale before drawing; if no path fills it in again, it must not
        // match next time.
        keep->epoch = 0;
        keep->frame = nullptr;
    }
    sdlVertices_.resize(vertices.size());
    // A sprite's corners mostly share one colour.
    const Color* lastColour = nullptr;
    SDL_Color sdlColour{};
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        const Vector3 p = cam ? ToScreen(cam, v.position) : v.position;
        if (!lastColour || !(v.color == *lastColour)) sdlColour = ToSdl(v.color);
        lastColour = &v.color;
        // Both y and v turn over, since SDL counts from the top: on a screen 600 high, y 100
        // becomes 500, and v 0 becomes 1.
        sdlVertices_[i] =
            SDL_Vertex{SDL_FPoint{p.x, static_cast<float>(h) - p.y}, sdlColour, SDL_FPoint{v.uv.x, 1.0f - v.uv.y}};
    }
    SDL_Texture* t = texture ? Upload(*texture) : white_;
    if (!t) return;
    const int* idx = indices.empty() ? nullptr : indices.data();
    const int nIdx = static_cast<int>(indices.size());
    const int nVert = static_cast<int>(sdlVertices_.size());

    const SpriteMaskInteraction mode = ctx.mask_;
    const std::vector<int>* set = mode == SpriteMaskInteraction::None ? nullptr : &MasksFor(ctx.maskScope_);
    if (!set || set->empty()) {
        // With no mask in reach, a sprite visible inside masks shows nothing, while one visible
        // outside them is drawn like any other.
        if (set && mode == SpriteMaskInteraction::VisibleInsideMask) return;
        SDL_SetTextureBlendMode(t, SdlBlendMode(blend));
        if (keep && !set && ctx.clips_.empty() && !SDL_RenderIsClipEnabled(r) && vertices.size() == 4 &&
            indices.size() == 6)
            keeping_ = keep;
        // Each attempt returns true once it has drawn the quad, so the first success ends the
        // chain. SDL's triangles take whatever is left, including shapes that are not quads.
        if (!CopyAlignedQuad(t, texture, indices, blend) && !BlendAlignedQuad(texture, indices, blend) &&
            !BlendTurnedQuad(texture, indices, blend))
            SDL_RenderGeometry(r, t, sdlVertices_.data(), nVert, idx, nIdx);
        // CopyDirect and BlendTurnedQuad set the frame when they record a draw; the identity that
        // Kept compares is added here. Quads drawn another way leave it null and are not replayed.
        if (keeping_ && keeping_->frame) {
            KeptDraw& k = *keeping_;
            k.epoch = KeptEpoch();
            k.pass = placing;
            k.texture = texture ? texture->GetInstanceID() : 0;
            k.version = texture ? texture->version() : 0;
            k.blend = blend;
            std::copy(vertices.begin(), vertices.end(), k.vertices.begin());
            std::copy(indices.begin(), indices.end(), k.indices.begin());
        }
        // Left set, a later draw would write into this item's record.
        keeping_ = nullptr;
        return;
    }

    // Masked: with A the coverage that lets the sprite through (1 inside, 0 outside, or the
    // reverse) and Sa the sprite's alpha, the frame becomes dst · (1 − A·Sa) + colour · Sa · A.
    // Standard blend modes only (the software renderer has no others), through two scratch targets:
    // cut = 1 − A·Sa (multiplied into the frame) and colour = colour · Sa · A (added to it).
    ++stats_.masked;
    const bool inside = mode == SpriteMaskInteraction::VisibleInsideMask;
    // Limits the masked work to the pixels the triangles can touch, cut down to the current clip.
    SDL_Rect box = Extent(sdlVertices_, w, h);
    if (!ctx.clips_.empty()) {
        const Rect& c = ctx.clips_.back();
        SDL_Rect clip{static_cast<int>(std::floor(c.xMin())), h - static_cast<int>(std::ceil(c.yMax())),
                      static_cast<int>(std::ceil(c.xMax()) - std::floor(c.xMin())),
                      static_cast<int>(std::ceil(c.yMax()) - std::floor(c.yMin()))};
        SDL_Rect both;
        if (!SDL_IntersectRect(&box, &clip, &both)) return;
        box = both;
    }
    if (box.w > 0 && box.h > 0 && BlendMasked(texture, indices, blend, *set, ctx.camera_, inside, box)) return;
    if (!EnsureMaskTargets(*set, ctx.camera_)) return;
    SDL_Texture* cut = Scratch(kCut);
    SDL_Texture* colour = Scratch(kColour);
    if (!cut || !colour) return;
    // The target that is white where the sprite may show, and its inverse.
    SDL_Texture* pass = scratch_[inside ? kMaskIn : kMaskOut];
    SDL_Texture* block = scratch_[inside ? kMaskOut : kMaskIn];
    if (box.w <= 0 || box.h <= 0) return;
    // Where no mask inked the targets nothing gets through to a sprite visible inside: the
    // passes below would leave the frame exactly as it is.
    const SDL_Rect ink{maskInk_.x, maskInk_.y, maskInk_.w, maskInk_.h};
    // Without caching the targets are used in full, so this shortcut is left out.
    if (caching_ && inside && !SDL_HasIntersection(&box, &ink)) return;

    auto fill = [&](SDL_Texture* target, Uint8 v) {
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, &box);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, v, v, v, 255);
        SDL_RenderFillRect(r, &box);
    };
    // The same box serves as source and destination, so a scratch pixel always meets the screen
    // pixel it was made for.
    auto copy = [&](SDL_Texture* src, SDL_BlendMode mode) {
        SDL_SetTextureBlendMode(src, mode);
        SDL_RenderCopy(r, src, &box, &box);
    };
    const bool additive = blend == BlendMode::Additive;
    // Cut starts at 1. The sprite in black leaves 1 − Sa, multiplying by A gives A · (1 − Sa), and
    // adding 1 − A makes 1 − A·Sa. With Sa 0.5 that is 0.5 where A is 1, and 1 where A is 0.
    // Additive sprites do not dim the frame and skip this.
    if (!additive) {
        sdlShadow_ = sdlVertices_;
        for (auto& v : sdlShadow_) v.color = SDL_Color{0, 0, 0, v.color.a};
        fill(cut, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, t, sdlShadow_.data(), nVert, idx, nIdx);
        copy(pass, SDL_BLENDMODE_MOD);
        copy(block, SDL_BLENDMODE_ADD);
    }
    // On black, ordinary blending leaves colour · Sa, which the pass target then multiplies by A.
    fill(colour, 0);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, t, sdlVertices_.data(), nVert, idx, nIdx);
    copy(pass, SDL_BLENDMODE_MOD);

    SDL_SetRenderTarget(r, display_->frameTarget());
    SDL_RenderSetClipRect(r, &box);
    // The frame is dimmed before the colour is added; the other way round the sprite's own light
    // would be dimmed too. A frame value of 0.8 under white at Sa 0.5 gives 0.4 + 0.5 = 0.9.
    if (!additive) copy(cut, SDL_BLENDMODE_MOD);
    copy(colour, SDL_BLENDMODE_ADD);
    // The passes narrowed SDL's clip to the box; the item's further draws need their own clip
    // back.
    ApplyClip(ctx);
}

// Copies the latest frame into a new texture, first drawing it if it was put off. Null means there
// is no display or its pixels could not be read.
std::shared_ptr<Texture> Renderer::Capture() {
    if (!display_) return nullptr;
    DrawDueFrame();
    std::vector<uint8_t> rgba;
    if (!display_->ReadPixels(rgba)) return nullptr;
    const int w = display_->width(), h = display_->height();
    auto t = std::make_shared<Texture>(w, h, "Screenshot");
    auto px = t->pixelData();
    for (int y = 0; y < h; ++y) {
        // The pixels come top row first and the texture wants the bottom one first: with h 4,
        // texture row 0 reads row 3. Alpha is set to full whatever the frame holds.
        const uint8_t* src = rgba.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                Color32{src[x * 4], src[x * 4 + 1], src[x * 4 + 2], 255};
    }
    t->Apply();
    return t;
}

// Captures and writes a PNG. A failed capture and a failed write are logged alike and both return
// false.
bool Renderer::SaveScreenshot(const std::string& pngPath) {
    auto t = Capture();
    if (!t || !t->SavePNG(pngPath)) {
        Log::Error("screenshot: could not write ", pngPath);
        return false;
    }
    return true;
}

}  // namespace platform
