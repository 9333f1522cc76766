#pragma once
// A multicast notification held in a field: listeners subscribe a callback and keep the handle
// to unsubscribe. Raising calls the listeners present when the raise began, in subscription
// order; a listener may subscribe or unsubscribe (itself or others) from inside its callback.
// Raising with no listener does nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handle = uint64_t;
    using Callback = std::function<void(Args...)>;

    Handle Subscribe(Callback callback) {
        const Handle h = ++lastHandle_;
        listeners_.push_back({h, std::move(callback)});
        return h;
    }
    /// Unknown or already removed handles are ignored.
    void Unsubscribe(Handle handle) {
        std::erase_if(listeners_, [handle](const Listener& l) { return l.handle == handle; });
    }
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Raise(Args... args) const {
        if (listeners_.empty()) return;
        const auto snapshot = listeners_;
        for (const Listener& l : snapshot) {
            const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                                [&](const Listener& x) { return x.handle == l.handle; });
            if (stillThere) l.callback(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Listener {
        Handle handle;
        Callback callback;
    };
    std::vector<Listener> listeners_;
    Handle lastHandle_ = 0;
};

}  // namespace engine
