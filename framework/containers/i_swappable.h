#pragma once

// Something holding a value that a CSwapper can exchange with another holder's.
template <class T>
class ISwappable {
public:
    virtual ~ISwappable() = default;
    virtual T SwapData() const = 0;
    virtual void SetSwapData(T data) = 0;
};
