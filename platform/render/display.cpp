/*
 * Owns the SDL objects a frame is drawn with and carries each frame to the window or to memory. A
 * display takes one of two forms: a software renderer over its own surface, or a window whose
 * renderer draws into a separate texture. BeginFrame points drawing at that form's target. Present
 * copies the texture to the window and leaves the window as the target, so BeginFrame must run
 * again before the next frame.
 */
#include "platform/render/display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {
// Shared by all displays, so one that replaces another gets a number the old one never had, and a
// cache comparing generations notices the change.
uint64_t g_generation = 0;
}

std::unique_ptr<Display> Display::CreateHeadless(int width, int height) {
    std::unique_ptr<Display> d(new Display());
    if (!d->MakeHeadlessTarget(std::max(1, width), std::max(1, height))) return nullptr;
    return d;
}

bool Display::MakeHeadlessTarget(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error("headless display: no ", width, "x", height, " surface: ", SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::Error("headless display: no software renderer: ", SDL_GetError());
        SDL_FreeSurface(s);
        return false;
    }
    // The old pair goes only once both new objects exist, so a failed resize leaves the display as
    // it was. The renderer goes first because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = r;
    surface_ = s;
    width_ = width;
    height_ = height;
    generation_ = ++g_generation;
    return true;
}

std::unique_ptr<Display> Display::CreateWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("no video device (", SDL_GetError(), ")");
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    // Set before the window is made, so on each early return below the destructor also gives back
    // the SDL subsystems.
    d->videoInit_ = true;
    width = std::max(1, width);
    height = std::max(1, height);
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_SHOWN);
    if (!d->window_) {
        Log::Warning("no window (", SDL_GetError(), ")");
        return nullptr;
    }
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_)
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_) {
        Log::Warning("no renderer for the window (", SDL_GetError(), ")");
        return nullptr;
    }
    d->width_ = width;
    d->height_ = height;
    d->generation_ = ++g_generation;
    if (!d->MakeFrameTarget()) return nullptr;
    return d;
}

bool Display::MakeFrameTarget() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) {
        Log::Warning("no frame target (", SDL_GetError(), ")");
        return false;
    }
    return true;
}

Display::~Display() {
    // Destroying the renderer also frees its textures, so the frame texture must go before it, and
    // the surface or window must outlive the renderer drawing into it.
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

uint32_t Display::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

bool Display::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return true;
    if (headless()) return MakeHeadlessTarget(width, height);
    SDL_SetWindowSize(window_, width, height);
    width_ = width;
    height_ = height;
    return MakeFrameTarget();
}

void Display::BeginFrame() { SDL_SetRenderTarget(renderer_, frame_); }

void Display::Present() {
    if (headless()) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending the frame's texels are copied as they are; otherwise alpha below 255 would
    // mix in what the window held.
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool Display::ReadPixels(std::vector<uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    // Put back below, so a read in the middle of a frame does not redirect later drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Rows are packed without padding: 640 x 480 gives a pitch of 2560 and 1,228,800 bytes.
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) Log::Error("reading the frame failed: ", SDL_GetError());
    return rc == 0;
}

}  // namespace platform
