#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Multicast callback list. A callback has no identity besides the token Subscribe returns.
// Invoke walks a snapshot taken when it starts: subscribing or unsubscribing from inside a
// callback (even unsubscribing a later one, or clearing) takes effect from the next Invoke.
// The snapshot shares ownership of each callback, so a callback may destroy the Event itself.
template <class... Args>
class Event {
public:
    using Token = uint64_t;  // 0 is never handed out, so callers may use it as "none"
    using Callback = std::function<void(Args...)>;

    Token Subscribe(Callback callback) {
        const Token token = ++lastToken_;
        entries_.push_back({token, std::make_shared<const Callback>(std::move(callback))});
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                entries_.erase(it);
                return;
            }
        }
    }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<const Callback>> snapshot;
        snapshot.reserve(entries_.size());
        for (const auto& entry : entries_) snapshot.push_back(entry.callback);
        for (const auto& callback : snapshot) {
            if (*callback) (*callback)(args...);
        }
    }

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<const Callback> callback;
    };
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
};

}  // namespace platform
