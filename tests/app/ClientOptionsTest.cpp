// The client's command line: values it cannot use are refused by name with a non-zero exit
// status, before anything starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace {

using testing_support::RunProgram;

// The tests start this executable as a separate process and see only its exit status, its output
// and the files it leaves. It has to exist in the VELMORAN_TEST_BINARY_DIR folder before they run.
std::string Client() { return std::string(VELMORAN_TEST_BINARY_DIR) + "/velmoran"; }

TEST(ClientOptions, BadValuesAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    // Written without the "velmoran: " prefix, which the loop adds before it searches the output.
    std::string named;  // what the message must hold
  };
  // The numeric rows sit at the edges of what is taken: ports 0, 65536 and 70000 fall outside 1 to
  // 65535, the twenty nines overflow even 64 bits, and 1073741825 is 2^30 + 1. Others have
  // trailing characters, as in "80a" or "32M", so a valid leading number is not enough. The row
  // with --snapshot-every 0 also passes --snapshot, so that the value is refused and not the
  // missing folder.
  const Case cases[] = {
      {{"--port", "70000"}, "bad value \"70000\" for --port"},
      {{"--port", "0"}, "bad value \"0\" for --port"},
      {{"--port", "-5"}, "bad value \"-5\" for --port"},
      {{"--port", "80a"}, "bad value \"80a\" for --port"},
      {{"--port", "99999999999999999999"}, "bad value \"99999999999999999999\" for --port"},
      {{"--serverlist", "127.0.0.1"}, "bad value \"127.0.0.1\" for --serverlist"},
      {{"--serverlist", "127.0.0.1:65536"}, "bad value \"127.0.0.1:65536\" for --serverlist"},
      {{"--serverlist", ":8001"}, "bad value \":8001\" for --serverlist"},
      {{"--screen", "0x640"}, "bad value \"0x640\" for --screen"},
      {{"--screen", "1136"}, "bad value \"1136\" for --screen"},
      {{"--frames", "ten"}, "bad value \"ten\" for --frames"},
      {{"--seconds", "1s"}, "bad value \"1s\" for --seconds"},
      {{"--seconds", "-1"}, "bad value \"-1\" for --seconds"},
      {{"--snapshot-every", "0", "--snapshot", "shots"}, "bad value \"0\" for --snapshot-every"},
      {{"--snapshot-every", "2"}, "--snapshot-every needs --snapshot DIR"},
      {{"--snapshot", ""}, "bad value \"\" for --snapshot"},
      {{"--web-reply-limit", "0"}, "bad value \"0\" for --web-reply-limit"},
      {{"--web-timeout", "0"}, "bad value \"0\" for --web-timeout"},
      {{"--inbound-limit", "0"}, "bad value \"0\" for --inbound-limit"},
      {{"--inbound-limit", "1073741825"}, "bad value \"1073741825\" for --inbound-limit"},
      {{"--inbound-limit", "32M"}, "bad value \"32M\" for --inbound-limit"},
      {{"--port"}, "--port needs a value"},
      {{"--prot", "10001"}, "unknown option \"--prot\""},
  };
  for (const Case& c : cases) {
    const auto run = RunProgram(Client(), c.args);
    // Status 2 stands for a refused command line, as opposed to 1 for a run that started and
    // failed. EXPECT lets the remaining rows run after a mismatch, and the label tells which row
    // it was.
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_NE(run.output.find("velmoran: " + c.named), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("scene Login loaded"), std::string::npos) << c.named;  // nothing ran
  }
  const auto help = RunProgram(Client(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("usage: velmoran"), std::string::npos);
  EXPECT_NE(help.output.find("[--inbound-limit BYTES]"), std::string::npos);
  // A limit within the range is taken.
  testing_support::TempDir dir;
  // One frame is enough to get past option parsing and load the first scene, and it makes the
  // client exit by itself.
  const auto taken = RunProgram(Client(), {"--inbound-limit", "1048576", "--frames", "1", "--persistent",
                                           (dir.Path() / "persistent").string()});
  EXPECT_EQ(taken.status, 0) << taken.output;
  // This also shows that the text really appears on a normal start, without which its absence in
  // the loop above would prove nothing.
  EXPECT_NE(taken.output.find("scene Login loaded"), std::string::npos) << taken.output;
}

TEST(ClientOptions, SnapshotsAreWrittenEveryNFramesAndAfterTheLastOne) {
  testing_support::TempDir dir;
  const std::filesystem::path shots = dir.Path() / "shots";
  const auto run = RunProgram(Client(), {"--frames", "5", "--snapshot", shots.string(), "--snapshot-every", "2",
                                         "--persistent", (dir.Path() / "persistent").string(), "--screen", "568x320"});
  ASSERT_EQ(run.status, 0) << run.output;
  // Frames count from 1. With an interval of 2, frames 2 and 4 are due; 5 is not a multiple of 2
  // and is written only because it is the last.
  for (const char* name : {"2-Login.png", "4-Login.png", "5-Login.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(shots / name)) << name;
    EXPECT_NE(run.output.find("velmoran: snapshot " + (shots / name).string()), std::string::npos) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(shots / "3-Login.png"));

  // The last frame's snapshot cannot be written: the run says so in its status.
  dir.Write("blocker", "a file where the folder would be");
  // A regular file already has the folder's name, so the folder cannot be created. With a single
  // frame, the failing snapshot is also the final one.
  const auto blocked = RunProgram(Client(), {"--frames", "1", "--snapshot", (dir.Path() / "blocker").string(),
                                             "--persistent", (dir.Path() / "persistent").string()});
  EXPECT_EQ(blocked.status, 1) << blocked.output;
  EXPECT_NE(blocked.output.find("Snapshot: cannot"), std::string::npos) << blocked.output;
}

}  // namespace

namespace {

TEST(ClientOptions, AnInputScriptIsCheckedBeforeTheStartAndPlayedToItsEnd) {
  testing_support::TempDir dir("velmoran-input");
  const std::filesystem::path bad = dir.Path() / "bad.txt";
  const std::filesystem::path good = dir.Path() / "good.txt";
  // An ofstream does not create missing folders, so the directory must exist before the scripts
  // are written.
  std::filesystem::create_directories(dir.Path());
  {
    std::ofstream(bad) << "print\n# fine\nfly away\nprint\nwait soon\n";
    std::ofstream(good) << "wait object Login_Panel/Anchor/C/Button\nprint\n";
  }
  const auto refused = RunProgram(Client(), {"--input", bad.string(), "--persistent", dir.Path().string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find(bad.string() + ":3: unknown command \"fly\""), std::string::npos) << refused.output;
  // Finding the second fault in the same output shows that checking goes on after the first. Only
  // its position is compared, not the wording.
  EXPECT_NE(refused.output.find(bad.string() + ":5: "), std::string::npos) << refused.output;
  EXPECT_EQ(refused.output.find("scene Login loaded"), std::string::npos);

  // Neither --frames nor --seconds is given, so the run has to finish through the script's own
  // end.
  const auto played = RunProgram(Client(), {"--input", good.string(), "--persistent", dir.Path().string()});
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("screen: scene Login; screens LoginUISystem"), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("velmoran: input script done"), std::string::npos);
}

}  // namespace
