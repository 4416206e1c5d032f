#include "guide/BeginnerGuideSystem.h"

#include <string>

#include "engine/log/Log.h"

void BeginnerGuideSystem::CheckGuideUICallback(engine::GameObject*) {
  // No step waits for a click while the guide is off.
}

void BeginnerGuideSystem::CheckGuideUIViewLoadedCallback(const std::string& UIViewTypeName, const std::string&) {
  engine::Log::Info("UIViewTypeName:" + UIViewTypeName);
}

void BeginnerGuideSystem::CheckGuideUIViewUnloadedCallback(const std::string& UIViewTypeName, const std::string&) {
  engine::Log::Info("UIViewTypeName:" + UIViewTypeName);
}

void BeginnerGuideSystem::CheckGuideNetCallback(const std::string& typeName) {
  lastNetMessage = typeName;
  ++netMessageCount;
}

void BeginnerGuideSystem::InitEvent(int eventID) {
  initEventID = eventID;
  engine::Log::Info("BeginnerGuideSystem InitEvent:" + std::to_string(eventID));
}

void BeginnerGuideSystem::CheckGuideClickOnCar(int layer) {
  // No step waits for a tap on the scene while the guide is off.
  lastClickOnCarLayer = layer;
  ++clickOnCarCount;
}
