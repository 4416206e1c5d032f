// The client's command line: values it cannot use are refused by name with a non-zero exit
// status, before anything starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Program.h"

namespace {

using testing_support::RunProgram;

std::string Client() { return std::string(VELMORAN_TEST_BINARY_DIR) + "/velmoran"; }

TEST(ClientOptions, BadValuesAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    std::string named;  // what the message must hold
  };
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
      {{"--port"}, "--port needs a value"},
      {{"--prot", "10001"}, "unknown option \"--prot\""},
  };
  for (const Case& c : cases) {
    const auto run = RunProgram(Client(), c.args);
    EXPECT_EQ(run.status, 2) << c.named;
    EXPECT_NE(run.output.find("velmoran: " + c.named), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("scene Login loaded"), std::string::npos) << c.named;  // nothing ran
  }
  const auto help = RunProgram(Client(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("usage: velmoran"), std::string::npos);
}

}  // namespace
