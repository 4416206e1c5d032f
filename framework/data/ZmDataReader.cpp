/*
 * Turns a packaged table file into rows of cells: ReaderData has ReadText fetch and unscramble the
 * bytes, then ParseText records where each cell lies in the text. Scramble undoes the XOR, in
 * place where the key allows it, and otherwise through ScrambleUnits, which goes to UTF-16 and
 * back. Both roads share DecodeOne and AppendUtf8 and must agree on the key position, so the
 * switch between them can happen in mid-text. The only state shared between calls is the static
 * EncryptKey, which ReadText reads each time it unscrambles.
 */
#include "framework/data/ZmDataReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "velmoran/BuildSettings.h"

std::string ZmDataReader::EncryptKey = VELMORAN_ENCRYPT_KEY;

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]. Returns the code point and sets len;
// an ill-formed sequence gives U+FFFD and the length of its maximal subpart
// (at least 1), as the Unicode standard recommends.
char32_t DecodeOne(const unsigned char* p, std::size_t n, std::size_t i, std::size_t& len) {
  const unsigned char b0 = p[i];
  if (b0 < 0x80) {
    len = 1;
    return b0;
  }
  std::size_t need;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // A lower second byte would be an overlong form of a code point below 0x800; the F0 case below
    // does the same for 0x10000, and the F4 case keeps the result within U+10FFFF.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    len = 1;
    return kReplacement;
  }
  std::size_t k = 1;
  for (; k <= need; ++k) {
    if (i + k >= n) break;
    const unsigned char b = p[i + k];
    const unsigned char low = k == 1 ? lo : 0x80;
    const unsigned char high = k == 1 ? hi : 0xBF;
    if (b < low || b > high) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (k <= need) {
    len = k;  // lead byte plus the continuation bytes that were still possible
    return kReplacement;
  }
  len = need + 1;
  return cp;
}

// Does not check cp: callers must pass no surrogate and nothing above U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::u16string ToUnits(std::string_view text) {
  std::u16string units;
  // Enough for any input, since a sequence never yields more units than it has bytes.
  units.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t cp = DecodeOne(p, text.size(), i, len);
    if (cp < 0x10000) {
      units.push_back(static_cast<char16_t>(cp));
    } else {
      // Code points from 0x10000 up become a surrogate pair: U+1F600 leaves 0xF600, whose upper
      // ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return units;
}

void AppendUnits(std::string& out, const std::u16string& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);  // a lone surrogate has no UTF-8 form
    } else {
      AppendUtf8(out, u);
    }
  }
}

// The general road: whole text to UTF-16 units, XOR, back to UTF-8. `phase` is
// the key position of the first unit.
std::string ScrambleUnits(std::string_view text, const std::u16string& key, std::size_t phase) {
  std::u16string units = ToUnits(text);
  for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= key[(phase + i) % key.size()];
  std::string out;
  out.reserve(text.size());
  AppendUnits(out, units);
  return out;
}

}  // namespace

std::string ZmDataReader::Scramble(std::string text, std::string_view keyText) {
  const std::u16string key = ToUnits(keyText);
  // Also keeps the key length from being zero in the divisions and remainders that follow.
  if (key.empty()) return text;
  bool asciiKey = true;
  for (char16_t u : key) asciiKey = asciiKey && u < 0x80;
  // A key unit of 0x80 or more could change a character's encoded length or turn it into a
  // surrogate, so such keys cannot work in place. The length limit bounds the block computed
  // below.
  if (!asciiKey || key.size() > 64) return ScrambleUnits(text, key, 0);

  // With a key of ASCII units every unit keeps its UTF-8 length, so valid text
  // is transformed in place. Runs of ASCII go a block at a time (a whole number
  // of key lengths, so the key position is the same after the block); an
  // ill-formed sequence hands the rest of the text to the general road.
  auto* p = reinterpret_cast<unsigned char*>(text.data());
  const std::size_t n = text.size();
  const std::size_t keyLength = key.size();
  // The least common multiple of the key length and 16: a key of 6 gives 48 bytes, which is three
  // SSE registers and eight whole keys.
  const std::size_t block = keyLength * 16 / std::gcd(keyLength, std::size_t{16});
  // The extra key length lets a block start reading at any k below keyLength without running past
  // the end.
  std::vector<unsigned char> stream(block + keyLength);
  for (std::size_t j = 0; j < stream.size(); ++j) stream[j] = static_cast<unsigned char>(key[j % keyLength]);
  std::size_t k = 0;
  std::size_t i = 0;
  while (i < n) {
    if (i + block <= n) {
#if defined(__SSE2__)
      __m128i high = _mm_setzero_si128();
      for (std::size_t j = 0; j < block; j += 16)
        high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + j)));
      // No byte has its top bit set, so the block is pure ASCII and each byte is exactly one unit.
      if (_mm_movemask_epi8(high) == 0) {
        const unsigned char* s = stream.data() + k;
        for (std::size_t j = 0; j < block; j += 16) {
          auto* at = reinterpret_cast<__m128i*>(p + i + j);
          _mm_storeu_si128(at, _mm_xor_si128(_mm_loadu_si128(at), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + j))));
        }
        i += block;
        continue;
      }
#else
      std::uint64_t high = 0;
      for (std::size_t j = 0; j < block; j += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i + j, 8);
        high |= word;
      }
      if ((high & 0x8080808080808080ull) == 0) {
        const unsigned char* s = stream.data() + k;
        for (std::size_t j = 0; j < block; j += 8) {
          std::uint64_t word, mask;
          std::memcpy(&word, p + i + j, 8);
          std::memcpy(&mask, s + j, 8);
          word ^= mask;
          std::memcpy(p + i + j, &word, 8);
        }
        i += block;
        continue;
      }
#endif
    }
    // One block's worth unit by unit.
    const std::size_t stop = std::min(n, i + block);
    while (i < stop) {
      const unsigned char b = p[i];
      if (b < 0x80) {
        p[i] = static_cast<unsigned char>(b ^ key[k]);
        ++i;
        if (++k == keyLength) k = 0;
        continue;
      }
      std::size_t len = 0;
      const char32_t cp = DecodeOne(p, n, i, len);
      // U+FFFD really present in the text, as EF BF BD, is valid and stays on this road; only one
      // that stands for a bad sequence leaves it.
      if (cp == kReplacement && !(len == 3 && p[i] == 0xEF && p[i + 1] == 0xBF && p[i + 2] == 0xBD)) {
        // The bytes before i are already scrambled and are kept; the rest continues at key
        // position k, so no unit is XOR-ed twice or with the wrong key unit.
        std::string out(text.data(), i);
        out += ScrambleUnits(std::string_view(text).substr(i), key, k);
        return out;
      }
      char32_t scrambled;
      if (cp < 0x10000) {
        scrambled = cp ^ key[k];
        if (++k == keyLength) k = 0;
      } else {
        // A pair uses up two key positions. The key changes only the low seven bits, so each half
        // stays in its own surrogate range and the result still takes four bytes.
        char16_t high = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        char16_t low = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        high ^= key[k];
        if (++k == keyLength) k = 0;
        low ^= key[k];
        if (++k == keyLength) k = 0;
        scrambled = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
      }
      std::string encoded;
      AppendUtf8(encoded, scrambled);
      std::memcpy(p + i, encoded.data(), len);  // same length, see above
      i += len;
    }
  }
  return text;
}

namespace {

// Cell offsets are 32-bit.
bool TooLarge(std::size_t bytes) {
  if (bytes < std::numeric_limits<std::uint32_t>::max()) return false;
  engine::Log::Error("ZmDataReader: table file larger than 4 GB refused");
  return true;
}

}  // namespace

ZmDataReader::Rows ZmDataReader::ParseText(std::string bytes, bool isEncrypt, std::string_view key) {
  Rows rows;
  if (TooLarge(bytes.size())) return rows;
  rows.text_ = isEncrypt ? Scramble(std::move(bytes), key) : std::move(bytes);
  // Taken only once text_ has its final content, as the offsets are measured from here. Offsets
  // rather than pointers survive a move of Rows even when a short string's characters change
  // address.
  const char* const base = rows.text_.data();
  rows.cells_.reserve(rows.text_.size() / 6 + 1);
  ForEachRow(rows.text_, [&](std::span<const std::string_view> cells) {
    rows.rowStart_.push_back(static_cast<std::uint32_t>(rows.cells_.size()));
    for (std::string_view cell : cells)
      rows.cells_.push_back({static_cast<std::uint32_t>(cell.data() - base), static_cast<std::uint32_t>(cell.size())});
    return true;
  });
  // The closing entry gives the last row its end: rows of 2 and 3 cells are stored as 0, 2, 5.
  // Without rows the list stays empty, which size() reads as 0.
  if (!rows.rowStart_.empty()) rows.rowStart_.push_back(static_cast<std::uint32_t>(rows.cells_.size()));
  return rows;
}

std::string ZmDataReader::ReadText(std::string_view path, bool isEncrypt) {
  std::string relative = "Pulsek/";
  relative += path;
  std::optional<std::string> bytes = engine::Package::ReadFile(relative);
  // A file over the size limit also yields empty text, and TooLarge logs that case.
  if (!bytes || TooLarge(bytes->size())) return std::string();
  return isEncrypt ? Scramble(std::move(*bytes), EncryptKey) : std::move(*bytes);
}

ZmDataReader::Rows ZmDataReader::ReaderData(std::string_view path, bool isEncrypt) {
  // The text arrives already unscrambled, hence false and no key here; a second pass would
  // scramble it again. Empty text has no header lines and so gives no rows.
  return ParseText(ReadText(path, isEncrypt), false, {});
}

std::vector<std::string> ZmDataReader::Rows::Row::ToStrings() const {
  std::vector<std::string> out;
  out.reserve(count_);
  for (std::size_t k = 0; k < count_; ++k) out.emplace_back((*this)[k]);
  return out;
}

std::vector<std::vector<std::string>> ZmDataReader::Rows::ToStrings() const {
  std::vector<std::vector<std::string>> out;
  out.reserve(size());
  for (std::size_t r = 0; r < size(); ++r) out.push_back((*this)[r].ToStrings());
  return out;
}
