/*
 * Runs the GM panel. GMUISystem loads the panel, keeps the chosen car slots and the output path,
 * and does the work: starting a battle between two garage cars, writing configuration files,
 * sending commands and measuring resting heights. GMUIView binds the buttons; its click handlers
 * change or call the system and then repaint from the system's fields, so those fields are the one
 * source for what is shown. GMUIDragItem moves the GM button and tells the click handler whether a
 * press was a drag.
 */
#include "devtools/GMUISystem.h"

#include <algorithm>
#include <fstream>

#include "battle/BattleSystem.h"
#include "battle/BattlefieldControlSystem.h"
#include "devtools/DebuggerConsole.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/imgui/Gui.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameManager.h"
#include "framework/data/ZmPlayerPrefs.h"
#include "framework/ui/PanelLookup.h"
#include "framework/ui/ZmUiKinds.h"
#include "lobby/LobbySystem.h"
#include "net/NetSystem.h"
#include "screens/AssemblyUISystem.h"
#include "screens/MainUISystem.h"
#include "screens/QuickMatchUISystem.h"
#include "state/CacheSystem.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "RoleGoodsProto.pb.h"

namespace {

constexpr const char* kPanelPath = "Prefabs/UI/GM_Panel";
constexpr const char* kSwitchKey = "IsOutPutBattleHpChange";
constexpr int kSelfBattleField = 1001;
constexpr float kGmButtonCoolDown = 0.2f;
constexpr float kButtonCoolDown = 0.5f;

using panel_lookup::ComponentAt;
using panel_lookup::SetText;

// Uses underscores in place of the usual colons and dashes, because the result becomes part of a
// file name and some file systems refuse colons.
std::string NowForFileName() { return FormatLocalTime(engine::Device::UtcNowMilliseconds(), "yyyy_MM_dd HH_mm_ss"); }

/// True for well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsValidUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // The high bits of the lead byte give the sequence length. Zero marks a byte that cannot start
    // a character: a stray continuation byte (0x80 to 0xBF) or 0xF8 and above.
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length test also keeps the loop below from reading past the end when the text stops in
    // the middle of a character.
    if (len == 0 || i + len > n) return false;
    // Keeps the payload bits of the lead byte; the following bytes add six bits apiece. E8 BD A6
    // goes 0x8, then 0x23D, then 0x8F66.
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The smallest code point that needs a given length, indexed by that length. C0 80 decodes to
    // 0, which is below 0x80, so it is refused as a longer spelling of a one-byte character.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

/// The slot's car when it has a body; else none, with an error line naming what for.
std::shared_ptr<VehicleData> SlotCar(int slot, const char* what) {
  auto cache = Atom::CacheSystem();
  // A missing cache and an empty slot take the same way out, so callers need only test the result
  // for null.
  auto car = cache ? cache->GetCarByIndex(slot) : nullptr;
  if (!car) {
    engine::Log::Error(std::string(what) + ": garage slot " + std::to_string(slot) + " holds no car");
    return nullptr;
  }
  // OutputCarConfig reads bodyData without testing it again and relies on this check.
  if (!car->bodyData) {
    engine::Log::Error(std::string(what) + ": the car of garage slot " + std::to_string(slot) + " has no body");
    return nullptr;
  }
  return car;
}

int CarCount() {
  // Without a cache the count is 0, which makes ChosenSlot refuse every slot.
  auto cache = Atom::CacheSystem();
  return cache ? static_cast<int>(cache->User.carsList.size()) : 0;
}

/// The slot a button named prefix + digit stands for, when the role has enough cars for it.
std::optional<int> ChosenSlot(const ClickData& data, const std::string& prefix) {
  engine::GameObject* go = data.go.Get();
  // The name must be exactly one character longer than the prefix, so "LButton_1" passes for
  // "LButton_" while "LButton_10" does not.
  if (!go || go->Name().size() != prefix.size() + 1 || go->Name().compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  // '1' - '0' is 1. A character that is not a digit lands outside 0 to 2 and is refused by the
  // next line, as is slot 2 when the role has two cars.
  const int slot = go->Name().back() - '0';
  if (slot < 0 || slot > 2 || CarCount() < slot + 1) return std::nullopt;
  return slot;
}

// Paints the chosen button red and the others white. The parameter is a reference to an array of
// exactly three, so a row of another size does not compile. Buttons that are missing or have no
// image are skipped.
void ColourSlots(engine::Handle<engine::GameObject> (&row)[3], int chosen) {
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* go = row[i].Get())
      if (auto* image = go->GetComponent<engine::Image>())
        image->color = i == chosen ? engine::Color(1, 0, 0, 1) : engine::Color::White();
}

}  // namespace

// ---- GMUISystem ---------------------------------------------------------------------------

bool GMUISystem::IsOutPutBattleHpChange() { return ZmPlayerPrefs::GetInt(kSwitchKey, 0) == 1; }

void GMUISystem::SetIsOutPutBattleHpChange(bool value) { ZmPlayerPrefs::SetInt(kSwitchKey, value ? 1 : -1); }

void GMUISystem::Init() {
  // A return to the sign-in drops the systems without their OnDestroy; the sheet of the
  // dropped one goes here, so one sheet serves one system.
  if (engine::GameObject* old = engine::World::FindByName("GM_Panel")) engine::World::Destroy(old);
  // If the load fails, Init stops early and the system runs without a view; the methods below
  // therefore test View() before using it.
  panel = DynamicLoadObject(kPanelPath, nullptr, std::nullopt, true);
  engine::GameObject* go = panel.Get();
  if (!go) {
    engine::Log::Error("GMUISystem: no panel \"" + std::string(kPanelPath) + "\"");
    return;
  }
  // The sheet serves every scene of the run.
  go->MarkPersistent();
  _gmUiView = go->GetComponent<GMUIView>();
  if (GMUIView* view = _gmUiView.Get()) AddView(view);
  auto cache = CacheSystem();
  if (cache) cache->PutOnUiCamera(go);
  // The path field shows this folder until a dump replaces it with the full name of the file
  // written.
  outputPath = engine::Persistent::Folder().string();
}

void GMUISystem::OnDestroy() {
  if (engine::GameObject* go = panel.Get()) engine::World::Destroy(go);
}

// Both cars are checked before anything is hidden or removed, so a refusal leaves the current
// screens and battle as they were. Both lookups run before the test, so two bad slots log two
// errors. Choosing the same slot for both sides is allowed.
bool GMUISystem::EnterSelfBattle() {
  GameManager* gm = GMR();
  if (!gm) return false;
  auto left = SlotCar(leftCarIndex, "Self battle");
  auto right = SlotCar(rightCarIndex, "Self battle");
  if (!left || !right) return false;
  // Goes by the names of the systems present, so HideUISystem is not called for a screen that was
  // not added.
  for (const std::string& name : gm->SystemNames()) {
    if (name == "MainUISystem") gm->HideUISystem<MainUISystem>();
    if (name == "QuickMatchUISystem") gm->HideUISystem<QuickMatchUISystem>();
    if (name == "AssemblyUISystem") gm->HideUISystem<AssemblyUISystem>();
  }
  // The control system is added again below with new arguments, so the one from a previous battle
  // has to go first.
  gm->RemoveSystem<BattleSystem>();
  gm->RemoveSystem<BattlefieldControlSystem>();
  if (GMUIView* view = View())
    if (engine::GameObject* sheet = view->PanelGo()) sheet->SetActive(false);
  gm->AddSystem<BattlefieldControlSystem>(engine::Values{kSelfBattleField, left, right});
  return true;
}

// Writes one tab-separated line per part installed on the chosen car: body id, mounting hole id,
// part id. With body 5, hole 2 and part 31 the line reads 5, 2, 31. Returns true only once the
// file is written.
bool GMUISystem::OutputCarConfig() {
  auto car = SlotCar(outputCarIndex, "Car configuration dump");
  auto cache = CacheSystem();
  if (!car || !cache) return false;
  const std::string bodyId = std::to_string(car->bodyData->componentID);
  // Slot and time keep dumps apart. Two dumps of the same slot within one second share a name, and
  // the later one replaces the earlier.
  const std::string name =
      "车配置文件 Index_" + std::to_string(outputCarIndex) + " Time_" + NowForFileName() + ".txt";
  std::string text;
  text.reserve(500);
  text += "车身ID\t挂点ID\t组件ID\n";
  for (ItemType type : {ItemType::Weapon, ItemType::Assist, ItemType::Wheel}) {
    const ItemDataList* list = cache->GetItemList(type);
    if (!list) continue;
    for (const auto& item : *list) {
      // Only what is installed on this car belongs to its configuration.
      if (!item || !item->componentData || item->componentData->installCarId != car->guid) continue;
      text += bodyId + "\t" + std::to_string(item->componentData->installHoleId) + "\t" + std::to_string(item->id) + "\n";
    }
  }
  const std::string folder = engine::Persistent::Folder().string();
  // Set to the bare folder before writing, so after a failed write outputPath does not point to an
  // older file or to one that does not exist.
  outputPath = folder;
  if (!CreateOrOPenFile(folder, name, text)) return false;
  outputPath = folder + "/" + name;
  // Has to follow the assignment above, because the view reads outputPath back from this system.
  if (GMUIView* view = View()) view->SetCarConfigOutput();
  return true;
}

// The limit counts bytes, not characters, so a Chinese character uses three. The text goes into a
// protobuf string field, which is defined to hold UTF-8, hence the second check. An empty command
// passes both checks and is sent. True means the message was handed to SendMsg, not that the
// server accepted it.
bool GMUISystem::SendGMMsg(const std::string& gmCmd) {
  if (gmCmd.size() > kMaxGmCommandBytes) {
    engine::Log::Error("GM command refused: longer than " + std::to_string(kMaxGmCommandBytes) + " bytes");
    return false;
  }
  if (!IsValidUtf8(gmCmd)) {
    engine::Log::Error("GM command refused: not UTF-8 text");
    return false;
  }
  Msg::CS_ADD_GOODS_MSG_1304 msg;
  msg.set_info(gmCmd);
  SendMsg("客户端请求添加部件 gmCmd:" + gmCmd, msg);
  return true;
}

void GMUISystem::OnAutoSetPosY() {
  _bodyLibs = Component_CarBodyLibManager::Instance().getAllList();
  GameManager* gm = GMR();
  const auto names = gm ? gm->SystemNames() : std::vector<std::string>();
  // GetSystem is called only when the lobby is listed. Without a game manager the name list is
  // empty, so gm is not dereferenced here.
  auto lobby = std::find(names.begin(), names.end(), "LobbySystem") != names.end() ? gm->GetSystem<LobbySystem>() : nullptr;
  if (!lobby) {
    engine::Log::Error("当前不在大厅中!");
    return;
  }
  _carParent = lobby->lobbyCarParentTrans;
  // Hides the cars standing in the lobby by deactivating them; they are not destroyed.
  if (engine::GameObject* parent = _carParent.Get())
    for (engine::Transform* child : parent->transform().Children()) child->gameObject()->SetActive(false);
  lobby->SetLobbyPlayerEnable(false);
  // OnAutoTest adds one before it uses the index, so -1 makes the first body number 0.
  _testIndex = -1;
  // Drops the heights of an earlier run, which would otherwise end up in this run's file.
  _autoSetPosOutput.clear();
  OnAutoTest();
}

// Moves on to the next body index and shows the progress. Once the index reaches the number of
// bodies, the results are written: with 3 bodies that is the fourth call, at index 3. An empty
// list finishes on the first call.
void GMUISystem::OnAutoTest() {
  ++_testIndex;
  const int all = static_cast<int>(_bodyLibs.size());
  if (GMUIView* view = View()) view->SyncTestBody(all, _testIndex, false, "");
  if (_testIndex >= all) {
    OutputAutoSetYPos();
    engine::Log::Info("配置测试结束");
  }
}

// Records the body's position and, until it has come to rest, schedules itself again through
// Invoke instead of looping, so the game keeps running between samples. If the body is gone, the
// polling ends without calling onTestBodyEnd.
void GMUISystem::StartTest(int libId, OnTestBodyEnd onTestBodyEnd) {
  engine::GameObject* body = _testBody.Get();
  if (!body) return;
  const engine::Vector3 p = body->transform().LocalPosition();
  xList.push_back(p.x);
  yList.push_back(p.y);
  zList.push_back(p.z);
  auto settled = [](const std::vector<float>& v) {
    // Resting means that the last four steps are all below 1e-7, which takes five samples. With
    // fewer, the index arithmetic below would wrap under zero, so this test must stay first.
    if (v.size() < 5) return false;
    for (std::size_t i = v.size() - 4; i < v.size(); ++i)
      if (std::abs(v[i] - v[i - 1]) >= 1e-7f) return false;
    return true;
  };
  // All three axes must be at rest, so a body that still slides sideways at a constant height is
  // not finished.
  if (settled(xList) && settled(yList) && settled(zList)) {
    // Without a callback the polling stops here: no height is stored and the body stays in the
    // scene.
    if (!onTestBodyEnd) return;
    _autoSetPosOutput[libId] = p.y;
    engine::World::Destroy(body);
    // The callback is copied into the lambda, which holds neither this nor the destroyed body.
    Invoke(VoidDelegate::FromFunction([onTestBodyEnd] { onTestBodyEnd(); }), 0.1f);
    return;
  }
  Invoke(VoidDelegate::FromFunction([this, libId, onTestBodyEnd] { StartTest(libId, onTestBodyEnd); }), 0.01f);
}

void GMUISystem::OutputAutoSetYPos() {
  const std::string name =
      "自动落地Y坐标配置文件" + std::to_string(outputCarIndex) + " Time_" + NowForFileName() + ".txt";
  std::string text = "ID\tY轴距离\n";
  for (const auto& [id, y] : _autoSetPosOutput) {
    // Heights of zero or below are written as 0: 0.125 gives "0.125" and -0.3 gives "0". The %g
    // format keeps six significant digits.
    if (y > 0) {
      char height[32];
      std::snprintf(height, sizeof height, "%g", y);
      text += std::to_string(id) + "\t" + height + "\n";
    } else {
      text += std::to_string(id) + "\t0\n";
    }
  }
  const std::string folder = engine::Persistent::Folder().string();
  if (!CreateOrOPenFile(folder, name, text)) return;
  // Passing true for isEnd is what makes the view reveal the path field and fill it in.
  if (GMUIView* view = View())
    view->SyncTestBody(static_cast<int>(_bodyLibs.size()), _testIndex, true, folder + "/" + name);
}

bool GMUISystem::CreateOrOPenFile(const std::string& path, const std::string& name, const std::string& info) {
  const auto file = engine::ConfinedPath(path, name);
  std::ofstream out;
  // Without a confined path the stream is not opened, which is not yet an error state; the write
  // below then fails and the check after close() reports it. The first check catches a file that
  // could not be opened. An existing file of that name is emptied.
  if (file) out.open(*file, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Log::Error("GMUISystem: cannot write \"" + name + "\" in " + path);
    return false;
  }
  out << info << "\n";
  // Closed before the check because buffered text may reach the disk only now, so a full disk can
  // first show up here.
  out.close();
  if (!out) {
    engine::Log::Error("GMUISystem: cannot write \"" + name + "\" in " + path);
    return false;
  }
  return true;
}

// ---- GMUIView -----------------------------------------------------------------------------

void GMUIView::InitSystem(BaseSystem* system) {
  // A system of another type leaves _gmUiSystem unset. shared_from_this requires that the system
  // is already owned by a shared_ptr when this runs.
  if (auto* gm = dynamic_cast<GMUISystem*>(system))
    _gmUiSystem = std::static_pointer_cast<GMUISystem>(gm->shared_from_this());
}

void GMUIView::ZmInit() {
  engine::GameObject* root = gameObject();
  // Finds a button by path, attaches its handler and returns a handle to it. A path that is not
  // found gives an empty handle and no listener, so a panel lacking that button still initialises.
  auto bind = [&](const std::string& path, void (GMUIView::*handler)(const ClickData&), float coolDown) {
    engine::GameObject* go = root->Find(path);
    if (go) AddUIClickListener(go, ClickDelegate(this, handler), kDefaultClickSound, coolDown);
    return engine::Handle<engine::GameObject>(go);
  };
  _gmbtnGo = bind("GMBtn", &GMUIView::OnGmBtnClick, kGmButtonCoolDown);
  _panelGo = root->Find("Panel");
  // The three names per row must match the prefixes and the 0 to 2 range that ChosenSlot accepts,
  // since the click handlers work out the slot from the button's name.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    _leftCarIndexGos[i] = bind("Panel/PlayerSelfBattle/LButton_" + n, &GMUIView::OnSelectCarIndex, kButtonCoolDown);
    _rightCarIndexGos[i] = bind("Panel/PlayerSelfBattle/RButton_" + n, &GMUIView::OnSelectCarIndex, kButtonCoolDown);
    _configOutputIndexGos[i] =
        bind("Panel/CarConfigOutput/Button_" + n, &GMUIView::OnSelectConfigOutputIndex, kButtonCoolDown);
  }
  _selfVsBtnGo = bind("Panel/PlayerSelfBattle/Battle", &GMUIView::OnSelfBattle, kButtonCoolDown);
  _filePath = ComponentAt<engine::InputField>(root, "Panel/CarConfigOutput/InputField");
  _outputBtnGo = bind("Panel/CarConfigOutput/Output", &GMUIView::OnOutputBtn, kButtonCoolDown);
  _outputHpBtn = bind("Panel/OutputHpBtn", &GMUIView::OnOutputHpBtnClick, kButtonCoolDown);
  _otherOutputText = ComponentAt<engine::Text>(root, "Panel/OtherOutput/Text");
  _autoSetPosYBtnGo = bind("Panel/AutoSetPosY/AutoSetCarPosBtn", &GMUIView::OnAutoSetPosYClick, kButtonCoolDown);
  _autoSetPosPanelGo = root->Find("AutoSetPosY_P");
  _autoSetPosTextAll = ComponentAt<engine::Text>(root, "AutoSetPosY_P/TextAll");
  _autoSetPosTextNow = ComponentAt<engine::Text>(root, "AutoSetPosY_P/TextNow");
  _autofilePath = ComponentAt<engine::InputField>(root, "AutoSetPosY_P/InputField");
  _sendGMButton = bind("Panel/GMRoot/SendButton", &GMUIView::OnSendGmMsg, kButtonCoolDown);
  _inputGMText = ComponentAt<engine::InputField>(root, "Panel/GMRoot/InputField");
  // Has to come after _outputHpBtn is bound, because the label is looked up under that button.
  SetOutPutHpBtn();
  transform().SetAsLastSibling();
}

void GMUIView::ZmUpdate() {
  // Tested first so that the search through the scene's input fields runs only in a frame where
  // the key goes down.
  if (!engine::Keyboard::GetKeyDown(engine::KeyCode::G)) return;
  // Typing a command holding a "g" must not close the sheet.
  if (engine::Gui::HasTextFocus()) return;
  for (engine::InputField* field : engine::World::FindObjectsOfType<engine::InputField>())
    if (field->IsFocused()) return;
  engine::Log::Info("xxxxxxxx");
  ToggleGmPanel();
}

void GMUIView::ToggleGmPanel() {
  auto system = System();
  if (!system) return;
  // The flag lives on the system, not on the view, so without a system the key and the button do
  // nothing.
  system->_isShowGmPanel = !system->_isShowGmPanel;
  if (system->_isShowGmPanel)
    ShowGmPanel();
  else
    HideGMPanel();
}

// Refills the fields from the system whenever the sheet opens, as the choices may have changed
// while it was hidden.
void GMUIView::ShowGmPanel() {
  if (engine::GameObject* go = _panelGo.Get()) go->SetActive(true);
  SetPlayerSelfBattle();
  SetCarConfigOutput();
  SetOtherOutput();
}

void GMUIView::HideGMPanel() {
  if (engine::GameObject* go = _panelGo.Get()) go->SetActive(false);
}

void GMUIView::SetOutPutHpBtn() {
  engine::Log::Info("改变了！！！");
  // The label is read back from the stored switch instead of being passed in, so it shows what was
  // actually saved.
  if (engine::GameObject* go = _outputHpBtn.Get())
    SetText(ComponentAt<engine::Text>(go, "Text"),
            GMUISystem::IsOutPutBattleHpChange() ? "输出战斗伤害[on]" : "输出战斗伤害[off]");
}

void GMUIView::SetPlayerSelfBattle() {
  auto system = System();
  if (!system) return;
  ColourSlots(_leftCarIndexGos, system->leftCarIndex);
  ColourSlots(_rightCarIndexGos, system->rightCarIndex);
}

void GMUIView::SetCarConfigOutput() {
  auto system = System();
  if (!system) return;
  if (engine::InputField* field = _filePath.Get()) field->SetText(system->outputPath);
  ColourSlots(_configOutputIndexGos, system->outputCarIndex);
}

void GMUIView::SetOtherOutput() {
  const int w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
  // Headless the whole screen is safe.
  const std::string safeArea = "(x:0.00, y:0.00, width:" + std::to_string(w) + ".00, height:" + std::to_string(h) + ".00)";
  engine::Log::Info(safeArea);
  // Screen x of a child of the GM button, as text. If the button or the child is missing the
  // answer is "0"; without a cache the conversion gets a null camera.
  auto screenX = [this](const char* child) {
    engine::GameObject* btn = _gmbtnGo.Get();
    engine::GameObject* go = btn ? btn->Find(child) : nullptr;
    if (!go) return std::string("0");
    auto cache = CacheSystem();
    const engine::Camera* camera = cache ? cache->CameraUi() : nullptr;
    char text[32];
    std::snprintf(text, sizeof text, "%g",
                  engine::RectTransformUtility::WorldToScreenPoint(camera, go->transform().Position()).x);
    return std::string(text);
  };
  SetText(_otherOutputText.Get(), safeArea + "\n w: " + std::to_string(w) + " h: " + std::to_string(h) +
                                      "\n设备型号: " + engine::Device::Model() + "\n L.x:" + screenX("L") +
                                      "\n R.x:" + screenX("R"));
}

void GMUIView::SyncTestBody(int all, int now, bool isEnd, const std::string& filePath) {
  SetText(_autoSetPosTextAll.Get(), "全部：" + std::to_string(all));
  SetText(_autoSetPosTextNow.Get(), "当前：" + std::to_string(now));
  // Progress calls stop here; only the final call shows the path field and writes the file name
  // into it.
  if (!isEnd) return;
  if (engine::InputField* field = _autofilePath.Get()) {
    field->gameObject()->SetActive(true);
    field->SetText(filePath);
  }
}

void GMUIView::OnGmBtnClick(const ClickData& data) {
  engine::GameObject* go = data.go.Get();
  auto* drag = go ? go->GetComponent<GMUIDragItem>() : nullptr;
  // Letting go after a drag can also arrive as a click, and this keeps it from opening the sheet.
  // A button without a drag component counts as not dragged.
  if (drag && drag->isDrag) return;
  ToggleGmPanel();
}

void GMUIView::OnSelectCarIndex(const ClickData& data) {
  auto system = System();
  if (!system) return;
  // One handler serves both rows, and at most one of the two prefixes can match a name. If neither
  // gives a valid slot, the earlier choice stays and the repaint changes nothing.
  if (auto slot = ChosenSlot(data, "LButton_")) system->leftCarIndex = *slot;
  if (auto slot = ChosenSlot(data, "RButton_")) system->rightCarIndex = *slot;
  SetPlayerSelfBattle();
}

void GMUIView::OnSelfBattle(const ClickData&) {
  if (auto system = System()) system->EnterSelfBattle();
}

void GMUIView::OnSelectConfigOutputIndex(const ClickData& data) {
  auto system = System();
  if (!system) return;
  // The prefix is compared from the start of the name, so "LButton_1" from the other section is
  // not taken for "Button_1".
  if (auto slot = ChosenSlot(data, "Button_")) system->outputCarIndex = *slot;
  SetCarConfigOutput();
}

void GMUIView::OnOutputBtn(const ClickData&) {
  if (auto system = System()) system->OutputCarConfig();
}

void GMUIView::OnOutputHpBtnClick(const ClickData&) {
  engine::Log::Info("点击了！！！");
  // The switch is saved before the label is redrawn, since the label reads the stored value.
  GMUISystem::SetIsOutPutBattleHpChange(!GMUISystem::IsOutPutBattleHpChange());
  SetOutPutHpBtn();
}

void GMUIView::OnAutoSetPosYClick(const ClickData&) {
  if (engine::GameObject* go = _autoSetPosPanelGo.Get()) go->SetActive(true);
  if (engine::GameObject* go = _panelGo.Get()) go->SetActive(false);
  if (auto system = System()) system->OnAutoSetPosY();
}

void GMUIView::OnSendGmMsg(const ClickData&) {
  auto system = System();
  engine::InputField* field = _inputGMText.Get();
  // A missing input field is treated as an empty command.
  if (system) system->SendGMMsg(field ? field->GetText() : std::string());
}

// ---- GMUIDragItem -------------------------------------------------------------------------

void GMUIDragItem::ZmInit() {
  _rectTrans = gameObject()->GetComponent<engine::RectTransform>();
  // Right and upper limits for the drag, measured once here from the screen size at
  // initialisation; _offset itself serves as the left and lower limit.
  _screenX = static_cast<float>(engine::Device::ScreenWidth()) - _offset;
  _screenY = static_cast<float>(engine::Device::ScreenHeight()) - _offset;
}

// Cleared on press, not on release, so the flag is still set when the click that follows a drag is
// handled, and the next plain press starts from false.
void GMUIDragItem::OnPointerDown(engine::PointerEventData&) { isDrag = false; }

void GMUIDragItem::OnDrag(engine::PointerEventData& eventData) {
  isDrag = true;
  // std::clamp requires the lower bound not to exceed the upper, which the inner max guarantees on
  // very small screens. With an offset of 50 and a width of 80, _screenX is 30, the upper bound
  // becomes 50 and x is held at 50.
  const float x = std::clamp(eventData.position.x, _offset, std::max(_offset, _screenX));
  const float y = std::clamp(eventData.position.y, _offset, std::max(_offset, _screenY));
  _eventPos = {x, y, 0};
  engine::RectTransform* rect = _rectTrans.Get();
  engine::GameObject* parent = gameObject()->Parent();
  auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !parentRect) return;
  // The anchored position is relative to the parent, so the screen point is converted into the
  // parent's rectangle first. If the conversion fails, the button stays where it is.
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, {x, y},
                                                                       eventData.pressEventCamera, _endPos))
    rect->SetAnchoredPosition(_endPos);
}

// Called from RegisterDevtoolsKinds. The view goes through the UI registration, the drag item
// straight into the engine's component registry.
void RegisterGMKinds() {
  RegisterZmUIKind<GMUIView>("GMUIView");
  engine::ComponentRegistry::RegisterKind<GMUIDragItem>("GMUIDragItem");
}
