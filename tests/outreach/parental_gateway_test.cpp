// The parental gate of the shipped rate prompt: the age range, refused years and their failure
// tween, the digit fields, and a gate with no action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/content/constants.h"
#include "tests/outreach/outreach_rig.h"

using namespace outreach_rig;

namespace {

// Every test starts with the rate prompt shown and its parental gate open above it. Digit keys
// fill four fields, and the fourth digit triggers the check with no confirm key. An accepted year
// runs the gate's action, which here opens the store and hides the prompt, and closes the gate. A
// refused one leaves the gate open and busy until its failure tween ends and clears the fields.
class ParentalGatewayTest : public OutreachRig {
protected:
    void SetUp() override {
        OutreachRig::SetUp();
        StartMenu();
        ShowPrompt();
        PressButton(RateNode("Prompt/Panel/Parents"));
        ASSERT_TRUE(GateOpen()) << Complaints();
    }
    // The rig's app settings have IsAmazon off, so the Android address is the one expected.
    const std::string& Store() const { return rate->m_rateGameUrlAndroid; }
};

TEST_F(ParentalGatewayTest, OnlyAYearGivingAnAgeInsideTheInclusiveRangeOpensTheStore) {
    EXPECT_EQ(gate->CurrentYear(), kYear) << "the device's local year, read at set-up";
    struct Case {
        int age;
        bool passes;
    };
    // The year typed is 2026 minus the age: 40 enters 1986, and -4 enters 2030. Both limits pass
    // and the ages one step outside them fail, which fixes the range as inclusive.
    const std::vector<Case> cases{{Constants::MINIMAL_AGE, true},   {Constants::MINIMAL_AGE - 1, false},
                                  {Constants::MAXIMUM_AGE, true},   {Constants::MAXIMUM_AGE + 1, false},
                                  {-4, false} /* a year to come */, {40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        opened.clear();
        // An accepted case hides both the prompt and the gate, so each case brings them up again.
        ShowPrompt();
        PressButton(RateNode("Prompt/Panel/Parents"));
        EnterYear(std::to_string(kYear - c.age));
        if (c.passes) {
            EXPECT_EQ(opened, std::vector<std::string>{Store()});
            EXPECT_FALSE(GateOpen());
            EXPECT_FALSE(PromptShown());
            EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", ""})) << "a closed gate starts empty";
            EXPECT_FALSE(ratePersister->StopRateGame()) << "the gate does not end rating";
            continue;
        }
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(gate->IsBusy());
        EXPECT_EQ(gate->YearString().size(), 4u) << "the digits stay shown while the gate shakes";
        // Half a second is enough for the shipped failure tween to end, which frees the gate and
        // empties its fields.
        Seconds(0.5f);
        EXPECT_FALSE(gate->IsBusy());
        EXPECT_TRUE(GateOpen()) << "the grown-up may try again";
        EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", ""}));
        // Closed by hand, because a refused year leaves the gate open and the next case opens it
        // from the prompt.
        PressButton(RateNode("Gate/Panel/Close"));
    }
    rate->Show(false);
    EXPECT_TRUE(PromptShown()) << "a prompt ended through the gate comes back";
}

TEST_F(ParentalGatewayTest, DigitsFillTheFieldsInTurnAndAFifthOrADeleteDuringTheFailureIsIgnored) {
    EnterYear("19");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"1", "9", "", ""}));
    PressButton(RateNode("Gate/Panel/Delete"));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"1", "", "", ""}));
    gate->OnInputNumber(12);
    EXPECT_EQ(gate->YearString(), "1") << "a key wired with more than one digit adds nothing";
    EXPECT_EQ(log.CountContaining(platform::LogLevel::Warning, "12 is not a digit"), 1);

    // The "1" left by the deletion makes this 1999, an age of 27.
    EnterYear("999");  // 1999 is accepted, so refuse with 2099 instead
    ASSERT_FALSE(GateOpen());
    ShowPrompt();
    PressButton(RateNode("Prompt/Panel/Parents"));
    // 2099 gives an age of -73, so the gate is busy when the next two keys are pressed.
    EnterYear("2099");
    ASSERT_TRUE(gate->IsBusy());
    PressButton(RateNode("Gate/Panel/Key5"));
    PressButton(RateNode("Gate/Panel/Delete"));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"2", "0", "9", "9"}));
    Seconds(0.5f);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", ""}));
    PressButton(RateNode("Gate/Panel/Delete"));
    EXPECT_EQ(gate->YearString(), "") << "nothing to delete";
}

TEST_F(ParentalGatewayTest, WithoutItsFailureTweenARefusedEntryKeepsTheGateBusyUntilOpenedAgain) {
    // The end of the failure tween is what clears the busy state, and no tween has this name. 2020
    // gives an age of 6, so the entry is refused and the gate stays busy.
    gate->m_onTweenFailed = "tw_not_authored";
    EnterYear("2020");
    Seconds(2);
    EXPECT_TRUE(gate->IsBusy());
    PressButton(RateNode("Gate/Panel/Delete"));
    EXPECT_EQ(gate->YearString(), "2020") << "deletion refused while busy";
    // Opening again ends the busy state but keeps the digits, so the next deletion turns "2020"
    // into "202".
    gate->OpenParentalGateway();
    EXPECT_FALSE(gate->IsBusy());
    PressButton(RateNode("Gate/Panel/Delete"));
    EXPECT_EQ(gate->YearString(), "202");
}

TEST_F(ParentalGatewayTest, AGateWithNoActionClosesOnAnAcceptedYearAndOpensNothing) {
    // An empty action replaces the one that opens the store and hides the prompt. 1980 gives an
    // age of 46, so the year itself is accepted.
    gate->ChangeConfirmValidAgeAction({});
    EnterYear("1980");
    EXPECT_FALSE(GateOpen());
    EXPECT_FALSE(gate->IsBusy());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(PromptShown()) << "only the rate prompt's action hides it";
}

TEST_F(ParentalGatewayTest, AGrownUpReachesTheStoreWithTouchesOnThePromptAndTheGate) {
    // Set-up opened the gate by pressing the button directly. It is closed first so that the whole
    // way, including the year 1986, is done with touches at screen positions.
    gate->CloseParentalGateway();
    TapNode(RateNode("Prompt/Panel/Parents"));
    ASSERT_TRUE(GateOpen());
    for (const char* key : {"Key1", "Key9", "Key8", "Key6"}) TapNode(RateNode(std::string("Gate/Panel/") + key));
    EXPECT_EQ(opened, std::vector<std::string>{Store()});
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Complaints(), "");
}

}  // namespace
