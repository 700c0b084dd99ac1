#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

// A component that names the pack sprites its node needs.
class ISpriteLoader {
public:
    virtual ~ISpriteLoader() = default;
    virtual void Init() = 0;
};

class ISpriteLoaderCommon : public ISpriteLoader {
public:
    virtual std::string GetAssetPath() = 0;
    virtual void AttachSprite(std::shared_ptr<platform::Sprite> sprite) = 0;
};

class ISpriteLoaderArray : public ISpriteLoader {
public:
    virtual std::vector<std::string> GetAssetPath() = 0;
    // Null: no array at all.
    virtual void AttachSprite(const std::vector<std::shared_ptr<platform::Sprite>>* sprites) = 0;
};
