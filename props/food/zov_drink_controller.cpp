#include "props/food/zov_drink_controller.h"

#include "play/engine/controllers/zov_game_controller.h"

ZovDrinkController::ZovDrinkController(ZovGameController* gameController) : m_gameController(gameController) {}
