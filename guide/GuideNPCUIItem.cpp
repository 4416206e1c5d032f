/*
 * Runs the speech bubble as a small state machine over CurrentPage and IfDisplay. InitGuideNPCUI
 * stores the pages and turns to the first; PageTurn loads a page's text and raises IfDisplay;
 * ZmUpdate then calls Display until the text is out. A tap during typing only sets a flag, which
 * Display picks up on its next call; otherwise it turns the page. ZmInit must run first, since it
 * zeroes the page and hooks up the tap.
 */
#include "guide/GuideNPCUIItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/core/GameManager.h"
#include "guide/BeginnerGuideSystem.h"

namespace {

// The bytes of the character that starts at from: the lead byte and its continuation bytes.
std::size_t CharacterBytes(const std::string& text, std::size_t from) {
  // Example: for the bytes C3 A9 the second has the form 10xxxxxx, so the result is 2; an ASCII
  // letter gives 1.
  std::size_t end = from + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - from;
}

}  // namespace

void GuideNPCUIItem::ZmInit() {
  CurrentPage = 0;
  CurrentIndex = 0;
  IfDisplay = false;
  IfClickedDuringDisplay = false;
  CharDisplayInterval = 1;
  if (engine::GameObject* bubble = TextBubble.Get())
    AddUIClickListener(bubble, ClickDelegate(this, &GuideNPCUIItem::PageTurnAsListener), kDefaultClickSound, 0.0f);
  if (GameManager* gm = GMR()) beginnerGuideSystem = gm->BeginnerGuideSystem();
  if (engine::Text* text = TextBubbleDisplatContent.Get()) text->text.clear();
}

void GuideNPCUIItem::InitGuideNPCUI(const std::map<int, NPCDialogueContent>& pages) {
  Content = pages;
  PageTurn();
}

void GuideNPCUIItem::PageTurn() {
  // Pages must be numbered from 1 without gaps: with pages 1, 2 and 4 the dialogue ends after 2,
  // and an empty map ends it at once.
  if (!Content.count(CurrentPage + 1)) {
    // The last page: the bubble no longer answers taps, nor reports them.
    if (engine::GameObject* bubble = TextBubble.Get())
      if (auto* button = bubble->GetComponent<engine::Button>()) button->onClick->RemoveAllListeners();
    return;
  }
  ++CurrentPage;
  // The marker follows the page at once: a last page, typed or not, never shows it.
  ApplyMarker();
  const NPCDialogueContent& page = Content.at(CurrentPage);
  // A page without text starts no typing and leaves the former text standing, so the next tap
  // turns the page.
  if (page.TextName != "-1") {
    ContentInCurrentPage = GetUI_Text(page.TextName).value_or("");
    CurrentPageLength = engine::Utf8Length(ContentInCurrentPage);
    nextByte = 0;
    if (engine::Text* text = TextBubbleDisplatContent.Get()) text->text.clear();
    IfDisplay = true;
  }
  CheckIfNeedAct();
}

void GuideNPCUIItem::CheckIfNeedAct() {
  auto it = Content.find(CurrentPage);
  if (it == Content.end() || it->second.BehaviorGroupID == -1) return;
  const int group = it->second.BehaviorGroupID;
  engine::Log::Info("act by NPC:" + std::to_string(group));
  if (auto guide = beginnerGuideSystem.lock()) guide->Step2NextGroup(group);
}

void GuideNPCUIItem::PageTurnAsListener(const ClickData&) {
  if (IfDisplay) IfClickedDuringDisplay = true;
  else PageTurn();
}

void GuideNPCUIItem::ZmUpdate() {
  if (IfDisplay) Display();
}

void GuideNPCUIItem::Display() {
  engine::Text* text = TextBubbleDisplatContent.Get();
  if (IfClickedDuringDisplay) {
    if (text) text->text = ContentInCurrentPage;
    CurrentIndex = 0;
    FrameCount = 0;
    IfDisplay = false;
    IfClickedDuringDisplay = false;
    ApplyMarker();
    return;
  }
  // With an interval of 1 the count reads 0 (skip), then 1 (type), then starts over.
  if (FrameCount++ < CharDisplayInterval) return;
  FrameCount = 0;
  if (CurrentIndex < CurrentPageLength && nextByte < ContentInCurrentPage.size()) {
    // One code point at a time: a multi-byte character is never shown in halves.
    const std::size_t length = CharacterBytes(ContentInCurrentPage, nextByte);
    if (text) text->text += ContentInCurrentPage.substr(nextByte, length);
    nextByte += length;
    ++CurrentIndex;
  }
  // Kept outside the branch above so that an empty text, of length 0, also ends its typing here.
  if (CurrentIndex >= CurrentPageLength) {
    CurrentIndex = 0;
    FrameCount = 0;
    IfDisplay = false;
    ApplyMarker();
  }
}

void GuideNPCUIItem::ApplyMarker() {
  if (engine::GameObject* marker = NextPageBtn.Get()) marker->SetActive(Content.count(CurrentPage + 1) != 0);
}
