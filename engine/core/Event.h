#pragma once
// Multicast notification held in a field: listeners subscribe with AddListener and keep the id
// to unsubscribe. Raising with no listener does nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id AddListener(Listener fn) {
        const Id id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Calls every listener in subscription order. A listener may add or remove listeners:
    /// the ones present when the call began are the ones called (removed ones are skipped).
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (Contains(e.id)) e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    bool Contains(Id id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
};

}  // namespace engine
