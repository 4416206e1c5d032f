#pragma once
// The "Profiler/Memory" tabs: a snapshot of every loaded object of one kind,
// sorted by size, with likely duplicates (same name, type and size) flagged.
// Also Converter, the screen-unit and byte conversions.
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "devtools/Debugger.h"

/// One sampled object.
class Sample {
 public:
  Sample(std::string name, std::string type, std::int64_t size)
      : m_Name(std::move(name)), m_Type(std::move(type)), m_Size(size) {}
  const std::string& Name() const { return m_Name; }
  const std::string& Type() const { return m_Type; }
  std::int64_t Size() const { return m_Size; }
  bool Highlight() const { return m_Highlight; }
  void SetHighlight(bool h) { m_Highlight = h; }

 private:
  std::string m_Name;
  std::string m_Type;
  std::int64_t m_Size;
  bool m_Highlight = false;
};

/// A loaded object as the engine reports it: name, concrete type name and bytes at run time.
struct LoadedObject {
  std::string name;
  std::string type;
  std::int64_t size = 0;
};

class DebuggerMemoryInfo : public ScrollableDebugger {
 public:
  static constexpr int ShowSampleCount = 300;
  /// Lists every loaded object of the window's kind.
  using Source = std::function<std::vector<LoadedObject>()>;

  /// kindName: the kind shown ("Object" for every kind); source: none takes the engine's objects of that kind.
  explicit DebuggerMemoryInfo(std::string kindName, Source source = {});

  void OnDrawScrollableWindow() override;
  void TakeSample();
  static std::string GetSizeString(std::int64_t size);
  static int SampleComparer(const Sample& a, const Sample& b);

  /// The kind name of a "Profiler/Memory/<Kind>" path ("All" is Object).
  static std::string KindOfPath(const std::string& path);
  /// The engine's loaded objects of a kind: scene objects, their components, or both for Object.
  static std::vector<LoadedObject> EngineObjects(const std::string& kindName);

  const std::vector<Sample>& Samples() const { return m_Samples; }
  std::int64_t SampleSize() const { return m_SampleSize; }
  std::int64_t DuplicateSampleSize() const { return m_DuplicateSampleSize; }
  int DuplicateSimpleCount() const { return m_DuplicateSimpleCount; }

 private:
  std::string kindName_;
  Source source_;
  /// Milliseconds since the epoch of the last sample; the lowest value until one is taken.
  std::int64_t m_SampleTime = INT64_MIN;
  std::int64_t m_SampleSize = 0;
  std::int64_t m_DuplicateSampleSize = 0;
  int m_DuplicateSimpleCount = 0;
  std::vector<Sample> m_Samples;
};

/// Screen-unit and byte conversions.
class Converter {
 public:
  static constexpr float InchesToCentimeters = 2.54f;
  static constexpr float CentimetersToInches = 0.39370078f;

  static float ScreenDpi();
  static void SetScreenDpi(float dpi);
  static bool IsLittleEndian();

  static float GetCentimetersFromPixels(float pixels);
  static float GetPixelsFromCentimeters(float centimeters);
  static float GetInchesFromPixels(float pixels);
  /// Throws "You must set screen DPI first." while no DPI is known.
  static float GetPixelsFromInches(float inches);

  /// The value's bytes in the machine's byte order (a bool one byte; a string its UTF-8 bytes).
  template <class T>
  static std::vector<std::uint8_t> GetBytes(T value) {
    static_assert(std::is_arithmetic_v<T>);
    std::vector<std::uint8_t> out(sizeof(T));
    if constexpr (std::is_same_v<T, bool>)
      out[0] = value ? 1 : 0;
    else
      std::memcpy(out.data(), &value, sizeof(T));
    return out;
  }
  static std::vector<std::uint8_t> GetBytes(const std::string& value);
  /// Reads a T from startIndex; throws std::out_of_range when the bytes do not hold one there.
  template <class T>
  static T Get(const std::vector<std::uint8_t>& value, int startIndex = 0) {
    static_assert(std::is_arithmetic_v<T>);
    if (startIndex < 0 || static_cast<std::size_t>(startIndex) + sizeof(T) > value.size())
      throw std::out_of_range("Start index is out of range.");
    if constexpr (std::is_same_v<T, bool>) return value[startIndex] != 0;
    T out;
    std::memcpy(&out, value.data() + startIndex, sizeof(T));
    return out;
  }
  static bool GetBoolean(const std::vector<std::uint8_t>& v, int i = 0) { return Get<bool>(v, i); }
  static char16_t GetChar(const std::vector<std::uint8_t>& v, int i = 0) { return Get<char16_t>(v, i); }
  static std::int16_t GetInt16(const std::vector<std::uint8_t>& v, int i = 0) { return Get<std::int16_t>(v, i); }
  static std::uint16_t GetUInt16(const std::vector<std::uint8_t>& v, int i = 0) { return Get<std::uint16_t>(v, i); }
  static std::int32_t GetInt32(const std::vector<std::uint8_t>& v, int i = 0) { return Get<std::int32_t>(v, i); }
  static std::uint32_t GetUInt32(const std::vector<std::uint8_t>& v, int i = 0) { return Get<std::uint32_t>(v, i); }
  static std::int64_t GetInt64(const std::vector<std::uint8_t>& v, int i = 0) { return Get<std::int64_t>(v, i); }
  static std::uint64_t GetUInt64(const std::vector<std::uint8_t>& v, int i = 0) { return Get<std::uint64_t>(v, i); }
  static float GetSingle(const std::vector<std::uint8_t>& v, int i = 0) { return Get<float>(v, i); }
  static double GetDouble(const std::vector<std::uint8_t>& v, int i = 0) { return Get<double>(v, i); }
  /// The bytes decoded as UTF-8; throws "Value is invalid." without bytes (nullptr).
  static std::string GetString(const std::vector<std::uint8_t>* value);
};
