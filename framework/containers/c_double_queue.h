#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

// Two queues that hand items back and forth: whatever is dequeued from one side is appended to
// the other, so items rotate and are never dropped.
template <class T>
class CDoubleQueue {
public:
    CDoubleQueue() = default;
    template <class Range>
    explicit CDoubleQueue(const Range& enumerables) {
        for (const auto& item : enumerables) m_first.push_back(item);
    }

    void Enqueue(T item) { m_first.push_back(std::move(item)); }
    std::optional<T> DequeueFirst() { return Move(m_first, m_second); }
    std::optional<T> DequeueSecond() { return Move(m_second, m_first); }
    size_t Count() const { return m_first.size() + m_second.size(); }

    const std::deque<T>& first() const { return m_first; }
    const std::deque<T>& second() const { return m_second; }

private:
    static std::optional<T> Move(std::deque<T>& from, std::deque<T>& to) {
        if (from.empty()) return std::nullopt;
        T item = std::move(from.front());
        from.pop_front();
        to.push_back(item);
        return item;
    }

    std::deque<T> m_first;
    std::deque<T> m_second;
};
