#include "screens/ScreenKinds.h"

#include "framework/ui/ZmUiKinds.h"
#include "screens/CommonUiView.h"

void RegisterScreenKinds() { RegisterZmUIKind<CommonUiView>("CommonUiView"); }
