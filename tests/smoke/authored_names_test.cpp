// Every sound and shared effect the game names exists: the clips quoted in the authored data and
// in the source, every row of the sound table, and the particle ids the props play through the
// play scene's pool, each a small effect of its own that ends by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/data/project_settings.h"
#include "platform/particles/particle_system.h"
#include "platform/render/screen.h"
#include "play/engine/particles/zov_general_particle_pool.h"
#include "tests/support/game_clocks.h"
#include "tests/support/play_location.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kRoot(QLLBY_SOURCE_DIR);

// The effects the props play through the pool by id.
const char* const kSharedEffects[] = {"smokePop",   "Sparkle",   "SmokeUnlit",      "WhiteBlink",
                                      "WaterSplash", "HeartBlink", "HairEffect",     "SmokeHairEffect",
                                      "Spray",       "SprayMed",  "SprayBig"};

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

using Found = std::map<std::string, std::string>;  // name -> where it was seen first

void Note(Found& out, const std::string& name, const std::string& where) { out.emplace(name, where); }

// Sound names in authored data: string values of keys that name a sound (m_tapSfx,
// m_sfxName, m_onSelectedSound...). Paths and translated texts are not clip names.
void SoundsInJson(const json& j, const std::string& where, Found& out) {
    static const std::regex key(".*([Ss]fx|[Ss]ound).*");
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.value().is_string() && std::regex_match(it.key(), key)) {
                const std::string v = it.value().get<std::string>();
                if (!v.empty() && v.find('/') == std::string::npos) Note(out, v, where + " " + it.key());
            }
            SoundsInJson(it.value(), where, out);
        }
    } else if (j.is_array()) {
        for (const json& e : j) SoundsInJson(e, where, out);
    }
}

Found AuthoredSounds() {
    Found out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "resources")) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        if (e.path().parent_path().filename() == "locale") continue;
        const json j = json::parse(Read(e.path()), nullptr, false);
        if (!j.is_discarded()) SoundsInJson(j, fs::relative(e.path(), kRoot).string(), out);
    }
    return out;
}

// Quoted names in the game's source that are clip names by how they are used.
Found SourceSounds() {
    static const std::regex patterns[] = {
        // a play or stop call given the name
        std::regex(R"((?:PlaySound|PlaySfx|PlayUniqueSound|StopSound)\w*\(\s*"([A-Za-z0-9_]+)\")"),
        // a sound field, constant or default given the name
        std::regex(R"(\w*(?:Sfx|Sound|sfx|sound)\w*\s*(?:=|\{)\s*"([A-Za-z0-9_]+)\")"),
        // voice-overs
        std::regex(R"("(vo_[a-z0-9_]+)\")"),
    };
    Found out;
    for (const char* dir : {"app", "play", "props", "characters", "framework", "outreach", "tween"}) {
        if (!fs::exists(kRoot / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::istringstream in(Read(e.path()));
            for (std::string line; std::getline(in, line);) {
                // std::regex is slow: only lines that can hold a quoted sound name are searched.
                if (line.find('"') == std::string::npos) continue;
                const std::string low = Lower(line);
                if (low.find("sound") == std::string::npos && low.find("sfx") == std::string::npos &&
                    low.find("\"vo_") == std::string::npos)
                    continue;
                for (const std::regex& re : patterns)
                    for (auto m = std::sregex_iterator(line.begin(), line.end(), re); m != std::sregex_iterator(); ++m)
                        Note(out, (*m)[1].str(), fs::relative(e.path(), kRoot).string());
            }
        }
    }
    return out;
}

// The rows of the sound table in the generator.
std::set<std::string> TableSounds() {
    static const std::regex row(R"re(^\s*\("([A-Za-z0-9_]+)", "[a-z]+", [0-9.]+, [0-9.]+\),)re");
    std::set<std::string> out;
    std::istringstream in(Read(kRoot / "scripts/gen_sounds.py"));
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) out.insert(m[1].str());
    }
    return out;
}

bool ClipExists(const std::string& name) { return fs::exists(kRoot / "resources/Audio/Sfx" / (name + ".wav")); }

TEST(AuthoredNamesTest, EverySoundNamedInDataSourceAndTableIsAClip) {
    const std::set<std::string> table = TableSounds();
    ASSERT_GT(table.size(), 150u) << "the table was read";
    for (const std::string& name : table) EXPECT_TRUE(ClipExists(name)) << name << ": run scripts/gen_sounds.py";

    const Found authored = AuthoredSounds();
    const Found source = SourceSounds();
    EXPECT_TRUE(authored.count("door") && authored.count("button")) << "authored sounds were found";
    EXPECT_TRUE(source.count("select_scene") && source.count("puffsmoke") && source.count("vo_back_town"))
        << "source sounds were found";
    for (const Found* found : {&authored, &source})
        for (const auto& [name, where] : *found)
            EXPECT_TRUE(ClipExists(name)) << "\"" << name << "\" (" << where << ") has no clip: add a row to "
                                          << "scripts/gen_sounds.py";
    // No clip lies about without a row, so the table stays the one list.
    for (const auto& e : fs::directory_iterator(kRoot / "resources/Audio/Sfx"))
        EXPECT_TRUE(table.count(e.path().stem().string())) << e.path().filename() << " is not in the table";
}

json PoolOf(const json& scene) {
    for (const json& root : scene["children"])
        for (const json& c : root.value("components", json::array()))
            if (c.value("type", "") == "ZovGeneralParticlePool") return root;
    return {};
}

TEST(AuthoredNamesTest, ThePlayScenePoolHoldsEverySharedEffectEachWithItsOwnLook) {
    const json scene = json::parse(Read(kRoot / "resources/Scenes/Gameplay.json"));
    const json pool = PoolOf(scene);
    ASSERT_TRUE(pool.is_object()) << "the play scene has a particle pool";
    std::map<std::string, std::string> templateOf;  // lower-cased id -> template node
    for (const json& c : pool["components"])
        for (const json& entry : c.value("m_availableParticles", json::array()))
            templateOf[Lower(entry["m_id"])] = entry["m_particle"]["ref"];
    std::set<std::string> ids;
    for (const char* id : kSharedEffects) ids.insert(Lower(id));
    // Ids the game itself plays by name, in source and authored particle players.
    static const std::regex call(R"(PlayParticle\(\s*"([A-Za-z]+)\")");
    for (const char* dir : {"app", "play", "props", "characters"}) {
        if (!fs::exists(kRoot / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
            if (!e.is_regular_file()) continue;
            const std::string text = Read(e.path());
            for (auto m = std::sregex_iterator(text.begin(), text.end(), call); m != std::sregex_iterator(); ++m)
                ids.insert(Lower((*m)[1].str()));
        }
    }
    std::set<std::string> looks;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(templateOf.count(id)) << "no effect for this id in the play scene's pool";
        const json* node = nullptr;
        for (const json& child : pool["children"])
            if (child["name"] == templateOf[id]) node = &child;
        ASSERT_TRUE(node);
        EXPECT_FALSE(node->value("active", true)) << "templates wait inactive";
        for (const json& c : (*node)["components"])
            if (c["type"] == "ParticleSystem") {
                EXPECT_FALSE(c["main"].value("loop", true)) << "an effect must end by itself";
                looks.insert(c.dump());
            }
    }
    EXPECT_EQ(looks.size(), ids.size()) << "no two effects look alike";
}

// In the real play scene, every shared effect plays, and its copy is gone once it has ended;
// an id the pool does not hold plays nothing, as before.
class SharedEffectsScenario : public testing_support::AppTest {
protected:
    testing_support::TempDir data;
    testing_support::GameClocks clocks;
};

TEST_F(SharedEffectsScenario, EachSharedEffectPlaysInTheRoomAndIsGoneWhenItEnds) {
    platform::FileSystem::SetPersistentDataPath(data.path());
    ASSERT_TRUE(platform::ProjectSettings::Load());
    app.scenes().SetBuildList(platform::ProjectSettings::buildScenes());
    platform::Screen::SetResolution(1280, 720);
    ASSERT_TRUE(testing_support::OpenLocation(app, "ferlaroom1"));
    Step(30);
    ZovGameController* game = testing_support::PlayController(app);
    ASSERT_TRUE(game);
    ZovGeneralParticlePool* pool = nullptr;
    for (platform::Node* root : app.scenes().activeScene()->GetRootGameObjects())
        if (auto* p = root->GetComponent<ZovGeneralParticlePool>()) pool = p;
    ASSERT_TRUE(pool);
    platform::Node* group = game->m_gameContent.Get()->Find("GameplayGroup");
    ASSERT_TRUE(group);
    auto copies = [&] {
        int n = 0;
        for (auto& c : group->children())
            if (c.Get() && c.Get()->name() == "Particle") ++n;
        return n;
    };
    for (const char* id : kSharedEffects) {
        SCOPED_TRACE(id);
        platform::ParticleSystem* ps = pool->PlayParticle(id, platform::Vector2{1, 1}, group, true);
        ASSERT_TRUE(ps);
        EXPECT_TRUE(ps->isPlaying());
        Step(2);
        EXPECT_GT(ps->particleCount(), 0) << "something shows";
    }
    EXPECT_EQ(copies(), static_cast<int>(std::size(kSharedEffects)));
    Step(240);
    EXPECT_EQ(copies(), 0) << "every copy went when its effect ended";
    EXPECT_EQ(pool->PlayParticle("NoSuchEffect", platform::Vector2{0, 0}, group, true), nullptr);
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    platform::FileSystem::SetPersistentDataPath("");
}

}  // namespace
