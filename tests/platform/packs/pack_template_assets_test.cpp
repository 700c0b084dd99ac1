// Templates built from a content pack draw with the pack's own images, and only its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/data/instantiate.h"
#include "platform/data/scene_file.h"
#include "platform/data/template.h"
#include "platform/packs/content_pack.h"
#include "platform/packs/pack_builder.h"
#include "platform/ui/raw_image.h"
#include "tests/platform/render/render_fixture.h"

using namespace platform;
using namespace render_testing;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// 16 x 16 of one colour: one world unit at the 16 pixels per unit of the settings below.
std::vector<uint8_t> Png(Color32 c) {
    Texture t(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t.SetPixel32(x, y, c);
    return t.EncodeToPNG();
}
// Makes the 16-pixel image one world unit wide. At the default of 100 pixels per unit it would be
// 0.16.
const std::vector<uint8_t> kUnitMeta = Bytes(R"({"pixelsPerUnit":16})");

// Both arguments are pasted into the JSON unescaped, so they must not contain quotes or
// backslashes.
std::vector<uint8_t> Showing(const std::string& name, const std::string& sprite) {
    return Bytes(R"({"name":")" + name + R"(","components":[{"type":"SpriteRenderer","sprite":")" + sprite + R"("}]})");
}

// Adds packs to the render fixture, so a test can compare what a template draws with the sprite
// objects it holds. Packs and built-in resources are set up to overlap in some names and differ in
// others.
class PackTemplateAssetsTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The render fixtures (Sprites/white is white) plus a built-in template, in a copy the
        // tests can look into.
        fs::copy(std::string(QLLBY_SOURCE_DIR) + "/tests/fixtures/render", res.path(), fs::copy_options::recursive);
        res.Write("Templates/Cup.json", R"({"name":"Cup","components":[{"type":"SpriteRenderer","sprite":"Sprites/white"}]})");
        // Comes last, once the copied fixtures and the Cup template are in place, so lookups
        // through the new root find the full set of files.
        Resources::SetRoot(res.path());
    }

    // Uses EXPECT because gtest's ASSERT macros work only in functions returning void. A failed
    // build or open is therefore reported here, but null still reaches the caller.
    std::shared_ptr<ContentPack> Pack(const std::string& name, std::vector<PackBuilder::Entry> entries) {
        auto bytes = PackBuilder::BuildArchive(std::move(entries));
        EXPECT_TRUE(bytes.has_value());
        auto pack = bytes ? ContentPack::FromBytes(std::move(*bytes), name) : nullptr;
        EXPECT_NE(pack, nullptr) << name;
        return pack;
    }

    // The template placed at the origin and drawn alone: the colour at its centre.
    Color32 Drawn(const std::shared_ptr<Template>& t) {
        EXPECT_NE(t, nullptr);
        if (!t) return {};
        // The instance exists only for the one picture. Destroying it at once, rather than at some
        // later point, keeps it out of the next picture when a test draws several templates in a
        // row.
        Node* n = Instantiate(*t);
        const Color32 c = At(*Shot(), 0.0f, 0.0f);
        Object::DestroyImmediate(n);
        return c;
    }
    // Needs a SpriteRenderer on the template's root, which is not checked. The result is a
    // reference, so the template must stay alive while it is used.
    static const std::shared_ptr<Sprite>& SpriteOf(const std::shared_ptr<Template>& t) {
        return t->root()->GetComponent<SpriteRenderer>()->sprite();
    }

    testing_support::TempDir res;
};

TEST_F(PackTemplateAssetsTest, ASpriteOnlyThePackHoldsIsDrawnFromThePack) {
    auto pack = Pack("shop", {{"Sign.json", Showing("Sign", "Sprites/Shop/sign")},
                              {"Sprites/Shop/sign.png", Png({0, 255, 0, 255})},
                              {"Sprites/Shop/sign.meta.json", kUnitMeta}});
    auto sign = pack->LoadTemplate("Sign");
    EXPECT_TRUE(Near(Drawn(sign), kGreen));
    ASSERT_NE(SpriteOf(sign), nullptr);
    EXPECT_FALSE(SpriteOf(sign)->isPlaceholder());
    EXPECT_EQ(SpriteOf(sign)->pixelsPerUnit(), 16.0f) << "with the pack's sprite settings";
    // The same object, not an equal one: the template and a direct request share the pack's cached
    // sprite.
    EXPECT_EQ(SpriteOf(sign), pack->LoadSprite("Sprites/Shop/sign"));
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Shop/sign"), nullptr) << "the built-in resources gained nothing";
    // Comes last so that it also covers the built-in lookup above, which found nothing and must
    // have done so quietly.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PackTemplateAssetsTest, ASpriteInBothIsThePacksForThePacksTemplatesOnly) {
    // The path Sprites/white exists on both sides, red in the pack and white in the built-in
    // resources, so the colour drawn tells which one was picked. Templates/Cup exists only as a
    // built-in template and uses that same path.
    auto pack = Pack("shop", {{"Sign.json", Showing("Sign", "Sprites/white")},
                              {"Placed.json", Bytes(R"({"name":"Placed","template":"Templates/Cup"})")},
                              {"Sprites/white.png", Png({255, 0, 0, 255})},
                              {"Sprites/white.meta.json", kUnitMeta}});
    EXPECT_TRUE(Near(Drawn(pack->LoadTemplate("Sign")), kRed));

    // A built-in template placed by a pack template is the built-in one, with built-in art, and
    // stays so for every later user of the shared cache.
    EXPECT_TRUE(Near(Drawn(pack->LoadTemplate("Placed")), kWhite));
    EXPECT_TRUE(Near(Drawn(Resources::Load<Template>("Templates/Cup")), kWhite));
    EXPECT_TRUE(Near(Resources::Load<Sprite>("Sprites/white")->texture()->GetPixel32(8, 8), kWhite));
}

TEST_F(PackTemplateAssetsTest, ASpriteInNeitherIsThePlaceholderWithTheSameLogAsBuiltIn) {
    const std::string json = R"({"name":"Sign","components":[{"type":"SpriteRenderer","sprite":"Sprites/Shop/nowhere"},
                                 {"type":"RawImage","texture":"Sprites/Shop/nowhere"}]})";
    // Builds the same JSON without a pack to learn which messages to expect. The label joins the
    // pack's name and the template's key, so messages that mention their source can come out the
    // same in both runs.
    auto builtIn = SceneFile::BuildTree(Json::parse(json), "shop:sign");
    ASSERT_NE(builtIn, nullptr);
    std::vector<std::string> expected;
    for (const auto& l : log.lines()) expected.push_back(l.text);
    // Separates the two runs; otherwise the pack's messages would follow the ones already
    // collected.
    log.Clear();

    auto pack = Pack("shop", {{"Sign.json", Bytes(json)}});
    auto sign = pack->LoadTemplate("Sign");
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(SpriteOf(sign), nullptr);
    EXPECT_TRUE(SpriteOf(sign)->isPlaceholder());
    // The placeholder is one shared object, whichever way the template was built.
    EXPECT_EQ(SpriteOf(sign), builtIn->GetComponent<SpriteRenderer>()->sprite());
    EXPECT_EQ(sign->root()->GetComponent<RawImage>()->texture(), nullptr);
    std::vector<std::string> lines;
    for (const auto& l : log.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, expected);
    // Two empty lists would compare equal above, so this makes sure there was something to
    // compare.
    EXPECT_FALSE(expected.empty()) << "the missing texture is logged";
}

TEST_F(PackTemplateAssetsTest, ATemplateNeverPicksAnotherPacksImage) {
    // Both packs hold a template and an image under the same names, green in the shop and red in
    // the zoo. A cache keyed by path alone would give one pack the other's sprite, which both the
    // colours and the pointer comparison would reveal.
    auto shop = Pack("shop", {{"Sign.json", Showing("Sign", "Sprites/sign")},
                              {"Sprites/sign.png", Png({0, 255, 0, 255})},
                              {"Sprites/sign.meta.json", kUnitMeta},
                              {"Sprites/shop_only.png", Png({0, 0, 255, 255})}});
    auto zoo = Pack("zoo", {{"Sign.json", Showing("Sign", "Sprites/sign")},
                            {"Borrow.json", Showing("Borrow", "Sprites/shop_only")},
                            {"Sprites/sign.png", Png({255, 0, 0, 255})},
                            {"Sprites/sign.meta.json", kUnitMeta}});
    auto shopSign = shop->LoadTemplate("Sign");
    auto zooSign = zoo->LoadTemplate("Sign");
    EXPECT_TRUE(Near(Drawn(shopSign), kGreen));
    EXPECT_TRUE(Near(Drawn(zooSign), kRed));
    EXPECT_NE(SpriteOf(shopSign), SpriteOf(zooSign));
    // Even while the shop's sprite is loaded and held, the zoo has only a placeholder for it.
    ASSERT_NE(shop->LoadSprite("Sprites/shop_only"), nullptr);
    auto borrow = zoo->LoadTemplate("Borrow");
    ASSERT_NE(borrow, nullptr);
    ASSERT_NE(SpriteOf(borrow), nullptr);
    EXPECT_TRUE(SpriteOf(borrow)->isPlaceholder());
}

TEST_F(PackTemplateAssetsTest, TemplatesOfOnePackShareOneTextureAndPlaceEachOther) {
    // Three uses of one image: as a sprite, as a raw texture, and through another template of the
    // pack. None needs a settings entry, since objects are compared and nothing is drawn.
    auto pack = Pack("shop", {{"Sign.json", Showing("Sign", "Sprites/Shop/sign")},
                              {"Screen.json", Bytes(R"({"name":"Screen","components":[
                                  {"type":"RawImage","texture":"Sprites/Shop/sign"}]})")},
                              {"Shelf.json", Bytes(R"({"name":"Shelf","children":[{"template":"Sign"}]})")},
                              {"Sprites/Shop/sign.png", Png({0, 255, 0, 255})}});
    auto sign = pack->LoadTemplate("Sign");
    auto screen = pack->LoadTemplate("Screen");
    auto shelf = pack->LoadTemplate("Shelf");
    ASSERT_TRUE(sign && screen && shelf);
    ASSERT_NE(SpriteOf(sign), nullptr);
    // The raw image and the sprite point at one texture, so the PNG is not held twice for two
    // kinds of use.
    EXPECT_EQ(screen->root()->GetComponent<RawImage>()->texture(), SpriteOf(sign)->texture());
    ASSERT_EQ(shelf->root()->childCount(), 1);
    auto* placed = shelf->root()->GetChild(0)->GetComponent<SpriteRenderer>();
    ASSERT_NE(placed, nullptr) << "the pack's own template was placed";
    // The placed copy carries the very sprite of the template loaded directly, so placing did not
    // create a second one.
    EXPECT_EQ(placed->sprite(), SpriteOf(sign));
}

TEST_F(PackTemplateAssetsTest, APackTemplatePlacingItselfIsRefusedNotRecursed) {
    // A and B place each other, a loop of two steps, and Self places itself directly. Self is
    // written "self" in its own child, so the loop must be recognised by key and not by spelling.
    auto pack = Pack("loop", {{"A.json", Bytes(R"({"name":"A","children":[{"template":"B"}]})")},
                              {"B.json", Bytes(R"({"name":"B","children":[{"template":"A"}]})")},
                              {"Self.json", Bytes(R"({"name":"Self","children":[{"template":"self"}]})")}});
    for (const char* name : {"A", "Self"}) {
        log.Clear();
        auto t = pack->LoadTemplate(name);
        // The outer template still loads; only the placement that would close the loop is given
        // up.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(log.Contains("places itself")) << name;
    }
    // A chain of distinct templates deeper than the nesting allowed stops with an error.
    std::vector<PackBuilder::Entry> chain;
    // T0 places T1, T1 places T2 and so on through T39. No name repeats, so the check for
    // self-placement can't end the chain and the depth bound has to.
    for (int i = 0; i < 40; ++i)
        chain.emplace_back("T" + std::to_string(i) + ".json",
                           Bytes(R"({"name":"T)" + std::to_string(i) + R"(","children":[{"template":"T)" +
                                 std::to_string(i + 1) + R"("}]})"));
    auto deep = Pack("deep", std::move(chain));
    log.Clear();
    // As with the loops, reaching the bound costs the inner placements but not the outermost
    // template.
    EXPECT_NE(deep->LoadTemplate("T0"), nullptr);
    EXPECT_TRUE(log.Contains("nest deeper"));
}

}  // namespace
