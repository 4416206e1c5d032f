#pragma once
// The developers' in-game control sheet: self battles between two of the
// player's own cars, a dump of a car's configuration, the battle's hit-point
// logging switch, screen facts, the ground-height sampler and GM commands sent
// to the server. Compiled only into developer builds; a plain build keeps the
// switch, which then always reads false.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/BaseUISystem.h"
#include "framework/ui/BaseUIView.h"
#include "engine/ui/EventData.h"
#include "framework/ui/ClickData.h"

namespace engine {
class InputField;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class GMUIView;
struct Component_CarBodyLib;

class GMUISystem : public BaseUISystem {
 public:
  /// End of one body's sampling.
  using OnTestBodyEnd = std::function<void()>;
  /// Longest GM command sent, in bytes (the server refuses longer ones).
  static constexpr std::size_t kMaxGmCommandBytes = 200;

  void Init() override;
  void Update() override {}
  void FixedUpdate() override {}
  void PreProcess(const engine::Values&) override {}
  void ShowUISystem() override {}
  void HideUISystem() override {}
  void OnDestroy() override;

  /// True only when the stored integer preference "IsOutPutBattleHpChange" is 1: the battle screen
  /// then logs each drop of a car's hit points ("我方HP " / "敌方HP ").
  static bool IsOutPutBattleHpChange();
  /// Stores 1 for true, -1 for false.
  static void SetIsOutPutBattleHpChange(bool value);

  /// Starts a fight of the cars in the garage slots leftCarIndex and rightCarIndex; false (with an
  /// error line) when a slot holds no car or a car without a body.
  bool EnterSelfBattle();
  /// Writes the configuration of the car in slot outputCarIndex; false (with an error line) when
  /// the slot holds no car or a car without a body.
  bool OutputCarConfig();
  void OnAutoSetPosY();
  /// Sends a GM command; false (with an error line) for text that is too long or not UTF-8.
  bool SendGMMsg(const std::string& gmCmd);
  /// One step of the ground-height sampler.
  void OnAutoTest();
  /// Samples the body under test until it rests, then records its height (see the header comment).
  void StartTest(int libId, OnTestBodyEnd onTestBodyEnd);

  /// Creates (or empties) path/name and writes info and one line break, UTF-8 without a byte-order
  /// mark; false (with an error line) when the file cannot be written.
  static bool CreateOrOPenFile(const std::string& path, const std::string& name, const std::string& info);

  GMUIView* View() const { return _gmUiView.Get(); }
  engine::GameObject* Panel() const { return panel.Get(); }

  bool _isShowGmPanel = false;
  int leftCarIndex = 0;
  int rightCarIndex = 0;
  int outputCarIndex = 0;
  std::string outputPath;
  std::vector<float> yList, xList, zList;
  std::map<int, float> _autoSetPosOutput;
  std::vector<const Component_CarBodyLib*> _bodyLibs;
  engine::Handle<engine::GameObject> _carParent;
  engine::Handle<engine::GameObject> _testBody;
  int _testIndex = -1;

 private:
  void OutputAutoSetYPos();
  engine::Handle<GMUIView> _gmUiView;
  engine::Handle<engine::GameObject> panel;
};

class GMUIView : public BaseUIView {
 public:
  void ZmInit() override;
  void ZmUpdate() override;
  void InitSystem(BaseSystem* system) override;

  void ShowGmPanel();
  void HideGMPanel();
  void SetOutPutHpBtn();
  void SetPlayerSelfBattle();
  void SetCarConfigOutput();
  void SetOtherOutput();
  void SyncTestBody(int all, int now, bool isEnd, const std::string& filePath);
  /// Opens or closes the sheet.
  void ToggleGmPanel();

  void OnGmBtnClick(const ClickData& data);
  void OnSelectCarIndex(const ClickData& data);
  void OnSelfBattle(const ClickData& data);
  void OnSelectConfigOutputIndex(const ClickData& data);
  void OnOutputBtn(const ClickData& data);
  void OnOutputHpBtnClick(const ClickData& data);
  void OnAutoSetPosYClick(const ClickData& data);
  void OnSendGmMsg(const ClickData& data);

  engine::GameObject* PanelGo() const { return _panelGo.Get(); }

 private:
  std::shared_ptr<GMUISystem> System() const { return _gmUiSystem.lock(); }
  std::weak_ptr<GMUISystem> _gmUiSystem;
  engine::Handle<engine::GameObject> _gmbtnGo;
  engine::Handle<engine::GameObject> _panelGo;
  engine::Handle<engine::GameObject> _leftCarIndexGos[3];
  engine::Handle<engine::GameObject> _rightCarIndexGos[3];
  engine::Handle<engine::GameObject> _configOutputIndexGos[3];
  engine::Handle<engine::GameObject> _selfVsBtnGo, _outputBtnGo, _outputHpBtn, _autoSetPosYBtnGo, _sendGMButton;
  engine::Handle<engine::InputField> _filePath;
  engine::Handle<engine::Text> _otherOutputText;
  engine::Handle<engine::GameObject> _autoSetPosPanelGo;
  engine::Handle<engine::Text> _autoSetPosTextAll, _autoSetPosTextNow;
  engine::Handle<engine::InputField> _autofilePath;
  engine::Handle<engine::InputField> _inputGMText;
};

/// The GM button's drag: it follows the finger, 50 pixels inside every screen edge, and a press
/// that dragged does not toggle the sheet.
class GMUIDragItem : public ZmBehaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  void ZmInit() override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

  bool isDrag = false;

 private:
  engine::Handle<engine::RectTransform> _rectTrans;
  engine::Vector3 _eventPos;
  engine::Vector2 _endPos;
  float _screenX = 0, _screenY = 0;
  float _offset = 50;
};

/// Registers "GMUIView" and "GMUIDragItem" with the template loader.
void RegisterGMKinds();
