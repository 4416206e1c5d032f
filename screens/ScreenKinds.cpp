#include "screens/ScreenKinds.h"

#include "framework/ui/ZmUiKinds.h"
#include "screens/CommonUiView.h"
#include "screens/LoginUIView.h"
#include "screens/MainUIView.h"

void RegisterScreenKinds() {
  RegisterZmUIKind<CommonUiView>("CommonUiView");
  RegisterZmUIKind<LoginUIView>("LoginUIView");
  RegisterZmUIKind<MainUIView>("MainUIView");
}
