/*
 * Reveals queued texts one character at a time. Write splits the front text into m_curChars, then
 * moves one entry to m_curText whenever the timer runs out. Later texts are appended to the
 * earlier ones until Clear.
 */
#include "framework/view/c_type_writer.h"

#include "framework/ext/value/unicode_text.h"

CTypeWriter::CTypeWriter(float duration) { SetDuration(duration); }

void CTypeWriter::SetDuration(float duration) { m_timer = Timer(duration); }

void CTypeWriter::AddText(const std::string& text) { m_texts.push_back(text); }

bool CTypeWriter::Write(float dt, std::string& txt) {
    if (m_curChars.empty()) {
        // The call after the last character gives an empty text and false, though m_curText is
        // kept.
        if (m_texts.empty()) {
            txt.clear();
            return false;
        }
        const std::string next = std::move(m_texts.front());
        m_texts.pop_front();
        // Each entry holds all the bytes DecodeAt stepped over, so a multi-byte character is not
        // split.
        for (size_t pos = 0; pos < next.size();) {
            const size_t from = pos;
            UnicodeText::DecodeAt(next, pos);
            m_curChars.push_back(next.substr(from, pos - from));
        }
        txt = m_curText;
        return true;
    }
    if (!m_timer.UpdateTimer(dt)) {
        m_curText += m_curChars.front();
        m_curChars.pop_front();
        // The overshoot is dropped: one character per call at most.
        m_timer.Reset();
    }
    txt = m_curText;
    return true;
}

void CTypeWriter::Clear() {
    m_texts.clear();
    m_curChars.clear();
    m_curText.clear();
}
