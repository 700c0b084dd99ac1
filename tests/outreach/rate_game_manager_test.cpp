// The shipped rate prompt on the menu: its record, the scene-change counting of the app system,
// the buttons acting at the end of their press tweens, and what outlives a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "tests/outreach/outreach_rig.h"

using namespace outreach_rig;

namespace {

class RatePromptTest : public OutreachRig {
protected:
    std::string SavedText() const { return platform::FileSystem::ReadAllText(RatePersister::GetPath()).value_or(""); }
    // Loads the map and the play scene by turns, `n` times.
    void ChangeScenes(int n) {
        for (int i = 0; i < n; ++i) {
            app.scenes().LoadScene(i % 2 ? "Gameplay" : "Map");
            Step(3, kDt);
        }
    }
    // A press of the prompt's button, then time for its press tween.
    void Press(const std::string& button) {
        PressButton(RateNode("Prompt/Panel/" + button));
        Seconds(0.3f);
    }
};

TEST_F(RatePromptTest, AFreshInstallWritesANewRecordAtOnce) {
    StartMenu();
    EXPECT_EQ(SavedText(), R"({"m_stopRateGame":false,"m_counter":0})");
    EXPECT_EQ(ratePersister->RateGameCount(), 1) << "the menu's own load counts, in memory";
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "rate data doesnt exist, create new"), 1);
    platform::FileSystem::WriteAllText(RatePersister::GetPath(), "{not json");
    StartMenu();
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Info, "rate data doesnt exist, create new"), 2)
        << "an unreadable record is replaced";
    ratePersister->SetStopRateGame(true);
    ratePersister->FlushSaveObjects();
    EXPECT_EQ(ratePersister->data(), RatePersisterData{});
}

TEST_F(RatePromptTest, WithThresholdFiveTheSixthChangeShowsThePromptAndSavesTheResetCount) {
    StartMenu();
    ASSERT_EQ(rate->m_showCounter, 5);
    ASSERT_TRUE(rate->m_checkCounterOnChangeScene);
    EXPECT_EQ(ratePersister->RateGameCount(), 1) << "change 1: the menu's own load";
    ChangeScenes(4);
    EXPECT_EQ(ratePersister->RateGameCount(), 5);
    EXPECT_FALSE(PromptShown());
    ChangeScenes(1);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(ratePersister->RateGameCount(), 0);
    EXPECT_EQ(SavedText(), R"({"m_stopRateGame":false,"m_counter":0})") << "saved when shown";
}

TEST_F(RatePromptTest, OkOpensTheStoreOfTheBuildAndEndsRatingForGood) {
    for (bool amazon : {false, true}) {
        SCOPED_TRACE(amazon);
        platform::FileSystem::DeleteFile(RatePersister::GetPath());
        opened.clear();
        App(amazon, false);
        StartMenu();
        ShowPrompt();
        PressButton(RateNode("Prompt/Panel/Ok"));
        EXPECT_TRUE(Effecting("pop"));
        EXPECT_TRUE(opened.empty()) << "nothing before the press tween ends";
        Seconds(0.3f);
        EXPECT_EQ(opened, std::vector<std::string>{amazon ? rate->m_rateGameUrlAmazon : rate->m_rateGameUrlAndroid});
        EXPECT_FALSE(PromptShown());
        EXPECT_TRUE(platform::UrlOpener::IsAllowed(opened.front()));
        EXPECT_TRUE(rate->IsStopShowRate());
        EXPECT_EQ(SavedText(), R"({"m_stopRateGame":true,"m_counter":0})");
    }
}

TEST_F(RatePromptTest, ANoInTheMenuOutlastsARestartAndBlocksEveryShow) {
    StartMenu();
    ShowPrompt();
    Press("No");
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(opened.empty());

    StartMenu();  // closed from the menu, where nothing else saves, and started again
    EXPECT_TRUE(rate->IsStopShowRate());
    for (bool check : {false, true}) {
        ratePersister->SetRateGameCount(50);
        rate->Show(check);
        Step(1, kDt);
        EXPECT_FALSE(PromptShown()) << check;
    }
    ChangeScenes(3);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(ratePersister->RateGameCount(), 50) << "scene changes stop counting once rating ended";
}

TEST_F(RatePromptTest, CloseHidesThePromptUntilTheCountComesRoundAgain) {
    StartMenu();
    ShowPrompt();
    Press("Close");
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(rate->IsStopShowRate());
    rate->Show(true);
    EXPECT_FALSE(PromptShown()) << "the count started again from 0";
    ratePersister->SetRateGameCount(rate->m_showCounter);
    rate->Show(true);
    EXPECT_TRUE(PromptShown());
}

TEST_F(RatePromptTest, AButtonActsOnlyAtTheEndOfItsOwnPressTween) {
    StartMenu();
    ShowPrompt();
    rate->OnButtonPress("later");  // no "onpresslater" tween is authored
    EXPECT_TRUE(Effecting("pop"));
    Seconds(1);
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(rate->IsStopShowRate());
    // Hidden at once, yet the "tw_hide" tween still plays on the hidden view.
    rate->Hide();
    EXPECT_FALSE(PromptShown());
}

}  // namespace
