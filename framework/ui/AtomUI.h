#pragma once
// The base of every UI behaviour of the game (panels, UI items, scene views).
// It binds button clicks through one pipeline: click sound, per-button
// debounce, the button's optional tween group, the callback, then the tap gate
// and the report of the clicked object to the beginner guide. It looks up
// user-interface texts, registers itself in the manager's UI registry, and
// offers the manager's shortcuts.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Values.h"
#include "framework/core/Atom.h"
#include "framework/ui/ZmUIBase.h"

class AtomUI : public ZmUIBase {
 public:
  /// The click sound played when no sound is named (Sound::SoundRowType::Sound_ui_button).
  static constexpr int kDefaultClickSound = 10000;

  /// Stores the object in the manager's UI registry (whatever isRegister says).
  void RegisterUI() override;
  /// Removes the registry entry when it holds this object and the manager still exists.
  void UnRegisterUI() override;

  // Click binding. type is a sound id (0 plays nothing); forbidTime is in scaled seconds;
  // perDel runs before the click is handled.
  /// The general form.
  void AddUIClickListener(engine::GameObject* go, ClickDelegate del, int type, float forbidTime,
                          VoidDelegate perDel = {});
  void AddUIClickListener(engine::Transform* tran, ClickDelegate del, int type, float forbidTime,
                          VoidDelegate perDel = {});
  /// With the default click sound.
  void AddUIClickListener(engine::Transform* tran, ClickDelegate del, float forbidTime, VoidDelegate perDel = {});
  /// With the default click sound; raises the tap gate once at the moment of binding.
  void AddUIClickListener(engine::GameObject* go, ClickDelegate del, float forbidTime, VoidDelegate perDel = {});
  template <class Go, class E>
    requires std::is_enum_v<E>
  void AddUIClickListener(Go* target, ClickDelegate del, E type, float forbidTime, VoidDelegate perDel = {}) {
    AddUIClickListener(target, std::move(del), static_cast<int>(type), forbidTime, std::move(perDel));
  }

  // Shortcuts to the manager (as Atom's).
  static GameManager* GMR() { return Atom::GMR(); }
  static std::shared_ptr<::NetSystem> NetSystem() { return Atom::NetSystem(); }
  static std::shared_ptr<::CacheSystem> CacheSystem() { return Atom::CacheSystem(); }
  static std::shared_ptr<::LogicSystem> LogicSystem() { return Atom::LogicSystem(); }
  static std::shared_ptr<::UtilsSystem> UtilsSystem() { return Atom::UtilsSystem(); }
  template <class T>
  static std::shared_ptr<T> AddSystem() {
    return Atom::AddSystem<T>();
  }
  template <class T>
  static std::shared_ptr<T> AddSystem(const engine::Values& values) {
    return Atom::AddSystem<T>(values);
  }
  template <class T>
  static std::shared_ptr<T> GetSystem() {
    return Atom::GetSystem<T>();
  }
  template <class T>
  static std::shared_ptr<T> ShowUISystem() {
    return Atom::ShowUISystem<T>();
  }
  template <class T>
  static std::shared_ptr<T> ShowUISystem(const engine::Values& values) {
    return Atom::ShowUISystem<T>(values);
  }
  template <class T>
  static void HideUISystem() {
    Atom::HideUISystem<T>();
  }
  template <class T>
  static void RemoveSystem() {
    Atom::RemoveSystem<T>();
  }

 private:
  /// The framework's report after every click's callback: tap gate, then the guide.
  void ReportClick(const ClickData& data);
  void PlayClickSound(int type);
};
