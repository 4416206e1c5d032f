#pragma once
// The garage's detail panel of the chosen part: its figures, name and description, the
// install/remove, rotate and sell buttons, and the panel's opening and closing animations.
// Whether the panel is open or animating is kept on the view, which the rest of the garage reads.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "vehicle/VehicleTypes.h"

class AssemblyUIView;
struct ItemData;

class AssemblyPartDetail {
 public:
  explicit AssemblyPartDetail(AssemblyUIView& view) : view_(view) {}
  AssemblyPartDetail(const AssemblyPartDetail&) = delete;
  AssemblyPartDetail& operator=(const AssemblyPartDetail&) = delete;

  /// Finds the panel and its parts under the assembly page's bottom root.
  void Bind(engine::GameObject* bottomRoot);
  engine::GameObject* Root() const { return root_.Get(); }
  engine::GameObject* AnimationRoot() const { return animationRoot_.Get(); }
  engine::GameObject* EquipButton() const { return equip_.Get(); }
  engine::GameObject* RotationButton() const { return rotation_.Get(); }
  engine::GameObject* SellButton() const { return sell_.Get(); }

  /// Fills the panel with the chosen item of the type, whose part kind is kind.
  void Show(EComponent_Type type, std::int32_t kind);
  /// The install button says install or remove; the rotate button shows for a turnable
  /// installed part.
  void ShowEquip(const ItemData& itemData);
  /// The sell button shows for an item installed on no car.
  void ShowSell();
  void SetVisible(bool visible, bool isPlayTween);
  /// Closes the panel at once, whatever its animations are doing.
  void Hide();
  /// Opens or closes the description below the figures.
  void ToggleInfo();

  void SetRotationInteractable(bool interactable);
  void ShowRotationButton(bool shown);
  /// Takes the button away for seconds; a later hold or a release in between wins.
  void HoldRotationButton(engine::GameObject* button, float seconds);

 private:
  void ReleaseRotationButton(int request);

  AssemblyUIView& view_;
  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::GameObject> specialAttRoot_;
  engine::Handle<engine::GameObject> animationRoot_;
  engine::Handle<engine::GameObject> messageRoot_;
  engine::Handle<engine::GameObject> hp_;
  engine::Handle<engine::GameObject> attack_;
  engine::Handle<engine::GameObject> energy_;
  engine::Handle<engine::GameObject> name_;
  engine::Handle<engine::GameObject> description_;
  engine::Handle<engine::GameObject> equip_;
  engine::Handle<engine::GameObject> rotation_;
  engine::Handle<engine::GameObject> sell_;
  /// Counts the rotation button's holds, so a time-out gives back only its own hold.
  int rotationRequest_ = 0;
};
