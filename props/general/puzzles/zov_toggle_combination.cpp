/*
 * Runs a code puzzle made of toggles and passes its verdict to a reader. OnStartGame takes the
 * loaded combination or draws a new one, sets the toggles to it and subscribes to them; after that
 * OnToggle compares what they show with the code. LoadState has to come before OnStartGame, which
 * takes an empty m_currentCombination to mean a fresh puzzle.
 */
#include "props/general/puzzles/zov_toggle_combination.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "play/engine/objects/zov_object.h"
#include "props/general/puzzles/zov_button_toggle.h"
#include "props/general/puzzles/zov_combination_reader.h"

QLLBY_REGISTER_COMPONENT(ZovToggleCombination);

void ZovToggleCombination::Describe(platform::Fields& f) {
    ZovComponentActive::Describe(f);
    QLLBY_FIELDS(f, m_reader, m_buttons, m_combinationCode);
}

std::string ZovToggleCombination::Shown() const {
    std::string shown;
    for (const auto& b : m_buttons)
        if (const ZovButtonToggle* button = b.Get()) shown += std::to_string(button->GetIndex());
    return shown;
}

std::string ZovToggleCombination::Draw() const {
    std::string drawn;
    for (const auto& b : m_buttons)
        if (const ZovButtonToggle* button = b.Get())
            drawn += std::to_string(platform::Random::Range(0, button->GetMaxIndex()));
    return drawn;
}

std::string ZovToggleCombination::FirstOtherCombination(const std::vector<int>& pictures, const std::string& solution) {
    std::vector<int> digits(pictures.size(), 0);
    for (;;) {
        std::string combination;
        for (int d : digits) combination += std::to_string(d);
        if (combination != solution) return combination;
        // Counts up like an odometer, carrying to the left. With picture counts {2, 1} and
        // solution "00", the last digit wraps to 0 and the first becomes 1, giving "10". With {1,
        // 1} every digit wraps, i reaches 0 and the solution itself is returned.
        size_t i = digits.size();
        while (i > 0 && ++digits[i - 1] >= pictures[i - 1]) digits[--i] = 0;
        if (i == 0) return combination;
    }
}

void ZovToggleCombination::OnStartGame() {
    ZovSavedState::OnStartGame();
    if (m_currentCombination.empty()) {
        std::string drawn = Draw();
        // The draw above counts as the first, so there are at most kMaxDraws in all.
        for (int draws = 1; drawn == m_combinationCode && draws < kMaxDraws; ++draws) drawn = Draw();
        // Reached with the solution only if every draw hit it; counting through the combinations
        // then finds another one if there is any.
        if (drawn == m_combinationCode) {
            std::vector<int> pictures;
            for (const auto& b : m_buttons)
                if (const ZovButtonToggle* button = b.Get()) pictures.push_back(button->GetMaxIndex());
            drawn = FirstOtherCombination(pictures, m_combinationCode);
        }
        if (drawn == m_combinationCode)
            platform::Log::Info("ZovToggleCombination on " + (Owner() ? Owner()->ObjectId : std::string("?")) +
                                ": the toggles show no other combination than the solution");
        m_currentCombination = drawn;
        m_isCorrect = false;
    } else {
        // Set before any toggle event, so that OnToggle reports only a change from the restored
        // verdict.
        m_isCorrect = m_currentCombination == m_combinationCode;
        if (ZovCombinationReader* reader = m_reader.Get()) reader->InstantReadCombination(m_isCorrect);
    }
    const platform::Ref<ZovToggleCombination> self(this);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ZovButtonToggle* button = m_buttons[i].Get();
        if (!button) continue;
        // A short or damaged save leaves the toggle on its random picture.
        if (i < m_currentCombination.size() && m_currentCombination[i] >= '0' && m_currentCombination[i] <= '9')
            button->SetIndex(m_currentCombination[i] - '0');
        // Subscribing after SetIndex keeps this handler from taking the setup of its own toggle
        // for a player's move.
        button->OnToggle.Subscribe([self](ZovButtonToggle* toggled) {
            if (ZovToggleCombination* combination = self.Get()) combination->OnToggle(toggled);
        });
    }
}

void ZovToggleCombination::OnToggle(ZovButtonToggle*) {
    const std::string combination = Shown();
    ZovCombinationReader* reader = m_reader.Get();
    // m_isCorrect still holds the verdict before this toggle. With code "123", going from 122 to
    // 123 reports true, on to 124 reports false, and on to 125 reports nothing.
    if (m_isCorrect) {
        if (combination != m_combinationCode) {
            if (reader) reader->ReadCombination(false);
            m_isCorrect = false;
        }
    } else if (combination == m_combinationCode) {
        if (reader) reader->ReadCombination(true);
        m_isCorrect = true;
    }
    m_currentCombination = combination;
}

ZovToggleCombinationSaveModel ZovToggleCombination::SaveState(ObjectData*, bool) {
    // What the toggles show, which a short restored save has not fully written.
    return {Shown()};
}

void ZovToggleCombination::LoadState(const ZovToggleCombinationSaveModel& model) {
    // Only stored here; OnStartGame passes it on to the toggles and the reader.
    m_currentCombination = model.m_combination;
}
