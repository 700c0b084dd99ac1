// The shipped first-start privacy notice over the menu: its file, the fade-in that locks the
// buttons, the links, and the acceptance saved before the fade-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/file_system.h"
#include "platform/ui/canvas_group.h"
#include "tests/outreach/outreach_rig.h"

using namespace outreach_rig;

namespace {

// Set-up switches the notice on but leaves StartMenu to each test, so that templates and settings
// can still be changed before they are loaded. The buttons are locked from the start until the
// fade-in ends. Accepting locks them again, saves the choice at once and fades the notice out,
// after which its node is inactive. The saved file is all that carries over to a second StartMenu
// within a test.
class PrivacyNoticeTest : public OutreachRig {
protected:
    void SetUp() override {
        OutreachRig::SetUp();
        App(false, true);
    }
    std::string SavedText() const {
        return platform::FileSystem::ReadAllText(PrivacyPolicyPersister::GetPath()).value_or("");
    }
    float Alpha() const { return notice->m_content->alpha(); }
    bool Shown() const { return notice->node()->activeSelf(); }
    platform::Node* Policy() const { return NoticeNode("Panel/Policy"); }
    // Past the authored delay and fade-in.
    void UntilAppeared() { Seconds(notice->m_appearDelay + 0.5f); }
};

TEST_F(PrivacyNoticeTest, AFirstStartWritesTheFileAndFadesTheLockedNoticeIn) {
    StartMenu();
    // The file is written at start-up, before the user has accepted anything.
    EXPECT_EQ(SavedText(), R"({"m_firstStart":true})");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(notice->IsButtonLocked());
    PressButton(Policy());
    // Seconds runs at least one frame beyond the delay, so the fade has begun but not ended.
    Seconds(notice->m_appearDelay);
    EXPECT_GT(Alpha(), 0.0f) << "fading in";
    // Calling the handler directly goes round the button, which shows that the handler itself
    // checks the lock. The press effect below is held back in the same way, and the scale stays at
    // 1.
    notice->PPClick(Policy());
    EXPECT_TRUE(opened.empty()) << "links wait for the end of the fade-in";
    notice->OnButtonPressed(Policy());
    EXPECT_EQ(Policy()->localScale().x, 1.0f);

    UntilAppeared();
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(notice->IsButtonLocked());
    notice->OnButtonPressed(Policy());
    // Once unlocked, a held link shrinks to 0.95 on both axes; following the link brings it back
    // to 1.
    EXPECT_EQ(Policy()->localScale().x, 0.95f);
    EXPECT_EQ(Policy()->localScale().y, 0.95f);
    TapNode(Policy());
    TapNode(NoticeNode("Panel/Terms"));
    EXPECT_EQ(opened, (std::vector<std::string>{notice->m_privacyPolicyURL, notice->m_termsOfServiceURL}));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    for (const std::string& url : opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(Policy()->localScale().x, 1.0f) << "a link resets its image";
    EXPECT_TRUE(Shown()) << "the notice stays over the links";
}

TEST_F(PrivacyNoticeTest, AcceptanceIsSavedBeforeTheFadeOutSoAKilledAppShowsNoNoticeAgain) {
    StartMenu();
    UntilAppeared();
    TapNode(NoticeNode("Panel/Accept"));
    EXPECT_EQ(SavedText(), R"({"m_firstStart":false})");
    EXPECT_TRUE(Shown()) << "fading out";
    EXPECT_TRUE(notice->IsButtonLocked());
    notice->PPClick(Policy());
    EXPECT_TRUE(opened.empty());

    // The engine is destroyed during the fade-out, so the new run can know of the acceptance only
    // from the file.
    StartMenu();  // the app killed mid-fade and started again
    EXPECT_FALSE(Shown());
    // The extra time would reveal a notice that appears late, after its delay.
    Seconds(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SavedText(), R"({"m_firstStart":false})");
}

TEST_F(PrivacyNoticeTest, TheNoticeFadesOutAndGoesAfterAcceptanceWithoutAComplaint) {
    StartMenu();
    UntilAppeared();
    notice->AcceptClick(NoticeNode("Panel/Accept"));
    // Half a second covers the shipped fade-out, whose end hides the node and releases the lock.
    Seconds(0.5f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(notice->IsButtonLocked());
    EXPECT_EQ(Complaints(), "");
}

TEST_F(PrivacyNoticeTest, WithTheNoticeSwitchedOffNothingShowsAndTheFileKeepsItsFirstStart) {
    // This overrides the setting made in set-up, and must come before StartMenu loads the app
    // template.
    App(false, false);
    StartMenu();
    UntilAppeared();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SavedText(), R"({"m_firstStart":true})");
}

TEST_F(PrivacyNoticeTest, WithoutItsAppearTweenTheNoticeStaysLocked) {
    std::string text = shell_rig::SourceFile("resources/Templates/Systems/PrivacyPolicyManager.json");
    const std::string id = R"("tw_appear")";
    // With the id renamed, the notice finds no appear tween, and it is the end of that tween that
    // unlocks the buttons. The id must be present in the template, since replace throws when given
    // a position that was not found.
    text.replace(text.find(id), id.size(), R"("tw_unused")");
    res.Write("Templates/Systems/PrivacyPolicyManager.json", text);
    StartMenu();
    Seconds(3);
    EXPECT_TRUE(notice->IsButtonLocked());
    // The lock also covers acceptance: the press saves nothing, and the file still says first
    // start.
    PressButton(NoticeNode("Panel/Accept"));
    EXPECT_EQ(SavedText(), R"({"m_firstStart":true})");
}

}  // namespace
