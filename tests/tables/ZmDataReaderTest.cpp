// The table-file reader: unscrambling over the whole file, line ends, the
// header, the end of the rows and the cells.
#include <gtest/gtest.h>

#include <random>

#include "TableTestSupport.h"
#include "engine/log/Log.h"
#include "framework/data/ZmDataReader.h"

namespace {

using table_test::PackageFolder;
using table_test::TableText;
using Rows = std::vector<std::vector<std::string>>;

Rows Read(std::string_view name, bool isEncrypt = true) { return ZmDataReader::ReaderData(name, isEncrypt).ToStrings(); }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Scrambles text given as UTF-16 units, by hand: unit i with key unit i mod 6.
std::string HandScrambled(const std::u16string& units) {
  const std::string& key = ZmDataReader::EncryptKey;
  std::u16string scrambled = units;
  for (std::size_t i = 0; i < scrambled.size(); ++i) scrambled[i] ^= static_cast<char16_t>(key[i % key.size()]);
  std::string out;
  for (std::size_t i = 0; i < scrambled.size(); ++i) {
    const char16_t u = scrambled[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (scrambled[++i] - 0xDC00));
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

TEST(ZmDataReader, RowsEndAtTheFirstEmptyLineWhateverTheLineEnds) {
  PackageFolder package;
  const Rows expected = {{"1", "A"}, {"2", "B"}};
  package.WriteTable("lf.pulsek", "n\nt\nd\nf\n1\tA\n2\tB\n\n3\tC\n");
  package.WriteTable("crlf.pulsek", "n\r\nt\r\nd\r\nf\r\n1\tA\r\n2\tB\r\n\r\n3\tC\r\n");
  package.WriteTable("mixed.pulsek", "n\r\nt\nd\r\nf\n1\tA\r\n2\tB\n");
  package.WriteTable("noend.pulsek", "n\nt\nd\nf\n1\tA\n2\tB");
  package.WriteTable("noendcrlf.pulsek", "n\r\nt\r\nd\r\nf\r\n1\tA\r\n2\tB");
  for (const char* name : {"lf.pulsek", "crlf.pulsek", "mixed.pulsek", "noend.pulsek", "noendcrlf.pulsek"}) {
    EXPECT_EQ(Read(name), expected) << name;
  }
}

TEST(ZmDataReader, HeaderIsAnyFourLines) {
  PackageFolder package;
  package.WriteTable("emptyheader.pulsek", "\n\n\n\n1\tA");
  EXPECT_EQ(Read("emptyheader.pulsek"), Rows({{"1", "A"}}));
  package.WriteTable("short.pulsek", "a\nb\nc\nd");
  EXPECT_TRUE(Read("short.pulsek").empty());
  package.WriteTable("emptyfifth.pulsek", "a\nb\nc\nd\n\n1\tA\n");
  EXPECT_TRUE(Read("emptyfifth.pulsek").empty());
  package.WriteTable("empty.pulsek", "");
  EXPECT_TRUE(Read("empty.pulsek").empty());
}

TEST(ZmDataReader, CellsKeepEmptyPiecesAndStrayCarriageReturns) {
  PackageFolder package;
  package.WriteTable("cells.pulsek", TableText({"1\t\tx\t", "2\tA\rB", "3\tC\r\r", " ", "\r\r"}));
  EXPECT_EQ(Read("cells.pulsek"),
            Rows({{"1", "", "x", ""}, {"2", "A\rB"}, {"3", "C\r"}, {" "}, {"\r"}}));
  // A lone CR at the very end, with no LF after it, is part of the cell too.
  package.WriteTable("lastcr.pulsek", "a\nb\nc\nd\n1\tA\r");
  EXPECT_EQ(Read("lastcr.pulsek"), Rows({{"1", "A\r"}}));
}

TEST(ZmDataReader, ScramblePositionRunsOverTheWholeFile) {
  PackageFolder package;
  // Eight units of header before the row: its first unit takes key unit 8 mod 6 = 2.
  const std::u16string plain = u"a\nb\nc\nd\nxy\t\u4E2D\U0001F600z";
  const std::string bytes = HandScrambled(plain);
  const std::string& key = ZmDataReader::EncryptKey;
  ASSERT_EQ(static_cast<unsigned char>(bytes[8]), static_cast<unsigned char>('x' ^ key[2]));
  package.WriteRaw("hand.pulsek", bytes);
  EXPECT_EQ(Read("hand.pulsek"), Rows({{"xy", "\xE4\xB8\xAD\xF0\x9F\x98\x80z"}}));
  // The packer's scramble makes the same bytes, and undoes itself.
  EXPECT_EQ(ZmDataReader::Scramble("a\nb\nc\nd\nxy\t\xE4\xB8\xAD\xF0\x9F\x98\x80z", key), bytes);
  EXPECT_EQ(ZmDataReader::Scramble(bytes, key), "a\nb\nc\nd\nxy\t\xE4\xB8\xAD\xF0\x9F\x98\x80z");
}

TEST(ZmDataReader, ScrambleOfLongMixedTextsMatchesTheUnitByUnitRule) {
  // Seeded random texts long enough for the block road, with ASCII runs, two-,
  // three- and four-byte characters in between.
  const char32_t alphabet[] = {U'a', U'\t', U'\n', U'\r', U'7', U',', U'\u00E9', U'\u4E2D', U'\u6587', U'\U0001F600'};
  std::mt19937 random(1104);
  for (int round = 0; round < 200; ++round) {
    std::u16string units;
    std::string utf8;
    const int length = std::uniform_int_distribution<int>(0, 400)(random);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < length; ++i) {
      const int r = pick(random);
      const char32_t c = r < 90 ? alphabet[r % 6] : alphabet[6 + r % 4];
      AppendUtf8(utf8, c);
      if (c < 0x10000) {
        units += static_cast<char16_t>(c);
      } else {
        units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    const std::string scrambled = ZmDataReader::Scramble(utf8, ZmDataReader::EncryptKey);
    ASSERT_EQ(scrambled, HandScrambled(units)) << round;
    ASSERT_EQ(ZmDataReader::Scramble(scrambled, ZmDataReader::EncryptKey), utf8) << round;
  }
}

// The split as the file format states it, one step after another: CR LF to
// LF, pieces at LF, four skipped, rows up to the first empty piece, cells at TAB.
Rows SplitAsStated(const std::string& text) {
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined += text[i];
  }
  auto split = [](const std::string& line, char at) {
    std::vector<std::string> pieces(1);
    for (char c : line) {
      if (c == at) {
        pieces.emplace_back();
      } else {
        pieces.back().push_back(c);
      }
    }
    return pieces;
  };
  const std::vector<std::string> lines = split(joined, '\n');
  Rows rows;
  for (std::size_t i = 4; i < lines.size() && !lines[i].empty(); ++i) rows.push_back(split(lines[i], '\t'));
  return rows;
}

TEST(ZmDataReader, SplitMatchesTheStatedStepsOnDenseSeparators) {
  // Seeded texts thick with TAB, LF and CR, long enough to cross the splitter's
  // 64-byte blocks at every offset with rows still running, read plain and
  // after the scramble.
  std::mt19937 random(1104);
  const char dense[] = {'a', '7', '\t', '\t', '\n', '\r', 'x', '\t', '\n', '\r'};
  const char sparse[] = {'a', '7', '\t', '\t', '\n', '\r', 'x', '\t', 'b', 'c', 'd', 'e'};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 260)(random);
    for (int i = 0; i < length; ++i)
      text += round % 2 ? dense[random() % sizeof dense] : sparse[random() % sizeof sparse];
    const Rows expected = SplitAsStated(text);
    ASSERT_EQ(ZmDataReader::ParseText(text, false, "").ToStrings(), expected) << round;
    const std::string scrambled = ZmDataReader::Scramble(text, ZmDataReader::EncryptKey);
    ASSERT_EQ(ZmDataReader::ParseText(scrambled, true, ZmDataReader::EncryptKey).ToStrings(), expected) << round;
  }
}

TEST(ZmDataReader, WithoutUnscramblingTheTextIsSplitAsItStands) {
  PackageFolder package;
  const std::string plain = TableText({"1\tA", "2\tB"});
  package.WriteRaw("plain.pulsek", plain);
  EXPECT_EQ(Read("plain.pulsek", false), Rows({{"1", "A"}, {"2", "B"}}));
  package.WriteTable("scrambled.pulsek", plain);
  const std::string scrambled = ZmDataReader::Scramble(plain, ZmDataReader::EncryptKey);
  EXPECT_EQ(Read("scrambled.pulsek", false), ZmDataReader::ParseText(scrambled, false, "").ToStrings());
  EXPECT_NE(Read("scrambled.pulsek", false), Read("scrambled.pulsek", true));
}

TEST(ZmDataReader, MissingFileGivesNoRowsAndNoMessage) {
  PackageFolder package;
  engine::LogCapture capture;
  EXPECT_TRUE(Read("00000000-0000-0000-0000-000000000000.pulsek").empty());
  EXPECT_TRUE(Read("../outside.pulsek").empty());
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(ZmDataReader, IllFormedUtf8DecodesToReplacementCharacters) {
  PackageFolder package;
  // A stray continuation byte and a cut three-byte sequence in a plain text.
  const std::string plain = "a\nb\nc\nd\n1\t\x80x\xE4\xB8";
  const std::string key = ZmDataReader::EncryptKey;
  std::string scrambled = ZmDataReader::Scramble(plain, key);
  package.WriteRaw("bad.pulsek", scrambled);
  const Rows rows = Read("bad.pulsek");
  ASSERT_EQ(rows.size(), 1u);
  // The ill-formed bytes arrive as U+FFFD, and the scramble still lines up after them.
  EXPECT_EQ(rows[0], std::vector<std::string>({"1", "\xEF\xBF\xBD" "x\xEF\xBF\xBD"}));
}

}  // namespace
