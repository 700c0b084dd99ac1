/*
 * Draws a graphic in three steps: BuildMesh fills local-space triangles, Draw moves them to world
 * space, and the render context receives them with the main texture. Subclasses can replace the
 * mesh, the texture or the whole draw; the default is one quad over the rectangle. Picking tests
 * that rectangle alone, so it takes no account of the mesh.
 */
#include "platform/ui/graphic.h"

#include "platform/data/fields.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(node()); }

Canvas* Graphic::canvas() const { return node() ? node()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

// Bottom-left, top-left, bottom-right, top-right, as sprite quads are built: the renderer draws
// such quads as plain copies when they are axis-aligned, texel-exact on every back end.
void Graphic::AddQuad(std::vector<RenderVertex>& v, std::vector<int>& idx, const Rect& r, const Rect& uv, const Color& c) {
    // Indices are offset by the vertices already present, so quads can be appended in turn: the
    // second one gets 4, 6, 7, 4, 7, 5.
    const int base = static_cast<int>(v.size());
    v.push_back(RenderVertex{Vector3{r.xMin(), r.yMin(), 0}, Vector2{uv.xMin(), uv.yMin()}, c});
    v.push_back(RenderVertex{Vector3{r.xMin(), r.yMax(), 0}, Vector2{uv.xMin(), uv.yMax()}, c});
    v.push_back(RenderVertex{Vector3{r.xMax(), r.yMin(), 0}, Vector2{uv.xMax(), uv.yMin()}, c});
    v.push_back(RenderVertex{Vector3{r.xMax(), r.yMax(), 0}, Vector2{uv.xMax(), uv.yMax()}, c});
    for (int k : {0, 2, 3, 0, 3, 1}) idx.push_back(base + k);
}

void Graphic::BuildMesh(std::vector<RenderVertex>& v, std::vector<int>& idx, const Color& c) const {
    if (RectTransform* rt = rectTransform()) AddQuad(v, idx, rt->rect(), Rect{0, 0, 1, 1}, c);
}

void Graphic::Draw(RenderContext& ctx, float alpha) {
    Node* n = node();
    if (!n) return;
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * alpha};
    // Kept per thread to reuse their capacity between draws. BuildMesh must not draw another
    // graphic, as that would clear the buffers it is filling.
    thread_local std::vector<RenderVertex> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    BuildMesh(vertices, indices, c);
    if (vertices.empty()) return;
    const Matrix4x4& m = n->localToWorldMatrix();
    for (auto& v : vertices) v.position = m.MultiplyPoint3x4(v.position);
    // A mesh of AddQuad quads goes quad by quad, so each can take the renderer's copy path.
    const size_t quads = vertices.size() / 4;
    // The counts alone are not enough: each group of six indices must also follow AddQuad's
    // pattern for its own four vertices. Quad 1, for instance, must start 4, 6, 7.
    bool allQuads = vertices.size() % 4 == 0 && indices.size() == quads * 6;
    static constexpr int kQuad[6] = {0, 2, 3, 0, 3, 1};
    for (size_t q = 0; allQuads && q < quads; ++q)
        for (size_t k = 0; k < 6; ++k) allQuads = allQuads && indices[q * 6 + k] == static_cast<int>(q * 4) + kQuad[k];
    if (!allQuads || quads == 1) {
        ctx.DrawTriangles(mainTexture(), vertices, indices);
        return;
    }
    // Each slice starts at its own first vertex, so the unshifted pattern fits every quad.
    for (size_t q = 0; q < quads; ++q)
        ctx.DrawTriangles(mainTexture(), std::span<const RenderVertex>(vertices.data() + q * 4, 4), std::span<const int>(kQuad, 6));
}

void Graphic::Describe(Fields& f) {
    f.Field("color", color_);
    f.Field("raycastTarget", raycastTarget_);
}

}  // namespace platform
