/*
 * Keeps one identifier's listeners in a vector, finds them by equality and calls them in order
 * with the same values.
 */
#include "framework/core/GlobalEvents.h"

#include "engine/log/Log.h"

void GlobalEventCollection::RegisteredEvent(const Listener& listener) {
  for (const auto& l : _eventList) {
    if (l == listener) {
      // Loud on purpose: a listener registered twice was never removed.
      for (int i = 0; i < 100; ++i) engine::Log::Error("Error! This listener has been registered![检查是不是只注册了没有销毁]");
      return;
    }
  }
  _eventList.push_back(listener);
}

void GlobalEventCollection::DispatchEvent(const engine::Values& values) {
  const std::size_t n = _eventList.size();
  // n keeps out listeners added during the dispatch; the second test stops the walk when the list
  // shrinks. If A of A, B, C removes itself, B moves to index 0 and C is called next.
  for (std::size_t i = 0; i < n && i < _eventList.size(); ++i) {
    Listener listener = _eventList[i];  // the listener may change the list
    listener(values);
  }
}

void GlobalEventCollection::RemoveEvent(const Listener& listener) {
  for (auto it = _eventList.begin(); it != _eventList.end(); ++it) {
    if (*it == listener) {
      _eventList.erase(it);
      return;
    }
  }
}
