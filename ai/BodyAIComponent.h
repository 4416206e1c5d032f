#pragma once
// The driving AI of a car body.
#include "ai/BaseAIComponent.h"

class BodyAIComponent : public BaseAIComponent {};
