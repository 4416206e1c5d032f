#include "screens/ScreenKinds.h"

#include "framework/ui/ZmUiKinds.h"
#include "screens/CommonUiView.h"
#include "screens/LoginUIView.h"

void RegisterScreenKinds() {
  RegisterZmUIKind<CommonUiView>("CommonUiView");
  RegisterZmUIKind<LoginUIView>("LoginUIView");
}
