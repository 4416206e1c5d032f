/*
 * Ties ten panel kind names to their view classes for the template loader, and must run before a
 * template that uses one of them is loaded.
 */
#include "screens/ScreenKinds.h"

#include "framework/ui/ZmUiKinds.h"
#include "screens/AssemblyUIView.h"
#include "screens/CommonUiView.h"
#include "screens/FactoryUISystem.h"
#include "screens/ItemBagUIView.h"
#include "screens/LoginUIView.h"
#include "screens/LootUIView.h"
#include "screens/MainUIView.h"
#include "screens/QuickMatchUIView.h"
#include "screens/SaleUIView.h"
#include "screens/TournamentUIView.h"

void RegisterScreenKinds() {
  // The string is the lookup key and is independent of the C++ name: renaming a class does not
  // rename its kind.
  RegisterZmUIKind<AssemblyUIView>("AssemblyUIView");
  RegisterZmUIKind<CommonUiView>("CommonUiView");
  RegisterZmUIKind<FactoryUIView>("FactoryUIView");
  RegisterZmUIKind<ItemBagUIView>("ItemBagUIView");
  RegisterZmUIKind<LoginUIView>("LoginUIView");
  RegisterZmUIKind<LootUIView>("LootUIView");
  RegisterZmUIKind<MainUIView>("MainUIView");
  RegisterZmUIKind<QuickMatchUIView>("QuickMatchUIView");
  RegisterZmUIKind<SaleUIView>("SaleUIView");
  RegisterZmUIKind<TournamentUIView>("TournamentUIView");
}
