#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// Matches input against an expected sequence, one entry at a time. A wrong entry sends the
// matcher back to the start without counting as a new first entry, so 1, 1, 2, 3 against 1, 2, 3
// fails at the second 1 and again at 2.
template <class T>
class CSequence {
public:
    CSequence() = default;
    explicit CSequence(const std::vector<T>& sequences) { AddSequences(sequences); }
    virtual ~CSequence() = default;

    void AddSequence(const T& s) {
        m_initialSequences.push_back(s);
        m_sequences.push_back(s);
    }
    // Replaces the whole expected sequence and starts over.
    void AddSequences(const std::vector<T>& sequences) {
        m_initialSequences = sequences;
        ResetSequences();
    }
    const std::vector<T>& ResetSequences() {
        m_sequences.assign(m_initialSequences.begin(), m_initialSequences.end());
        return m_initialSequences;
    }
    void ClearAll() {
        m_sequences.clear();
        m_initialSequences.clear();
    }
    const std::vector<T>& GetInitialSequences() const { return m_initialSequences; }
    // Entries still expected.
    size_t Count() const { return m_sequences.size(); }

    virtual bool Compare(const T& x, const T& y) const { return x == y; }

    bool IsMatchPeek(const T& seq) {
        if (m_sequences.empty()) return false;
        if (Compare(seq, m_sequences.front())) {
            m_sequences.pop_front();
            return true;
        }
        ResetSequences();
        return false;
    }
    std::optional<T> DequeueSequence() {
        if (m_sequences.empty()) return std::nullopt;
        T next = std::move(m_sequences.front());
        m_sequences.pop_front();
        return next;
    }

private:
    std::deque<T> m_sequences;
    std::vector<T> m_initialSequences;
};
