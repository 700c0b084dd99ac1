#pragma once

// An object that can hop up and fall back (the falling component).
class IJumpable {
public:
    virtual ~IJumpable() = default;
    virtual void Jump() = 0;
};
