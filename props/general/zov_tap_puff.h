#pragma once
#include <string>

#include "play/engine/components/zov_saved_state.h"
#include "play/engine/input/zov_user_input_tap_with_disabler.h"

struct ZovTapPuffSaveModel {
    void Describe(platform::Fields&) {}
};

// An object that a tap turns into another one with a puff: it is thrown away (its children jump
// out) and the new object hops out where it lay.
class ZovTapPuff : public ZovSavedState<ZovTapPuffSaveModel, ZovUserInputTapWithDisabler> {
    QLLBY_COMPONENT(ZovTapPuff)

public:
    void Describe(platform::Fields& f) override;
    void OnTap(platform::Collider2D* pressedCol2D) override;
    bool BlockBGMovement() override { return false; }
    bool IsTappable() const;

    // Below the object template folder.
    std::string m_changeInto;

protected:
    ZovTapPuffSaveModel SaveState(ObjectData*, bool) override { return {}; }
    void LoadState(const ZovTapPuffSaveModel&) override {}
};
