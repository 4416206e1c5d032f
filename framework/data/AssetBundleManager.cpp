/*
 * Fetches a bundle over HTTP on a detached worker thread while a routine waits, then stores the
 * received bytes on disk. The body is first loaded as a bundle, both to prove that it is one and
 * to learn its name. That name is reduced to a plain file name, and the unchanged body is written
 * under it. Each failure is logged and ends the routine with no new bundle file in place.
 */
#include "framework/data/AssetBundleManager.h"

#include <curl/curl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Threads.h"
#include "engine/resources/AssetBundle.h"
#include "framework/data/ZmResources.h"

namespace {

// One GET on a worker thread; the routine polls IsDone.
class BundleRequest {
 public:
  static std::shared_ptr<BundleRequest> Start(const std::string& url) {
    auto r = std::make_shared<BundleRequest>();
    r->url_ = url;
    // The lambda holds its own shared_ptr, so the request stays alive until Run returns, even when
    // the waiting routine is dropped earlier.
    std::thread t = engine::StartThread([r] { r->Run(); });
    t.detach();  // the request object outlives the routine if need be
    return r;
  }
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // This and the two getters below read plain members that the worker writes, so call them only
  // after IsDone has returned true.
  bool Succeeded() const { return ok_; }
  const std::string& Error() const { return error_; }
  const std::string& Body() const { return body_; }

 private:
  static size_t Write(char* data, size_t size, size_t n, void* self) {
    static_cast<BundleRequest*>(self)->body_.append(data, size * n);
    // curl takes any other count than the one it passed in as a write error and aborts the
    // transfer.
    return size * n;
  }
  void Run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
      error_ = "no HTTP client";
    } else {
      curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &BundleRequest::Write);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
      // Keeps curl from using signals for its timeouts, which does not go together with several
      // threads.
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
      CURLcode rc = curl_easy_perform(curl);
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_cleanup(curl);
      // curl reports CURLE_OK for a 404 as well, so the status is checked separately. Redirects
      // are not followed by default, and a 302 therefore ends as an error.
      if (rc != CURLE_OK) error_ = curl_easy_strerror(rc);
      else if (status < 200 || status > 299) error_ = "HTTP status " + std::to_string(status);
      else ok_ = true;
    }
    // Must stay the last step: the release store publishes body_, error_ and ok_ to the thread
    // that sees done_ with its acquire load.
    done_.store(true, std::memory_order_release);
  }

  std::string url_, body_, error_;
  bool ok_ = false;
  std::atomic<bool> done_{false};
};

// Writes bytes to file through a temporary neighbour, so the file ends up holding exactly them.
bool WriteWhole(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
  std::error_code ec;
  // A failure here is not reported by itself; it shows when the temporary file cannot be opened.
  std::filesystem::create_directories(file.parent_path(), ec);
  const auto temp = file.string() + ".part";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
      error = "cannot write " + temp;
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message is built first, because the remove below overwrites ec.
    error = "cannot replace " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string AssetBundleManager::SafeBundleFileName(const std::string& name) {
  // Both slashes count as separators on every platform: "cars/red.ab" and "cars\red.ab" both give
  // "red.ab", while "cars/" gives "".
  const auto cut = name.find_last_of("/\\");
  std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
  if (base.empty() || base == "." || base == "..") return {};
  // unsigned char keeps UTF-8 bytes above 0x7f from turning negative and being taken for control
  // characters.
  for (unsigned char c : base)
    if (c < 0x20 || c == 0x7f || c == ':') return {};
  return base;
}

engine::Routine AssetBundleManager::DownloadAssetBundleFromUrl(std::string url) {
  auto request = BundleRequest::Start(url);
  co_await request;
  if (!request->Succeeded()) {
    engine::Log::Error("AssetBundleManager: download of " + url + " failed: " + request->Error());
    co_return;
  }
  auto bundle = engine::AssetBundle::LoadFromMemory(request->Body(), url);
  if (!bundle) co_return;  // logged by the loader
  const std::string fileName = SafeBundleFileName(bundle->Name());
  if (fileName.empty()) {
    engine::Log::Error("AssetBundleManager: bundle name \"" + bundle->Name() + "\" from " + url +
                       " is no file name; nothing written");
    co_return;
  }
  std::string error;
  if (!WriteWhole(ZmResources::AssetBundleFolder() / fileName, request->Body(), error))
    engine::Log::Error("AssetBundleManager: " + error);
}
