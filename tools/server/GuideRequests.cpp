// The beginner guide's requests: its progress (1105), kept as the role's beginner step and
// told back in the role record (2100) at the next entry, and its chest gift (1505). Our
// rules: a finished guide (step 0) stays finished; the gift is a chest of a known template,
// unlocked so that it can be opened at once, put into the first free slot and given once per
// role; it is pushed at once as a won chest is (2506, then the chest and crown lists).
#include <string>

#include "ErrorCodes.h"
#include "RoleChestProto.pb.h"
#include "RoleProto.pb.h"
#include "ServerLog.h"
#include "SessionRequests.h"

namespace server {
namespace {

std::string Text(long long value) { return std::to_string(value); }

}  // namespace

void SessionRequests::RecordGuideStep(const std::string& body) {
  msg::CS_ROLE_UPDATE_BEGINNER_MSG_1105 request;
  if (!Decode(request, body, "guide step")) return;
  int stored = 0;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<RoleRecord> role = store.Role(roleId);
    if (!role) return WriteFailed();
    stored = role->beginner;
    if (request.beginner() < 0) return Refusal{errors::kBadRequest, "guide step " + Text(request.beginner())};
    if (role->beginner == 0 && request.beginner() != 0) {
      LogInfo(name + ": role " + Text(roleId) + " has finished the guide; step " + Text(request.beginner()) + " ignored");
      return std::nullopt;
    }
    if (!store.SetBeginner(roleId, request.beginner())) return WriteFailed();
    stored = request.beginner();
    return std::nullopt;
  });
  if (refused) Refuse("guide step", *refused);
  if (roleId == 0) return;
  msg::SC_ROLE_UPDATE_BEGINNER_MSG_2105 reply;
  reply.set_beginner(stored);
  Send(2105, reply);
}

void SessionRequests::GiveGuideChest(const std::string& body) {
  msg::CS_NEW_PLAYER_GUIDE_MSG_1505 request;
  if (!Decode(request, body, "guide chest")) return;
  int given = 0;
  const Outcome refused = InTransaction([&]() -> Outcome {
    if (store.GuideChestGiven(roleId)) {
      return Refusal{errors::kBadRequest, "the guide's chest was given already"};
    }
    if (tables.Chest(request.chestid()) == nullptr) {
      return Refusal{errors::kBadRequest, "chest template " + Text(request.chestid()) + " is unknown"};
    }
    const std::optional<int> slot = FreeChestSlot();
    if (!slot) return Refusal{errors::kBadRequest, "every chest slot is taken"};
    ChestRecord chest;
    chest.templateId = request.chestid();
    chest.state = kUnlocked;
    chest.position = *slot;
    if (!store.AddChest(roleId, chest) || !store.SetGuideChestGiven(roleId, chest.templateId, context.NowMs())) {
      return WriteFailed();
    }
    LogInfo(name + ": role " + Text(roleId) + " gets the guide's chest " + Text(chest.templateId) + " in slot " +
            Text(chest.position));
    given = chest.templateId;
    return std::nullopt;
  });
  // The request has no reply and the guide shows no tip: a gift that cannot be given is
  // only logged.
  if (refused) {
    LogInfo(name + ": guide chest ignored (" + refused->code + "): " + refused->why);
    return;
  }
  PushChestAdded(given);
  PushChestsAndCrowns();
}

}  // namespace server
