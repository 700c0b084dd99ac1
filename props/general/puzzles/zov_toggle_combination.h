#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"

class ZovButtonToggle;
class ZovCombinationReader;

// The pictures shown, one digit per toggle.
struct ZovToggleCombinationSaveModel {
    std::string m_combination;
    void Describe(platform::Fields& f) { f.Field("m_combination", m_combination); }
};

// A row of toggles whose pictures make a code, toggle i giving digit i. The reader hears each
// change between right and wrong; a fresh puzzle never starts on the solution when another
// picture set exists, and a restored one tells its reader at once.
class ZovToggleCombination : public ZovSavedState<ZovToggleCombinationSaveModel> {
    QLLBY_COMPONENT(ZovToggleCombination)

public:
    static constexpr int kMaxDraws = 100;

    void Describe(platform::Fields& f) override;
    void OnStartGame() override;
    void OnToggle(ZovButtonToggle* button);

    // The first combination in button order, the last toggle turning fastest, other than
    // `solution`; the solution itself when toggles of these picture counts allow no other.
    static std::string FirstOtherCombination(const std::vector<int>& pictures, const std::string& solution);

    bool IsCorrect() const { return m_isCorrect; }
    const std::string& CurrentCombination() const { return m_currentCombination; }

    platform::Ref<ZovCombinationReader> m_reader;
    std::vector<platform::Ref<ZovButtonToggle>> m_buttons;
    std::string m_combinationCode = "123";

protected:
    ZovToggleCombinationSaveModel SaveState(ObjectData* ownerData, bool isEditorSave) override;
    void LoadState(const ZovToggleCombinationSaveModel& model) override;

private:
    std::string Shown() const;
    std::string Draw() const;

    bool m_isCorrect = false;
    std::string m_currentCombination;
};
