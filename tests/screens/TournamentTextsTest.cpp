// The tournament's texts as the package ships them: every row that the tournament screen and the
// battle screen's tournament panels fill, with the arguments those screens pass, reads as its
// own words with each argument in place.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "framework/ui/AtomUI.h"

namespace {

// A row and the arguments its screen passes.
struct Use {
  const char* row;
  engine::Values args;
};

// The text that a fresh table had in every one of these rows before they were written.
constexpr const char* kPlaceholder = "锦标赛{0}";

// The numbers k of the "{k}" in a text.
std::set<int> PlaceholderNumbers(const std::string& text) {
  std::set<int> numbers;
  for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    const std::size_t close = text.find('}', at);
    if (close == std::string::npos) break;
    const std::string digits = text.substr(at + 1, close - at - 1);
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
      numbers.insert(std::stoi(digits));
  }
  return numbers;
}

TEST(TournamentTexts, EveryRowAScreenFillsReadsAsWordsWithItsArgumentsInPlace) {
  engine::Package::SetRoot(VELMORAN_TEST_PACKAGE);
  const std::vector<Use> uses = {
      // The street page.
      {"champion_015", {3}},  // the last rank in a degree played
      {"champion_016", {}},   // went up from it
      {"champion_017", {}},
      {"champion_020", {}},
      {"champion_021", {}},
      {"champion_022", {3}},  // the places that go up
      {"champion_023", {}},
      {"champion_024", {}},
      {"champion_025", {}},
      {"champion_026", {}},
      {"champion_055", {}},
      {"champion_056", {}},
      // The rank page.
      {"champion_002", {}},
      {"champion_007", {}},
      {"champion_008", {}},
      {"champion_009", {2}},
      {"champion_010", {}},
      // The result page.
      {"champion_013", {}},
      {"champion_014", {}},
      {"champion_027", {}},
      {"champion_028", {std::string("疾风")}},  // a member's name
      {"champion_032", {2}},                     // defences
      {"champion_048", {10}},                    // the final rank
      {"champion_050", {}},
      {"champion_051", {}},
      // The battle screen's tournament result, information and interruption panels.
      {"champion_033", {}},
      {"champion_034", {4}},  // wins of the tag match
      {"champion_035", {}},
      {"champion_040", {5}},  // wins in a row that go up at once
      {"champion_042", {}},
      {"champion_043", {}},
      {"champion_044", {}},
      {"champion_045", {}},
      {"champion_053", {}},
      {"champion_054", {}},
  };
  std::set<std::string> seen;
  for (const Use& use : uses) {
    SCOPED_TRACE(use.row);
    const std::optional<std::string> raw = AtomUI::GetUI_Text(use.row);
    ASSERT_TRUE(raw.has_value()) << "no such row";
    EXPECT_NE(*raw, kPlaceholder);
    // Each place says its own thing: no two rows read alike.
    EXPECT_TRUE(seen.insert(*raw).second) << *raw << " is the text of another row as well";
    std::set<int> wanted;
    for (int k = 0; k < static_cast<int>(use.args.size()); ++k) wanted.insert(k);
    EXPECT_EQ(PlaceholderNumbers(*raw), wanted) << *raw;
    const std::string shown = AtomUI::GetUI_Text(use.row, use.args).value_or("");
    EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
    for (const std::any& arg : use.args) {
      const std::string* name = std::any_cast<std::string>(&arg);
      const std::string text = name ? *name : std::to_string(std::any_cast<int>(arg));
      EXPECT_NE(shown.find(text), std::string::npos) << shown << " lacks " << text;
    }
  }
}

}  // namespace
