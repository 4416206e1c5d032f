/*
 * Exercises the UI manager's two event routes and a direct call, and logs what arrives. Sender and
 * window hold no pointer to each other: the window registers itself with ZmUIManager on start, and
 * the sender reaches it there by event number or by type. The window therefore has to be
 * registered before the sender's delayed calls run. The clicker stands apart from both and logs a
 * button listener and its own pointer events.
 */
#include "devtools/TestUIBehaviours.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/ui/ZmUIManager.h"
#include "framework/ui/ZmUiKinds.h"

namespace {

// Sender and listener share these two numbers, so a change here moves both ends together.
constexpr int kGlobalEvent = 1;
constexpr int kWindowEvent = 0;

// A null from ValueAt becomes an empty string, so the log lines need no check of their own.
std::string TextAt(const engine::Values& values, std::size_t index) {
  const auto* text = engine::ValueAt<std::string>(values, index);
  return text ? *text : std::string();
}

// Joins without a separator: the values "你好" and "Alice" are logged as "你好Alice".
std::string Both(const engine::Values& values) { return TextAt(values, 0) + TextAt(values, 1); }

}  // namespace

void TestUIWindow::ZmStart() {
  ZmUIManager* ui = ZmUIManager::Instance();
  if (!ui) return;
  ui->SetEventCallBack<TestUIWindow>(this);
  ui->RegisterGlobalEvent(kGlobalEvent, ParamsDelegate(this, &TestUIWindow::GlobalEventCall));
}

void TestUIWindow::ZmOnDestroy() {
  ZmUIBase::ZmOnDestroy();
  if (ZmUIManager* ui = ZmUIManager::Instance()) {
    ui->RemoveEventCallBack<TestUIWindow>();
    ui->RemoveGlobalEvent(kGlobalEvent);
  }
}

void TestUIWindow::OnEventHanlde(int eventType, const engine::Values& values) {
  if (eventType == kWindowEvent) engine::Log::Info("OnEventHanlde : " + Both(values));
}

void TestUIWindow::GlobalEventCall(const engine::Values& values) {
  engine::Log::Info("GlobalEventCall : " + Both(values));
}

void TestUIWindow::TestDirectCall() { engine::Log::Info("TestDirectCall"); }

void TestUIEvent::ZmStart() {
  Invoke(VoidDelegate(this, &TestUIEvent::SendGlobalEvent), 1);
  Invoke(VoidDelegate(this, &TestUIEvent::SendWindowEvent), 2);
  Invoke(VoidDelegate(this, &TestUIEvent::CallWindow), 3);
}

void TestUIEvent::SendGlobalEvent() {
  if (ZmUIManager* ui = ZmUIManager::Instance())
    ui->DispatcherGlobalEvent(kGlobalEvent, engine::Values{std::string("你好"), std::string("Alice")});
}

void TestUIEvent::SendWindowEvent() {
  if (ZmUIManager* ui = ZmUIManager::Instance())
    ui->DispatcherEvent<TestUIWindow>(kWindowEvent, engine::Values{std::string("你好"), std::string("Bob")});
}

void TestUIEvent::CallWindow() {
  ZmUIManager* ui = ZmUIManager::Instance();
  // The lookup gives null when the manager or a registered window is absent, and the call is then
  // skipped.
  if (TestUIWindow* window = ui ? ui->GetRegisterUI<TestUIWindow>() : nullptr) window->TestDirectCall();
}

void TestUIClicker::ZmStart() {
  if (engine::GameObject* button = gameObject()->Find("Button"))
    AddUIClickListener(&button->transform(), ClickDelegate(this, &TestUIClicker::OnClick), 0.5f);
}

void TestUIClicker::OnClick(const ClickData& data) {
  engine::GameObject* go = data.go.Get();
  // The clicked object is held by reference and may resolve to null; its name is then logged as
  // empty.
  engine::Log::Info("TestUIClick : " + (go ? go->Name() : std::string()) + ", isNow : " + (data.isNow ? "True" : "False"));
}

void TestUIClicker::OnPressDown(engine::PointerEventData& data) {
  engine::GameObject* selected = data.selectedObject();
  engine::Log::Info("OnPressDown : " + (selected ? selected->Name() : std::string()));
}

void TestUIClicker::OnDragStart(engine::PointerEventData& data) {
  engine::Log::Info("OnDragStart : " + data.pressPosition.ToString());
}

void TestUIClicker::OnDrag(engine::PointerEventData& data) { engine::Log::Info("OnDrag : " + data.position.ToString()); }

void TestUIClicker::OnDragEnd(engine::PointerEventData& data) {
  engine::Log::Info("OnDragEnd : " + data.pressPosition.ToString());
}

void RegisterTestUIKinds() {
  RegisterZmUIKind<TestUIWindow>("TestUIWindow");
  // TestUIEvent derives from ZmBehaviour and not from ZmUIBase, so it goes to the engine's
  // registry directly.
  engine::ComponentRegistry::RegisterKind<TestUIEvent>("TestUIEvent");
  RegisterZmUIKind<TestUIClicker>("TestUIClicker");
}
