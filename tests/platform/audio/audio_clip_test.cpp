/*
 * Builds small WAV and Ogg files byte by byte in a temporary directory, loads them back through
 * Resources, and checks the length, channel count and rate found in them. The byte helpers feed
 * the container builders, and the fixture points Resources at the directory that dir writes to, so
 * a file has to be written before it is loaded. Later tests damage such files on purpose, wire a
 * clip and a mixer group into a source through scene JSON, and check how a mixer repairs a faulty
 * group tree.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/data/fields.h"
#include "platform/data/scene_file.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

// Low byte first, since both WAV and Ogg store their numbers little-endian: 0x0102 becomes 02 01.
void Put16(std::string& s, uint16_t v) { s.append({char(v & 0xff), char(v >> 8)}); }
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void Put64(std::string& s, int64_t v) {
    for (int i = 0; i < 8; ++i) s.push_back(char((uint64_t(v) >> (8 * i)) & 0xff));
}

// A PCM WAV file of silence.
std::string Wav(int frames, int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and size, so only 36 of the 44 header bytes
    // are counted.
    Put32(s, uint32_t(36 + frames * block));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, uint16_t(channels));
    Put32(s, uint32_t(rate));
    Put32(s, uint32_t(rate * block));
    Put16(s, uint16_t(block));
    Put16(s, uint16_t(bits));
    s += "data";
    Put32(s, uint32_t(frames * block));
    s.append(size_t(frames * block), '\0');
    return s;
}

// Lays out one page holding one packet: 28 header bytes, then the packet. The single length byte
// that ends the header limits a packet to 254 bytes, because 255 would mean that it continues in
// another segment.
std::string OggPage(uint32_t serial, int64_t granule, const std::string& packet) {
    std::string s = "OggS";
    s.push_back(0);
    s.push_back(0);
    Put64(s, granule);
    Put32(s, serial);
    Put32(s, 0);
    Put32(s, 0);  // checksum: the length reader does not verify it
    s.push_back(1);
    s.push_back(char(packet.size()));
    return s + packet;
}

// The two pages the length reader looks at: the identification header and the last page.
std::string Ogg(const std::string& idHeader, int64_t lastGranule) {
    const uint32_t serial = 77;
    // Its granule is far larger than lastGranule and it comes last in the file, so a reader that
    // skipped the serial check would report about a billion samples.
    std::string other = OggPage(99, 1 << 30, std::string(8, 'x'));  // another stream, ignored
    return OggPage(serial, 0, idHeader) + OggPage(serial, lastGranule / 2, std::string(40, 'a')) +
           OggPage(serial, lastGranule, std::string(40, 'b')) + other;
}

// The 30-byte identification packet: a type byte, the codec name, then the fields, with the
// channel count at byte 11 and the rate from byte 12.
std::string VorbisId(int channels, int rate) {
    std::string s(1, '\1');
    s += "vorbis";
    Put32(s, 0);
    s.push_back(char(channels));
    Put32(s, uint32_t(rate));
    Put32(s, 0);
    Put32(s, 128000);
    Put32(s, 0);
    s.push_back(char(0xb8));
    s.push_back(1);
    return s;
}

std::string OpusId(int channels, int preSkip) {
    std::string s = "OpusHead";
    s.push_back(1);
    s.push_back(char(channels));
    Put16(s, uint16_t(preSkip));
    // The input rate is only informational in Opus, whose granules count at 48 kHz; that is why
    // the test expects 48000 and not 44100.
    Put32(s, 44100);
    Put16(s, 0);
    s.push_back(0);
    return s;
}

class AudioClipTest : public AppTest {
protected:
    void SetUp() override { Resources::SetRoot(dir.path()); }
    TempDir dir;
};

TEST_F(AudioClipTest, LengthAndFormatComeFromTheFile) {
    struct Case {
        const char* file;
        std::string bytes;
        int64_t samples;
        int channels;
        int frequency;
    };
    // The Opus case ends at granule 48312; taking off its pre-skip of 312 leaves 48000 samples,
    // one second.
    const std::vector<Case> cases = {
        {"Audio/pcm16.wav", Wav(4000, 1, 8000, 16), 4000, 1, 8000},
        {"Audio/pcm8.wav", Wav(11025, 2, 22050, 8), 11025, 2, 22050},
        {"Audio/vorbis.ogg", Ogg(VorbisId(2, 44100), 66150), 66150, 2, 44100},
        {"Audio/opus.opus", Ogg(OpusId(1, 312), 48000 + 312), 48000, 1, 48000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.bytes);
        std::string path = c.file;
        // Resources takes paths without an extension, so Audio/pcm16.wav is loaded as Audio/pcm16.
        path = path.substr(0, path.rfind('.'));
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<float>(double(c.samples) / c.frequency));
        EXPECT_EQ(clip->name(), Resources::NameOf(path));
        EXPECT_EQ(Resources::Load<AudioClip>(path), clip) << "clips are cached per path";
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioClipTest, MissingIsSilentAndBrokenFilesAreRefusedWithAWarning) {
    EXPECT_EQ(Resources::Load<AudioClip>("Audio/none"), nullptr);
    EXPECT_EQ(log.lines().size(), 0u) << "a missing clip is the caller's business";

    dir.Write("Audio/text.wav", "this is not a sound");
    // Forty bytes keep the 28-byte page header and 12 bytes of the identification packet, so the
    // file ends just before the sample rate.
    dir.Write("Audio/cut.ogg", Ogg(VorbisId(2, 44100), 1000).substr(0, 40));
    std::string flac = Ogg(VorbisId(2, 44100), 1000);
    // Offset 29 is past the 28-byte page header and the packet's type byte, so this overwrites
    // exactly the six letters of the codec name and leaves the Ogg framing as it was.
    std::memcpy(&flac[29], "FLAC??", 6);
    dir.Write("Audio/flac.ogg", flac);
    for (const char* p : {"Audio/text", "Audio/cut", "Audio/flac"}) {
        SCOPED_TRACE(p);
        log.Clear();
        EXPECT_EQ(Resources::Load<AudioClip>(p), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(AudioClipTest, AWavChunkClaimingMoreThanTheFileIsCutToWhatIsThere) {
    // 30 stereo 16-bit frames present; the data chunk claims about 3 GB, which the decoder
    // would otherwise allocate before reading.
    std::string wav = Wav(30, 2, 8000, 16);
    const size_t sizeField = wav.find("data") + 4;
    // Little-endian 0xb6af0050, about 3.06 billion. The copy has a fixed length because the second
    // byte is zero, which would end a C string.
    std::memcpy(&wav[sizeField], "\x50\x00\xaf\xb6", 4);
    dir.Write("Audio/forged.wav", wav);

    const auto bytes = AudioClip::ReadForDecoding(dir.File("Audio/forged.wav"));
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), wav.size());
    uint32_t claimed = 0;
    // Puts the little-endian field together from its highest byte down; the corrected size should
    // be 30 frames of 4 bytes, 120.
    for (int i = 3; i >= 0; --i) claimed = (claimed << 8) | (*bytes)[sizeField + size_t(i)];
    EXPECT_EQ(claimed, 30u * 4u);

    auto clip = Resources::Load<AudioClip>("Audio/forged");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 30);
    EXPECT_EQ(clip->channels(), 2);

    // The decoder also reads a file that starts at its WAVE tag, without the RIFF header.
    const std::string headless = wav.substr(8);
    dir.Write("Audio/headless.wav", headless);
    const auto cut = AudioClip::ReadForDecoding(dir.File("Audio/headless.wav"));
    ASSERT_TRUE(cut);
    claimed = 0;
    for (int i = 3; i >= 0; --i) claimed = (claimed << 8) | (*cut)[sizeField - 8 + size_t(i)];
    EXPECT_EQ(claimed, 30u * 4u);
    // Files that are not WAV pass through untouched.
    const std::string ogg = Ogg(VorbisId(2, 44100), 1000);
    dir.Write("Audio/plain.ogg", ogg);
    const auto oggBytes = AudioClip::ReadForDecoding(dir.File("Audio/plain.ogg"));
    ASSERT_TRUE(oggBytes);
    EXPECT_EQ(std::string(oggBytes->begin(), oggBytes->end()), ogg);
    EXPECT_FALSE(AudioClip::ReadForDecoding(dir.File("Audio/none.wav")));
}

TEST_F(AudioClipTest, SourcesNameClipAndMixerGroupByResourcePath) {
    NewScene();
    Resources::SetRoot(dir.path());
    dir.Write("Audio/Sfx/pop.wav", Wav(800, 1, 8000, 16));
    dir.Write("Audio/MainMixer.json", R"({"groups": [{"name": "Master"}, {"name": "Effects", "parent": "Master"}],
                                         "exposedParameters": [{"name": "MasterVolume", "group": "Master"}]})");
    // The output path is the mixer's resource path followed by a group name, so one string picks
    // both.
    auto root = SceneFile::BuildTree(Json::parse(R"({"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Audio/Sfx/pop", "output": "Audio/MainMixer/Effects",
         "playOnAwake": false, "loop": true, "volume": 0.25, "pitch": 9}]})"),
                                     "test");
    auto* s = root->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->clip(), nullptr);
    EXPECT_FLOAT_EQ(s->clip()->length(), 0.1f);
    ASSERT_NE(s->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(s->outputAudioMixerGroup()->path(), "Master/Effects");
    EXPECT_EQ(s->outputAudioMixerGroup()->audioMixer(), Resources::Load<AudioMixer>("Audio/MainMixer"));
    EXPECT_TRUE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    EXPECT_FLOAT_EQ(s->pitch(), 3) << "pitch is clamped";

    // The mixer is shared: a change through it reaches the source's group.
    Resources::Load<AudioMixer>("Audio/MainMixer")->SetFloat("MasterVolume", -80);
    // At -80 dB the group counts as fully silent; plain conversion would leave 0.25 * 0.0001,
    // which this check would not accept as zero.
    EXPECT_FLOAT_EQ(s->effectiveVolume(), 0);

    Json saved = Json::object();
    Fields w = Fields::Writer(saved);
    s->Describe(w);
    EXPECT_EQ(saved["clip"], "Audio/Sfx/pop");
    EXPECT_EQ(saved["output"], "Audio/MainMixer/Effects");
    EXPECT_EQ(Resources::Load<AudioMixerGroup>("Audio/MainMixer/Nope"), nullptr);
}

TEST(AudioMixerJson, BadGroupsAreReportedAndTheTreeStaysUsable) {
    LogCapture log;
    Log::SetEcho(false);
    // Of the seven groups five survive: the second A and the nameless one are dropped. Those two,
    // the unknown parent Ghost, the cycle between A and B, and the parameter X on a missing group
    // make up the five errors counted below.
    auto mixer = AudioMixer::FromJson(Json::parse(R"({"groups": [
        {"name": "Master", "volume": -3}, {"name": "A", "parent": "B"}, {"name": "B", "parent": "A"},
        {"name": "Orphan", "parent": "Ghost"}, {"name": "A"}, {"volume": 1}, {"name": "Deep", "parent": "B"}],
        "exposedParameters": [{"name": "X", "group": "Ghost"}, {"name": "DeepVolume", "group": "Deep"}]})"),
                                      "mixer.json");
    Log::SetEcho(true);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->groups().size(), 5u);
    EXPECT_EQ(mixer->FindGroup("A")->path(), "Master/B/A");
    EXPECT_EQ(mixer->FindGroup("B")->path(), "Master/B") << "the circular parent is broken at the master";
    EXPECT_EQ(mixer->FindGroup("Orphan")->path(), "Master/Orphan");
    EXPECT_EQ(mixer->FindGroup("Deep")->path(), "Master/B/Deep");
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_EQ(mixer->exposedParameters(), std::vector<std::string>{"DeepVolume"});
    // The match is on the path, not on the name alone: Master/B, Master/B/A and Master/B/Deep
    // contain B. An empty string matches every group.
    EXPECT_EQ(mixer->FindMatchingGroups("B").size(), 3u);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 5u);

    // Gain multiplies down the chain: -3 dB at the master, -3 dB at Deep.
    ASSERT_TRUE(mixer->SetFloat("DeepVolume", -3));
    EXPECT_NEAR(mixer->FindGroup("Deep")->gain(), AudioMixerGroup::DbToGain(-6), 1e-6f);
    EXPECT_NEAR(AudioMixerGroup::GainToDb(0.5f), -6.0206f, 1e-3f);
    // Zero gain has no finite dB value, so it maps to the -80 floor.
    EXPECT_FLOAT_EQ(AudioMixerGroup::GainToDb(0), -80);
    EXPECT_EQ(AudioMixer::FromJson(Json::parse(R"({"groups": []})"), "empty.json"), nullptr);
}

}  // namespace
