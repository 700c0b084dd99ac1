#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/color.h"
#include "platform/core/vector3.h"
#include "platform/resources/resources.h"

namespace platform {

// Named shader properties for sprite drawing. "_Color" multiplies the renderer's colour; a set
// "_WaveWorldPosition" (x, y, z, w) makes the sprite ripple: vertices move up and down by
// "_WaveAmplitude" (world units, default 0.04) along a wave that travels out from that x at
// "_WaveSpeed" (default 2) with "_WaveLength" (default 1), so the water line visibly moves.
//
// As a resource ("Materials/WaterSurface"): {"shader": "...", "colors": {"_Color": [r, g, b, a]},
// "vectors": {"_WaveWorldPosition": [x, y, z, w]}, "floats": {"_WaveAmplitude": 0.05}}.
class Material : public Asset {
public:
    explicit Material(std::string shader = "Sprites/Default");
    std::string_view TypeName() const override { return "Material"; }

    static std::shared_ptr<Material> Create(std::string shader = "Sprites/Default");
    // The shared default sprite material. Destroy never touches it.
    static const std::shared_ptr<Material>& defaultSprite();
    // A copy with every property, named "<name>(Clone)".
    std::shared_ptr<Material> Clone() const;
    // Idempotent, and harmless for the default material; renderers draw a destroyed material's
    // sprites with the default one.
    static void Destroy(Material* material);
    static void Destroy(const std::shared_ptr<Material>& material) { Destroy(material.get()); }
    bool destroyed() const { return !IsAlive(this); }

    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    bool HasProperty(std::string_view name) const;
    // Missing properties read as white ("_Color") or zero.
    Color GetColor(std::string_view name) const;
    void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(const std::string& name, const Vector4& v) { vectors_[name] = v; }
    float GetFloat(std::string_view name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    bool HasVector(std::string_view name) const { return vectors_.count(name) != 0; }

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    // Reads the resource form above; false for a file that is not an object.
    bool ReadJson(const Json& j, const std::string& source);

private:
    std::string shader_;
    // Looked up by views: drawing asks every frame and should build no strings for it.
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
