#pragma once

class BoolExt {
public:
    // Save records store flags as 1 and 0.
    static int ToInt(bool boolean) { return boolean ? 1 : 0; }
};
