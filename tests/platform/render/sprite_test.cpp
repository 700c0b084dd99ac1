/*
 * Exercises the road from a resource path or a texture to a drawable sprite, then the placeholder
 * art for absent images, and the materials a renderer draws with. SpriteTest gives its tests a new
 * scene and the "render" fixture folder as resource root; a test that needs its own files writes
 * them to a TempDir and moves the root there before loading. Comparing returned pointers shows
 * where loads share one cached object, and comparing pixels or bounds shows what was built.
 */
#include "platform/render/sprite.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/json_record.h"
#include "platform/data/scene_file.h"
#include "platform/render/material.h"
#include "platform/render/placeholder_art.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

class SpriteTest : public AppTest {
protected:
    void SetUp() override {
        NewScene();
        // Paths such as "Sprites/pivot" resolve inside this folder until a test calls
        // Resources::SetRoot itself.
        UseFixtureResources("render");
    }
};

TEST_F(SpriteTest, LoadsImageAndMetadataByPath) {
    auto pivot = Resources::Load<Sprite>("Sprites/pivot");
    ASSERT_TRUE(pivot);
    EXPECT_FALSE(pivot->isPlaceholder());
    EXPECT_EQ(pivot->name(), "pivot");
    EXPECT_EQ(pivot->rect(), (Rect{0, 0, 16, 32}));
    EXPECT_FLOAT_EQ(pivot->pixelsPerUnit(), 16);
    EXPECT_EQ(pivot->normalizedPivot(), (Vector2{0.5f, 0}));
    // The pixel pivot is the normalized one scaled by the rect: 0.5 * 16 = 8 and 0 * 32 = 0.
    EXPECT_EQ(pivot->pivot(), (Vector2{8, 0}));
    // 1 x 2 units standing on its pivot.
    EXPECT_EQ(pivot->bounds().center, (Vector3{0, 1, 0}));
    // Pixels divided by pixels per unit: 16 / 16 = 1 wide and 32 / 16 = 2 high. With the pivot on
    // the bottom edge the centre lies half the height above it.
    EXPECT_EQ(pivot->bounds().size(), (Vector3{1, 2, 0}));
    // The sprite's texture is the shared texture of the same path.
    EXPECT_EQ(pivot->texture(), Resources::Load<Texture>("Sprites/pivot"));
    // Pointer equality: a second load while the first is held must hand back the same object, not
    // an equal copy.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/pivot"), pivot);
}

TEST_F(SpriteTest, DefaultsAreCentrePivotAndOneHundredPixelsPerUnit) {
    testing_support::TempDir dir;
    Texture t(50, 20);
    // Only the image is written, with no metadata beside it, so the loader has to supply the pivot
    // and scale itself.
    ASSERT_TRUE(t.SavePNG(dir.File("plain.png")));
    Resources::SetRoot(dir.path());
    auto s = Resources::Load<Sprite>("plain");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
    EXPECT_EQ(s->normalizedPivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(s->bounds().center, Vector3::zero());
    // 50 / 100 = 0.5 and 20 / 100 = 0.2 units. 0.2 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(s->bounds().size().x, 0.5f, 1e-6f);
    EXPECT_NEAR(s->bounds().size().y, 0.2f, 1e-6f);
}

TEST_F(SpriteTest, CreateFromATextureRectangle) {
    auto t = std::make_shared<Texture>(64, 64, "sheet");
    // The 32 x 16 pixel rect at 32 per unit is 1 x 0.5 units. With the pivot in its lower left
    // corner the centre is (0.5, 0.25); the rect's offset of 16 inside the sheet does not shift
    // the bounds.
    auto s = Sprite::Create(t, Rect{16, 0, 32, 16}, Vector2{0, 0}, 32);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture(), t);
    EXPECT_EQ(s->bounds().center, (Vector3{0.5f, 0.25f, 0}));
    // Without a texture the result is null, not a placeholder.
    EXPECT_EQ(Sprite::Create(nullptr, Rect{0, 0, 1, 1}), nullptr);
}

TEST_F(SpriteTest, NothingBehindAPathIsNullButADeclaredSpriteIsAPlaceholder) {
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/nothing"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/broken"), nullptr);
    // Metadata without an image declares the sprite: 64 x 32 pixels at 32 per unit.
    auto declared = Resources::Load<Sprite>("Sprites/declared");
    ASSERT_TRUE(declared);
    EXPECT_TRUE(declared->isPlaceholder());
    EXPECT_EQ(declared->resourcePath(), "Sprites/declared");
    EXPECT_EQ(declared->bounds().size(), (Vector3{2, 1, 0}));
    // The colour is derived from "declared", the last part of the path, not from the whole path.
    const Color32 fill(PlaceholderArt::ColorFor("declared"));
    const Color32 frame(PlaceholderArt::FrameColor(PlaceholderArt::ColorFor("declared")));
    // Row 28 is the fourth from the top of 32, so the frame must be thinner here than the 4 texels
    // a 128 x 128 placeholder gets.
    EXPECT_EQ(declared->texture()->GetPixel32(4, 28), fill);
    EXPECT_EQ(declared->texture()->GetPixel32(0, 0), frame);
    EXPECT_EQ(declared->texture()->GetPixel32(63, 31), frame);
}

TEST_F(SpriteTest, PlaceholderColoursComeFromTheNameAndTheNameIsWritten) {
    // The same name has to give the same colour on each call, as nothing else records which colour
    // a placeholder was given.
    EXPECT_EQ(PlaceholderArt::ColorFor("oven"), PlaceholderArt::ColorFor("oven"));
    EXPECT_NE(PlaceholderArt::ColorFor("oven"), PlaceholderArt::ColorFor("fridge"));
    auto t = PlaceholderArt::Make("oven", 128, 128);
    const Color32 fill(PlaceholderArt::ColorFor("oven"));
    int ink = 0;
    // A texel counts as ink when all three channels are below half the fill's, which catches both
    // frame and letters. The halves are integer divisions, so this relies on no fill channel being
    // 0 or 1.
    for (auto& p : t->pixelData())
        if (p.r < fill.r / 2 && p.g < fill.g / 2 && p.b < fill.b / 2) ++ink;
    // Frame plus lettering; the frame alone is 4 texels wide all round (4 * 4 * 124 = 1984).
    EXPECT_GT(ink, 1984 + 20);
    auto unlabelled = PlaceholderArt::Make("", 128, 128);
    const Color32 blank(PlaceholderArt::ColorFor(""));
    int plain = 0;
    for (auto& p : unlabelled->pixelData())
        if (p != blank) ++plain;
    // With no name there is no lettering, so just the frame differs from the fill: 16384 - 14400 =
    // 1984 texels.
    EXPECT_EQ(plain, 128 * 128 - 120 * 120);
}

TEST_F(SpriteTest, AuthoredSpriteFieldsGetPlaceholdersOtherReadsDoNot) {
    Json j = Json::parse(R"({"name": "Oven", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Props/oven", "sortingLayer": "Default"}]})");
    auto tree = SceneFile::BuildTree(j, "Templates/Objects/Oven");
    // The renderer belongs to the tree, so tree has to stay in scope as long as r is used.
    auto* r = tree->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite());
    EXPECT_TRUE(r->sprite()->isPlaceholder());
    EXPECT_EQ(r->sprite()->name(), "oven");
    // The same path read again is the same placeholder.
    auto again = SceneFile::BuildTree(j, "Templates/Objects/Oven");
    EXPECT_EQ(again->GetComponent<SpriteRenderer>()->sprite(), r->sprite());
    // A bad path in data gets nothing.
    Json bad = Json::parse(R"({"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": "../oven"}]})");
    EXPECT_EQ(SceneFile::BuildTree(bad, "test")->GetComponent<SpriteRenderer>()->sprite(), nullptr);
    // Reading through a plain record (not authored scene data) gives null for a missing image.
    struct Holder {
        std::shared_ptr<Sprite> sprite;
        // One description serves both directions: reading turns the path into a loaded sprite,
        // writing turns the sprite back into its path.
        void Describe(Fields& f) { f.Field("sprite", sprite); }
    } h;
    // Succeeds although the image is missing: an asset that cannot be found leaves the field null
    // and does not fail the record.
    ASSERT_TRUE(JsonRecord::FromJsonValue(Json::parse(R"({"sprite": "Sprites/Props/oven"})"), h));
    EXPECT_EQ(h.sprite, nullptr);
    ASSERT_TRUE(JsonRecord::FromJsonValue(Json::parse(R"({"sprite": "Sprites/white"})"), h));
    ASSERT_TRUE(h.sprite);
    EXPECT_EQ(JsonRecord::ToJsonValue(h)["sprite"], "Sprites/white");
}

TEST(MaterialTest, PropertiesCloneAndDestroy) {
    auto m = Material::Create();
    EXPECT_EQ(m->shader(), "Sprites/Default");
    EXPECT_EQ(m->color(), Color::white());
    // color() reads "_Color" and answers white while that is unset, so the white above does not
    // mean the property exists.
    EXPECT_FALSE(m->HasProperty("_Color"));
    m->SetColor("_Color", Color{0.2f, 0.4f, 0.6f, 1});
    m->SetVector("_WaveWorldPosition", Vector4{1, 2, 3, 0});
    auto c = m->Clone();
    EXPECT_EQ(c->GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(c->GetVector("_WaveWorldPosition").y, 2);
    c->SetColor(Color::red());
    EXPECT_EQ(m->color(), (Color{0.2f, 0.4f, 0.6f, 1}));  // independent copies

    Material::Destroy(c);
    EXPECT_TRUE(c->destroyed());
    Material::Destroy(c);  // twice is harmless
    Material::Destroy(nullptr);
    // The default material is shared by renderers that have none of their own, so Destroy leaves
    // it alone.
    Material::Destroy(Material::defaultSprite());
    EXPECT_FALSE(Material::defaultSprite()->destroyed());
    EXPECT_FALSE(m->destroyed());
}

TEST_F(SpriteTest, MaterialsLoadByPathAndRenderersFallBackToTheDefault) {
    testing_support::TempDir dir;
    dir.Write("Materials/WaterSurface.json",
              R"({"shader": "Sprites/Water", "colors": {"_Color": [0, 0.5, 1]},
                  "vectors": {"_WaveWorldPosition": [1, 2, 3, 4]}, "floats": {"_WaveAmplitude": 0.1}})");
    Resources::SetRoot(dir.path());
    auto m = Resources::Load<Material>("Materials/WaterSurface");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), "Sprites/Water");
    // Three numbers in the file are enough for a colour; the alpha left out becomes 1.
    EXPECT_EQ(m->color(), (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(m->GetVector("_WaveWorldPosition").w, 4);
    EXPECT_FLOAT_EQ(m->GetFloat("_WaveAmplitude"), 0.1f);
    EXPECT_EQ(Resources::Load<Material>("Materials/None"), nullptr);

    Node* n = Node::Create("S");
    auto* r = n->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->material(), Material::defaultSprite());
    r->SetMaterial(m);
    EXPECT_EQ(r->material(), m);
    // Destroy marks the object but m still points at it. The renderer is not told, so material()
    // has to notice the mark and fall back.
    Material::Destroy(m);
    EXPECT_EQ(r->material(), Material::defaultSprite());
}

}  // namespace
