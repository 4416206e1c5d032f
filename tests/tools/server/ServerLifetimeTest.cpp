// The server a test starts does not outlive the test: a test process that dies without its
// destructors (a crash, a kill) takes its server with it, so no velmoran-server is left
// running on a test's database and ports.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "support/ServerProcess.h"
#include "support/StartingKit.h"

namespace {

// The state letter of a process (R, S, T, Z, ...); ' ' when there is no such process.
char StateOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t end = stat.rfind(')');  // the command name may hold spaces
  return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : ' ';
}

// Whether the process is still running (a zombie has ended), waiting at most limitMs.
bool RunsAfter(pid_t pid, int limitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const char state = StateOf(pid);
    if (state == ' ' || state == 'Z' || state == 'X') return false;
    if (std::chrono::steady_clock::now() > end) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string CommandOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ServerLifetime, AServerEndsWithTheTestProcessThatCrashesOrIsKilled) {
  for (const int signal : {SIGSEGV, SIGKILL}) {
    const std::string name = strsignal(signal);
    TempFolder folder;
    WriteKit(folder.path / "tables");
    int told[2];
    ASSERT_EQ(pipe2(told, O_CLOEXEC), 0);
    // The test process: starts its server, tells its pid, and dies without cleaning up.
    const pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
      ServerProcess server(folder.path, folder.path / "tables");
      const pid_t pid = server.Running() ? server.pid : -1;
      if (write(told[1], &pid, sizeof pid) != sizeof pid) _exit(1);
      std::signal(signal, SIG_DFL);  // no crash handler: the process just dies
      raise(signal);
      _exit(1);
    }
    close(told[1]);
    pid_t server = -1;
    pollfd p{told[0], POLLIN, 0};
    if (poll(&p, 1, 10'000) == 1) {
      ASSERT_EQ(read(told[0], &server, sizeof server), static_cast<ssize_t>(sizeof server));
    }
    close(told[0]);
    int status = 0;
    ASSERT_EQ(waitpid(test, &status, 0), test);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << name << ": the test process ended otherwise";
    ASSERT_GT(server, 0) << name << ": the test process started no server";
    EXPECT_FALSE(RunsAfter(server, 10'000)) << name << ": server " << server << " outlived its test";
    // Leave nothing behind when it did.
    if (StateOf(server) != ' ' && CommandOf(server).find("velmoran-server") != std::string::npos) kill(server, SIGKILL);
  }
}

}  // namespace
