#pragma once
// The menu with the rate prompt, its parental gate and the privacy notice as the app ships them,
// beside the app system that carries their settings, over pinned clocks and recorded links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/qllby_zov_system.h"
#include "outreach/parental_gateway.h"
#include "outreach/privacy_policy_manager.h"
#include "outreach/privacy_policy_persister.h"
#include "outreach/rate_game_manager.h"
#include "outreach/rate_persister.h"
#include "platform/core/object.h"
#include "platform/device/clock.h"
#include "platform/device/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "tests/app/app_scene_rig.h"
#include "tests/app/shell/shell_rig.h"

namespace outreach_rig {

using app_rig::kDt;

class OutreachRig : public app_rig::AppSceneTest {
protected:
    static constexpr int kYear = 2026;

    void SetUp() override {
        AppSceneTest::SetUp();
        platform::Clock::SetLocalOverride(platform::LocalDateTime{kYear, 6, 15, 12, 0, 0});
        platform::UrlOpener::SetRecorder([this](const std::string& url) { opened.push_back(url); });
        res.Write("Audio/Sfx/pop.wav", audio_rig::Wav(0.2f));
        res.Write("Templates/Systems/Persisters.json", R"({"name": "Persisters",
            "components": [{"type": "GamePersisters"}],
            "children": [{"name": "App", "components": [{"type": "ZovPersister"}]},
                         {"name": "Characters", "components": [{"type": "ZovCharacterPersister"}]},
                         {"name": "Location", "components": [{"type": "ZovGamePersister"}]},
                         {"name": "Rate", "components": [{"type": "RatePersister"}]},
                         {"name": "PrivacyPolicy", "components": [{"type": "PrivacyPolicyPersister"}]}]})");
        for (const char* name : {"RateGameManager", "PrivacyPolicyManager"})
            res.Write(std::string("Templates/Systems/") + name + ".json",
                      shell_rig::SourceFile(std::string("resources/Templates/Systems/") + name + ".json"));
        res.Write("Scenes/Map.json", R"({"name": "Map"})");
        App(false, false);
    }
    void TearDown() override {
        platform::UrlOpener::SetRecorder(nullptr);
        platform::Clock::ResetOverrides();
        AppSceneTest::TearDown();
    }

    // The app system's store and notice settings.
    void App(bool amazon, bool notice) {
        res.Write("Templates/Systems/App.json",
                  std::string(R"({"name": "App", "components": [{"type": "QllbyZovSystem", "IsAmazon": )") +
                      (amazon ? "true" : "false") + R"(, "m_PPTOSActive": )" + (notice ? "true" : "false") + "}]}");
    }
    // A first scene of a run: the menu with every system; a run before it is ended first, as a
    // closed app's would be (nothing is saved on the way out).
    void StartMenu() {
        if (RuvoEngine* before = RuvoEngine::Instance()) platform::Object::DestroyImmediate(before->gameObject());
        platform::Resources::UnloadAll();  // templates rewritten since are read afresh
        Load("Menu", R"({"name": "Menu", "children": [{"name": "Engine", "components": [{"type": "RuvoEngine",
            "m_systemTemplates": ["Templates/Systems/Persisters", "Templates/Systems/Audio", "Templates/Systems/App",
                                  "Templates/Systems/Transition", "Templates/Systems/Locale",
                                  "Templates/Systems/RateGameManager", "Templates/Systems/PrivacyPolicyManager"]}]}]})");
        rate = System<RateGameManager>();
        notice = System<PrivacyPolicyManager>();
        GamePersisters* persisters = System<GamePersisters>();
        ASSERT_TRUE(rate && notice && persisters);
        ratePersister = persisters->GetPersister<RatePersister>();
        privacyPersister = persisters->GetPersister<PrivacyPolicyPersister>();
        ASSERT_TRUE(ratePersister && privacyPersister);
        gate = rate->m_parentalGateway.Get();
        ASSERT_TRUE(gate);
    }

    // A node below the rate prompt's system object or the notice's.
    platform::Node* RateNode(const std::string& path) const { return rate->node()->Find(path); }
    platform::Node* NoticeNode(const std::string& path) const { return notice->node()->Find(path); }
    // The prompt shown and faded in, so that its buttons take presses.
    void ShowPrompt() {
        rate->Show(false);
        Seconds(0.3f);
        ASSERT_TRUE(PromptShown());
    }
    bool PromptShown() const { return rate->m_viewObj->activeInHierarchy(); }
    bool GateOpen() const { return gate->node()->activeInHierarchy(); }

    // A finger down and up again on the middle of a UI node, a frame each.
    void TapNode(platform::Node* node) {
        ASSERT_TRUE(node);
        const auto corners = node->GetComponent<platform::RectTransform>()->GetWorldCorners();
        const platform::Vector2 at =
            platform::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
        Tap(at);
    }
    void PressButton(platform::Node* node) {
        ASSERT_TRUE(node && node->GetComponent<platform::Button>());
        node->GetComponent<platform::Button>()->Press();
    }
    // The gate's digit keys pressed in turn for every digit of `year`.
    void EnterYear(const std::string& year) {
        for (char d : year) PressButton(RateNode(std::string("Gate/Panel/Key") + d));
    }
    std::vector<std::string> Fields() const {
        std::vector<std::string> out;
        for (const auto& text : gate->m_texts) out.push_back(text ? text->text() : "<none>");
        return out;
    }
    // Warnings and errors, but for the sorting layers this rig's project settings lack.
    std::string Complaints() const {
        std::string out;
        for (const auto& line : log.lines())
            if (line.level >= platform::LogLevel::Warning &&
                line.text.find("unknown sorting layer") == std::string::npos)
                out += line.text + "\n";
        return out;
    }
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kDt) + 1, kDt); }

    std::vector<std::string> opened;
    RateGameManager* rate = nullptr;
    PrivacyPolicyManager* notice = nullptr;
    RatePersister* ratePersister = nullptr;
    PrivacyPolicyPersister* privacyPersister = nullptr;
    ParentalGateway* gate = nullptr;
};

}  // namespace outreach_rig
