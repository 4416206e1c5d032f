// The loot screen's requests: unlock a chest (1500), the advertisement shortcut (1501), open
// a chest (1502), place a crown (1503), give a crown up (1504). Our rules: one chest unlocks
// at a time, for its template's full time from the request; an unlocked chest opens for
// free, one still locked or unlocking for minute_gold diamonds per started minute left (the
// price the client shows); an opening draws between min and max entries of the chest's drop,
// and a crown on it draws its amount more, marked as the crown's; the crown goes with the
// chest. A crown placed on a chest that wears one takes its place, and the covered crown is
// lost.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "ErrorCodes.h"
#include "RoleChestProto.pb.h"
#include "ServerLog.h"
#include "SessionRequests.h"
#include "WireRecords.h"

namespace server {
namespace {

std::string Text(long long value) { return std::to_string(value); }

// Scans linearly and returns a pointer into the vector it was given, or null when no id matches.
// The caller must keep that vector alive and unchanged while using the pointer, which is why each
// request holds the result of store.Chests in a named local.
const ChestRecord* FindChest(const std::vector<ChestRecord>& chests, int id) {
  for (const ChestRecord& c : chests) {
    if (c.chestId == id) return &c;
  }
  return nullptr;
}

// Same contract as FindChest: the pointer lives as long as the caller's vector, and null means the
// role has no such crown.
const CrownRecord* FindCrown(const std::vector<CrownRecord>& crowns, int id) {
  for (const CrownRecord& c : crowns) {
    if (c.crownId == id) return &c;
  }
  return nullptr;
}

Refusal NoChest(int id) { return {errors::kNoChest, "chest " + Text(id) + " is not the role's", {Text(id)}}; }
Refusal NoCrown(int id) { return {errors::kNoCrown, "crown " + Text(id) + " is not the role's", {Text(id)}}; }
// Expects a crown whose position is not 0; both callers test that first, since 0 means the crown
// sits on no chest.
Refusal CrownInUse(const CrownRecord& crown) {
  return {errors::kCrownInUse, "crown " + Text(crown.crownId) + " sits on the chest of slot " + Text(crown.position),
          {Text(crown.crownId)}};
}

// The diamonds a paid opening costs: minute_gold per started minute of the time left (the
// full unlock time of a chest not yet unlocking), in 64 bits and held within int.
std::int64_t OpeningPrice(const ChestRecord& chest, const ChestTemplate& row, int minuteGold, std::int64_t nowMs) {
  // Milliseconds are cut to whole seconds, and a time already past counts as 0. A chest not yet
  // unlocking has no end time to measure from, so it is priced by the template's full time.
  const std::int64_t seconds =
      chest.state == kUnlocking ? std::max<std::int64_t>(0, (chest.openingMs - nowMs) / 1000) : row.unlockSeconds;
  // Rounds up to minutes: 120 seconds give 119 / 60 + 1 = 2, 125 give 124 / 60 + 1 = 3, so at a
  // minuteGold of 5 the latter costs 15. With 0 seconds, -1 / 60 truncates to 0, so one minute is
  // still charged.
  const std::int64_t price = static_cast<std::int64_t>(minuteGold) * ((seconds - 1) / 60 + 1);
  return std::clamp<std::int64_t>(price, 0, std::numeric_limits<int>::max());
}

}  // namespace

// Checks and writes run in one transaction on one reading of the clock. The reply is built inside
// it and sent afterwards, on success and refusal alike; only a body that fails to decode returns
// without a 2502.
void SessionRequests::UnlockChest(const std::string& body) {
  msg::CS_UNLOCK_CHEST_MSG_1500 request;
  if (!Decode(request, body, "chest unlock")) return;
  msg::SC_RETURN_UNLOCK_MSG_2502 reply;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::int64_t now = context.NowMs();
    const std::vector<ChestRecord> chests = store.Chests(roleId);
    const ChestRecord* chest = FindChest(chests, request.chestprimaryid());
    if (chest == nullptr) return NoChest(request.chestprimaryid());
    // The state is taken as of now, not read from the stored field, so the passing of time counts.
    // Only a locked chest gets past the switch.
    switch (chest->StateAt(now)) {
      case kLocked: break;
      case kUnlocking: return Refusal{errors::kUnlocking, "chest " + Text(chest->chestId) + " is unlocking"};
      case kUnlocked: return Refusal{errors::kUnlocked, "chest " + Text(chest->chestId) + " is unlocked"};
      default: return Refusal{errors::kBadRequest, "chest " + Text(chest->chestId) + " has state " + Text(chest->state)};
    }
    // The requested chest is in this list too, but it was just found locked at the same now, so it
    // cannot match itself.
    for (const ChestRecord& other : chests) {
      if (other.StateAt(now) == kUnlocking) {
        return Refusal{errors::kOtherUnlocking, "chest " + Text(other.chestId) + " is unlocking", {Text(other.chestId)}};
      }
    }
    const ChestTemplate* row = tables.Chest(chest->templateId);
    if (row == nullptr) LogError("chest template " + Text(chest->templateId) + " has no ChestGet row; it unlocks at once");
    ChestRecord unlocking = *chest;
    unlocking.state = kUnlocking;
    // The end time is stored as an absolute moment in milliseconds: 3600 seconds become now +
    // 3,600,000. The LL keeps the product in 64 bits.
    unlocking.openingMs = now + 1000LL * (row ? row->unlockSeconds : 0);
    if (!store.UpdateChest(roleId, unlocking)) return WriteFailed();
    FillChest(unlocking, now, *reply.mutable_chest());
    return std::nullopt;
  });
  if (refused) {
    Refuse("chest unlock", *refused);
    reply.Clear();
  }
  reply.set_issucess(!refused);
  Send(2502, reply);
}

// Nothing here shows advertisements, so the shortcut is always refused.
void SessionRequests::WatchAdForChest(const std::string& body) {
  msg::CS_WATCH_AD_REDUCE_CHEST_TIME_MSG_1501 request;
  if (!Decode(request, body, "advertisement shortcut")) return;
  Refuse("advertisement shortcut", {errors::kNoAds, "this server shows no advertisements"});
  Send(2503, msg::SC_WATCH_AD_REDUCE_CHEST_TIME_MSG_2503());
}

// Everything is checked before the first write: ownership, open type, template, price. Then come
// the draws, the crown's removal, the gifts, and last the chest's deletion and the payment.
void SessionRequests::OpenChest(const std::string& body) {
  msg::CS_OPEN_CHEST_BOX_MSG_1502 request;
  if (!Decode(request, body, "chest opening")) return;
  msg::SC_CHEST_REWARD_INFO_MSG_2504 reply;
  // Set before the transaction, so a refusal also carries the open type back.
  reply.set_opentype(request.opentype());
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::int64_t now = context.NowMs();
    const std::vector<ChestRecord> chests = store.Chests(roleId);
    const ChestRecord* chest = FindChest(chests, request.chestprimaryid());
    if (chest == nullptr) return NoChest(request.chestprimaryid());
    if (request.opentype() != 1 && request.opentype() != 2) {
      return Refusal{errors::kBadRequest, "open type " + Text(request.opentype())};
    }
    const ChestTemplate* row = tables.Chest(chest->templateId);
    if (row == nullptr || tables.Drop(row->dropId).empty()) {
      // The chest stays: opening it would give nothing.
      LogError("chest template " + Text(chest->templateId) + " has no ChestGet row or no drop to draw from");
      return Refusal{errors::kServer, "chest " + Text(chest->chestId) + " has nothing to draw from"};
    }
    std::optional<RoleRecord> role = store.Role(roleId);
    if (!role) return WriteFailed();
    // Stays 0 for an unlocked chest, so open type 2 on one costs nothing; type 1 on any other
    // chest is refused below.
    std::int64_t price = 0;
    if (chest->StateAt(now) != kUnlocked) {
      if (request.opentype() == 1) return Refusal{errors::kNotUnlocked, "chest " + Text(chest->chestId) + " is not unlocked"};
      price = OpeningPrice(*chest, *row, tables.MinuteGold(), now);
      if (price > role->diamond) {
        return Refusal{errors::kDiamonds, "opening costs " + Text(price) + " diamonds, the role has " + Text(role->diamond),
                       {Text(price), Text(role->diamond)}};
      }
    }

    // The draws: the chest's own, then the crown's, marked.
    const std::vector<DropEntry>& drop = tables.Drop(row->dropId);
    std::int64_t totalWeight = 0;
    for (const DropEntry& entry : drop) totalWeight += entry.weight;
    // Picks one entry in proportion to its weight, which needs a total of at least 1. With weights
    // 50, 30 and 20, a pick of 65 drops to 15 after the first entry and to -15 after the second,
    // so the second is drawn. Draws are independent, so an entry can come up more than once.
    auto draw = [&](int mark) {
      std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, totalWeight - 1)(context.random);
      for (const DropEntry& entry : drop) {
        pick -= entry.weight;
        if (pick >= 0) continue;
        msg::CHEST_REWARD* reward = reply.add_rewardinfo();
        reward->set_bonustype(entry.itemType);
        reward->set_bonusid(entry.itemType == kGoldType ? 0 : entry.id);
        reward->set_bonuscount(entry.count);
        reward->set_mark(mark);
        return;
      }
    };
    const int draws = std::uniform_int_distribution<int>(row->minDraws, row->maxDraws)(context.random);
    for (int i = 0; i < draws; ++i) draw(0);
    if (chest->crownId > 0) {
      const std::vector<CrownRecord> crowns = store.Crowns(roleId);
      const CrownRecord* crown = FindCrown(crowns, chest->crownId);
      // A crown that is not found, or whose template has no amount, adds no draws but does not
      // stop the opening.
      const int extra = crown ? tables.CrownAmount(crown->templateId).value_or(0) : 0;
      for (int i = 0; i < extra; ++i) draw(1);
      if (!store.DeleteCrown(roleId, chest->crownId)) return WriteFailed();
    }

    // The gifts are rebuilt from the reply's own rewards, so what the client is shown and what the
    // role receives come from the same draws.
    std::vector<DropEntry> given;
    for (const msg::CHEST_REWARD& reward : reply.rewardinfo()) {
      given.push_back({reward.bonustype(), reward.bonusid(), reward.bonuscount(), 1});
    }
    if (Outcome failed = GiveItems(given, changes)) return failed;
    // Read again because the gifts may have changed the role's money; writing back the earlier
    // amounts would erase them. The price was checked against the diamonds held before the draws,
    // so rewards cannot help pay for the opening.
    role = store.Role(roleId);
    if (!role || !store.DeleteChest(roleId, chest->chestId) ||
        !store.SetMoney(roleId, role->gold, static_cast<int>(std::max<std::int64_t>(0, role->diamond - price)))) {
      return WriteFailed();
    }
    changes.money = true;
    LogInfo(name + ": role " + Text(roleId) + " opened chest " + Text(chest->chestId) + " for " + Text(price) +
            " diamonds: " + Text(reply.rewardinfo_size()) + " rewards");
    return std::nullopt;
  });
  if (refused) {
    // The error codes are strings of digits, while this reply carries a number: "3004" becomes
    // 3004.
    reply.set_failedcode(std::atoi(Refuse("chest opening", *refused)));
    // Draws may already have been added when a later write failed, so they are removed; the open
    // type and the failure code stay.
    reply.clear_rewardinfo();
  }
  reply.set_issucess(!refused);
  Send(2504, reply);
  // Changes are published only after a successful opening, and after the reply has gone out.
  if (!refused) Publish(changes);
}

// The crown is looked up before the chest, so a request with both ids wrong is answered with
// kNoCrown.
void SessionRequests::PlaceCrown(const std::string& body) {
  msg::CS_ADD_CROWN_TO_CHEST_MSG_1503 request;
  if (!Decode(request, body, "crown placing")) return;
  msg::SC_ADD_CROWN_TO_CHEST_MSG_2505 reply;
  reply.set_crownprimaryid(request.crownprimaryid());
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::vector<CrownRecord> crowns = store.Crowns(roleId);
    const CrownRecord* crown = FindCrown(crowns, request.crownprimaryid());
    if (crown == nullptr) return NoCrown(request.crownprimaryid());
    const std::vector<ChestRecord> chests = store.Chests(roleId);
    const ChestRecord* chest = FindChest(chests, request.chestprimaryid());
    if (chest == nullptr) return NoChest(request.chestprimaryid());
    // This has to come before the deletion below: placing a crown again on the chest that wears it
    // would otherwise delete that crown as the covered one and leave the chest pointing at it.
    if (crown->position != 0) {
      return CrownInUse(*crown);
    }
    ChestRecord crowned = *chest;
    crowned.crownId = crown->crownId;
    // A crownId of 0 or less means the chest wears none, so there is nothing to delete. The chest
    // is updated only if the deletion succeeded.
    const bool ok = (chest->crownId <= 0 || store.DeleteCrown(roleId, chest->crownId)) && store.UpdateChest(roleId, crowned);
    if (!ok) return WriteFailed();
    FillChest(crowned, context.NowMs(), *reply.mutable_chest());
    return std::nullopt;
  });
  if (refused) {
    Refuse("crown placing", *refused);
    reply.clear_chest();
  }
  reply.set_success(!refused);
  Send(2505, reply);
}

// Only a crown lying free can be given up; one on a chest goes when the chest is opened or another
// crown covers it.
void SessionRequests::AbandonCrown(const std::string& body) {
  msg::CS_ABANDON_CROWN_REQ_1504 request;
  if (!Decode(request, body, "crown abandoning")) return;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::vector<CrownRecord> crowns = store.Crowns(roleId);
    const CrownRecord* crown = FindCrown(crowns, request.crownprimaryid());
    if (crown == nullptr) return NoCrown(request.crownprimaryid());
    if (crown->position != 0) {
      return CrownInUse(*crown);
    }
    // An empty Outcome means success, as std::nullopt does in the other requests.
    return store.DeleteCrown(roleId, crown->crownId) ? Outcome() : WriteFailed();
  });
  if (refused) Refuse("crown abandoning", *refused);
  msg::SC_ABANDON_CROWN_REQ_2508 reply;
  reply.set_success(!refused);
  reply.set_crownprimaryid(request.crownprimaryid());
  Send(2508, reply);
}

}  // namespace server
