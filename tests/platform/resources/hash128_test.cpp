/*
 * Covers the 128-bit content hash and the pack manifest that carries it as text. Hash128 goes from
 * bytes or hex digits to a value and back to lower-case digits, with the zero value standing for
 * "invalid". PackManifest::Write puts the hash and the size of the content on fixed early lines,
 * and ReadHash and ReadSize find them again. Much of the code is tables of odd inputs, where a
 * refusal shows as an invalid hash or an empty optional and not as an exception.
 */
#include "platform/resources/hash128.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/pack_manifest.h"

using namespace platform;

namespace {

TEST(Hash128Test, ParsesExactly32HexDigitsAndZeroIsInvalid) {
    struct Case {
        std::string text;
        bool valid;
        std::string printed;
    };
    // Upper-case digits are accepted but printed in lower case. Text that is refused prints as 32
    // zeros, just like the zero hash itself.
    for (const Case& c : std::vector<Case>{
             {"0123456789abcdef0123456789ABCDEF", true, "0123456789abcdef0123456789abcdef"},
             {"00000000000000000000000000000001", true, "00000000000000000000000000000001"},
             {"00000000000000000000000000000000", false, "00000000000000000000000000000000"},
             {"0123456789abcdef0123456789abcde", false, "00000000000000000000000000000000"},    // 31
             {"0123456789abcdef0123456789abcdef0", false, "00000000000000000000000000000000"},  // 33
             {"0123456789abcdef0123456789abcdeg", false, "00000000000000000000000000000000"},
             {" 123456789abcdef0123456789abcdef", false, "00000000000000000000000000000000"},
             {"", false, "00000000000000000000000000000000"},
         }) {
        const Hash128 h = Hash128::Parse(c.text);
        EXPECT_EQ(h.isValid(), c.valid) << c.text;
        EXPECT_EQ(h.ToString(), c.printed) << c.text;
        // Holds for the refused rows as well: they print as zeros, and zeros parse back to the
        // same invalid value.
        EXPECT_EQ(Hash128::Parse(h.ToString()), h) << c.text;
    }
    EXPECT_FALSE(Hash128().isValid());
}

TEST(Hash128Test, ContentHashIsTheFirstHalfOfSha256) {
    const std::string abc = "abc";
    const Hash128 h = Hash128::Of(std::vector<uint8_t>(abc.begin(), abc.end()));
    // SHA-256 yields 32 bytes; the first 16 of them print as these 32 digits.
    EXPECT_EQ(h.ToString(), "ba7816bf8f01cfea414140de5dae2223");
    EXPECT_NE(Hash128::Of(std::vector<uint8_t>{'a', 'b', 'd'}), h);
}

TEST(PackManifestTest, WrittenManifestCarriesTheHashOnLineSix) {
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
    const std::string text = PackManifest::Write("shop", bytes, {"navigationgroup", "sprites/sign"});
    std::vector<std::string> lines;
    // Text after the last newline is not collected, so finding the last asset in lines.back() also
    // shows that the manifest ends with a newline.
    for (size_t start = 0, nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    // Stops the test here if the manifest is short, before lines[5] is read.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_NE(text.find("ManifestFileVersion"), std::string::npos);
    EXPECT_EQ(lines[5], "ContentHash: " + Hash128::Of(bytes).ToString());
    EXPECT_EQ(PackManifest::ReadHash(text), Hash128::Of(bytes));
    EXPECT_EQ(lines.back(), "- sprites/sign");
    // The identifying lines change with the content.
    const std::string other = PackManifest::Write("shop", std::vector<uint8_t>{1, 2, 3}, {});
    // Only the part before "AssetNames" is compared. The two asset lists differ, and comparing
    // whole texts would pass for that reason alone.
    EXPECT_NE(other.substr(0, other.find("AssetNames")), text.substr(0, text.find("AssetNames")));
}

TEST(PackManifestTest, ReadHashRefusesWhatIsNoManifest) {
    const std::string hex = "0123456789abcdef0123456789abcdef";
    // Five complete lines with the marker in the first, so whatever is appended starts on line
    // six, where the hash is expected.
    const std::string head = "ManifestFileVersion: 1\nb\nc\nd\ne\n";
    struct Case {
        std::string text;
        bool valid;
    };
    // The key on line six is not checked, so "Hash" and "H" do as well as "ContentHash". In "A: B:
    // " the value after the first colon starts with "B:", which is not 32 hex digits.
    for (const Case& c : std::vector<Case>{
             {head + "ContentHash: " + hex + "\ng\nh\ni\n", true},
             {head + "Hash:\t " + hex + " \r\n", true},                 // trimmed, '\r' included
             {head + "A: B: " + hex + "\n", false},                     // only the first ':' splits
             {head + "ContentHash " + hex + "\n", false},               // no colon
             {head + "ContentHash: " + std::string(32, '0') + "\n", false},
             {"a\nb\nc\nd\ne\nContentHash: " + hex + "\n", false},      // no marker
             {"ManifestFileVersion: 1\r\nb\r\nc\r\nd\r\ne\r\nH: " + hex, true},
             {"ManifestFileVersion: 1\nb\nc\nd\ne", false},             // five lines
             {"<html>404 ManifestFileVersion</html>", false},
             {"", false},
         }) {
        EXPECT_EQ(PackManifest::ReadHash(c.text).isValid(), c.valid) << c.text;
    }
    EXPECT_EQ(PackManifest::ReadHash(head + "H: " + hex + "\n").ToString(), hex);
}

}  // namespace

// The size a pack's download is held to: the "Size:" line of the identifying nine, as written.
TEST(PackManifestTest, ReadSizeTakesThePlainNumberOfTheSizeLine) {
    // The size is that of the content, 366 bytes, not of the manifest text.
    EXPECT_EQ(PackManifest::ReadSize(PackManifest::Write("shop", std::vector<uint8_t>(366, 7), {"a"})), 366u);
    // Two lines, so a "Size:" line added directly is the third. With seven filler lines between,
    // it becomes the tenth and is no longer looked at.
    const std::string head = "ManifestFileVersion: 1\nPack: shop\n";
    struct Case {
        std::string text;
        std::optional<uint64_t> size;
    };
    // Zero counts as no size. So do a sign, an exponent, an empty value and a number too large for
    // 64 bits, which must not wrap round to a small one.
    for (const Case& c : std::vector<Case>{
             {head + "Size: 42\r\n", 42},
             {head + "Size:\t42 \n", 42},
             {head + "Size: 0\n", std::nullopt},
             {head + "Size: -5\n", std::nullopt},
             {head + "Size: 4e9\n", std::nullopt},
             {head + "Size: 99999999999999999999999\n", std::nullopt},
             {head + "Size: \n", std::nullopt},
             {head + "a\nb\nc\nd\ne\nf\ng\nSize: 42\n", std::nullopt},  // past the ninth line
             {"Pack: shop\nSize: 42\n", std::nullopt},                  // no marker
             {"", std::nullopt},
         })
        EXPECT_EQ(PackManifest::ReadSize(c.text), c.size) << c.text;
}
