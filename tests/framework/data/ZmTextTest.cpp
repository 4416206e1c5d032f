// A table row's text reads as a const std::string does; a borrowed text copies
// nothing, every copy owns its characters.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_set>

#include "framework/data/ZmText.h"

namespace {

TEST(ZmText, ReadsComparesAndJoinsAsAString) {
  const ZmText empty;
  EXPECT_TRUE(empty.empty());
  // Even a default text must give a valid, terminated C string, not a null pointer.
  EXPECT_STREQ(empty.c_str(), "");

  const std::string owner = "Prefabs/Wheels/x";
  const ZmText text(owner);
  EXPECT_EQ(text.size(), owner.size());
  EXPECT_STREQ(text.c_str(), owner.c_str());
  EXPECT_NE(text.data(), owner.data());  // its own copy
  EXPECT_TRUE(text == "Prefabs/Wheels/x" && "Prefabs/Wheels/x" == text);
  EXPECT_TRUE(text == owner && owner == text && text == std::string_view(owner));
  EXPECT_TRUE(text != "Prefabs" && text == ZmText("Prefabs/Wheels/x"));
  EXPECT_TRUE(ZmText("a") < ZmText("b") && ZmText("a") < "b" && std::string("a") < ZmText("b"));
  // "Prefabs" has seven letters, so the slash is at index 7 and the six characters from 8 on are
  // "Wheels".
  EXPECT_EQ(text.find('/'), 7u);
  EXPECT_EQ(text.substr(8, 6), "Wheels");
  EXPECT_TRUE(text.starts_with("Prefabs") && text.ends_with("/x"));

  EXPECT_EQ("res/" + text + ".png", "res/Prefabs/Wheels/x.png");
  EXPECT_EQ(owner + text, owner + owner);
  EXPECT_EQ(text + '!', owner + '!');
  EXPECT_EQ(ZmText("a") + ZmText("b"), "ab");

  const std::string converted = text;
  const std::string_view viewed = text;
  EXPECT_EQ(converted, owner);
  // The view points at the text's own characters, so it must not outlive the text.
  EXPECT_EQ(viewed.data(), text.data());
  // Between a text and a std::string, ?: takes the std::string.
  static_assert(std::is_same_v<decltype(true ? text : std::string()), std::string>);

  std::ostringstream out;
  out << text;
  EXPECT_EQ(out.str(), owner);
  const std::unordered_set<ZmText> set = {ZmText("a"), ZmText("b"), ZmText("a")};
  EXPECT_EQ(set.size(), 2u);
  // Texts hash like string views of the same characters, so equal contents give equal hashes
  // wherever the characters live.
  EXPECT_EQ(std::hash<ZmText>()(text), std::hash<std::string_view>()(owner));
  const std::map<ZmText, int> ordered = {{ZmText("b"), 2}, {ZmText("a"), 1}};
  EXPECT_EQ(ordered.begin()->first, "a");
}

TEST(ZmText, BorrowedTextsCopyNothingAndCopiesOwnTheirCharacters) {
  auto buffer = std::make_unique<char[]>(8);
  // Seven bytes: ab, a zero, cd, the written zero and the literal's own terminator. Offset 3 is
  // the "c", and the zero behind "cd" lets c_str work without a copy.
  std::memcpy(buffer.get(), "ab\0cd\0", 7);
  ZmText borrowed = ZmText::Borrow(buffer.get() + 3, 2);
  EXPECT_EQ(borrowed.data(), buffer.get() + 3);
  EXPECT_STREQ(borrowed.c_str(), "cd");

  ZmText copy = borrowed;
  ZmText assigned;
  assigned = borrowed;
  ZmText moved = std::move(borrowed);
  EXPECT_EQ(moved.data(), buffer.get() + 3);  // a move keeps the borrow
  EXPECT_TRUE(borrowed.empty());
  // From here on the moved text points at freed memory and is not read again; the two copies must
  // still be intact.
  buffer.reset();
  EXPECT_EQ(copy, "cd");
  EXPECT_EQ(assigned, "cd");

  // Set from its own characters, from literals and from strings.
  ZmText text("0123456789");
  // The source lies inside the text being assigned, so its characters must not be released or
  // overwritten before they are copied. Four characters from index 3 give "3456".
  text = text.view().substr(3, 4);
  EXPECT_EQ(text, "3456");
  // The shorter result needs a new terminator right after its last character.
  EXPECT_EQ(text.c_str()[4], '\0');
  const std::string longer = "long enough to leave any small-string room behind";
  text = longer;
  EXPECT_EQ(text, longer);
  text = "";
  EXPECT_TRUE(text.empty());
  ZmText other("x");
  std::swap(text, other);
  EXPECT_EQ(text, "x");
  EXPECT_TRUE(other.empty());
}

}  // namespace
