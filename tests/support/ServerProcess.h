#pragma once
// Runs velmoran-server in a folder of its own (database, log, table sources) on free ports
// and stops it on destruction; a test can hold it still (SIGSTOP) to keep a reply out. The
// server is killed when the thread that made it ends, so make it on the test's own thread.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

// A temporary folder for a server's database and tables.
class TempFolder {
 public:
  testing_support::TempDir dir{"velmoran-net"};
  const std::filesystem::path path = dir.Path();
};

class ServerProcess {
 public:
  static std::string Binary() { return std::string(VELMORAN_TEST_BINARY_DIR) + "/velmoran-server"; }

  // Starts the server (binary) on the database in folder; tablesDir holds the table sources;
  // options go to the server as they are.
  ServerProcess(const std::filesystem::path& folder, const std::filesystem::path& tablesDir,
                const std::vector<std::string>& options = {}, const std::string& binary = Binary()) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return;
    const std::string log = (folder / "server.log").string();
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    std::vector<std::string> args = {"--port", "0", "--serverlist-port", "0",
                                     "--db", (folder / "server.db").string(), "--tables", tablesDir.string()};
    args.insert(args.end(), options.begin(), options.end());
    // The server dies with the test's thread: a test that crashes leaves none behind.
    if (err >= 0) pid = testing_support::StartProgram(binary, args, out[1], err);
    if (err >= 0) close(err);
    close(out[1]);
    ReadPorts(out[0]);
    close(out[0]);
  }

  ~ServerProcess() {
    if (pid <= 0) return;
    // A stopped process keeps the terminating signal pending until it is continued.
    if (paused) Resume();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }

  bool Running() const { return pid > 0 && gamePort > 0 && listPort > 0; }

  // False once the process has ended (it is reaped then).
  bool Alive() {
    if (pid <= 0) return false;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) return true;
    pid = -1;
    return false;
  }

  // Stops the process and waits until it stands still: from then on it reads and answers
  // nothing. False when it has ended.
  bool Pause() {
    if (pid <= 0 || kill(pid, SIGSTOP) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, WUNTRACED) == pid) {
      if (WIFSTOPPED(status)) return paused = true;
      if (WIFEXITED(status) || WIFSIGNALED(status)) {
        pid = -1;
        return false;
      }
    }
    return false;
  }

  // Lets a paused process go on; what reached it meanwhile is answered now.
  bool Resume() {
    if (pid <= 0 || kill(pid, SIGCONT) != 0) return false;
    paused = false;
    return true;
  }

  pid_t pid = -1;
  bool paused = false;
  int gamePort = -1;
  int listPort = -1;

 private:
  // Waits (at most 10 s) for the line that names the ports.
  void ReadPorts(int fd) {
    std::string text;
    char buf[256];
    for (int waited = 0; waited < 100 && text.find('\n') == std::string::npos; ++waited) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<std::size_t>(n));
    }
    std::smatch m;
    if (std::regex_search(text, m, std::regex(R"(game 127\.0\.0\.1:(\d+) server-list 127\.0\.0\.1:(\d+))"))) {
      gamePort = std::stoi(m[1]);
      listPort = std::stoi(m[2]);
    }
  }
};

// Writes a table source: names, types, descriptions, a free line, then the rows.
inline void WriteTable(const std::filesystem::path& file, const std::vector<std::string>& names,
                       const std::vector<std::vector<std::string>>& rows) {
  std::ofstream out(file);
  auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "\t" : "") << cells[i];
    out << "\n";
  };
  line(names);
  line(std::vector<std::string>(names.size(), "string"));
  line(names);
  out << "\n";
  for (const auto& row : rows) line(row);
}
