#pragma once
// What one connection of the game port asks and how it is answered: bytes in, frames out
// through a sink. It knows no socket, so the same code serves a connection and a fuzzer.
// The requests of the garage, the bag, the chests, the quick match, the tournament and the
// guide are answered in GarageRequests.cpp, GoodsRequests.cpp, ChestRequests.cpp,
// QuickMatchRequests.cpp, ChampionRequests.cpp and GuideRequests.cpp.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "PlayerStore.h"
#include "TableSources.h"
#include "WireFrames.h"
#include "WireRecords.h"

namespace server {

struct ServerContext {
  PlayerStore& store;
  const TableSources& tables;
  /// Milliseconds added to the machine's clock wherever the server tells or keeps a time
  /// (heartbeat replies, chest end times, creation times).
  std::int64_t clockOffsetMs = 0;
  /// False: heartbeats are read but never answered, so a client's watchdog runs out.
  bool answerHeartbeats = true;
  /// Draws the rewards of chests; fixed unless the server seeds it, so a replayed stream
  /// gets the same answers.
  std::mt19937_64 random{1};
  /// Accounts whose GM commands (1304) are carried out (the --developer option).
  std::set<std::string> developers = {};
  /// The server's time in milliseconds since the Unix epoch.
  std::int64_t NowMs() const;
};

// Why a request was refused: its error code (ErrorCodes.h), the parameters that go with the
// tip and a line for the log.
struct Refusal {
  const char* code;
  std::string why;
  std::vector<std::string> params = {};
};
using Outcome = std::optional<Refusal>;  // none: done

// What a request changed, to be pushed once it is committed: goods entries (2302) in order,
// car records as they were at a step between (2202), then cars as they are now (2202), and
// whether the balances changed (2102).
struct Changes {
  std::vector<int> goods;
  std::vector<CarRecord> carsBetween;
  std::vector<int> cars;
  bool money = false;
};

class SessionRequests {
 public:
  /// Takes one encoded frame to send; false when the connection takes no more (it was
  /// closed), and then no further request is answered.
  using Sink = std::function<bool(std::string frame)>;

  /// name is the connection's name in the log ("connection N").
  SessionRequests(ServerContext& context, const std::string& name, Sink sink);

  struct Fed {
    std::size_t frames = 0;  // complete frames taken
    bool broken = false;     // a frame declared a bad length; the stream cannot go on
  };
  /// Splits received bytes into frames that wait to be answered, in order. The frames before
  /// a bad length wait too.
  Fed Feed(const char* data, std::size_t n);
  /// Answers up to most of the waiting frames, in order; true when some still wait. Once the
  /// sink takes no more, none wait.
  bool Answer(std::size_t most);
  /// Bytes of an unfinished frame held since the last Feed.
  std::size_t Held() const { return splitter.Held(); }
  /// Forgets the unfinished frame (the connection reads no more).
  void DropHeld() { splitter.Drop(); }

 private:
  void Handle(const Frame& frame);
  void SignIn(const std::string& body);
  void CreateRole(const std::string& body);
  void EnterGame(const std::string& body);
  void Heartbeat(const std::string& body);
  void PushPlayer(int roleId);
  enum class Account { Fits, Refused, Undecodable };
  /// Whether the accountId of a sign-in or role creation (parsed or not) can be used; a
  /// refusal is answered with an error tip, an undecodable body only logged. what names the
  /// request in the log.
  Account CheckAccount(const google::protobuf::Message& request, const std::string& body, bool parsed,
                       const std::string& what);

  // Garage (GarageRequests.cpp).
  void CreateCar(const std::string& body);
  void InstallPart(const std::string& body);
  void UninstallPart(const std::string& body);
  void TurnPart(const std::string& body);
  void RenameCar(const std::string& body);
  void ChooseBattleCar(const std::string& body);
  Outcome SwapBody(const CarRecord& car, const GoodsRecord& body, const std::vector<GoodsRecord>& goods,
                   Changes& changes);
  // Bag (GoodsRequests.cpp).
  void SeeGoods(const std::string& body);
  void AddGoodsByCommand(const std::string& body);
  void SellGoods(const std::string& body);
  // Chests and crowns (ChestRequests.cpp).
  void UnlockChest(const std::string& body);
  void WatchAdForChest(const std::string& body);
  void OpenChest(const std::string& body);
  void PlaceCrown(const std::string& body);
  void AbandonCrown(const std::string& body);
  // Quick match and fights (QuickMatchRequests.cpp).
  void JoinQuickMatch(const std::string& body);
  void RefreshQuickMatch(const std::string& body);
  void StartBattle(const std::string& body);
  void QuickBattleResult(const std::string& body);
  /// Draws an opponent for the role: another role's battle car, one other than the current
  /// opponent when there is a choice, or a starter car when no other role has one.
  TargetCar DrawOpponent();
  /// A role's stored car as an opponent; none when it or its body is gone.
  std::optional<TargetCar> StoredCar(const BattleCarRef& ref);
  /// Tells of a chest the role was just given, by its template (2506); its full chest and
  /// crown lists (PushChestsAndCrowns) follow.
  void PushChestAdded(int templateId);
  /// Pushes the role's full chest and crown lists (2500, 2501).
  void PushChestsAndCrowns();
  /// Pushes the wins in a row, as the chest and the crown count them (2509, 2510).
  void PushStreaks(const MatchRecord& matches);
  /// The role's first chest slot (1 to 4) without a chest; none when all are taken.
  std::optional<int> FreeChestSlot();
  // Tournament (ChampionRequests.cpp).
  void ChampionInfo(const std::string& body);
  void JoinChampion(const std::string& body);
  void BeginTagMatch(const std::string& body);
  void ChampionBattleResult(const std::string& body);
  void EndTagMatch(const std::string& body);
  void UpdateChampionRoom(const std::string& body);
  // What the end of a room gave, to be pushed once committed.
  struct Settled {
    std::vector<DropEntry> given;
    Changes changes;
  };
  /// The role's tournament record (a new one at the first degree), its room ended and
  /// rewarded when its time is over; what was given goes into settled.
  Outcome ChampionNow(ChampionRecord& record, Settled& settled);
  /// Ends the role's room: rank, rewards, the degree up or down, the standing, the outcome to
  /// tell; direct: promoted at once by wins in a row. The record keeps its room until LeaveRoom.
  Outcome SettleRoom(ChampionRecord& record, const RoomRecord& room, bool direct, Settled& settled);
  static void LeaveRoom(ChampionRecord& record);
  /// A fight another role lost against the defender's car.
  Outcome CountDefence(int defenderId);
  /// The news of the open room not told yet (promoted members, new defences) into view, with
  /// the defences' rewards given; view stays empty without news.
  Outcome TellRoomNews(ChampionRecord& record, const RoomRecord& room, msg::OPEN_VIEW_INFO& view, Settled& settled);
  /// Pushes what the end of a room gave: the drop box (2306), then goods and money.
  void PublishSettled(const Settled& settled);
  void FillRoom(const RoomRecord& room, const std::vector<MemberRecord>& members, msg::CHAMPION_ROOM_INFO& out);
  void FillMember(const MemberRecord& member, msg::ROLE_CHAMPION_BATTLE_DATA& out);
  /// The car of a room member: the role's own battle car for the owner, the stored car of
  /// another role, a starter car under the member's name for a robot or a car that is gone.
  TargetCar MemberCar(const MemberRecord& member);
  TargetCar StarterCar(const std::string& name);
  // Guide (GuideRequests.cpp).
  void RecordGuideStep(const std::string& body);
  void GiveGuideChest(const std::string& body);
  /// Gives the role the items (gold, or one goods entry per piece of a part), noting the
  /// changes to push.
  Outcome GiveItems(const std::vector<DropEntry>& items, Changes& changes);
  /// A text field of a request whose parse failed, read without the UTF-8 check that parsing
  /// makes; none when the body is no message at all or holds no such field.
  static std::optional<std::string> RawText(const google::protobuf::Message& request, const std::string& body,
                                            const char* field);

  /// Parses a request; logs and drops one that does not decode.
  bool Decode(google::protobuf::MessageLite& request, const std::string& body, const char* what);
  /// Runs apply inside one write transaction of the entered role: a refusal, or a write
  /// that fails (apply answers WriteFailed()), rolls every change back. Refuses before a
  /// role has entered the game.
  Outcome InTransaction(const std::function<Outcome()>& apply);
  static Refusal WriteFailed();
  /// The error code to tell for a refusal of that code: the database's failure when a
  /// statement failed during the request (whatever the request concluded from its reads),
  /// which the request has then told.
  const char* ToldCode(const char* code);
  /// Logs a refusal of the request named what and sends its error tip; the code it told.
  const char* Refuse(const char* what, const Refusal& refusal);
  /// Pushes what a committed request changed.
  void Publish(const Changes& changes);
  /// Answers a request whose reply has a state (1 done, 0 refused) and an error field; a
  /// refusal sends its error tip first.
  template <class Reply>
  void Acknowledge(const char* what, std::uint16_t id, Reply reply, const Outcome& refused) {
    if (refused) reply.set_errortipsinfo(Refuse(what, *refused));
    reply.set_state(refused ? 0 : 1);
    Send(id, reply);
  }
  void Send(std::uint16_t id, const google::protobuf::MessageLite& msg);

  ServerContext& context;
  PlayerStore& store;
  const TableSources& tables;
  const std::string name;
  Sink sink;
  FrameSplitter splitter;
  std::deque<Frame> waiting;  // taken from the stream, not answered yet
  std::string account;  // empty until signed in
  int roleId = 0;       // the role that entered the game on this connection; 0 before
  bool stopped = false;  // the sink took no more
  bool heartbeatIgnored = false;  // logged once per connection in the no-heartbeat mode
  bool failureTold = false;  // the request being answered told of a failed statement
  std::optional<TargetCar> opponent;  // the quick-match opponent drawn on this connection
};

}  // namespace server
