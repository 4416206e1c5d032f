// velmoran-tables: the configuration-table packer.
//   velmoran-tables pack SOURCE.tsv OUT.pulsek [--key KEY]
//   velmoran-tables pack-all SOURCE_DIR PACKAGE_DIR [--key KEY]
//   velmoran-tables dump FILE.pulsek [--key KEY]
#include <iostream>
#include <string>
#include <vector>

#include "tools/tables/TablePacker.h"
#include "velmoran/BuildSettings.h"

namespace {

constexpr const char* kUsage =
    "usage: velmoran-tables pack SOURCE.tsv OUT.pulsek [--key KEY]\n"
    "       velmoran-tables pack-all SOURCE_DIR PACKAGE_DIR [--key KEY]\n"
    "       velmoran-tables dump FILE.pulsek [--key KEY]\n"
    "KEY: six printable ASCII characters (default: the build's key)\n"
    "pack refuses a source whose header or rows the game would not load whole;\n"
    "dump refuses a file whose decoded header fits no table (a wrong key) or whose rows are cut.\n";

// Returns the exit code for main to pass on: 2 for a wrong command line, against 1 for work that
// was refused.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The build's key is only the starting value and goes through the same check as one given with
  // --key.
  std::string key = VELMORAN_ENCRYPT_KEY;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // Accepted before or after the command, and the last one wins. Other arguments, even unknown
    // options, are kept as positional and so upset the counts tested below.
    if (arg == "--key") {
      if (i + 1 >= argc) return Usage();
      key = argv[++i];
    } else {
      args.push_back(arg);
    }
  }
  if (args.empty()) return Usage();
  // Checked ahead of the commands, so a bad key touches no file.
  if (!table_packer::IsValidKey(key)) {
    std::cerr << "velmoran-tables: the key must be six printable ASCII characters\n";
    return 2;
  }
  const std::string& command = args[0];
  // The count includes the command itself: 3 is "pack" and two paths. A wrong count falls through
  // to the usage text at the end.
  if (command == "pack" && args.size() == 3) {
    std::string error;
    if (!table_packer::PackFile(args[1], args[2], key, error)) {
      std::cerr << "velmoran-tables: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "pack-all" && args.size() == 3) {
    std::vector<std::string> errors;
    int packed = 0;
    const int refused = table_packer::PackAll(args[1], args[2], key, errors, packed);
    for (const std::string& error : errors) std::cerr << "velmoran-tables: " << error << "\n";
    // One refusal makes the exit code 1 even if other tables were packed, and those stay written.
    if (refused > 0) {
      std::cerr << "velmoran-tables: " << refused << " table source(s) refused, " << packed << " packed\n";
      return 1;
    }
    return 0;
  }
  if (command == "dump" && args.size() == 2) {
    const table_packer::DumpResult dump = table_packer::DumpFile(args[1], key);
    if (!dump.ok) {
      std::cerr << "velmoran-tables: " << dump.error << "\n";
      return 1;
    }
    // Standard output gets rows only, and messages go to standard error, so the dump can be
    // redirected to a file.
    std::cout << dump.rows;
    return 0;
  }
  return Usage();
}
