#pragma once
#include <deque>
#include <string>

#include "framework/values/timer.h"

// Types queued texts one character (code point) at a time onto one growing text, at most one
// character per call. Loading the next text takes a call of its own.
class CTypeWriter {
public:
    explicit CTypeWriter(float duration);

    // The time per character.
    void SetDuration(float duration);
    void AddText(const std::string& text);
    bool IsTyping() const { return !m_texts.empty() || !m_curChars.empty(); }
    // txt is the text typed so far (empty once nothing is left); false when nothing is left.
    bool Write(float dt, std::string& txt);
    void Clear();

    const std::string& curText() const { return m_curText; }

private:
    std::deque<std::string> m_texts;
    std::deque<std::string> m_curChars;  // each one code point in UTF-8
    Timer m_timer;
    std::string m_curText;
};
