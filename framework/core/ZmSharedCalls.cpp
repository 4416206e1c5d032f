// The static calls shared by logic objects and behaviours.
#include "framework/core/ZmSharedCalls.h"

#include "framework/core/ZmText.h"

std::thread ZmSharedCalls::AsyncThreadHandle(VoidDelegate del, engine::ThreadPriority priority) {
  // The closure owns the delegate, so the caller's copy may go away. The caller must join or
  // detach the returned thread, since destroying a joinable std::thread terminates the program.
  return engine::StartThread([del = std::move(del)] { del(); }, priority);
}

bool ZmSharedCalls::AsyncThreadPoolHandle(ObjectDelegate del, std::any value) {
  // Both are moved into the queued closure, so they outlive this call.
  return engine::WorkerPool::Shared().QueueWork([del = std::move(del), value = std::move(value)] { del(value); });
}

std::optional<std::string> ZmSharedCalls::GetUI_Text(const std::string& name, const engine::Values& param) {
  return ZmUIText(name, param);
}

std::optional<std::string> ZmSharedCalls::GetUI_Text(int id, const engine::Values& param) {
  return ZmUIText(id, param);
}
