#include "screens/ScreenKinds.h"

#include "framework/ui/ZmUiKinds.h"
#include "screens/CommonUiView.h"
#include "screens/LoginUIView.h"
#include "screens/LootUIView.h"
#include "screens/MainUIView.h"
#include "screens/QuickMatchUIView.h"
#include "screens/TournamentUIView.h"

void RegisterScreenKinds() {
  RegisterZmUIKind<CommonUiView>("CommonUiView");
  RegisterZmUIKind<LoginUIView>("LoginUIView");
  RegisterZmUIKind<LootUIView>("LootUIView");
  RegisterZmUIKind<MainUIView>("MainUIView");
  RegisterZmUIKind<QuickMatchUIView>("QuickMatchUIView");
  RegisterZmUIKind<TournamentUIView>("TournamentUIView");
}
