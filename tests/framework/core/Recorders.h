/*
 * Turns the callbacks that the framework makes on systems, entities and components into text
 * entries such as "SysA.Update", all in one list, so a test can compare the order of a whole walk
 * with a single vector. A test builds a tree from these types, clears the list, runs a frame and
 * compares. Where a type has a hook, it runs after the entry is written, so calls that the hook
 * causes appear behind the call that caused them.
 */
#pragma once
// Logic objects that record their calls in one trace, with hooks a test can
// set to change the tree from inside a walk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/BaseEntity.h"
#include "framework/ui/BaseUISystem.h"
#include "vehicle/BaseComponent.h"

// Inline with a static inside: source files that include the header share one list, made at the
// first call.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class RecSystem : public BaseUISystem {
 public:
  std::string name;
  std::function<void()> onUpdate, onFixed;
  void Init() override { Trace().push_back(name + ".Init"); }
  void PreProcess(const engine::Values&) override { Trace().push_back(name + ".PreProcess"); }
  void Update() override {
    Trace().push_back(name + ".Update");
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override {
    Trace().push_back(name + ".Fixed");
    if (onFixed) onFixed();
  }
  void OnDestroy() override { Trace().push_back(name + ".OnDestroy"); }
  void ShowUISystem() override { Trace().push_back(name + ".Show"); }
  void HideUISystem() override { Trace().push_back(name + ".Hide"); }
};

// Makes a separate class per name, since the manager tells systems apart by type; the recorded
// name is the class name itself, so the trace matches the manager's messages.
#define VELMORAN_REC_SYSTEM(N)      \
  class N : public RecSystem {      \
   public:                          \
    N() { name = #N; }              \
  };
VELMORAN_REC_SYSTEM(SysA)
VELMORAN_REC_SYSTEM(SysB)
VELMORAN_REC_SYSTEM(SysC)
VELMORAN_REC_SYSTEM(SysD)
#undef VELMORAN_REC_SYSTEM

class RecEntity : public BaseEntity {
 public:
  explicit RecEntity(std::string n) : name(std::move(n)) {}
  std::string name;
  std::function<void()> onUpdate;
  int inits = 0;
  void Init() override {
    ++inits;
    Trace().push_back(name + ".Init");
  }
  void Update() override {
    Trace().push_back(name + ".Update");
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { Trace().push_back(name + ".Fixed"); }
  void OnDestroy() override { Trace().push_back(name + ".OnDestroy"); }
};

class RecComponent : public BaseComponent {
 public:
  explicit RecComponent(std::string n) : name(std::move(n)) {}
  std::string name;
  void Init() override { Trace().push_back(name + ".Init"); }
  void Update() override { Trace().push_back(name + ".Update"); }
  void FixedUpdate() override { Trace().push_back(name + ".Fixed"); }
  void OnDestroy() override { Trace().push_back(name + ".OnDestroy"); }
  /// Hangs a sub-component under this one.
  void AddSub(std::shared_ptr<BaseComponent> c) { components.push_back(std::move(c)); }
};
