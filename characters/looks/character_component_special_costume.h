#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

class CharacterComponentSpecialCostumeUnit;
class ZovCharacterView;

// A whole-body outfit drawn over the character; while worn, the regular parts it covers are
// switched off.
class CharacterComponentSpecialCostume : public platform::Behaviour {
    QLLBY_COMPONENT(CharacterComponentSpecialCostume)

public:
    void Describe(platform::Fields& f) override;

    // Collects the units on the active nodes below.
    void InitCharacterComponentSpecialCostume(ZovCharacterView* view);
    // 0 takes the costume off.
    void ChangeType(int type);
    void ShowComponent();
    void HideComponent();
    void LoadComponent();

    int m_typeIndex = 0;
    std::string m_folderPath;
    std::string m_foldernamePreffix;
    std::string m_filenamePreffix;
    std::vector<std::string> m_hideThisIDWhenUseSpecialCostume;
    std::vector<platform::Ref<CharacterComponentSpecialCostumeUnit>> m_specialUnits;
    platform::Ref<ZovCharacterView> m_characterView;

private:
    void EnableCovered(bool on);
};
