#include "screens/LoginUIView.h"

#include "framework/core/ClientSettings.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmPlayerPrefs.h"
#include "framework/ui/PanelLookup.h"
#include "screens/LoginUISystem.h"
#include "screens/WebPage.h"

namespace {

using panel_lookup::ComponentAt;

std::size_t Utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

void LoginUIView::ZmInit() {
  _loginUISystem = GetSystem<LoginUISystem>();
  engine::GameObject* root = gameObject();
  _loadingInfo = ComponentAt<engine::Text>(root, "Anchor/C/Loading/Text");
  _inputAccount = ComponentAt<engine::InputField>(root, "Anchor/C/InputAccount");
  _notice = root->Find("Anchor/G");
  // No sound from the binding: a click dropped by the sign-in's cool-down is silent, so the
  // click plays its own.
  if (engine::GameObject* ok = root->Find("Anchor/C/Button"))
    AddUIClickListener(ok, ClickDelegate(this, &LoginUIView::OnClickOK), 0, kSignInDebounce);
  SetLoginInfo(kCheckingStatus);
  if (engine::InputField* input = _inputAccount.Get()) {
    input->SetTextWithoutNotify(ZmPlayerPrefs::GetString(kPlayerNameKey, ""));
    input->onValidateInput = &LoginUIView::OnValidateInput;
    input->characterLimit = kAccountCharacterLimit;
  }
  if (engine::GameObject* ensure = root->Find("Anchor/G/Button_Ensure"))
    AddUIClickListener(ensure, ClickDelegate(this, &LoginUIView::OnClickEnsure), kDefaultClickSound, 0.5f);
  if (engine::GameObject* qq = root->Find("Anchor/G/Text_Massage/Button_QQ"))
    AddUIClickListener(qq, ClickDelegate(this, &LoginUIView::OnClickQQ), kDefaultClickSound, 1.0f);
}

char32_t LoginUIView::OnValidateInput(const std::string& text, int, char32_t addedChar) {
  return text.size() + Utf8Length(addedChar) <= kAccountByteLimit ? addedChar : U'\0';
}

void LoginUIView::OnClickOK(const ClickData&) {
  if (_signInCooling) return;
  if (GameManager* gm = GMR()) gm->PlaySound(kDefaultClickSound);
  const std::string account = AccountID();
  // Only a sign-in under way locks the button: a player who tapped before typing signs in as
  // soon as the name is there.
  if (account.empty()) {
    ShowTips(kEmptyNameTip);
    return;
  }
  _signInCooling = true;
  Invoke(VoidDelegate(this, &LoginUIView::EndSignInCoolDown), kSignInCoolDown);
  ZmPlayerPrefs::SetString(kPlayerNameKey, account);
  // On the device now: a sign-in that fails or never ends still keeps the name for the next start.
  ZmPlayerPrefs::Save();
  if (auto system = _loginUISystem.lock()) {
    system->accountText = account;
    system->SendServerListRep();
  }
}

void LoginUIView::EndSignInCoolDown() { _signInCooling = false; }

void LoginUIView::OnClickEnsure(const ClickData&) {
  if (engine::GameObject* notice = _notice.Get()) notice->SetActive(false);
}

void LoginUIView::OnClickQQ(const ClickData&) {
  OpenWebPage(ClientSettings::Current().playerGroupPage,
              "LoginUIView: no http or https player-group page is set; nothing is opened");
}

std::string LoginUIView::AccountID() const {
  const engine::InputField* input = _inputAccount.Get();
  return input ? input->GetText() : std::string();
}

void LoginUIView::SetLoginInfo(const std::string& text) {
  if (engine::Text* label = _loadingInfo.Get()) label->text = text;
}
