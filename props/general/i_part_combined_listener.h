#pragma once

// Told by a part-combine base when its last part is in.
class IPartCombinedListener {
public:
    virtual ~IPartCombinedListener() = default;
    virtual void OnCombined() = 0;
};
