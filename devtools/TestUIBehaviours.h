#pragma once
// Test behaviours of the framework's UI events: a window that listens, one that
// sends it events, and a clicker.
#include "engine/ui/EventData.h"
#include "framework/ui/ClickData.h"
#include "framework/ui/ZmUIBase.h"
#include "framework/ui/ZmUIEventListener.h"

/// Listens for window event 0 of its type and global UI event 1; logs what arrives.
class TestUIWindow : public ZmUIBase, public ZmUIEventListener {
 public:
  void ZmStart() override;
  void ZmOnDestroy() override;
  void OnEventHanlde(int eventType, const engine::Values& values) override;
  void GlobalEventCall(const engine::Values& values);
  void TestDirectCall();
};

/// 1, 2 and 3 s after its start: the global UI event 1, the window event 0 of TestUIWindow and a
/// direct call of the registered TestUIWindow.
class TestUIEvent : public ZmBehaviour {
 public:
  void ZmStart() override;
  void SendGlobalEvent();
  void SendWindowEvent();
  void CallWindow();
};

/// Logs the clicks of its child "Button", and the presses and drags that the engine's pointer
/// events bring to its own object.
class TestUIClicker : public ZmUIBase,
                      public engine::IPointerDownHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  void ZmStart() override;
  void OnClick(const ClickData& data);
  void OnPressDown(engine::PointerEventData& data);
  void OnDragStart(engine::PointerEventData& data);
  void OnDrag(engine::PointerEventData& data) override;
  void OnDragEnd(engine::PointerEventData& data);

  void OnPointerDown(engine::PointerEventData& data) override { OnPressDown(data); }
  void OnBeginDrag(engine::PointerEventData& data) override { OnDragStart(data); }
  void OnEndDrag(engine::PointerEventData& data) override { OnDragEnd(data); }
};

/// Registers "TestUIWindow", "TestUIEvent" and "TestUIClicker" with the template loader.
void RegisterTestUIKinds();
