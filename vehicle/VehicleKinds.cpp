/*
 * Ties two component kinds to their names in the template loader and fills the lists of
 * AutoPosition from the template's JSON; a key that is absent or not an array leaves its list as
 * it was.
 */
#include "vehicle/VehicleKinds.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "vehicle/AutoSetPosition.h"

namespace {

using json = nlohmann::json;

void ReadRefs(AutoPosition& p, const json& j, const char* key, std::vector<engine::Ref<engine::GameObject>>& out) {
  if (!j.contains(key) || !j[key].is_array()) return;
  for (const json& path : j[key]) {
    // Added before the type check, so a non-string entry still takes a place and later indexes
    // match the JSON.
    out.emplace_back();
    if (path.is_string()) out.back().SetPath(p.gameObject(), path.get<std::string>());
  }
}

template <class T>
void ReadList(const json& j, const char* key, std::vector<T>& out) {
  if (!j.contains(key) || !j[key].is_array()) return;
  // A value of another type becomes T{} for the same reason: [1, "x", 2] read as numbers gives 1,
  // 0, 2.
  for (const json& v : j[key]) out.push_back(v.is_boolean() || v.is_number() ? v.get<T>() : T{});
}

}  // namespace

void RegisterVehicleKinds() {
  engine::ComponentRegistry::RegisterKind<AutoSetPosition>("AutoSetPosition");
  engine::ComponentRegistry::RegisterKind<AutoPosition>("AutoPosition", [](AutoPosition& p, const json& j) {
    ReadRefs(p, j, "suspensionTestList", p._suspensionTestList);
    ReadRefs(p, j, "suspensionList", p._suspensionList);
    ReadRefs(p, j, "suspensionAList", p._suspensionAList);
    ReadList(j, "isAlist", p._isAlist);
    ReadList(j, "offsetXList", p._offsetXList);
    ReadList(j, "isFinish", p._isFinish);
  });
}
