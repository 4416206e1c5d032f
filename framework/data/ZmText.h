#pragma once
// The text of a table's text cell. A loaded row's text points into the table's
// own copy of its file text (a NUL after every text cell, so c_str() works),
// which the table keeps as long as its rows live: loading a table copies no
// cell. A text set by code, and every copy of a text, owns its characters, so
// a copied row or field stays valid after its table is gone.
//
// It reads as a const std::string does: size, data, c_str, comparisons with
// strings and literals, +, hashing, stream output, and it converts to
// std::string_view and to std::string.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class ZmText {
 public:
  using size_type = std::size_t;
  using value_type = char;
  using const_iterator = const char*;
  using iterator = const char*;
  static constexpr size_type npos = std::string_view::npos;

  ZmText() noexcept = default;
  ZmText(const char* text) { Own(text, std::strlen(text)); }
  // Explicit, so that a choice between a text and a std::string (as in a ?:)
  // takes the std::string.
  explicit ZmText(std::string_view text) { Own(text.data(), text.size()); }
  explicit ZmText(const std::string& text) { Own(text.data(), text.size()); }
  ZmText(const ZmText& other) { Own(other.data_, other.size_); }
  ZmText(ZmText&& other) noexcept : data_(other.data_), size_(other.size_), owned_(other.owned_) { other.Forget(); }
  ~ZmText() { Free(); }

  ZmText& operator=(const ZmText& other) {
    if (this != &other) Assign(other.data_, other.size_);
    return *this;
  }
  ZmText& operator=(ZmText&& other) noexcept {
    if (this != &other) {
      Free();
      data_ = other.data_;
      size_ = other.size_;
      owned_ = other.owned_;
      other.Forget();
    }
    return *this;
  }
  ZmText& operator=(std::string_view text) {
    Assign(text.data(), text.size());
    return *this;
  }
  ZmText& operator=(const std::string& text) { return *this = std::string_view(text); }
  ZmText& operator=(const char* text) { return *this = std::string_view(text); }

  /// A text that points at `size` characters of a text that outlives it and
  /// holds a NUL right after them; nothing is copied.
  static ZmText Borrow(const char* text, size_type size) noexcept {
    ZmText borrowed;
    borrowed.data_ = text;
    borrowed.size_ = static_cast<std::uint32_t>(size);
    return borrowed;
  }

  const char* data() const noexcept { return data_; }
  const char* c_str() const noexcept { return data_; }
  size_type size() const noexcept { return size_; }
  size_type length() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const char* begin() const noexcept { return data_; }
  const char* end() const noexcept { return data_ + size_; }
  char operator[](size_type i) const noexcept { return data_[i]; }
  char front() const noexcept { return data_[0]; }
  char back() const noexcept { return data_[size_ - 1]; }

  std::string_view view() const noexcept { return std::string_view(data_, size_); }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return std::string(data_, size_); }
  std::string str() const { return std::string(data_, size_); }

  size_type find(std::string_view what, size_type from = 0) const noexcept { return view().find(what, from); }
  size_type find(char c, size_type from = 0) const noexcept { return view().find(c, from); }
  size_type rfind(std::string_view what, size_type from = npos) const noexcept { return view().rfind(what, from); }
  size_type rfind(char c, size_type from = npos) const noexcept { return view().rfind(c, from); }
  std::string substr(size_type from = 0, size_type count = npos) const { return std::string(view().substr(from, count)); }
  int compare(std::string_view other) const noexcept { return view().compare(other); }
  bool starts_with(std::string_view what) const noexcept { return view().starts_with(what); }
  bool ends_with(std::string_view what) const noexcept { return view().ends_with(what); }

  friend bool operator==(const ZmText& a, std::string_view b) noexcept { return a.view() == b; }
  friend std::strong_ordering operator<=>(const ZmText& a, std::string_view b) noexcept { return a.view() <=> b; }

  // Exact matches for every common operand, so that no pair of conversions competes.
  friend std::string operator+(const ZmText& a, const ZmText& b) { return Join(a.view(), b.view()); }
  friend std::string operator+(const ZmText& a, std::string_view b) { return Join(a.view(), b); }
  friend std::string operator+(std::string_view a, const ZmText& b) { return Join(a, b.view()); }
  friend std::string operator+(const ZmText& a, const std::string& b) { return Join(a.view(), b); }
  friend std::string operator+(const std::string& a, const ZmText& b) { return Join(a, b.view()); }
  friend std::string operator+(const ZmText& a, const char* b) { return Join(a.view(), b); }
  friend std::string operator+(const char* a, const ZmText& b) { return Join(a, b.view()); }
  friend std::string operator+(const ZmText& a, char b) { return Join(a.view(), std::string_view(&b, 1)); }
  friend std::string operator+(char a, const ZmText& b) { return Join(std::string_view(&a, 1), b.view()); }

  friend std::ostream& operator<<(std::ostream& out, const ZmText& text);

 private:
  static std::string Join(std::string_view a, std::string_view b) {
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return joined;
  }
  void Own(const char* text, size_type size) {
    if (size == 0) return;  // the shared empty text
    char* copy = new char[size + 1];
    std::memcpy(copy, text, size);
    copy[size] = '\0';
    data_ = copy;
    size_ = static_cast<std::uint32_t>(size);
    owned_ = true;
  }
  void Assign(const char* text, size_type size) {
    ZmText fresh;
    fresh.Own(text, size);  // before letting go, as text may lie in this one's own characters
    *this = std::move(fresh);
  }
  void Free() noexcept {
    if (owned_) delete[] data_;
  }
  void Forget() noexcept {
    data_ = "";
    size_ = 0;
    owned_ = false;
  }

  const char* data_ = "";
  std::uint32_t size_ = 0;
  bool owned_ = false;  // data_ is this text's own block
};

template <>
struct std::hash<ZmText> {
  std::size_t operator()(const ZmText& text) const noexcept { return std::hash<std::string_view>()(text.view()); }
};
