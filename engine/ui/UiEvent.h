#pragma once
// A UI event: an ordered list of listeners. Listeners added or removed while the
// event runs take effect from its next run.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... A>
class UiEvent {
 public:
  using Listener = std::function<void(A...)>;

  /// Appends a listener; returns an id for RemoveListener.
  int AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  /// Removes the listener with that id (nothing when absent).
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Runs every listener in order with the arguments.
  void Invoke(A... args) {
    // A snapshot: nothing of this object is touched once the listeners run,
    // so a listener may change the list or the object holding the event.
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
