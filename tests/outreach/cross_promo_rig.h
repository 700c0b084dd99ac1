/*
 * A local HTTP server answers from a table of files that the test fills, while the test thread
 * steps the app frame by frame. A test usually serves its feeds and icons, starts the menu with
 * the systems it needs, runs frames until a result appears, and then checks requests, saved files
 * or opened links. The file table and the request list are shared with the server's threads, so
 * each access to them takes the mutex. Saved files and the request list survive a second
 * StartMenu, which lets a test compare one run with the next.
 */
#pragma once
// The cross-promotion systems as the app ships them, fetching their feeds and icons from a server
// on 127.0.0.1 whose files a test sets, over a pinned clock and recorded links.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "outreach/banner_cross_promo_manager.h"
#include "outreach/banner_cross_promo_persister.h"
#include "outreach/cross_promo_persister.h"
#include "platform/core/file_system.h"
#include "platform/core/object.h"
#include "platform/device/clock.h"
#include "platform/device/url_opener.h"
#include "platform/render/texture.h"
#include "tests/app/app_scene_rig.h"
#include "tests/app/shell/shell_rig.h"
#include "tests/support/local_http_server.h"

namespace cross_promo_rig {

using app_rig::kDt;

inline std::vector<uint8_t> Png(int w, int h) {
    platform::Texture t(w, h, "icon");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, platform::Color(0.2f, 0.5f, 1, 1));
    return t.EncodeToPNG();
}

class CrossPromoRig : public app_rig::AppSceneTest {
protected:
    // The UTC second at which each test starts; Later counts forward from it.
    static constexpr double kNow = 2'000'000'000;

    void SetUp() override {
        AppSceneTest::SetUp();
        platform::Clock::SetUtcOverride(kNow);
        platform::UrlOpener::SetRecorder([this](const std::string& url) { opened.push_back(url); });
        // The pattern matches every GET path, so a request is recorded even when it ends in a 404.
        // The path excludes the query, so "/icon.png?raw=1" is looked up and counted as
        // "/icon.png".
        http.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            requested_.push_back(req.path);
            auto it = files_.find(req.path);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            // The table holds the content type first and the body second, the reverse of the order
            // set_content takes.
            res.set_content(it->second.second, it->second.first);
        });
        // The server starts before the template is written, because Shipped puts the server's port
        // into the template's addresses.
        http.Start();
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": "ZovGamePersister"}]},
                         {"name": "CrossPromo", "components": [{"type": "CrossPromoPersister"}]},
                         {"name": "BannerCrossPromo", "components": [{"type": "BannerCrossPromoPersister"}]}]})");
        res.Write("Scenes/Map.json", R"({"name": "Map"})");
        res.Write("Scenes/Room.json", R"({"name": "Room"})");
        Shipped("BannerCrossPromoManager");
    }
    void TearDown() override {
        // The recorder captures this fixture, so it must be removed before the fixture is gone.
        platform::UrlOpener::SetRecorder(nullptr);
        platform::Clock::ResetOverrides();
        AppSceneTest::TearDown();
    }

    // A shipped system template with its feed addresses moved to this test's server, and with
    // `edit` applied to its text.
    void Shipped(const std::string& name, const std::map<std::string, std::string>& edits = {}) {
        std::string text = shell_rig::SourceFile("resources/Templates/Systems/" + name + ".json");
        // The search resumes after the inserted text, so a replacement that contains the searched
        // text is not replaced again: "a" to "aa" ends after one pass. The searched text must not
        // be empty, since it would match without end.
        auto replace = [&text](const std::string& from, const std::string& to) {
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        };
        replace("http://127.0.0.1:8765", "http://127.0.0.1:" + std::to_string(http.port()));
        // Edits run after the address has been moved, in the map's key order, so each one works on
        // text the earlier ones may have changed.
        for (const auto& [from, to] : edits) replace(from, to);
        res.Write("Templates/Systems/" + name + ".json", text);
    }

    // Serving a path again replaces its type and body for later requests.
    void Serve(const std::string& path, std::string body, std::string type = "application/json") {
        std::lock_guard lock(mutex_);
        files_[path] = {std::move(type), std::move(body)};
    }
    void ServePng(const std::string& path, int w = 8, int h = 4) {
        const auto png = Png(w, h);
        // The string is built from the iterator range, because PNG data holds zero bytes that
        // would end a C string early.
        Serve(path, std::string(png.begin(), png.end()), "image/png");
    }
    // Later requests for the path get a 404; those already recorded still count.
    void Drop(const std::string& path) {
        std::lock_guard lock(mutex_);
        files_.erase(path);
    }
    // Counts requests since the test began, over all its runs, so a test of a second run should
    // compare with the count before it.
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& p : requested_) n += p == path;
        return n;
    }
    int AllRequests() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(requested_.size());
    }
    std::string Url(const std::string& path) const { return http.Url(path); }

    // A first scene of a run: the menu with the cross-promotion systems; a run before it is ended
    // first, as a closed app's would be.
    void StartMenu(const std::vector<std::string>& systems) {
        if (RuvoEngine* before = RuvoEngine::Instance()) platform::Object::DestroyImmediate(before->gameObject());
        // Templates loaded by the earlier run are dropped, so ones rewritten since then are read
        // again.
        platform::Resources::UnloadAll();
        std::string list = R"("Templates/Systems/Persisters", "Templates/Systems/Audio", "Templates/Systems/App",
                              "Templates/Systems/Transition", "Templates/Systems/Locale")";
        // The fixed systems come first, so each extra name follows a comma:
        // "BannerCrossPromoManager" adds `, "Templates/Systems/BannerCrossPromoManager"`.
        for (const std::string& s : systems) list += ", \"Templates/Systems/" + s + "\"";
        Load("Menu", R"({"name": "Menu", "children": [{"name": "Engine", "components": [{"type": "RuvoEngine",
            "m_systemTemplates": [)" + list + "]}]}]}");
    }
    // Steps frames until `done` holds, at most `ms` of real time.
    template <class Pred>
    bool RunUntil(Pred done, int ms = 5000) {
        // The limit uses the steady clock because the UTC clock is pinned and would never reach
        // it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Step(1, kDt);
            // The short sleep gives the server's threads real time to answer between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is asked once more, so a result from the last frame before the limit still
        // counts. It may be called many times and should have no side effects.
        return done();
    }
    // The division is cut to whole frames, so one more is added to cover at least the time asked
    // for.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt) + 1, kDt); }
    // The steps add up: Later(10) and then Later(5) leave the clock at kNow + 15. No frame is run,
    // so systems notice the new time only when stepped.
    void Later(double seconds) { platform::Clock::SetUtcOverride(kNow + (elapsed_ += seconds)); }
    // A scene change as the switcher makes it: the scene loads and the engine tells its systems.
    void ToScene(const std::string& name) {
        ASSERT_TRUE(app.scenes().LoadSceneNow(name));
        Step(1, kDt);
    }

    static std::string Saved(const std::string& file) {
        return platform::FileSystem::ReadAllText(
                   platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), file))
            .value_or("<none>");
    }
    // Tests only that the file exists, not that it holds a readable icon.
    static bool Cached(const std::string& folder, const std::string& name) {
        return platform::FileSystem::Exists(platform::FileSystem::Join(
            platform::FileSystem::Join(platform::FileSystem::PersistentDataPath(), folder), name));
    }
    // An empty result means nothing was logged at warning level or above, apart from the
    // sorting-layer messages that are filtered out.
    std::string Complaints() const {
        std::string out;
        for (const auto& line : log.lines())
            if (line.level >= platform::LogLevel::Warning &&
                line.text.find("unknown sorting layer") == std::string::npos)
                out += line.text + "\n";
        return out;
    }

    testing_support::LocalHttpServer http;
    std::vector<std::string> opened;

private:
    // Guards files_ and requested_, which the server's threads and the test thread both use.
    std::mutex mutex_;
    // Maps a request path to its content type and body.
    std::map<std::string, std::pair<std::string, std::string>> files_;
    std::vector<std::string> requested_;
    double elapsed_ = 0;
};

}  // namespace cross_promo_rig
