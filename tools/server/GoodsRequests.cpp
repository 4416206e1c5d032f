// The bag's requests: an item seen (1303), the GM add (1304), a sale (1305).
#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <string_view>
#include <variant>

#include "ErrorCodes.h"
#include "RoleGoodsProto.pb.h"
#include "RoleProto.pb.h"
#include "ServerLog.h"
#include "SessionRequests.h"
#include "TextChecks.h"
#include "WireRecords.h"

namespace server {
namespace {


std::string Text(long long value) { return std::to_string(value); }

// The longest GM command the server reads, in bytes.
constexpr std::size_t kMaxCommandBytes = 200;
constexpr int kMaxCommandCount = 999;

// A whole word of decimal digits as a number within [min, max], or none.
std::optional<int> Argument(std::string_view word, int min, int max) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || ptr != word.data() + word.size() || word.front() == '-' || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// "addgoods TYPE TEMPLATE [COUNT]" as the goods to add; anything else as why it is refused.
// The command's text never reaches a log: only what it was found to mean does.
std::variant<DropEntry, Refusal> ParseGmCommand(const std::string& text, const TableSources& tables) {
  if (text.size() > kMaxCommandBytes || !IsUtf8(text)) {
    return Refusal{errors::kBadCommandText, "a command of " + Text(static_cast<long long>(text.size())) +
                                                " bytes that is longer than " + Text(kMaxCommandBytes) + " or not UTF-8"};
  }
  std::vector<std::string_view> words;
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string_view::npos) break;
    rest.remove_prefix(begin);
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  const Refusal unknown{errors::kUnknownCommand, "not a known command with arguments in range"};
  if (words.empty() || words[0] != "addgoods" || words.size() < 3 || words.size() > 4) return unknown;
  const std::optional<int> type = Argument(words[1], kBody, kGoldType);
  const std::optional<int> id = Argument(words[2], 0, std::numeric_limits<int>::max());
  const std::optional<int> count = words.size() == 4 ? Argument(words[3], 1, kMaxCommandCount) : 1;
  if (!type || !id || !count) return unknown;
  const bool known = *type == kGoldType ? *id == 0 : (*type <= kWheel && tables.HasPart(*type, *id));
  if (!known) return Refusal{errors::kUnknownCommand, "goods type " + Text(*type) + ", template " + Text(*id) + " are unknown"};
  return DropEntry{*type, *id, *count, 1};
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void SessionRequests::SeeGoods(const std::string& body) {
  msg::CS_ROLE_GOODS_SEE_MSG_1303 request;
  if (!Decode(request, body, "goods seen")) return;
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    const std::optional<GoodsRecord> goods = store.GoodsOf(roleId, request.goodsinstanceid());
    if (!goods || goods->goodsType != request.goodstype()) {
      return Refusal{errors::kNoGoods, "goods " + Text(request.goodsinstanceid()) + " of type " +
                                           Text(request.goodstype()) + " are not the role's",
                     {Text(request.goodsinstanceid())}};
    }
    if (!store.SetSeen(roleId, goods->id)) return WriteFailed();
    changes.goods.push_back(goods->id);
    return std::nullopt;
  });
  Acknowledge("goods seen", 2303, msg::SC_ROLE_GOODS_SEE_MSG_2303(), refused);
  if (!refused) Publish(changes);
}

// A GM command (GM_COMMANDS.md) from a developer account: a short UTF-8 text of words
// separated by spaces, parsed here and never run. Anything else is refused with a tip.
void SessionRequests::AddGoodsByCommand(const std::string& body) {
  msg::CS_ADD_GOODS_MSG_1304 request;
  std::string command;
  if (request.ParseFromString(body)) {
    command = request.info();
  } else if (const std::optional<std::string> raw = RawText(request, body, "info"); raw && !IsUtf8(*raw)) {
    command = *raw;
  } else {
    LogInfo(name + ": GM command does not decode; dropped");
    return;
  }
  Changes changes;
  const Outcome refused = InTransaction([&]() -> Outcome {
    if (!context.developers.count(account)) {
      return Refusal{errors::kNotDeveloper,
                     "a command of " + Text(static_cast<long long>(command.size())) + " bytes from a non-developer"};
    }
    const std::variant<DropEntry, Refusal> parsed = ParseGmCommand(command, tables);
    if (const Refusal* why = std::get_if<Refusal>(&parsed)) return *why;
    const DropEntry& add = std::get<DropEntry>(parsed);
    LogInfo(name + ": developer \"" + account + "\" adds " + Text(add.count) + " of goods type " + Text(add.itemType) +
            ", template " + Text(add.id));
    return GiveItems({add}, changes);
  });
  if (refused) {
    Refuse("GM command", *refused);
    return;
  }
  Publish(changes);
}

// Each entry is sold on its own: one that is not the player's, sits on a car or asks for
// more pieces than are held is left out (the first such is told as a tip), the others go.
// The reply lists what was sold and the gold it brought; the new balances and the entries
// that are gone follow.
void SessionRequests::SellGoods(const std::string& body) {
  msg::CS_SELL_GOODS_MSG_1305 request;
  if (!Decode(request, body, "sale")) return;
  msg::SC_SELL_GOODS_MSG_2305 reply;
  std::vector<std::pair<int, int>> removed;  // (id, type)
  Outcome leftOut;
  const Outcome refused = InTransaction([&]() -> Outcome {
    std::map<int, GoodsRecord> held;
    for (GoodsRecord& g : store.Goods(roleId)) held.emplace(g.id, std::move(g));
    std::map<int, int> sold;  // id -> pieces left
    std::int64_t gold = 0;
    for (const msg::SELL_GOOS_INFO& entry : request.sellgoodsinfos()) {
      const auto it = held.find(entry.goodsinstanceid());
      Outcome why;
      if (it == held.end() || it->second.goodsType != entry.goodstype()) {
        why = Refusal{errors::kNoGoods, "goods " + Text(entry.goodsinstanceid()) + " of type " + Text(entry.goodstype()) +
                                            " are not the role's",
                      {Text(entry.goodsinstanceid())}};
      } else if (it->second.Installed()) {
        why = Refusal{errors::kInstalled, "goods " + Text(it->first) + " sit on car " + Text(it->second.installCarId),
                      {Text(it->first)}};
      } else if (entry.sellnum() < 1) {
        why = Refusal{errors::kBadRequest, "a sale of " + Text(entry.sellnum()) + " pieces"};
      } else if (entry.sellnum() > it->second.goodsNum) {
        why = Refusal{errors::kTooFew, "goods " + Text(it->first) + " hold " + Text(it->second.goodsNum) + " pieces, not " +
                                           Text(entry.sellnum()),
                      {Text(it->first), Text(it->second.goodsNum), Text(entry.sellnum())}};
      }
      if (why) {
        if (!leftOut) leftOut = why;
        continue;
      }
      GoodsRecord& g = it->second;
      g.goodsNum -= entry.sellnum();
      sold[g.id] = g.goodsNum;
      gold += static_cast<std::int64_t>(tables.SalePrice(g.goodsType, g.goodsId)) * entry.sellnum();
      *reply.add_sellsussgoodsinfos() = entry;
    }
    for (const auto& [id, left] : sold) {
      if (left > 0) {
        if (!store.SetGoodsNum(roleId, id, left)) return WriteFailed();
      } else {
        if (!store.DeleteGoods(roleId, id)) return WriteFailed();
        removed.emplace_back(id, held.at(id).goodsType);
      }
    }
    if (!sold.empty()) {
      const std::optional<RoleRecord> role = store.Role(roleId);
      if (!role || !store.SetMoney(roleId, ClampToInt(role->gold + gold), role->diamond)) return WriteFailed();
    }
    if (gold > 0) {
      msg::REWARD_GOODS_INFO* reward = reply.add_rewardgoodsinfos();
      reward->set_goodstype(kGoldType);
      reward->set_rewardnum(ClampToInt(gold));
    }
    return std::nullopt;
  });
  if (refused) {
    Refuse("sale", *refused);
    Send(2305, msg::SC_SELL_GOODS_MSG_2305());  // nothing sold; the sale dialog closes on it
    return;
  }
  if (leftOut) Refuse("sale", *leftOut);
  Send(2305, reply);
  if (reply.sellsussgoodsinfos_size() == 0) return;
  Changes money;
  money.money = true;
  Publish(money);
  for (const auto& [id, type] : removed) {
    msg::SC_DELETE_ROLE_GOODS_MSG_2301 gone;
    gone.set_id(id);
    gone.set_goodstype(type);
    Send(2301, gone);
  }
  LogInfo(name + ": role " + Text(roleId) + " sold " + Text(reply.sellsussgoodsinfos_size()) + " entries");
}

}  // namespace server
