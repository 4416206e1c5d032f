#pragma once
// The common base of the five impact kinds: what one entry of a skill's
// impact list does each time the skill fires it. The skill makes one impact
// per impact id, reads its row once (AnalyzeData) and fires it
// (GenerateImpact) at every firing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "vehicle/BaseComponent.h"

namespace engine {
class TemplateAsset;
}
struct Skill_SkillImpact;
class SkillComponent;
class BaseVehicleComponent;
class BaseSubView;
class ColliderHandleCom;

class ImpactBase : public BaseComponent {
 public:
  void Init() override {}
  void Update() override {}
  void FixedUpdate() override {}

  /// Fires once.
  virtual void GenerateImpact() = 0;
  /// Reads the row once; false (logged) when a cell does not parse, and then the impact is not kept.
  virtual bool AnalyzeData(const Skill_SkillImpact& impact) = 0;
  /// Hides what the impact shows; nothing in the base.
  virtual void StopEffect() {}
  /// Removes the hit handlers this impact put on its part: they would outlive the skill there.
  void OnDestroy() override;
  /// Fills a new hit handler from the row (id lists, filter, skill, view) and attaches it to the
  /// firing part; false (logged) when an id list does not parse.
  bool AnalyzeCollider(const std::shared_ptr<ColliderHandleCom>& handle);

  /// Ids of a list cell ("," separated); false (logged) when a piece is no whole number.
  bool ParseIds(const std::string& text, std::vector<std::int32_t>& out, const char* column) const;

  /// A whole-number or decimal cell parsed in full; false (logged) when it does not parse.
  bool ReadInt(const std::string& text, int& out, const char* column) const;
  bool ReadFloat(const std::string& text, float& out, const char* column) const;
  /// A shape cell: the name (Sphere, Box, Capsule, exact case) or its number 1 to 3.
  bool ReadShape(const std::string& text, int& out, const char* column) const;
  /// A trigger or solid collider of shape 1 sphere, 2 box, 3 capsule (the engine's base sizes) on go.
  static void AddShapeCollider(engine::GameObject* go, int shape, bool trigger);
  /// An instance of a model template at the origin of carrier, turned as carrier (nullptr when it builds nothing).
  static engine::GameObject* InstantiateModel(const engine::TemplateAsset& model, engine::GameObject* carrier);
  /// Loads an effect, puts it at localPosition under the part's view (when there is one) and
  /// plays its particles; none when the path loads nothing.
  engine::GameObject* PlayEffectOnView(const std::string& path, const engine::Vector3& localPosition);

  /// The hit handlers AnalyzeCollider put on the part (owned by the part's list).
  std::vector<std::weak_ptr<ColliderHandleCom>> attachedHandlers;
  /// The skill that owns the impact, the part that fires and its view (not owned).
  std::weak_ptr<SkillComponent> skillCom;
  std::weak_ptr<BaseVehicleComponent> attackerCom;
  engine::Handle<BaseSubView> subView;
  /// The impact's row (set by AnalyzeData).
  const Skill_SkillImpact* skillImpact = nullptr;
};
