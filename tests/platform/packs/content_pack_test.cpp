/*
 * Exercises content packs from the byte level up: tests build a zip archive in memory with
 * PackBuilder, open it with ContentPack::FromBytes, then ask for templates and sprites by name.
 * Refusals come at two stages. Size caps, entry counts and nesting depth make opening itself
 * return null, while a damaged or unsuitable entry leaves the pack open and makes just that load
 * return null. The log inherited from the base fixture is the second witness, so tests that try
 * several archives clear it before each one to tie a message to the call that caused it.
 */
#include "platform/packs/content_pack.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/data/template.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/packs/pack_builder.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;

namespace {

// Copies the characters without a terminating zero, so the entry holds exactly the text. The copy
// also lets callers pass a temporary string.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Marks only the pixel at (0, 0) with a known colour. PNG is lossless, so a test can later read
// the same four values back and know the image came through.
std::vector<uint8_t> Png(int w, int h) {
    Texture t(w, h);
    t.SetPixel32(0, 0, Color32{1, 2, 3, 255});
    return t.EncodeToPNG();
}

// A build failure is recorded here and an empty archive is returned. Without that record, a test
// that expects a null pack would pass on the empty bytes for the wrong reason.
std::vector<uint8_t> Archive(std::vector<PackBuilder::Entry> entries) {
    auto bytes = PackBuilder::BuildArchive(std::move(entries));
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<uint8_t>{});
}

class ContentPackTest : public AppTest {
protected:
    // The entries are chosen to tell sources apart. Sign is 8 pixels wide but its settings cut a
    // rect of 4, so sprite width and texture width differ; Door has no settings and must show the
    // defaults; the text file is carried without becoming an asset. The result can be null, so
    // callers assert on it first.
    std::shared_ptr<ContentPack> ShopPack() {
        return ContentPack::FromBytes(
            Archive({{"NavigationGroup.json", Bytes(R"({"name":"NavigationGroup","children":[{"name":"Sign"}]})")},
                     {"Sprites/Shop/Sign.png", Png(8, 4)},
                     {"Sprites/Shop/Sign.meta.json", Bytes(R"({"pivot":[0,1],"pixelsPerUnit":50,"rect":[0,0,4,4]})")},
                     {"Sprites\\Shop\\Door.PNG", Png(2, 2)},
                     {"notes.txt", Bytes("carried, not an asset")}}),
            "shop");
    }
};

TEST_F(ContentPackTest, AssetNamesAreLowerCasedKeysInStoredOrder) {
    auto pack = ShopPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->name(), "shop");
    // The builder stores entries sorted by name; the meta file and the text are not assets.
    EXPECT_EQ(pack->GetAllAssetNames(),
              (std::vector<std::string>{"navigationgroup", "sprites/shop/sign", "sprites/shop/door"}));
}

TEST_F(ContentPackTest, LoadsTemplatesAndSpritesByKeyNameOrExtension) {
    auto pack = ShopPack();
    ASSERT_NE(pack, nullptr);

    auto t = pack->LoadAsset<Template>("NavigationGroup");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "NavigationGroup");
    ASSERT_EQ(t->root()->childCount(), 1);
    EXPECT_EQ(t->root()->GetChild(0)->name(), "Sign");
    EXPECT_EQ(pack->LoadAsset<Template>("navigationgroup.json"), t);  // cached and shared

    auto sign = pack->LoadAsset<Sprite>("Sprites/Shop/Sign");
    ASSERT_NE(sign, nullptr);
    // A sprite takes its name from the last part of the lower-cased key, whereas the template
    // above kept the capitals of the "name" in its JSON.
    EXPECT_EQ(sign->name(), "sign");
    EXPECT_EQ(sign->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(sign->normalizedPivot(), (Vector2{0, 1}));
    EXPECT_EQ(sign->rect().width, 4.0f);
    EXPECT_EQ(sign->texture()->width(), 8);
    // A bare file name, another case and a full path with extension must all lead to the same
    // cached object, hence the pointer comparison rather than one of contents.
    for (std::string_view alias : {"sign", "SIGN", "sprites/shop/sign.png"})
        EXPECT_EQ(pack->LoadAsset<Sprite>(alias), sign) << alias;

    auto door = pack->LoadAsset<Sprite>("door");  // stored with backslashes and an upper-case extension
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->rect().width, 2.0f);
    // With no settings entry a sprite gets 100 pixels per unit, a centred pivot and a rect
    // covering the whole image.
    EXPECT_EQ(door->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(door->normalizedPivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(ContentPackTest, WrongKindsAndMissingNamesGiveNull) {
    auto pack = ShopPack();
    ASSERT_NE(pack, nullptr);
    // The key exists but holds a template, so asking for a sprite gives null instead of a
    // conversion. The next line is the same mismatch the other way round.
    EXPECT_EQ(pack->LoadAsset<Sprite>("navigationgroup"), nullptr);
    EXPECT_EQ(pack->LoadAsset<Template>("sign"), nullptr);
    EXPECT_EQ(pack->LoadAsset<Template>("missing"), nullptr);
    EXPECT_EQ(pack->LoadAsset<Sprite>("notes"), nullptr);
    EXPECT_EQ(pack->LoadAsset<Sprite>("other/sign"), nullptr);  // a path must match whole
    EXPECT_EQ(pack->LoadAsset<Sprite>(""), nullptr);
    // A settings entry belongs to its image and has no key of its own, so it can't be found even
    // by its exact stem.
    EXPECT_FALSE(pack->Contains("sign.meta"));
}

TEST_F(ContentPackTest, UnloadReleasesTheArchiveButNotAssetsHandedOut) {
    auto pack = ShopPack();
    ASSERT_NE(pack, nullptr);
    // Loaded before the unload, so that the later lookup of the same name shows the pack's cache
    // no longer answers, while this pointer keeps the sprite alive.
    auto sign = pack->LoadAsset<Sprite>("sign");
    pack->Unload();
    EXPECT_FALSE(pack->isLoaded());
    EXPECT_EQ(pack->LoadAsset<Sprite>("door"), nullptr);
    EXPECT_EQ(pack->LoadAsset<Sprite>("sign"), nullptr);
    ASSERT_NE(sign, nullptr);
    // Reading a pixel, not just the pointer, shows that the texture does not lean on the archive
    // bytes that were released.
    EXPECT_EQ(sign->texture()->GetPixel32(0, 0), (Color32{1, 2, 3, 255}));
}

TEST_F(ContentPackTest, BadBytesAreRefusedWithAWarning) {
    // Covers no bytes, plain text, and a well-formed file of another format. The byte count
    // printed on failure identifies the input.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, Bytes("not a zip at all"), Png(2, 2)}) {
        log.Clear();
        EXPECT_EQ(ContentPack::FromBytes(bytes, "bad"), nullptr);
        EXPECT_TRUE(log.Contains("Content pack bad")) << bytes.size();
    }
    // A truncated archive.
    auto whole = Archive({{"a.json", Bytes(R"({"name":"A"})")}});
    // A zip keeps its central directory at the end, so dropping the second half removes the index
    // needed to find any entry.
    whole.resize(whole.size() / 2);
    EXPECT_EQ(ContentPack::FromBytes(whole, "cut"), nullptr);
}

TEST_F(ContentPackTest, LimitsRefuseZipBombsBeforeUnpacking) {
    const std::vector<uint8_t> zeros(4u << 20, 0);  // 4 MiB that deflate to a few kB
    auto bomb = Archive({{"a.png", zeros}});
    // The archive stays under 64 KiB while its entry unpacks to 4 MiB, so a limit on the archive's
    // own size would not notice it. The limits below count unpacked bytes.
    EXPECT_LT(bomb.size(), 64u << 10);

    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
        PackLimits limits;
    };
    // Each set of limits lowers one value and leaves the rest at their defaults, so a refusal can
    // be put down to that value: 3 entries against 2, 4 MiB against 1 MiB for an image, and 8 MiB
    // against 5 MiB in total, where each image by itself would pass.
    PackLimits fewEntries;
    fewEntries.maxEntries = 2;
    PackLimits smallEntry;
    smallEntry.maxImageBytes = 1u << 20;
    PackLimits smallTotal;
    smallTotal.maxTotalBytes = 5u << 20;
    const std::vector<Case> cases{
        {"entries", Archive({{"a.json", Bytes("{}")}, {"b.json", Bytes("{}")}, {"c.json", Bytes("{}")}}), fewEntries},
        {"entry size", bomb, smallEntry},
        {"total size", Archive({{"a.png", zeros}, {"b.png", zeros}}), smallTotal},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(ContentPack::FromBytes(c.archive, "bomb", c.limits), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("Content pack bomb")) << c.what;
    }
    // Within the limits the same archives open.
    EXPECT_NE(ContentPack::FromBytes(cases[0].archive, "ok"), nullptr);
    EXPECT_NE(ContentPack::FromBytes(bomb, "ok"), nullptr);
}

// An object member nested deep and followed by another key: the shape whose tree copy recursed.
std::string DeepMemberThenKey(size_t depth) {
    // The brackets are balanced, so the text is valid JSON at any depth. A depth of 2 gives
    // {"name":"Bomb","m":[[]],"after":1}.
    return R"({"name":"Bomb","m":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"after":1})";
}

// A template or sprite settings text nested past the bound refuses the whole pack as it opens, so a
// pack that could never be read is neither cached nor kept; a few hundred deflated bytes suffice.
TEST_F(ContentPackTest, TextsNestedPastTheBoundRefuseThePackAsItOpens) {
    const auto deepTemplate = Archive({{"bomb.json", Bytes(DeepMemberThenKey(200'000))}});
    EXPECT_LT(deepTemplate.size(), 2000u);
    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
    };
    const std::vector<Case> cases{
        {"deep template", deepTemplate},
        {"deep nodes", Archive({{"ok.json", Bytes(R"({"name":"Ok"})")}, {"nodes.json", Bytes([] {
                                    std::string deep = R"({"name":"D","children":[)", close = "]}";
                                    // Each child adds two levels of JSON, its object and its
                                    // "children" array. With the root that makes 41 nodes but 82
                                    // levels, all in the node structure itself rather than in an
                                    // unknown member.
                                    for (int i = 0; i < 40; ++i) {
                                        deep += R"({"name":"d","children":[)";
                                        close += "]}";
                                    }
                                    return deep + close;
                                }())}})},
        {"deep sprite settings", Archive({{"pic.png", Png(2, 2)},
                                          {"pic.meta.json", Bytes(R"({"pivot":)" + std::string(5000, '[') +
                                                                  std::string(5000, ']') + R"(,"rect":[0,0,1,1]})")}})},
    };
    for (const auto& c : cases) {
        log.Clear();
        // No asset is requested, so the refusal must come from opening. In the second case a good
        // template sits beside the deep one and is lost with it.
        EXPECT_EQ(ContentPack::FromBytes(c.archive, "bomb"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("nested deeper than")) << c.what;
        EXPECT_TRUE(log.Contains("the pack is refused")) << c.what;
    }
    // As deep as real content goes, the same shapes open and load.
    auto fine = ContentPack::FromBytes(Archive({{"bomb.json", Bytes(DeepMemberThenKey(20))},
                                                {"pic.png", Png(2, 2)},
                                                {"pic.meta.json", Bytes(R"({"pivot":[[0]],"rect":[0,0,1,1]})")}}),
                                       "fine");
    ASSERT_NE(fine, nullptr);
    EXPECT_NE(fine->LoadAsset<Template>("bomb"), nullptr);
    EXPECT_NE(fine->LoadAsset<Sprite>("pic"), nullptr);
}

// Each kind of entry has a cap of its own by default, all far above real content: a template of
// megabytes of brackets or zeros is refused before anything reads it.
TEST_F(ContentPackTest, EachKindOfEntryIsCappedByDefault) {
    // The cases are sized from the default limits rather than from fixed numbers, so they stay
    // just past the caps if those change.
    const PackLimits defaults;
    const std::string brackets(defaults.maxTemplateBytes + 1, '[');
    // Grows to at least the cap, and the closing "0]}" then adds three bytes that carry it past.
    // The result is well-formed and shallow, which leaves size as the reason to refuse it.
    std::string zeros = R"({"name":"Z","m":[)";
    while (zeros.size() < defaults.maxTemplateBytes) zeros += "0,";
    zeros += "0]}";
    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
    };
    const std::vector<Case> cases{
        {"template of brackets", Archive({{"t.json", Bytes(brackets)}})},
        {"template of zeros", Archive({{"t.json", Bytes(zeros)}})},
        {"sprite settings", Archive({{"p.png", Png(2, 2)},
                                     {"p.meta.json", Bytes(std::string(defaults.maxMetaBytes + 1, ' ') + "{}")}})},
        {"image", Archive({{"p.png", std::vector<uint8_t>(defaults.maxImageBytes + 1, 0)}})},
        {"other", Archive({{"notes.txt", std::vector<uint8_t>(defaults.maxOtherBytes + 1, 0)}})},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(ContentPack::FromBytes(c.archive, "big"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("its kind may hold")) << c.what;
    }
    // The whole pack is capped too, below the sum of what its entries may each hold.
    PackLimits small;
    // Two images of 2 MiB make 4 MiB against a total of 3 MiB, while either one alone would fit.
    small.maxTotalBytes = 3u << 20;
    const std::vector<uint8_t> twoMiB(2u << 20, 0);
    log.Clear();
    EXPECT_EQ(ContentPack::FromBytes(Archive({{"a.png", twoMiB}, {"b.png", twoMiB}}), "total", small), nullptr);
    EXPECT_TRUE(log.Contains("unpacks to more than"));
    EXPECT_LT(defaults.maxTotalBytes, uint64_t{1} << 30);
}

// Rewrites the uncompressed size of the archive's only entry in both its headers.
void UnderstateSize(std::vector<uint8_t>& zip, uint32_t size) {
    // Overwrites four bytes in place, so the archive keeps its length and its other offsets stay
    // valid.
    auto put = [&](size_t at) { std::memcpy(zip.data() + at, &size, 4); };
    for (size_t i = 0; i + 4 <= zip.size(); ++i) {
        // The uncompressed size lies 22 bytes into a local file header and 24 bytes into a central
        // directory record. Both are changed so that the two headers still agree with each other.
        if (std::memcmp(zip.data() + i, "PK\x03\x04", 4) == 0) put(i + 22);
        if (std::memcmp(zip.data() + i, "PK\x01\x02", 4) == 0) put(i + 24);
    }
}

TEST_F(ContentPackTest, EntryInflatingPastItsDeclaredSizeIsRefused) {
    std::string big = R"({"name":"Big","children":[)";
    // The comma goes before every child but the first. The finished text is about 26 kB, far
    // beyond the 16 bytes declared for it below.
    for (int i = 0; i < 2000; ++i) big += std::string(i ? "," : "") + R"({"name":"n"})";
    big += "]}";
    auto zip = Archive({{"big.json", Bytes(big)}});
    UnderstateSize(zip, 16);
    auto pack = ContentPack::FromBytes(zip, "liar");
    ASSERT_NE(pack, nullptr);  // the declared sizes pass
    EXPECT_EQ(pack->LoadAsset<Template>("big"), nullptr);
    EXPECT_TRUE(log.Contains("damaged or not its declared size"));
}

TEST_F(ContentPackTest, BadTemplatesAndSettingsAreLoggedNotFatal) {
    // Every entry is small and shallow, so the pack opens; the faults show only as each asset is
    // loaded. They are a cut-off text, valid JSON that is not an object, unusable settings, and an
    // image entry whose bytes are not a PNG.
    auto pack = ContentPack::FromBytes(Archive({{"broken.json", Bytes("{\"name\": ")},
                                                {"list.json", Bytes("[1, 2]")},
                                                {"pic.png", Png(4, 4)},
                                                {"pic.meta.json", Bytes(R"({"rect":[2,2,10,10],"pivot":"x"})")},
                                                {"junk.png", Bytes("GIF89a")}}),
                                       "mixed");
    ASSERT_NE(pack, nullptr);
    for (std::string_view name : {"broken", "list"}) {
        EXPECT_EQ(pack->LoadAsset<Template>(name), nullptr) << name;
    }
    EXPECT_TRUE(log.Contains("not a template"));
    EXPECT_EQ(pack->LoadAsset<Sprite>("junk"), nullptr);
    // A rectangle outside the image and a bad pivot fall back to the defaults.
    auto pic = pack->LoadAsset<Sprite>("pic");
    ASSERT_NE(pic, nullptr);
    // The rect [2,2,10,10] reaches past the 4 by 4 image, so the sprite falls back to the full
    // width of 4 instead of failing to load.
    EXPECT_EQ(pic->rect().width, 4.0f);
    EXPECT_EQ(pic->normalizedPivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(log.Contains("bad rect"));
    EXPECT_TRUE(log.Contains("bad pivot"));
}

TEST_F(ContentPackTest, KeysDifferingOnlyInCaseKeepTheFirst) {
    auto pack = ContentPack::FromBytes(
        Archive({{"A.json", Bytes(R"({"name":"Upper"})")}, {"a.json", Bytes(R"({"name":"Lower"})")}}), "dup");
    ASSERT_NE(pack, nullptr);
    // Both entries reduce to the key "a". Upper case sorts before lower case in the archive, so
    // "A.json" is met first and keeps the key, and the other is only logged.
    EXPECT_EQ(pack->GetAllAssetNames(), std::vector<std::string>{"a"});
    ASSERT_NE(pack->LoadAsset<Template>("a"), nullptr);
    EXPECT_EQ(pack->LoadAsset<Template>("a")->name(), "Upper");
    EXPECT_TRUE(log.Contains("second entry"));
}

}  // namespace
