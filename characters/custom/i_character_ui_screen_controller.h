#pragma once

// Something on the customisation screen that changes with the screen's shape.
class ICharacterUIScreenController {
public:
    virtual ~ICharacterUIScreenController() = default;
    virtual void AdjustForIPad() = 0;
    virtual void AdjustForIpadMini() = 0;
    virtual void AdjustForAndroidCommon() = 0;
    virtual void AdjustForIphoneX() = 0;
    virtual void AdjustForSmallerDevice() = 0;
};
