/*
 * Runs an HTTP GET as a routine: each test of its wait polls the request, and once that is done
 * the response callback hears whether it succeeded.
 */
#include "net/ZmNetManager.h"

#include "engine/log/Log.h"

void ZmNetManager::GetMsg(const std::string& url, ResponseDelegate onResponse) {
  GetMsg(url, std::move(onResponse), ProgressDelegate());
}

void ZmNetManager::GetMsg(const std::string& url, ResponseDelegate onResponse, ProgressDelegate onProgress) {
  // An empty url starts no routine, so neither callback is called.
  if (url.empty()) return;
  StartRoutine(Get(url, std::move(onResponse), std::move(onProgress)));
}

engine::Routine ZmNetManager::Get(std::string url, ResponseDelegate onResponse, ProgressDelegate onProgress) {
  auto request = ZmWebTransfer::Get(url);
  co_await Finished(request, onProgress);
  Respond(*request, onResponse);
}

engine::WaitUntil ZmNetManager::Finished(const std::shared_ptr<ZmWebTransfer>& request, ProgressDelegate onProgress) {
  return engine::WaitUntil{[request, onProgress = std::move(onProgress)] {
    const bool done = request->Poll();
    // Polled first, so the last report comes with the request done and gives 1 and 1, even after a
    // failure.
    if (onProgress) onProgress(request->DownloadProgress(), request->UploadProgress());
    return done;
  }};
}

void ZmNetManager::Respond(const ZmWebTransfer& request, const ResponseDelegate& onResponse) {
  if (!request.Succeeded()) engine::Log::Info("error is :" + request.Error());
  onResponse(request.Succeeded(), nullptr);
}
