/*
 * Keeps a material's named colours, vectors and floats in three separate maps and fills them from
 * JSON. At start-up a loader is registered with Resources; it creates a material, lets ReadJson
 * fill it and then names it after its path. The getters give a fallback for a missing name. One
 * name can sit in several maps, since setting it in one leaves the others alone.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {

// The name is taken from shader_, because the parameter has been moved from.
Material::Material(std::string shader) : shader_(std::move(shader)) { SetName(shader_); }

std::shared_ptr<Material> Material::Create(std::string shader) { return std::make_shared<Material>(std::move(shader)); }

const std::shared_ptr<Material>& Material::defaultSprite() {
    // Built on first use and held here, so its address stays the same and Destroy can recognise it
    // by comparing pointers.
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>("Sprites/Default");
        d->SetName("Sprites-Default");
        return d;
    }();
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    // The constructor named the copy after its shader, so the name is set again.
    m->SetName(name() + "(Clone)");
    m->colors_ = colors_;
    m->vectors_ = vectors_;
    m->floats_ = floats_;
    return m;
}

void Material::Destroy(Material* material) {
    if (!material || material == defaultSprite().get()) return;
    Object::DestroyImmediate(material);
}

bool Material::HasProperty(std::string_view name) const {
    return colors_.count(name) || vectors_.count(name) || floats_.count(name);
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = colors_.find(name); it != colors_.end()) return it->second;
    return name == "_Color" ? Color::white() : Color{0, 0, 0, 0};
}

Vector4 Material::GetVector(std::string_view name) const {
    if (auto it = vectors_.find(name); it != vectors_.end()) return it->second;
    // A colour answers a vector read, r, g, b, a as x, y, z, w, but only when no vector has the
    // name. GetColor does not look the other way.
    if (auto it = colors_.find(name); it != colors_.end())
        return Vector4{it->second.r, it->second.g, it->second.b, it->second.a};
    return Vector4::zero();
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    return 0.0f;
}

// Adds to what the material holds: listed names are overwritten, others stay. A bad entry is
// skipped with a warning, while a section of the wrong type is passed over without one.
bool Material::ReadJson(const Json& j, const std::string& source) {
    if (!j.is_object()) return false;
    auto numbers = [&](const Json& v, float* out) {
        // A bad element can leave out partly written, so callers use it only when this returns
        // true.
        if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
        out[3] = v.size() == 4 ? 0.0f : 1.0f;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    };
    if (auto it = j.find("shader"); it != j.end() && it->is_string()) shader_ = it->get<std::string>();
    float f[4];
    if (auto it = j.find("colors"); it != j.end() && it->is_object())
        for (auto c = it->begin(); c != it->end(); ++c) {
            f[3] = 1;
            if (numbers(*c, f))
                colors_[c.key()] = Color{f[0], f[1], f[2], c->size() == 4 ? f[3] : 1.0f};
            else
                Log::Warning(source, ": bad colour \"", c.key(), "\"");
        }
    if (auto it = j.find("vectors"); it != j.end() && it->is_object())
        for (auto v = it->begin(); v != it->end(); ++v) {
            // Three numbers leave w at 0, so [1, 2, 3] becomes (1, 2, 3, 0), while a colour of
            // three gets alpha 1.
            if (numbers(*v, f))
                vectors_[v.key()] = Vector4{f[0], f[1], f[2], v->size() == 4 ? f[3] : 0.0f};
            else
                Log::Warning(source, ": bad vector \"", v.key(), "\"");
        }
    if (auto it = j.find("floats"); it != j.end() && it->is_object())
        for (auto v = it->begin(); v != it->end(); ++v) {
            if (v->is_number())
                floats_[v.key()] = v->get<float>();
            else
                Log::Warning(source, ": bad float \"", v.key(), "\"");
        }
    return true;
}

namespace {
[[maybe_unused]] const bool kMaterialLoader = [] {
    Resources::RegisterLoader<Material>([](const std::string& path) -> std::shared_ptr<Material> {
        auto j = Resources::LoadJson(path);
        if (!j) return nullptr;
        auto m = std::make_shared<Material>();
        if (!m->ReadJson(*j, path)) return nullptr;
        // Comes after construction, which had named the material after the default shader.
        m->SetName(Resources::NameOf(path));
        return m;
    });
    return true;
}();
}  // namespace

}  // namespace platform
