/*
 * Measures and draws runs of text with SDL2_ttf, and loads fonts for Resources. A font is an
 * ordered list of files in which later ones fill in glyphs the earlier ones lack. FaceFor picks
 * the file for a code point, and its index is then passed to MeasureRun or RenderRun. All of them
 * go through Face, which opens a file on first use for each size and style and keeps it open.
 */
#include "platform/text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

bool EnsureTtf() {
    // The static runs the start-up once, so a failure is logged once and every later call gets the
    // same answer.
    static bool ok = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error("text: SDL2_ttf does not start: ", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

int TtfStyle(FontStyle s) {
    switch (s) {
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default: return TTF_STYLE_NORMAL;
    }
}

// SDL2_ttf takes UTF-8; the layout works in code points.
std::string ToUtf8(std::u32string_view run) { return Utf8::Encode(run); }

}  // namespace

struct Font::Faces {
    // Faces never close while the font lives: SDL2_ttf keeps its glyph cache per face.
    std::map<std::tuple<size_t, int, int>, TTF_Font*> open;
    // One flag per file, not per size: after one failed open, Face gives null for that file at any
    // size it has not checked, without trying or warning again.
    std::vector<bool> failed;
    ~Faces() {
        // Once SDL2_ttf has shut down, its fonts may no longer be closed. The font held by Default
        // lives until the program exits, so it can meet this case.
        if (TTF_WasInit() == 0) return;
        for (auto& [key, f] : open)
            if (f) TTF_CloseFont(f);
    }
};

Font::Font(std::vector<std::string> files, std::string name)
    : Asset(std::move(name)), files_(std::move(files)), faces_(std::make_unique<Faces>()) {
    faces_->failed.assign(files_.size(), false);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = std::make_shared<Font>(std::vector<std::string>{kDefaultFile, kCjkFile}, "Default");
    return font;
}

bool Font::usable() const { return !files_.empty() && Face(0, 16, FontStyle::Normal); }

void* Font::Face(size_t index, int px, FontStyle style) const {
    Faces& faces = *faces_;
    const std::vector<std::string>& files = files_;
    if (index >= files.size() || faces.failed[index] || !EnsureTtf()) return nullptr;
    // Clamping comes before the key is built, so sizes 0 and 1 share one open face.
    px = std::clamp(px, 1, 2048);
    const auto key = std::make_tuple(index, px, static_cast<int>(style));
    auto it = faces.open.find(key);
    if (it != faces.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(files[index].c_str(), px);
    if (!f) {
        Log::Warning("text: cannot open font ", files[index], ": ", TTF_GetError());
        faces.failed[index] = true;
        return nullptr;
    }
    // Style and hinting are set once, before the face is stored. Because style is part of the key,
    // a cached face never has to switch, which would discard its cached glyphs.
    TTF_SetFontStyle(f, TtfStyle(style));
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    faces.open.emplace(key, f);
    return f;
}

Font::LineMetrics Font::Metrics(int px) const {
    LineMetrics m;
    TTF_Font* f = static_cast<TTF_Font*>(Face(0, px, FontStyle::Normal));
    // With no usable face the line still gets a height, so layout can go on: at 20 px the ascent,
    // height and line skip are all 20.
    if (!f) {
        m.ascent = px;
        m.height = m.lineSkip = px;
        return m;
    }
    m.ascent = TTF_FontAscent(f);
    // SDL2_ttf gives the descent as a negative offset from the baseline, so -5 is stored as 5.
    m.descent = -TTF_FontDescent(f);
    m.height = TTF_FontHeight(f);
    m.lineSkip = TTF_FontLineSkip(f);
    return m;
}

int Font::FaceAscent(size_t face, int px) const {
    TTF_Font* f = static_cast<TTF_Font*>(Face(face, px, FontStyle::Normal));
    return f ? TTF_FontAscent(f) : px;
}

size_t Font::FaceFor(char32_t cp, int px) const {
    for (size_t i = 0; i < files_.size(); ++i) {
        TTF_Font* f = static_cast<TTF_Font*>(Face(i, px, FontStyle::Normal));
        if (f && TTF_GlyphIsProvided32(f, cp)) return i;
    }
    // When no file has the glyph, the first one is used. FaceHasGlyph tells this case from a real
    // match in file 0.
    return 0;
}

bool Font::FaceHasGlyph(size_t face, char32_t cp, int px) const {
    TTF_Font* f = static_cast<TTF_Font*>(Face(face, px, FontStyle::Normal));
    return f && TTF_GlyphIsProvided32(f, cp);
}

bool Font::HasGlyph(char32_t cp) const {
    for (size_t i = 0; i < files_.size(); ++i) {
        TTF_Font* f = static_cast<TTF_Font*>(Face(i, 16, FontStyle::Normal));
        if (f && TTF_GlyphIsProvided32(f, cp)) return true;
    }
    return false;
}

// The run is measured as a whole, so kerning between its letters counts. An empty run, a missing
// face or a failed measurement gives width 0.
int Font::MeasureRun(size_t face, int px, FontStyle style, std::u32string_view run) const {
    if (run.empty()) return 0;
    TTF_Font* f = static_cast<TTF_Font*>(Face(face, px, style));
    if (!f) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, ToUtf8(run).c_str(), &w, &h) != 0) return 0;
    return w;
}

Font::Bitmap Font::RenderRun(size_t face, int px, FontStyle style, std::u32string_view run) const {
    Bitmap out;
    if (run.empty()) return out;
    TTF_Font* f = static_cast<TTF_Font*>(Face(face, px, style));
    if (!f) return out;
    // Drawing in opaque white leaves the glyph coverage in the alpha channel, which is all that is
    // kept.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, ToUtf8(run).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a separate surface, so the first is freed at once, even if the
    // conversion failed.
    SDL_FreeSurface(s);
    if (!argb) return out;
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows, while the
        // output is packed without gaps. The top byte of each pixel is its alpha: 0x80FFFFFF gives
        // 128.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

namespace {

std::shared_ptr<Font> FromFiles(std::vector<std::string> files, const std::string& path) {
    auto font = std::make_shared<Font>(std::move(files), Resources::NameOf(path));
    return font;
}

std::shared_ptr<Font> LoadFont(const std::string& path, int depth) {
    // A font file beats a JSON description at the same path, and the default files follow it as
    // fallbacks for missing glyphs.
    if (auto file = Resources::FindFile(path, {".ttf", ".otf"}))
        return FromFiles({*file, Font::kDefaultFile, Font::kCjkFile}, path);
    if (auto desc = Resources::FindFile(path, {".json"})) {
        auto j = Resources::LoadJson(path);
        std::vector<std::string> files;
        if (j && j->is_object() && j->contains("files") && (*j)["files"].is_array()) {
            for (auto& e : (*j)["files"]) {
                if (!e.is_string()) continue;
                std::string f = e.get<std::string>();
                // An absolute path is kept as written, and a bad one shows up only when Face tries
                // to open it. Other names are looked up as resources and skipped when not found.
                if (!f.empty() && f[0] != '/') {
                    auto found = Resources::FindFile(f, {"", ".ttf", ".otf"});
                    if (!found) continue;
                    f = *found;
                }
                files.push_back(f);
            }
        }
        if (files.empty()) {
            Log::Warning("font \"", path, "\": ", *desc, " names no font file");
            return nullptr;
        }
        return FromFiles(std::move(files), path);
    }
    constexpr std::string_view kSdf = " SDF";
    // "Title SDF" is tried again as "Title". The depth allows one such cut, and the size test
    // keeps a path of just " SDF" from becoming empty.
    if (depth == 0 && path.size() > kSdf.size() && path.ends_with(kSdf))
        return LoadFont(path.substr(0, path.size() - kSdf.size()), 1);
    // A path below "Fonts/" that matches no file still gives a font, made of the default files
    // under the requested name. Elsewhere the result is null.
    if (path.starts_with("Fonts/"))
        return FromFiles({Font::kDefaultFile, Font::kCjkFile}, path);
    return nullptr;
}

// The initialiser runs for its side effect, registering the loader before any font is requested
// from main.
[[maybe_unused]] const bool kFontLoader = [] {
    Resources::RegisterLoader<Font>([](const std::string& path) { return LoadFont(path, 0); });
    return true;
}();

}  // namespace

}  // namespace platform
