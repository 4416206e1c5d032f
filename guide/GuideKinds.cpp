/*
 * Teaches the template loader to fill a GuideNPCUIItem from JSON: the shared base settings first,
 * then its three object references, each read under a key spelled exactly like the field.
 */
#include "guide/GuideKinds.h"

#include "engine/ui/UiJson.h"
#include "framework/ui/ZmUiKinds.h"
#include "guide/GuideNPCUIItem.h"

void RegisterGuideKinds() {
  engine::ComponentRegistry::RegisterKind<GuideNPCUIItem>(
      "GuideNPCUIItem", [](GuideNPCUIItem& item, const nlohmann::json& j) {
        ApplyZmUIBaseSettings(item, j);
        engine::uijson::GetRef(j, "TextBubbleDisplatContent", *item.gameObject(), item.TextBubbleDisplatContent);
        engine::uijson::GetRef(j, "TextBubble", *item.gameObject(), item.TextBubble);
        engine::uijson::GetRef(j, "NextPageBtn", *item.gameObject(), item.NextPageBtn);
      });
}
