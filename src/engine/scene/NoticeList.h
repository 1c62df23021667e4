// A list of callbacks to one kind of notice (an animation's completion, its named events).
//
// Whoever owns the list calls Notify; anyone may Add or Clear at any time, also from inside a
// callback. Notify calls the callbacks present when it began, in the order they were added, so a
// callback added or removed during a notice takes effect from the next notice on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class NoticeList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback) {
        const int id = nextId_++;
        callbacks_.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    void Remove(int id) {
        for (size_t i = 0; i < callbacks_.size(); ++i)
            if (callbacks_[i].first == id) {
                callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void Clear() { callbacks_.clear(); }
    size_t Count() const { return callbacks_.size(); }
    bool Empty() const { return callbacks_.empty(); }

    void Notify(Args... args) const {
        if (callbacks_.empty()) return;
        const auto snapshot = callbacks_;
        for (const auto& entry : snapshot)
            if (*entry.second) (*entry.second)(args...);
    }

private:
    std::vector<std::pair<int, std::shared_ptr<Callback>>> callbacks_;
    int nextId_ = 1;
};

}  // namespace engine
