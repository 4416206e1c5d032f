#pragma once
// Editable curves: keys with in and out tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys and clamped outside the key range.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// A curve through the keys (sorted by time).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An S-curve from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// The value v from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float v);

  /// The value at time t: the first key's value before it, the last key's after it,
  /// 0 for a curve without keys. An infinite tangent holds the earlier key's value.
  float Evaluate(float t) const;

  /// Inserts a key in time order; returns its index, or -1 when a key with that time exists.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  /// Replaces the key at index (re-sorted by time); returns its new index, -1 when out of range.
  int MoveKey(int index, const Keyframe& key);
  /// Removes the key at index (nothing when out of range).
  void RemoveKey(int index);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int Length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
