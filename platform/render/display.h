#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// Where frames are drawn: a window with SDL's accelerated renderer, or an offscreen surface with
// SDL's software renderer. Either way every frame is first drawn into the frame target, so the
// last frame can be read back (screenshots) on both.
class Display {
public:
    static std::unique_ptr<Display> CreateHeadless(int width, int height);
    // Null (with a warning) when no video device can open a window.
    static std::unique_ptr<Display> CreateWindow(const std::string& title, int width, int height);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool headless() const { return window_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Headless this replaces the surface and its renderer (generation() changes).
    bool Resize(int width, int height);

    SDL_Renderer* renderer() const { return renderer_; }
    // Null headless: the surface is the renderer's own target.
    SDL_Texture* frameTarget() const { return frame_; }
    // Headless, the surface frames are drawn into (null with a window).
    SDL_Surface* surface() const { return surface_; }
    SDL_Window* window() const { return window_; }
    uint32_t windowId() const;
    // Changes whenever the SDL renderer is replaced: textures made for the old one are gone.
    uint64_t generation() const { return generation_; }

    // Makes the frame target current.
    void BeginFrame();
    // Shows the frame target in the window (nothing headless).
    void Present();
    // The frame target as RGBA bytes, top row first; false on failure.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;

private:
    Display() = default;
    bool MakeHeadlessTarget(int width, int height);
    bool MakeFrameTarget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    uint64_t generation_ = 0;
    bool videoInit_ = false;
};

}  // namespace platform
