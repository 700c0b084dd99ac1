/*
 * Declares a tappable costume display that keeps one index for its whole list of pools and saves
 * that index as its state. Starting the game calls ShowCostume, while a save copies
 * m_currentCostumeIndex into the model. m_isBusy begins false and is exposed read-only through
 * IsBusy.
 */
#pragma once
#include <vector>

#include "platform/core/object.h"
#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/i_user_input_tap.h"

class SfxManager;
class ZovCostumePool;
class ZovTapArea;

struct ZovCostumeDisplaySaveModel {
    int m_lastSelectIndex = 0;
    void Describe(platform::Fields& f);
};

// A display whose next and previous buttons cycle its parts through the outfits together.
class ZovCostumeDisplay : public ZovSavedState<ZovCostumeDisplaySaveModel>, public IUserInputTap {
    QLLBY_COMPONENT(ZovCostumeDisplay)

public:
    void Describe(platform::Fields& f) override;
    void OnStartGame() override { ShowCostume(); }

    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    void ShowCostume();
    void PlayParticle();
    bool IsBusy() const { return m_isBusy; }

    int m_currentCostumeIndex = 0;
    int m_totalCostume = 0;
    std::vector<platform::Ref<ZovCostumePool>> m_costumePools;
    platform::Ref<ZovTapArea> m_buttonNext;
    platform::Ref<ZovTapArea> m_buttonPrev;

protected:
    // Both arguments are ignored, so editor and game saves give the same model. The braces fill
    // its first member, so a field added ahead of m_lastSelectIndex would receive the index
    // instead.
    ZovCostumeDisplaySaveModel SaveState(ObjectData*, bool) override { return {m_currentCostumeIndex}; }
    void LoadState(const ZovCostumeDisplaySaveModel& model) override;

private:
    bool m_isBusy = false;
};
