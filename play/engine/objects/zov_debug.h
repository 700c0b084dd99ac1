#pragma once

// Diagnostics of the play code that are switched off: everything given is discarded.
class ZovDebug {
public:
    template <class... A>
    static void Log(const A&...) {}
    template <class... A>
    static void Error(const A&...) {}
    template <class... A>
    static void Warning(const A&...) {}
    template <class... A>
    static void Check(const A&...) {}
    template <class... A>
    static void Info(const A&...) {}
};
