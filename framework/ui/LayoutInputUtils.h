#pragma once
// Small behaviours that templates carry: a panel that fits the screen's aspect
// ratio and the notch of two phone models, a 3D camera whose field of view
// follows the aspect ratio, a relay of drag and scroll events, and a graphic
// that shows nothing but still takes pointer hits.
#include "engine/core/Delegate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ZmBehaviour.h"

class UIAutoAnchor : public ZmBehaviour {
 public:
  /// The panel's child "Anchor".
  engine::RectTransform* anchorRectTransform = nullptr;
  engine::CanvasScaler* _canvasScaler = nullptr;
  /// Screen width / height, read at the first use and kept (-1 before).
  static inline float _screenRatio = -1.0f;

  /// True when the screen is narrower than the design screen (ratio below 1.775).
  static bool IsSmallThan1136_640();
  void ZmInit() override;
};

class Camera3DAutoAnchor : public ZmBehaviour {
 public:
  static inline float _rate = -1.0f;
  /// height / width - 0.5633803 + 1, read at the first use and kept: 1 on the design shape.
  static float Rate();
  void ZmInit() override;
};

class ScrollRectListener : public ZmBehaviour,
                           public engine::IDragHandler,
                           public engine::IBeginDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IScrollHandler,
                           public engine::IInitializePotentialDragHandler {
 public:
  using EventDelegate = engine::Delegate<void(engine::PointerEventData&)>;
  EventDelegate onInitializePotentialDragHandler;
  EventDelegate onBeginDragHandler;
  EventDelegate onDragHandler;
  EventDelegate onEndDragHandler;
  EventDelegate onScrollHandler;

  void OnDrag(engine::PointerEventData& data) override { Relay(onDragHandler, data); }
  void OnBeginDrag(engine::PointerEventData& data) override { Relay(onBeginDragHandler, data); }
  void OnEndDrag(engine::PointerEventData& data) override { Relay(onEndDragHandler, data); }
  void OnScroll(engine::PointerEventData& data) override { Relay(onScrollHandler, data); }
  void OnInitializePotentialDrag(engine::PointerEventData& data) override {
    Relay(onInitializePotentialDragHandler, data);
  }

 private:
  static void Relay(const EventDelegate& handler, engine::PointerEventData& data) {
    if (handler.IsSet()) handler(data);
  }
};

/// Draws nothing (colour 0,0,0,0 from its wake on) but covers its rectangle for pointer hits.
class EmptyGraphic : public engine::Graphic {
 public:
  void OnWake() override {
    Graphic::OnWake();
    color = engine::Color::Clear();
  }
};
