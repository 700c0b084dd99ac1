#include "outreach/ad_reward_manager.h"

#include "platform/data/component_registry.h"

QLLBY_REGISTER_COMPONENT(AdRewardManager);
