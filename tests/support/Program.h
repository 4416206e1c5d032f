#pragma once
// Runs a program of the build with arguments (no shell between) and gives its exit status
// and what it wrote.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ProgramRun {
  int status = -1;     // the exit status; -1 when it did not start or did not exit
  std::string output;  // standard output and standard error together
};

// Starts binary with arguments, its standard output and error on the given descriptors,
// and returns its pid; -1 when it could not be started. The program is killed when the thread
// that started it ends, so that a test that crashes or is killed leaves none behind: start it
// from the test's own thread, never from a thread that ends before the program should.
inline pid_t StartProgram(const std::string& binary, const std::vector<std::string>& arguments, int out, int err) {
  std::vector<std::string> args = {binary};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The child tells a failed exec through this pipe; a successful exec closes it unwritten.
  int failed[2];
  if (pipe2(failed, O_CLOEXEC) != 0) return -1;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here: the test process may run other threads. The
    // parent may have died before the death signal was asked for; then nobody is left to send it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(127);
    execve(argv[0], argv.data(), environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t told = write(failed[1], &error, sizeof error);
    _exit(127);
  }
  close(failed[1]);
  int error = 0;
  ssize_t n;
  while ((n = read(failed[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(failed[0]);
  if (pid > 0 && n > 0) {
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

inline ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& arguments) {
  ProgramRun run;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return run;
  const pid_t pid = StartProgram(binary, arguments, out[1], out[1]);
  close(out[1]);
  char buf[4096];
  ssize_t n;
  while (pid > 0 && (n = read(out[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace testing_support
