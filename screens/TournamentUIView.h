#pragma once
// The panel of the tournament screen. One panel holds four pages, one shown at a time: the
// street page (the degrees of a milestone, the selected degree's state and rewards), the star
// page (the milestones), the rank page (the room, its echelons, countdown and fight buttons)
// and the result page (the last finished run, one entry after another). One car at a time is
// shown in the panel; the player turns it by dragging.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Gestures.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/BaseUIView.h"
#include "screens/TournamentUISystem.h"
#include "state/RewardItem.h"

struct Champion_Degree;
class LobbyVehicleEntity;

class TournamentUIView : public BaseUIView {
 public:
  enum class PageIndex { StreetUI = 0, RankUI = 1, StarUI = 2, ResultUI = 3 };
  enum class StreetStateType { NonJoin = 0, Joining = 1, Joined = 2 };
  enum class ResultType { DirectUp = 0, DeffenceNum = 1, NoneLvUp = 2, LevelUp = 3 };

  /// One entry of the result page.
  struct ResultInfo {
    ResultType type = ResultType::NoneLvUp;
    std::int32_t rank = 0;
    std::string title;
    std::optional<std::string> content;
    TournamentUISystem::CarInfoPtr car;
    std::vector<RewardData> rewards;
    std::int32_t degreeTemplateId = 0;
    std::vector<Msg::CHAMPION_REWARD_ITEM> degreeRewards;
  };

  static constexpr float kClickCoolDown = 0.5f;
  static constexpr const char* kGrayMaterial = "Materials/UIGrayScale";

  void ZmInit() override;
  /// The room countdown, once per whole second of real time.
  void ZmUpdate() override;
  void InitSystem(BaseSystem* system) override;

  // ---- panel and street page
  void UpdateStreetData();
  void UpdateGoldDiamond();
  void SetDragListener();
  void ShowStreetUI();
  void ShowStarUI();
  void HideAllUI();
  void SetStreetInfo();
  void ChangeStreet(int index);
  void UpdateLvState(int i);
  StreetStateType GetStreetStateType(int index) const;
  void UpdateStreetState();
  void SetStreetState(StreetStateType state, int degreeState);
  void UpdateStreetReward();
  void UpdateStarInfo();
  /// Shows the car under parent; roleID keys the car on show, which is kept for the same key.
  void CreateCar(const Msg::TARGET_CAR_INFO& carInfo, int roleID, engine::GameObject* parent, engine::Vector3 pos,
                 float scale);
  /// Removes the car on show (when there is one).
  void RemoveCar();
  void OnDrag(const engine::DragGesture& gesture);
  void OnTap(const engine::TapGesture&) {}

  // ---- rank page and countdown
  void InitRankInfo();
  void ShowRankUI();
  void SetRankInfo();
  void UpdateSelectItem(int index);
  void UpdateBadgeCount();
  void UpdateRankRewardInfo();
  /// The player's record in the copied room; none without a room or when it does not list the player.
  const Msg::ROLE_CHAMPION_BATTLE_DATA* GetMyRoleData() const;
  /// Counts the room time down by gap milliseconds; at the end asks once for fresh information.
  void UpdateRankTime(int gap);
  /// The countdown from a server time (milliseconds), clamped to what the counter holds.
  void SetCurSurplusTime(std::int64_t time);
  int GetEchelonIndex(int rank) const;
  engine::GameObject* GetEchelonGridTrans(int rank) const;

  // ---- result page
  void ShowResultUI();
  void InitResultInfo();
  void UpdateResultInfo();

  // ---- clicks
  void OnClickBackBtn(const ClickData& data);
  void OnClickBattleBtn(const ClickData& data);
  void OnClickStreetHelpBtn(const ClickData&) {}
  void OnClickToStarBtn(const ClickData& data);
  void OnClickStarBtn(const ClickData& data);
  void OnClickStreetBtn(const ClickData& data);
  void OnClickBattleStartBtn(const ClickData& data);
  void OnClickBattleSingleBtn(const ClickData& data);
  void OnClickRankHelpBtn(const ClickData&) {}
  void OnClickResultEnsure(const ClickData& data);
  void OnClickItemBtn(const ClickData& data);
  /// Pointer down on a street reward slot: the reward's tip (none for gold).
  void OnPressRewardDown(engine::GameObject* slot);
  void OnPressRewardUp();

  /// The number after the first skip characters of an object's name, or none.
  static std::optional<int> NumberAfter(const std::string& name, std::size_t skip);

  // Read access (tests, the system).
  PageIndex Page() const { return _pageIndex; }
  StreetStateType CurState() const { return _curState; }
  int StreetIndex() const { return _streetIndex; }
  int DegreeIndex() const { return _degreeIndex; }
  int MileStoneIndex() const { return _mileStoneIndex; }
  int CurCarIndex() const { return _curCarIndex; }
  int SearchIndex() const { return _searchIndex; }
  bool IsSearching() const { return _isSearching; }
  std::int32_t CurSurplusTime() const { return _curSurplusTime; }
  const std::array<int, 3>& TeamEdge() const { return _teamEdge; }
  const std::vector<engine::Handle<engine::GameObject>>& RoleItemGos() const { return _roleItemGos; }
  const std::deque<ResultInfo>& ResultQueue() const { return _resultInfoQueue; }
  const ResultInfo& NowShowResultInfo() const { return _nowShowResultInfo; }
  const std::shared_ptr<LobbyVehicleEntity>& CarEntity() const { return _carEntity; }
  engine::GameObject* TipsGo() const { return _tipsGo.Get(); }

 private:
  std::shared_ptr<TournamentUISystem> System() const { return _tournamentUiSystem.lock(); }
  const Champion_Degree* SelectedDegree() const;
  /// The rewards of one "teamReward" group (DropLib ids split on ","), at most three.
  static std::vector<RewardData> GroupRewards(std::string_view group);
  void ShowPage(PageIndex page, const engine::Handle<engine::GameObject>& trans);
  /// Whether the player has beaten the member at this place of the room.
  bool IsBeaten(int place) const;
  /// The next result entry, or the street page once all are confirmed.
  void ShowNextResult();

  PageIndex _pageIndex = PageIndex::StreetUI;
  bool _isSearching = false;
  int _searchIndex = -1;
  bool _isTimeout = false;
  int _streetIndex = 1;
  int _degreeIndex = -1;
  int _curCarIndex = -1;
  int _mileStoneIndex = 0;
  int _curMileStone = 0;
  std::int32_t _curSurplusTime = 0;
  float _halfWidth = 0;
  float _rotateAngle = 0;
  double _startJoinTime = -1;
  std::array<int, 3> _teamEdge{0, 0, 0};
  StreetStateType _curState = StreetStateType::NonJoin;
  engine::Handle<engine::Text> _rankStreetTime;
  engine::Handle<engine::Text> _rankRankTime;
  engine::Handle<engine::Text> _streetTitle;
  engine::Handle<engine::Text> _streetContent;
  TournamentUISystem::RoomData _roomData;
  std::weak_ptr<TournamentUISystem> _tournamentUiSystem;
  std::shared_ptr<LobbyVehicleEntity> _carEntity;
  std::vector<const Champion_Degree*> _degreeList;
  std::deque<ResultInfo> _resultInfoQueue;
  ResultInfo _nowShowResultInfo;
  std::vector<engine::Handle<engine::GameObject>> _roleItemGos;
  std::vector<RewardData> _streetRewards;
  engine::Handle<engine::GameObject> _starUITrans, _streetUITrans, _RankUITrans, _ResultUITrans;
  engine::Handle<engine::GameObject> _singleBattleBtTrans;
  engine::Handle<engine::GameObject> _backBtn;
  engine::Handle<engine::GameObject> _tipsGo;
};
