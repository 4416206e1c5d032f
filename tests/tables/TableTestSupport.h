#pragma once
// Helpers of the table tests: a package folder of the test's own and table
// files written into its "Pulsek" folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"
#include "framework/data/ZmDataReader.h"
#include "support/TempDir.h"

namespace table_test {

// A fresh package folder per test, made the package root while the test runs.
class PackageFolder {
 public:
  PackageFolder() : root_(temp_.Path()) {
    std::filesystem::create_directories(root_ / "Pulsek");
    previous_ = engine::Package::Root();
    engine::Package::SetRoot(root_);
  }
  ~PackageFolder() { engine::Package::SetRoot(previous_); }
  PackageFolder(const PackageFolder&) = delete;
  PackageFolder& operator=(const PackageFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }

  // Writes bytes as Pulsek/<name>.
  void WriteRaw(std::string_view name, std::string_view bytes) const {
    std::ofstream out(root_ / "Pulsek" / std::string(name), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Writes plain text scrambled with the reader's key, as the packer does.
  void WriteTable(std::string_view name, std::string_view plain) const {
    WriteRaw(name, ZmDataReader::Scramble(std::string(plain), ZmDataReader::EncryptKey));
  }

 private:
  testing_support::TempDir temp_{"velmoran-tables"};
  std::filesystem::path root_;
  std::filesystem::path previous_;
};

// Four header lines, then the rows, each line ended by LF.
inline std::string TableText(const std::vector<std::string>& rows) {
  std::string text = "h1\nh2\nh3\nh4\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

inline std::vector<std::vector<std::string>> Cells(std::initializer_list<std::vector<std::string>> rows) { return rows; }

}  // namespace table_test
