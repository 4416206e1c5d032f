// The logic base's tween groups: the same walk as the behaviour base's.
#include "framework/core/Base.h"
#include "framework/core/ZmBehaviour.h"

void Base::PlayTweenGroup(engine::GameObject* go, const std::string& tweenName) {
  ZmBehaviour::PlayTweenGroup(go, tweenName);
}
