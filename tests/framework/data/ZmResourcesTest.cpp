// Resources and preferences: the front ends, the local archive, asset bundles
// and their download.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/core/FrameworkTest.h"
#include "engine/resources/AssetBundle.h"
#include "framework/data/AssetBundleManager.h"
#include "framework/data/LocalArchive.h"
#include "framework/data/ZmPlayerPrefs.h"

namespace {

using ResourcesTest = FrameworkTest;

// Parent folders are created first because an ofstream does not make them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and the next line of a test
// can read it.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Binary mode keeps the bytes as they are, so the result can be compared with what was downloaded.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(ResourcesTest, LoadReadsBackslashesAsSlashesAndTheTypedLoadTakesThePathAsGiven) {
  EXPECT_NE(ZmResources::Load("Prefabs\\UI\\Login_Panel"), nullptr);
  EXPECT_NE(ZmResources::Load("Prefabs/UI/Login_Panel"), nullptr);
  // The same backslash path that the untyped load accepts finds nothing here, so callers of the
  // typed load must pass forward slashes.
  EXPECT_EQ(ZmResources::Load<engine::TemplateAsset>("Prefabs\\UI\\Login_Panel"), nullptr);
  EXPECT_NE(ZmResources::Load<engine::TemplateAsset>("Prefabs/UI/Login_Panel"), nullptr);
  EXPECT_EQ(ZmResources::Load<engine::AudioClip>("Prefabs/UI/Login_Panel"), nullptr);  // another type
  EXPECT_EQ(ZmResources::Load("../scenes/Login"), nullptr);                            // outside the folder
  EXPECT_FALSE(ZmResources::LoadAll<engine::AudioClip>("Audio/Music").empty());
}

TEST_F(ResourcesTest, PreferencesAndTheLocalArchiveHaveTheirDefaults) {
  EXPECT_EQ(ZmPlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(ZmPlayerPrefs::GetInt("none", 4), 4);
  EXPECT_EQ(ZmPlayerPrefs::GetFloat("none"), 0.0f);
  EXPECT_EQ(ZmPlayerPrefs::GetString("PlayerName"), "");
  EXPECT_EQ(ZmPlayerPrefs::GetString("PlayerName", "guest"), "guest");
  ZmPlayerPrefs::SetString("PlayerName", "driver");
  // The std::any overload takes a value and must not turn it into a key, which the HasKey check
  // after the reload confirms.
  ZmPlayerPrefs::Save(std::any(std::string("ignored")));  // stores nothing
  ZmPlayerPrefs::Save();
  engine::Preferences::Reload();  // as a new process would read it
  EXPECT_EQ(ZmPlayerPrefs::GetString("PlayerName"), "driver");
  EXPECT_FALSE(ZmPlayerPrefs::HasKey("ignored"));

  LocalArchive archive;
  // An unknown body or wheel reads as -1 but an unknown weapon as 0, so a weapon stored with 0
  // looks the same as one that was never set.
  EXPECT_EQ(archive.GetBodyID("body"), -1);
  EXPECT_EQ(archive.GetWheelID("wheel"), -1);
  EXPECT_EQ(archive.GetWeaponID("weapon"), 0);
  archive.SetWeaponID("weapon", 9);
  EXPECT_EQ(archive.GetWeaponID("weapon"), 9);
  EXPECT_EQ(LocalArchive::carCount, 3);
}

TEST_F(ResourcesTest, BundlesLoadOnceAndTemplatesComeAfterTheirDependencies) {
  const auto dir = ZmResources::AssetBundleFolder();
  // The manifest lists paint.prefab.data as a dependency of car.prefab.data. LoadFromAsset gets
  // just the asset name "Car" and has to end up at the second bundle.
  WriteFile(dir / "Android", R"({"type": "assetbundle", "name": "Android", "assets": {"AssetBundleManifest":
      {"type": "manifest", "bundles": {"car.prefab.data": ["paint.prefab.data"]}}}})");
  WriteFile(dir / "paint.prefab.data", R"({"type": "assetbundle", "name": "paint.prefab.data", "assets":
      {"Paint": {"type": "material", "shader": "Standard"}}})");
  WriteFile(dir / "car.prefab.data", R"({"type": "assetbundle", "name": "car.prefab.data", "assets":
      {"Car": {"type": "template", "root": {"name": "Car"}}}})");

  auto car = ZmResources::LoadFromAsset("Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Root().value("name", ""), "Car");
  const std::string paint = (dir / "paint.prefab.data").string();
  auto first = ZmResources::LoadFromFile(paint);
  ASSERT_NE(first, nullptr);
  // With the file gone, the next load can succeed only from memory, and comparing pointers shows
  // that it is the same bundle object.
  std::filesystem::remove(paint);  // the second load does not read the file
  EXPECT_EQ(ZmResources::LoadFromFile(paint), first);
  EXPECT_NE(first->LoadAsset<engine::Material>("Paint"), nullptr);
  EXPECT_EQ(ZmResources::LoadFromAsset("Bike"), nullptr);
}

// A local web server for the download routine: one answer per path, one request per connection.
class BundleServer {
 public:
  // The port is left at zero so that the system picks a free one, and getsockname then reads it
  // back. The thread starts last, once the socket listens and the port is known; a client that
  // connects before the first accept waits in the backlog.
  BundleServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 8);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    thread = std::thread([this] { Serve(); });
  }
  // The shutdown makes an accept that is blocked in the server thread fail, which ends the loop in
  // Serve. Without it the join could wait forever, and a std::thread that is still joinable when
  // destroyed terminates the program.
  ~BundleServer() {
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // The name inside the bundle points out of the bundle folder on purpose: the download has to
  // reduce it to good.data.
  static constexpr const char* kGood = R"({"type": "assetbundle", "name": "../elsewhere/good.data", "assets": {}})";

 private:
  void Serve() {
    // The client socket is closed in the loop's step, after its answer was sent. A negative result
    // from accept ends the thread.
    for (int client; (client = ::accept(listener, nullptr, nullptr)) >= 0; ::close(client)) {
      std::string request;
      char buf[1024];
      // TCP may deliver the request in pieces, so reading goes on until the blank line that ends
      // the headers.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      // Skips the method "GET " and takes the text up to the next space: in "GET /good HTTP/1.1"
      // that space is at 9, so five characters, "/good", remain.
      const std::string path = request.substr(4, request.find(' ', 4) - 4);
      std::string status = "200 OK", body;
      if (path == "/good") body = kGood;
      else if (path == "/notbundle") body = "hello";
      else status = "404 Not Found";
      const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
      ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
  }
  int listener = -1;
  int port = 0;
  std::thread thread;
};

TEST_F(ResourcesTest, TheDownloadWritesOnlyAGoodBundleIntoItsFolderUnderAPlainName) {
  BundleServer web;
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  // Drives the download routine by hand. Each turn advances one engine frame and then sleeps 10 ms
  // of real time so the socket can make progress; after 500 turns, at least five seconds, it gives
  // up and returns false instead of hanging.
  auto run = [&](const std::string& path) {
    auto handle = host->StartRoutine(AssetBundleManager::Instance()->DownloadAssetBundleFromUrl(web.Url(path)));
    for (int i = 0; i < 500 && !handle.IsDone(); ++i) {
      engine::Engine::Frame(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return handle.IsDone();
  };
  const auto dir = ZmResources::AssetBundleFolder();
  // If the download wrote over this file without truncating it, the tail of x characters would
  // survive and the comparison with kGood would fail.
  WriteFile(dir / "good.data", std::string(10000, 'x'));  // longer than the download

  engine::LogCapture cap;
  ASSERT_TRUE(run("/good"));
  EXPECT_EQ(ReadFile(dir / "good.data"), BundleServer::kGood);
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));

  ASSERT_TRUE(run("/missing"));
  EXPECT_TRUE(cap.Contains("failed: HTTP status 404"));
  ASSERT_TRUE(run("/notbundle"));
  EXPECT_TRUE(cap.Contains("is not an asset bundle"));
  int files = 0;
  // Each regular file adds one. The two failed downloads must leave nothing behind, so good.data
  // is the single file.
  for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  // A name with no usable last part gives an empty result, and a backslash separates folders just
  // as a slash does.
  EXPECT_EQ(AssetBundleManager::SafeBundleFileName(".."), "");
  EXPECT_EQ(AssetBundleManager::SafeBundleFileName("a\\b.data"), "b.data");
}

}  // namespace
