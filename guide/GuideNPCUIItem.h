#pragma once
// The guide NPC's speech bubble: each page's text is typed one character (code point)
// every second frame; a tap on the bubble completes the typing or, once the page is
// complete, turns to the next page; a page may run a group of guide actions when it is
// reached. After the last page the bubble stops answering taps.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/ObjectRef.h"
#include "framework/ui/BaseUIView.h"

namespace engine {
class Text;
}
class BeginnerGuideSystem;

/// One page of an NPC's dialogue.
struct NPCDialogueContent {
  /// Key of the page's text in the user-interface text table; "-1": a page without text.
  std::string TextName = "-1";
  /// The guide group run when the page is reached; -1 for none.
  int BehaviorGroupID = -1;
};

class GuideNPCUIItem : public BaseUIItem {
 public:
  /// The typed text, the bubble (a button; its taps are the only input) and the next-page marker.
  engine::Ref<engine::Text> TextBubbleDisplatContent;
  engine::Ref<engine::GameObject> TextBubble;
  engine::Ref<engine::GameObject> NextPageBtn;

  void ZmInit() override;
  void ZmUpdate() override;

  /// Takes the pages and shows page 1.
  void InitGuideNPCUI(const std::map<int, NPCDialogueContent>& pages);
  /// The bubble's click callback.
  void PageTurnAsListener(const ClickData& cd);
  void PageTurn();
  void CheckIfNeedAct();
  void Display();

  int Page() const { return CurrentPage; }
  bool Typing() const { return IfDisplay; }

 private:
  // The marker shows while a next page exists.
  void ApplyMarker();

  std::weak_ptr<BeginnerGuideSystem> beginnerGuideSystem;
  int CurrentIndex = 0;
  int CurrentPage = 0;
  int CurrentPageLength = 0;
  int CharDisplayInterval = 1;
  bool IfDisplay = false;
  bool IfClickedDuringDisplay = false;
  std::map<int, NPCDialogueContent> Content;
  std::string ContentInCurrentPage;
  /// Byte offset in ContentInCurrentPage of the code point at CurrentIndex.
  std::size_t nextByte = 0;
  int FrameCount = 0;
};
