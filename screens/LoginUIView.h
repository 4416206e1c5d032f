#pragma once
// The panel of the login screen: the account input (at most 12 characters and
// 18 UTF-8 bytes), the sign-in button with its 100-second guard from each sign-in
// it starts, the status text and the notice with its player-group link.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "framework/ui/BaseUIView.h"

class LoginUISystem;

class LoginUIView : public BaseUIView {
 public:
  /// Characters the account input holds at most.
  static constexpr int kAccountCharacterLimit = 12;
  /// UTF-8 bytes the account text holds at most.
  static constexpr std::size_t kAccountByteLimit = 18;
  /// Seconds after a click that starts a sign-in during which further clicks are dropped,
  /// without a sound.
  static constexpr float kSignInCoolDown = 100.0f;
  /// Seconds after any click of the sign-in button during which a further one is dropped.
  static constexpr float kSignInDebounce = 0.5f;

  static constexpr const char* kEmptyNameTip = "用户名不能为空";
  static constexpr const char* kCheckingStatus = "正在检查数据库完整性...";
  static constexpr const char* kPlayerNameKey = "PlayerName";

  /// Takes the login system, looks up the children, binds the buttons and fills the input.
  void ZmInit() override;

  /// The keystroke check of the account input: addedChar when the text with it appended stays
  /// within kAccountByteLimit bytes, else 0 (the key is dropped); charIndex is not used.
  static char32_t OnValidateInput(const std::string& text, int charIndex, char32_t addedChar);
  /// The sign-in click: dropped while a sign-in it started cools down; an empty name shows its
  /// tip and starts nothing; otherwise the name is stored, the system connects and the cool-down
  /// starts.
  void OnClickOK(const ClickData& data);

  /// The input's text.
  std::string AccountID() const;
  /// Sets the status text.
  void SetLoginInfo(const std::string& text);

 private:
  void OnClickEnsure(const ClickData& data);
  void OnClickQQ(const ClickData& data);
  void EndSignInCoolDown();

  engine::Handle<engine::Text> _loadingInfo;
  engine::Handle<engine::InputField> _inputAccount;
  engine::Handle<engine::GameObject> _notice;
  /// True from a click that starts a sign-in until kSignInCoolDown has passed.
  bool _signInCooling = false;
  /// The login system (not owned).
  std::weak_ptr<LoginUISystem> _loginUISystem;
};
