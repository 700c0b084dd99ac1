#pragma once
// A content server on 127.0.0.1 serving what the real pack builder wrote, with faults that can be
// switched on per path, and a downloader system configured against it with its own data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/packs/asset_bundle_downloader_system.h"
#include "platform/core/file_system.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/packs/pack_builder.h"
#include "platform/render/texture.h"
#include "tests/support/net_test.h"

namespace pack_rig {

std::vector<uint8_t> SolidPng(const platform::Color& c);

// DeepJson: a JSON text with a member nested 100,000 deep, then another key. Endless: bytes
// without a length that never stop. Trickle: a byte every 300 ms. Away: a redirect to the same
// path on plain http at another host name.
enum class Fault { None, NotFound, ErrorPage, Stall, Cut, Oversize, WrongHash, DeepJson, Endless, Trickle, Away };

class PackRig : public net_test::NetTest {
protected:
    PackRig();
    ~PackRig() override;

    // Writes pack sources (shop with a template and a sprite, beach with a template) and builds
    // a release of them with the real builder. `tag` changes the shop's content, so its hash.
    void Release(const std::string& version, const std::string& tag = "a", const std::string& platform = "Android");
    // The downloader as the engine object would make it, pointed at the server.
    AssetBundleDownloaderSystem& MakeSystem(std::vector<std::string> packs = {"shop", "beach"});
    // Steps frames until no run is active (at most `ms` of real time); false on a timeout.
    bool RunToEnd(int ms = 8000);
    // Download and RunToEnd.
    bool DownloadAll(const std::vector<std::string>& names = {});

    void SetFault(const std::string& path, Fault f);
    std::vector<std::string> Requested();
    int Requests(const std::string& pathPart);
    void ClearRequests();

    // Every file below the data folder with its bytes (the child's save and what the run kept).
    std::map<std::string, std::string> DataFiles() const;
    std::string ServedFile(const std::string& relative) const;

    testing_support::TempDir data;
    testing_support::TempDir sources;
    testing_support::TempDir content;
    platform::Node* node = nullptr;
    AssetBundleDownloaderSystem* system = nullptr;
    // What the listeners saw: "start", "change 0 2", "actual 1", "update", "warning <text>",
    // "fail <text>", "complete".
    std::vector<std::string> events;
    int updates = 0;

private:
    std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::vector<std::string> requested_;
};

}  // namespace pack_rig

// Definitions, inline: each test area builds only its *_test.cpp files.

#include <filesystem>
#include <thread>

namespace pack_rig {
using namespace platform;

inline std::vector<uint8_t> SolidPng(const Color& c) {
    Texture t(4, 4, "sign");
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t.SetPixel(x, y, c);
    return t.EncodeToPNG();
}

inline PackRig::PackRig() {
    FileSystem::SetPersistentDataPath(data.path());
    FileSystem::SetCachePath(data.File("cache"));
    Device::SetPlatform(RuntimePlatform::Android);
    Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Random::InitState(77);
    http.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Fault fault = Fault::None;
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(req.path);
            // What an Away redirect leads to is served plainly, as another host would.
            if (auto it = faults_.find(req.path); it != faults_.end() && !req.has_param("away")) fault = it->second;
        }
        switch (fault) {
            case Fault::NotFound:
                res.status = 404;
                res.set_content("<html>not here</html>", "text/html");
                return;
            case Fault::ErrorPage:
                res.set_content("<html>ManifestFile is down for maintenance</html>", "text/html");
                return;
            case Fault::Stall:
                http.Stall(3000);
                res.set_content("late", "text/plain");
                return;
            case Fault::Cut:
                res.set_content_provider(50'000, "application/octet-stream",
                                         [](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             std::string part(100, 'x');
                                             sink.write(part.data(), part.size());
                                             return true;
                                         });
                return;
            case Fault::Oversize:
                res.set_content(std::string(5000, 'z'), "application/octet-stream");
                return;
            case Fault::DeepJson:
                res.set_content(R"({"m_format":"x","m_platformVersion":)" + std::string(100'000, '[') +
                                    std::string(100'000, ']') + R"(,"more":1})",
                                "application/json");
                return;
            case Fault::Endless:
            case Fault::Trickle: {
                const bool trickle = fault == Fault::Trickle;
                res.set_chunked_content_provider("application/octet-stream",
                                                 [this, trickle](size_t, httplib::DataSink& sink) {
                                                     const std::string part(trickle ? 1 : 4096, 'e');
                                                     sink.write(part.data(), part.size());
                                                     http.Stall(trickle ? 300 : 1);
                                                     if (http.stopping()) sink.done();
                                                     return true;
                                                 });
                return;
            }
            case Fault::Away:
                res.set_redirect("http://localhost:" + std::to_string(http.port()) + req.path + "?away=1");
                return;
            case Fault::WrongHash: {
                auto other = PackBuilder::BuildArchive({{"Impostor.json", {'{', '}'}}});
                res.set_content(std::string(other->begin(), other->end()), "application/octet-stream");
                return;
            }
            case Fault::None:
                break;
        }
        const std::string body = ServedFile(req.path);
        if (body.empty()) {
            res.status = 404;
            return;
        }
        res.set_content(body, "application/octet-stream");
    });
    http.Start();
}

inline PackRig::~PackRig() {
    if (node) Object::DestroyImmediate(node);
    Device::Reset();
    FileSystem::SetCachePath("");
    FileSystem::SetPersistentDataPath("");
}

inline void PackRig::Release(const std::string& version, const std::string& tag, const std::string& platform) {
    sources.Write("shop/NavigationGroup.json", R"({"name":"NavigationGroup","tag":")" + tag + R"("})");
    const auto png = SolidPng(tag == "a" ? Color(1, 0.2f, 0.4f, 1) : Color(0.2f, 1, 0.4f, 1));
    ASSERT_TRUE(FileSystem::WriteAllBytes(sources.File("shop/Sprites/shop_sign.png"), png, true));
    sources.Write("beach/Umbrella.json", R"({"name":"Umbrella"})");
    PackBuilder::Release r;
    r.outDir = content.path();
    r.platform = platform;
    r.version = version;
    r.packDirs = {sources.File("shop"), sources.File("beach")};
    ASSERT_TRUE(PackBuilder::WriteRelease(r));
}

inline AssetBundleDownloaderSystem& PackRig::MakeSystem(std::vector<std::string> packs) {
    if (node) Object::DestroyImmediate(node);
    node = Node::Create("AssetBundleDownloaderSystem");
    system = node->AddComponent<AssetBundleDownloaderSystem>();
    system->m_useBundle = true;
    system->m_url = http.Url("");
    BundleData android;
    android.m_bundleName = std::move(packs);
    android.m_subFodlerUrl = "Android";
    android.m_targetPlatform = BundleVersion::ANDROID;
    system->m_bundleData = {android};
    system->InitSystem();
    system->StartSystem(nullptr);
    events.clear();
    updates = 0;
    system->InitEv([this] { events.push_back("start"); }, [this](const DownloadData&) { ++updates; },
                   [this] { events.push_back("complete"); });
    system->InitActualEv([this](bool done) { events.push_back(std::string("actual ") + (done ? "1" : "0")); });
    system->InitChangeEv(
        [this](int i, int n) { events.push_back("change " + std::to_string(i) + " " + std::to_string(n)); });
    system->InitErr([this](const std::string& m, IDownloadProgress*) { events.push_back("warning " + m); },
                    [this](const std::string& m) { events.push_back("fail " + m); });
    return *system;
}

inline bool PackRig::RunToEnd(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (system->IsDownloading() && std::chrono::steady_clock::now() < end) {
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return !system->IsDownloading();
}

inline bool PackRig::DownloadAll(const std::vector<std::string>& names) {
    system->Download(names);
    return RunToEnd();
}

inline void PackRig::SetFault(const std::string& path, Fault f) {
    std::lock_guard lock(mutex_);
    faults_[path] = f;
}

inline std::vector<std::string> PackRig::Requested() {
    std::lock_guard lock(mutex_);
    return requested_;
}

inline int PackRig::Requests(const std::string& pathPart) {
    int n = 0;
    for (const std::string& p : Requested())
        if (p.find(pathPart) != std::string::npos) ++n;
    return n;
}

inline void PackRig::ClearRequests() {
    std::lock_guard lock(mutex_);
    requested_.clear();
}

inline std::map<std::string, std::string> PackRig::DataFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.path())) {
        if (!e.is_regular_file()) continue;
        auto text = FileSystem::ReadAllText(e.path().string());
        files[std::filesystem::relative(e.path(), data.path()).string()] = text.value_or("");
    }
    return files;
}

inline std::string PackRig::ServedFile(const std::string& relative) const {
    const std::string path = content.path() + relative;
    if (relative.find("..") != std::string::npos) return {};
    auto bytes = FileSystem::ReadAllBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace pack_rig
