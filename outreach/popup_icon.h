#pragma once
#include "outreach/cross_promo_icon.h"

// The popup's one large icon.
class PopupIcon : public CrossPromoIcon {
    QLLBY_COMPONENT(PopupIcon)
};
