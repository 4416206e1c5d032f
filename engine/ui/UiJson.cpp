/*
 * Builds an animation curve from JSON, given as a bare key list or as an object that holds one.
 */
#include "engine/ui/UiJson.h"

namespace engine::uijson {

AnimationCurve Curve(const nlohmann::json& j) {
  const nlohmann::json* keys = &j;
  if (j.is_object()) {
    auto it = j.find("keys");
    // An object without keys gives a default curve, not an error.
    if (it == j.end()) return AnimationCurve();
    keys = &*it;
  }
  if (!keys->is_array()) throw std::runtime_error("a curve is not a list of keys");
  std::vector<Keyframe> out;
  for (const auto& k : *keys) {
    if (!k.is_array() || k.size() < 2) throw std::runtime_error("a curve key is not [time, value, in, out]");
    Keyframe f;
    f.time = k[0].get<float>();
    f.value = k[1].get<float>();
    // Missing tangents keep the Keyframe defaults.
    if (k.size() > 2) f.inTangent = k[2].get<float>();
    if (k.size() > 3) f.outTangent = k[3].get<float>();
    out.push_back(f);
  }
  return AnimationCurve(std::move(out));
}

}  // namespace engine::uijson
