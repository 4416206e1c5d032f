/*
 * Draws the four pages of the tournament panel (star map, street, rank, result) and passes the
 * player's presses on to the tournament system. The view works on its own copy of the system's
 * room data, taken when a page is built, so a page must refresh that copy before reading it. The
 * chosen milestone gives the list of degrees, the chosen street picks one of them, and texts,
 * rewards and car follow from that. One car entity is shared by the pages and rebuilt when its key
 * or parent changes. ZmUpdate drives the room countdown, and results are told one by one from a
 * queue.
 */
#include "screens/TournamentUIView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ClientConstData.h"
#include "framework/core/GameManager.h"
#include "framework/core/UtilsSystem.h"
#include "framework/data/ZmCells.h"
#include "framework/ui/PanelLookup.h"
#include "guide/BeginnerGuideSystem.h"
#include "lobby/LobbyVehicleEntity.h"
#include "screens/LobbyLink.h"
#include "state/CacheSystem.h"
#include "state/TimeEntity.h"
#include "tables/meta/MetaTables.h"
#include "vehicle/BodyComponent.h"
#include "vehicle/BodyView.h"
#include "vehicle/LogicSystem.h"

namespace {

using panel_lookup::ChildAt;
using panel_lookup::ComponentAt;
using panel_lookup::SetActive;
using panel_lookup::SetLayerRecursively;
using panel_lookup::SetText;
using panel_lookup::SetTextAt;
using panel_lookup::UiTextOrEmpty;

// The guide knows this screen by the system's name, so this is not the view's own class name.
constexpr const char* kClassName = "TournamentUISystem";
constexpr const char* kResultObject = "ResultUI";
constexpr const char* kPlacePath = "Prefabs/UI/Item/Item_Tournament";
constexpr const char* kTipsPath = "Prefabs/UI/Item/Common_Tips02";
// Below this node lie grid1 to grid3, which hold the places, and Image_EchelonTitle1 to 3, which
// hold the rewards.
constexpr const char* kEchelonContent = "L1/Echelon_list/Scrollview/Content";
constexpr int kSoundButton = 10000;
constexpr int kSoundCancel = 10001;
/// More places than this in one room is a broken table row, not a layout.
constexpr int kMaxPlaces = 100;

void SetGray(engine::GameObject* go, bool gray) {
  auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // Ungraying clears the material altogether; a material set in the template would not come back.
  image->material = gray ? engine::Resources::Load<engine::Material>(TournamentUIView::kGrayMaterial) : nullptr;
}

/// An icon of the lobby's icon atlas by sprite name; the image keeps its look when the atlas has none.
void SetIcon(engine::GameObject* go, const std::string& name) {
  lobby_link::ShowSprite(Atom::GetSystem<LobbySystem>().get(), lobby_link::Atlas::Icon, go, name);
}

/// The street buttons of the street page, each with its place among the children of "R2".
std::vector<std::pair<int, engine::GameObject*>> StreetButtons(const engine::Handle<engine::GameObject>& streetPage) {
  std::vector<std::pair<int, engine::GameObject*>> buttons;
  engine::GameObject* r2 = ChildAt(streetPage, "R2");
  const int count = r2 ? r2->transform().ChildCount() : 0;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* button = r2->transform().GetChild(i)->gameObject();
    // The number kept is the position among all children of "R2", not a count of streets. It
    // indexes the degree list, so child i has to be the button named Button_Street(i + 1), with
    // the streets ahead of other children.
    if (button->Name().find("Street") != std::string::npos) buttons.emplace_back(i, button);
  }
  return buttons;
}

/// The numbers of a table cell's list, or none when one of them is no number.
std::vector<int> Ints(std::string_view text, char sep) {
  std::vector<int> out;
  // A failed parse may leave numbers behind; clearing them makes a bad cell look like an empty one
  // to the callers.
  if (!UtilsSystem::ParseStr2IntList(std::string(text), out, sep)) out.clear();
  return out;
}

}  // namespace

// ---- wake and set-up --------------------------------------------------------------------------

void TournamentUIView::ZmInit() {
  // Negative values mean "none": no place is selected, and ZmUpdate does nothing until the start
  // time is set.
  _curCarIndex = -1;
  _startJoinTime = -1;
  _pageIndex = PageIndex::StreetUI;
  engine::GameObject* root = gameObject();
  _starUITrans = root->Find("Anchor/StarUI");
  _streetUITrans = root->Find("Anchor/StreetUI");
  _RankUITrans = root->Find("Anchor/RankUI");
  _ResultUITrans = root->Find("Anchor/ResultUI");
  _backBtn = root->Find("Anchor/Button_Return_L");
  _singleBattleBtTrans = ChildAt(_RankUITrans, "B1/Button_SingleBattle");
  _rankRankTime = ComponentAt<engine::Text>(_RankUITrans.Get(), "L1/PlanetMassage/Image_Time_bg/Text_Time");
  _rankStreetTime = ComponentAt<engine::Text>(_streetUITrans.Get(), "C2/C2B/Image_RankTime/RankTime");
  _streetTitle = ComponentAt<engine::Text>(_streetUITrans.Get(), "C2/C2A/Title");
  _streetContent = ComponentAt<engine::Text>(_streetUITrans.Get(), "C2/C2A/Content");

  auto bind = [this](engine::GameObject* go, ClickDelegate del, int sound = kSoundButton) {
    // A node missing from the template is skipped, so the remaining buttons still work.
    if (go) AddUIClickListener(go, std::move(del), sound, kClickCoolDown);
  };
  bind(_backBtn.Get(), ClickDelegate(this, &TournamentUIView::OnClickBackBtn), kSoundCancel);
  bind(ChildAt(_streetUITrans, "C2/Button_Battle"), ClickDelegate(this, &TournamentUIView::OnClickBattleBtn));
  bind(ChildAt(_streetUITrans, "T2/Text_Title/Button_Explain"), ClickDelegate(this, &TournamentUIView::OnClickStreetHelpBtn));
  bind(ChildAt(_streetUITrans, "R2/Button_StarMap"), ClickDelegate(this, &TournamentUIView::OnClickToStarBtn));
  if (engine::GameObject* stars = ChildAt(_starUITrans, "C3/Scroll View/Content")) {
    for (engine::Transform* star : stars->transform().Children())
      bind(star->gameObject(), ClickDelegate(this, &TournamentUIView::OnClickStarBtn));
  }
  for (const auto& [i, button] : StreetButtons(_streetUITrans))
    bind(button, ClickDelegate(this, &TournamentUIView::OnClickStreetBtn));
  bind(ChildAt(_RankUITrans, "B1/Button_StartBattle"), ClickDelegate(this, &TournamentUIView::OnClickBattleStartBtn));
  bind(_singleBattleBtTrans.Get(), ClickDelegate(this, &TournamentUIView::OnClickBattleSingleBtn));
  bind(ChildAt(_RankUITrans, "T1/Text_Title/Button_Explain"), ClickDelegate(this, &TournamentUIView::OnClickRankHelpBtn));
  bind(ChildAt(_ResultUITrans, "B0/Button_Ensure"), ClickDelegate(this, &TournamentUIView::OnClickResultEnsure));
  for (int k = 1; k <= 3; ++k) {
    engine::GameObject* slot = ChildAt(_streetUITrans, "C2/RankReward/Reward" + std::to_string(k));
    if (!slot) continue;
    // The listeners keep handles and look them up at press time, so a press after the view is gone
    // does nothing.
    engine::Handle<engine::GameObject> handle = slot;
    engine::Handle<TournamentUIView> self = this;
    AddUIPressDownListener(slot, PointerDelegate::FromFunction([self, handle](engine::PointerEventData&) {
                             if (TournamentUIView* v = self.Get()) v->OnPressRewardDown(handle.Get());
                           }));
    AddUIPressUpListener(slot, PointerDelegate::FromFunction([self](engine::PointerEventData&) {
                           if (TournamentUIView* v = self.Get()) v->OnPressRewardUp();
                         }));
  }

  engine::GameObject* street = _streetUITrans.Get();
  engine::GameObject* rank = _RankUITrans.Get();
  const std::string content = std::string(kEchelonContent) + "/Image_EchelonTitle";
  SetTextAt(street, "C2/Text_GetReward", UiTextOrEmpty("champion_017"));
  SetTextAt(street, "C2/C2A/Title", UiTextOrEmpty("champion_025"));
  SetTextAt(street, "C2/C2A/Content", UiTextOrEmpty("champion_026"));
  SetTextAt(street, "C2/C2C/Text_RankMatchResult", UiTextOrEmpty("champion_016"));
  SetTextAt(street, "C2/C2B/Text_MyRanking", UiTextOrEmpty("champion_020"));
  SetTextAt(rank, "L1/PlanetMassage/Image_Time_bg/Text_TimeEnd", UiTextOrEmpty("champion_007"));
  SetTextAt(rank, content + "1/Text_EchelonName", UiTextOrEmpty("champion_008"));
  SetTextAt(rank, content + "2/Text_EchelonName", UiTextOrEmpty("champion_009", {2}));
  SetTextAt(rank, content + "3/Text_EchelonName", UiTextOrEmpty("champion_009", {3}));
  for (int e = 1; e <= 3; ++e) SetTextAt(rank, content + std::to_string(e) + "/Text_EchelonReward", UiTextOrEmpty("champion_010"));
  SetTextAt(rank, "L1/PlanetMassage/Text_Street", UiTextOrEmpty("champion_002"));
  SetTextAt(_ResultUITrans.Get(), "C0/RankMatchResult/Text", UiTextOrEmpty("champion_013"));
  SetTextAt(_ResultUITrans.Get(), "B0/Button_Ensure/Text_Ensure", UiTextOrEmpty("champion_014"));

  // The left edge of the middle area; OnDrag turns the car only for drags that start to the right
  // of it.
  if (auto* c1 = ComponentAt<engine::RectTransform>(rank, "C1")) _halfWidth = c1->OffsetMin().x;
  // One tip is shared by the reward slots. It starts hidden and is moved under the pressed slot.
  _tipsGo = DynamicLoadObject(kTipsPath, &root->transform(), std::nullopt, true);
  SetActive(_tipsGo, false);
}

// UpdateStreetData has to come before InitRankInfo, because it reads the place counts from which
// the places are made. A system of another type is ignored, and the view stays without data.
void TournamentUIView::InitSystem(BaseSystem* system) {
  auto* tournament = dynamic_cast<TournamentUISystem*>(system);
  if (!tournament) return;
  _tournamentUiSystem = std::static_pointer_cast<TournamentUISystem>(tournament->shared_from_this());
  UpdateStreetData();
  InitRankInfo();
  if (_roomData.roomInfoData) SetCurSurplusTime(_roomData.roomInfoData->endsurplustime());
  // Hidden until there is a time to show: UpdateRankTime switches the label on again only when the
  // view holds a room.
  if (engine::Text* label = _rankRankTime.Get()) label->gameObject()->SetActive(false);
  UpdateRankTime(0);
}

// ---- street page -------------------------------------------------------------------------------

void TournamentUIView::UpdateStreetData() {
  if (auto system = System()) _roomData = system->roomData;
  const Champion_Degree* row = Champion_DegreeManager::Instance().getChampion_Degree(
      _roomData.curDegree, Champion_DegreeManager::Champion_DegreeType::degree);
  // Cleared first, so that a missing or malformed row gives a room without places instead of the
  // previous degree's.
  _teamEdge = {0, 0, 0};
  if (!row) {
    engine::Log::Error("TournamentUIView: no Champion_Degree row for degree " + std::to_string(_roomData.curDegree));
  } else {
    // _curMileStone is where the player stands and limits the stars that can be opened;
    // _mileStoneIndex is the one on show and changes with a click on a star.
    _curMileStone = _mileStoneIndex = row->mileStoneID;
    const std::vector<int> edge = Ints(row->teamEdge, ',');
    // The three numbers are running upper bounds, so the third is also the number of places.
    // Values after the third are ignored.
    if (edge.size() >= 3 && edge[0] >= 0 && edge[1] >= 0 && edge[2] >= 0 && edge[2] <= kMaxPlaces) {
      _teamEdge = {edge[0], edge[1], edge[2]};
    } else {
      engine::Log::Error("TournamentUIView: the teamEdge \"" + std::string(row->teamEdge) + "\" of degree " +
                         std::to_string(row->degree) + " is not three place counts; the room shows no places");
    }
  }
  SetStreetInfo();
}

void TournamentUIView::UpdateGoldDiamond() {
  auto cache = CacheSystem();
  if (!cache) return;
  SetTextAt(_RankUITrans.Get(), "T1/Image_money_icon/Text_money_num", std::to_string(cache->User.gold));
  SetTextAt(_RankUITrans.Get(), "T1/Image_diamond_icon/Text_diamond_num", std::to_string(cache->User.diamond));
}

void TournamentUIView::SetDragListener() {
  auto system = System();
  if (!system) return;
  auto lobby = GetSystem<LobbySystem>();
  // The lobby camera's callbacks hold the system weakly and fetch the view on each gesture, so
  // they neither keep the screen alive nor reach a view that is gone.
  std::weak_ptr<TournamentUISystem> weak = system;
  lobby_link::InitCamera(
      lobby.get(), LobbyCameraEntity::LobbyCameraType::TournamentUi, std::static_pointer_cast<BaseSystem>(system),
      [weak](const engine::DragGesture& g) {
        auto s = weak.lock();
        if (TournamentUIView* v = s ? s->View() : nullptr) v->OnDrag(g);
      },
      [weak](const engine::TapGesture& g) {
        auto s = weak.lock();
        if (TournamentUIView* v = s ? s->View() : nullptr) v->OnTap(g);
      });
  lobby_link::ChangeTo(lobby.get(), ClientConstData::MainTargetPos, ClientConstData::MainCameraPos,
                       ClientConstData::MainFieldOfView, 0.1f);
}

void TournamentUIView::HideAllUI() {
  SetActive(_starUITrans, false);
  SetActive(_streetUITrans, false);
  SetActive(_RankUITrans, false);
  SetActive(_ResultUITrans, false);
  // Sent on each call, whichever page was open. ShowResultUI therefore reports the result page as
  // loaded only after it has called this.
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewUnloadedCallback(kClassName, kResultObject);
}

void TournamentUIView::ShowPage(PageIndex page, const engine::Handle<engine::GameObject>& trans) {
  // _pageIndex also steers input: the back button and OnDrag decide by it.
  _pageIndex = page;
  HideAllUI();
  SetActive(trans, true);
}

void TournamentUIView::ShowStreetUI() {
  // The result page hides the back button, so it has to be restored on the way out.
  SetActive(_backBtn, true);
  ShowPage(PageIndex::StreetUI, _streetUITrans);
}

void TournamentUIView::ShowStarUI() {
  ShowPage(PageIndex::StarUI, _starUITrans);
  UpdateStarInfo();
}

const Champion_Degree* TournamentUIView::SelectedDegree() const {
  // Streets count from 1 and the list from 0. Callers must handle none, which also covers an empty
  // degree list.
  if (_streetIndex < 1 || _streetIndex > static_cast<int>(_degreeList.size())) return nullptr;
  return _degreeList[_streetIndex - 1];
}

void TournamentUIView::SetStreetInfo() {
  _degreeList = Champion_DegreeManager::Instance().getChampion_DegreeList(
      _mileStoneIndex, Champion_DegreeManager::Champion_DegreeType::mileStoneID);
  // Stays -1 when the player's current degree is not in the milestone on show.
  _degreeIndex = -1;
  const Champion_MileStone* mileStone = Champion_MileStoneManager::Instance().getChampion_MileStone(
      _mileStoneIndex, Champion_MileStoneManager::Champion_MileStoneType::mileStoneID);
  if (!mileStone) engine::Log::Error("TournamentUIView: no Champion_MileStone row " + std::to_string(_mileStoneIndex));
  SetTextAt(_streetUITrans.Get(), "T2/Text_Title", mileStone ? UiTextOrEmpty(std::string(mileStone->mileStoneNameIndex)) : "");
  const std::vector<std::pair<int, engine::GameObject*>> buttons = StreetButtons(_streetUITrans);
  for (const auto& [i, button] : buttons) {
    // A template with more streets than the milestone has degrees shows only those.
    const bool used = i < static_cast<int>(_degreeList.size());
    button->SetActive(used);
    if (!used) continue;
    const Champion_Degree* d = _degreeList[i];
    SetTextAt(button, "Text_StreetNum", UiTextOrEmpty(std::string(d->degreeNameIndex)));
    engine::GameObject* selected = button->Find("Image_Selected");
    const bool current = d->degree == _roomData.curDegree;
    // Set before UpdateLvState below, which compares the street with _degreeIndex through
    // GetStreetStateType.
    if (current) _streetIndex = _degreeIndex = i + 1;
    SetActive(selected, current);
    // Degrees above the player's are gray: with current degree 4, degree 5 is gray while 3 and 4
    // are not.
    const bool gray = _roomData.curDegree < d->degree;
    SetGray(button, gray);
    SetGray(selected, gray);
    UpdateLvState(i);
  }
  // Browsing another milestone selects its first street. _degreeIndex stays -1, so
  // UpdateStreetState hides the battle button there.
  if (_degreeIndex == -1) {
    if (!buttons.empty()) SetActive(buttons.front().second->Find("Image_Selected"), true);
    _streetIndex = 1;
  }
  UpdateStreetState();
}

TournamentUIView::StreetStateType TournamentUIView::GetStreetStateType(int index) const {
  if (index < 1 || index > static_cast<int>(_degreeList.size())) return StreetStateType::NonJoin;
  // Tested before the recorded state: while the player is in a room, the current degree counts as
  // Joining whatever the server stored for it.
  if (index == _degreeIndex && _roomData.isJoin) return StreetStateType::Joining;
  const Champion_Degree* d = _degreeList[index - 1];
  if (!_roomData.degreeDic) return StreetStateType::NonJoin;
  auto it = _roomData.degreeDic->find(d->degree);
  // A negative state is no finished run; SetStreetState uses its value to choose the text.
  if (it == _roomData.degreeDic->end() || it->second.levelUpState < 0) return StreetStateType::NonJoin;
  return StreetStateType::Joined;
}

void TournamentUIView::UpdateLvState(int i) {
  if (i < 0 || i >= static_cast<int>(_degreeList.size())) return;
  engine::GameObject* icon = ChildAt(_streetUITrans, "R2/Button_Street" + std::to_string(i + 1) + "/Image_Icon");
  bool on = false;
  if (_roomData.degreeDic) {
    auto it = _roomData.degreeDic->find(_degreeList[i]->degree);
    // The icon marks state 0 only. A degree that ended with a rank above 0 is Joined as well but
    // goes without it.
    on = it != _roomData.degreeDic->end() && it->second.levelUpState == 0 &&
         GetStreetStateType(i + 1) == StreetStateType::Joined;
  }
  SetActive(icon, on);
}

void TournamentUIView::ChangeStreet(int index) {
  // The index comes from a button's name, so it is checked against the degrees of the milestone on
  // show; an unknown street leaves the selection as it is.
  if (index < 1 || index > static_cast<int>(_degreeList.size())) {
    engine::Log::Warning("TournamentUIView: no street " + std::to_string(index) + " in this milestone");
    return;
  }
  _streetIndex = index;
  for (const auto& [i, button] : StreetButtons(_streetUITrans)) {
    SetActive(button->Find("Image_Selected"), index == i + 1);
    UpdateLvState(i);
  }
  UpdateStreetState();
}

void TournamentUIView::UpdateStreetState() {
  _curState = GetStreetStateType(_streetIndex);
  // Stands for "no record from the server". It differs from -1 and -2, which have texts of their
  // own, and so leads to the default text.
  int state = -99;
  if (const Champion_Degree* d = SelectedDegree(); d && _roomData.degreeDic) {
    auto it = _roomData.degreeDic->find(d->degree);
    if (it != _roomData.degreeDic->end()) state = it->second.levelUpState;
  }
  SetStreetState(_curState, state);
  // A battle can be entered only from the street of the player's current degree.
  SetActive(ChildAt(_streetUITrans, "C2/Button_Battle"), _degreeIndex == _streetIndex);
  UpdateStreetReward();
}

void TournamentUIView::SetStreetState(StreetStateType state, int degreeState) {
  engine::GameObject* c2 = ChildAt(_streetUITrans, "C2");
  if (!c2) return;
  // The three boxes exclude one another: all go off here, and the state's case turns its own on.
  SetActive(c2->Find("C2A"), false);
  SetActive(c2->Find("C2B"), false);
  SetActive(c2->Find("C2C"), false);
  switch (state) {
    case StreetStateType::Joined: {
      SetActive(c2->Find("C2C"), true);
      // State 0 shows the fixed result text; another value is printed as the rank, so 3 goes into
      // champion_015 as its number.
      SetActive(c2->Find("C2C/Text_Ranking"), degreeState != 0);
      SetActive(c2->Find("C2C/Text_RankMatchResult"), degreeState == 0);
      if (degreeState != 0) SetTextAt(c2, "C2C/Text_Ranking", UiTextOrEmpty("champion_015", {degreeState}));
      const Champion_Degree* d = SelectedDegree();
      if (!d || !_roomData.degreeDic) break;
      auto it = _roomData.degreeDic->find(d->degree);
      // A degree the server sent no car for shows none.
      if (it != _roomData.degreeDic->end() && it->second.carInfo)
        CreateCar(*it->second.carInfo, d->degree, c2->Find("C2C"), {200, 20, -250}, 75);
      break;
    }
    case StreetStateType::Joining: {
      // A start time of 0 or more lets ZmUpdate run, which keeps the countdown going on this page
      // too.
      _startJoinTime = engine::Engine::RealtimeSinceStartup();
      SetActive(c2->Find("C2B"), true);
      SetActive(c2->Find("C2B/Text_MyRanking"), true);
      SetActive(c2->Find("C2B/Image_RankingBG"), true);
      auto system = System();
      SetTextAt(c2, "C2B/Image_RankingBG/Text_RankingNum", std::to_string(system ? system->MyRankIndex() : 0));
      SetTextAt(c2, "C2B/Image_RankTime/Text_RankTime", UiTextOrEmpty("champion_021"));
      // The first edge is the size of the top echelon, the figure this tip names.
      SetTextAt(c2, "C2B/Image_RankTime/Text_Tips", UiTextOrEmpty("champion_022", {_teamEdge[0]}));
      break;
    }
    case StreetStateType::NonJoin: {
      const char* title = "champion_023";
      const char* content = "champion_024";
      // -1 and -2 each have their own title and content; other values, -99 among them, keep the
      // default pair.
      if (degreeState == -1) title = "champion_055", content = "champion_056";
      else if (degreeState == -2) title = "champion_025", content = "champion_026";
      panel_lookup::SetText(_streetTitle, UiTextOrEmpty(title));
      panel_lookup::SetText(_streetContent, UiTextOrEmpty(content));
      SetActive(c2->Find("C2A"), true);
      break;
    }
  }
}

// A group is a comma list of DropLib ids, and a row's preview is a '|' list of type,id,count. Bad
// ids and bad previews are logged and skipped, and the rest still counts. At most three rewards
// are returned: two rows with two previews each give both of the first and one of the second.
std::vector<RewardData> TournamentUIView::GroupRewards(std::string_view group) {
  std::vector<RewardData> rewards;
  auto cache = CacheSystem();
  if (!cache) return rewards;
  for (std::string_view idText : ZmSplit(group, ',')) {
    int id = 0;
    // An id that is no number is treated like a missing row, so both end in the same log line.
    const DropLib* drop = ZmParseInt(idText, id) ? DropLibManager::Instance().getDropLib(id, DropLibManager::DropLibType::id)
                                                 : nullptr;
    if (!drop) {
      engine::Log::Error("TournamentUIView: no DropLib row \"" + std::string(idText) + "\"");
      continue;
    }
    for (std::string_view part : ZmSplit(std::string_view(drop->preview), '|')) {
      const std::vector<int> cells = Ints(part, ',');
      if (cells.size() != 3) {
        engine::Log::Error("TournamentUIView: DropLib " + std::to_string(id) + " previews \"" + std::string(part) +
                           "\", not type,id,count");
        continue;
      }
      RewardData data = cache->GetChampionRewardImg(static_cast<ItemType>(cells[0]), cells[1]);
      data.count = cells[2];
      rewards.push_back(data);
      if (rewards.size() == 3) return rewards;
    }
  }
  return rewards;
}

void TournamentUIView::UpdateStreetReward() {
  _streetRewards.clear();
  if (const Champion_Degree* d = SelectedDegree()) {
    const std::string_view teamReward = d->teamReward;
    // The street shows the top echelon only: "12,15|20|31" gives "12,15". Without a '|', find
    // returns npos and the whole text is taken.
    _streetRewards = GroupRewards(teamReward.substr(0, teamReward.find('|')));
  }
  for (int k = 1; k <= 3; ++k) {
    engine::GameObject* slot = ChildAt(_streetUITrans, "C2/RankReward/Reward" + std::to_string(k));
    const bool used = k <= static_cast<int>(_streetRewards.size());
    // Shown again for a degree with more rewards than the last one.
    SetActive(slot, used);
    if (!slot || !used) continue;
    const RewardData& reward = _streetRewards[k - 1];
    SetIcon(slot->Find("Image_Frame/Image_Icon"), reward.image);
    engine::GameObject* stars = slot->Find("Image_Frame/Image_star");
    // Rewards without stars hide the whole row. Otherwise the first ones are lit: 3 stars show
    // Image_star01 to 03 and hide 04 and 05.
    SetActive(stars, reward.star >= 1);
    if (reward.star < 1 || !stars) continue;
    for (int j = 1; j <= 5; ++j) SetActive(stars->Find("Image_star0" + std::to_string(j)), j <= reward.star);
  }
}

void TournamentUIView::OnPressRewardDown(engine::GameObject* slot) {
  if (!slot) return;
  // The slot's number follows the six letters of "Reward": "Reward2" gives 2, which is entry 1 of
  // _streetRewards.
  const std::optional<int> k = NumberAfter(slot->Name(), 6);
  if (!k || *k < 1 || *k > static_cast<int>(_streetRewards.size())) return;
  const RewardData& reward = _streetRewards[*k - 1];
  engine::GameObject* tip = _tipsGo.Get();
  engine::GameObject* point = slot->Find("TipsPoint");
  // Gold has no tip.
  if (reward.isGold || !tip || !point) return;
  tip->SetActive(true);
  // The tip may come from another slot, so its local position, rotation and scale are reset after
  // the move.
  tip->transform().SetParent(&point->transform(), false);
  tip->transform().SetLocalPosition({0, 0, 0});
  tip->transform().SetLocalEulerAngles({0, 0, 0});
  tip->transform().SetLocalScale({1, 1, 1});
  SetTextAt(tip, "Tips_Info01", reward.name);
  SetTextAt(tip, "Tips_Info02", reward.des);
}

void TournamentUIView::OnPressRewardUp() { SetActive(_tipsGo, false); }

void TournamentUIView::UpdateStarInfo() {
  engine::GameObject* content = ChildAt(_starUITrans, "C3/Scroll View/Content");
  if (!content) return;
  engine::Vector3 p = content->transform().LocalPosition();
  // The star list goes back to the same horizontal position each time the page is filled; y and z
  // are kept.
  p.x = 200;
  content->transform().SetLocalPosition(p);
  // Child i stands for milestone i + 1: with _curMileStone 2, children 0 and 1 are lit and the
  // rest are gray.
  for (int i = 0; i < content->transform().ChildCount(); ++i)
    SetGray(content->transform().GetChild(i)->gameObject()->Find("image_star"), i >= _curMileStone);
}

void TournamentUIView::OnClickStarBtn(const ClickData& data) {
  const std::optional<int> m = data.go.Get() ? NumberAfter(data.go->Name(), 4) : std::nullopt;
  // Stars beyond the player's own milestone do not react.
  if (!m || *m < 1 || *m > _curMileStone) return;
  _mileStoneIndex = *m;
  ShowStreetUI();
  // Needed after the milestone changes: the degree list, the buttons and the selected street still
  // belong to the old one.
  SetStreetInfo();
}

void TournamentUIView::OnClickStreetBtn(const ClickData& data) {
  // "Button_Street" has 13 letters, so "Button_Street2" gives 2.
  const std::optional<int> n = data.go.Get() ? NumberAfter(data.go->Name(), 13) : std::nullopt;
  if (n) ChangeStreet(*n);
}

void TournamentUIView::OnClickToStarBtn(const ClickData&) { ShowStarUI(); }

void TournamentUIView::OnClickBattleBtn(const ClickData&) {
  if (auto system = System()) system->EnterRankUI();
}

void TournamentUIView::OnClickBackBtn(const ClickData&) {
  // From the star or rank page, back leads to the street page; from the street page it leaves the
  // screen.
  if (_pageIndex != PageIndex::StreetUI) {
    ShowStreetUI();
    return;
  }
  // Leaving only hides the panel, so the car has to be removed here or its entity would stay in
  // the system.
  RemoveCar();
  if (auto system = System()) system->BackToMainUi();
}

std::optional<int> TournamentUIView::NumberAfter(const std::string& name, std::size_t skip) {
  return panel_lookup::NumberAfter(name, skip);
}

// ---- the car in the panel ----------------------------------------------------------------------

void TournamentUIView::RemoveCar() {
  if (!_carEntity) return;
  // The system holds the entity as well, so it is taken out there before the view lets go of it.
  // Calling this without a car does nothing.
  if (auto system = System()) system->RemoveEntity(_carEntity);
  _carEntity.reset();
}

// roleID is only a key for reuse: the rank page passes a role id, the street page a degree and the
// result page a rank. A call with the same key and parent keeps the car but places it again, which
// also undoes the player's turning.
void TournamentUIView::CreateCar(const Msg::TARGET_CAR_INFO& carInfo, int roleID, engine::GameObject* parent,
                                 engine::Vector3 pos, float scale) {
  auto system = System();
  if (!system) return;
  // The car on show is kept for the same key on the same page; a rank equal to a degree number
  // would otherwise leave the result page's car on the street page.
  if (!_carEntity || _carEntity->guid != roleID || _carEntity->m_createParentTrans.Get() != parent) {
    // The old car goes before the new one is built, so a failed build leaves no car on show.
    RemoveCar();
    auto logic = LogicSystem();
    std::shared_ptr<VehicleData> car = logic ? logic->CreateServerCar(carInfo) : nullptr;
    if (!car) {
      engine::Log::Error("TournamentUIView: the car of " + std::to_string(roleID) + " could not be built");
      return;
    }
    auto entity = std::make_shared<LobbyVehicleEntity>();
    entity->guid = roleID;
    entity->m_VehicleType = VehicleEntity::Vehicle_Type::VT_Lobby;
    // Parent, key and car data are filled in before AddEntity hands the entity to the system.
    entity->m_createParentTrans = parent;
    entity->carData = car;
    _carEntity = entity;
    system->AddEntity(entity);
  }
  BodyView* body = _carEntity->m_BodyComponent ? _carEntity->m_BodyComponent->m_BodyView.Get() : nullptr;
  // Without a body the entity is kept; a later call with the same key skips the building and tries
  // the placing again.
  if (!body) return;
  engine::Transform& t = body->gameObject()->transform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalEulerAngles({0, 220, 0});
  t.SetLocalScale({scale, scale, scale});
  const int layer = engine::LayerMask::NameToLayer("UI");
  if (layer >= 0) SetLayerRecursively(body->gameObject(), layer);
  // Kinematic, so that gravity and forces do not move the car out of its place in the panel.
  if (engine::Rigidbody* rigid = body->rigid.Get()) rigid->SetKinematic(true);
  if (engine::GameObject* root = _carEntity->m_RootTransform.Get()) root->transform().SetLocalScale({1, 1, 1});
  _carEntity->AutoSetCarPosY(_carEntity->m_BodyComponent.get());
  _carEntity->SetWheelSuspensionDistanceToZero(false);
  lobby_link::PlaySweep(body->gameObject()->GetComponent<CarShowEffectTween>(), true);
  // pos applies to the body's parent. The body itself sits at that parent's origin, so turning it
  // in OnDrag does not shift it.
  if (engine::Transform* holder = t.Parent()) {
    holder->SetLocalPosition(pos);
    holder->SetLocalEulerAngles({343.9f, 0.5f, 2.7f});
    holder->SetLocalScale({0.8f, 0.8f, 0.8f});
  }
}

void TournamentUIView::OnDrag(const engine::DragGesture& gesture) {
  if (_pageIndex == PageIndex::StarUI || !_carEntity || !_carEntity->m_BodyComponent) return;
  BodyView* body = _carEntity->m_BodyComponent->m_BodyView.Get();
  if (!body) return;
  engine::Transform& t = body->gameObject()->transform();
  // The turn starts from the car's present angle, so a new drag goes on where the last one ended.
  if (gesture.phase == engine::GesturePhase::Started) {
    _rotateAngle = t.LocalEulerAngles().y;
  } else if (gesture.phase == engine::GesturePhase::Updated && gesture.startPosition.x > _halfWidth) {
    // Half a degree per unit, against the drag: 40 units to the right take the car from 220 to 200
    // degrees.
    _rotateAngle += gesture.deltaTranslation.x * -0.5f;
    t.SetLocalEulerAngles({0, _rotateAngle, 0});
  }
}

// ---- rank page ---------------------------------------------------------------------------------

int TournamentUIView::GetEchelonIndex(int rank) const {
  // rank counts from 0 here. With edges 2, 5, 10, ranks 0 and 1 are in echelon 1, ranks 2 to 4 in
  // echelon 2, and the rest in echelon 3.
  if (rank < _teamEdge[0]) return 1;
  if (rank < _teamEdge[1]) return 2;
  return 3;
}

engine::GameObject* TournamentUIView::GetEchelonGridTrans(int rank) const {
  return ChildAt(_RankUITrans, std::string(kEchelonContent) + "/grid" + std::to_string(GetEchelonIndex(rank)));
}

// Makes one place per rank under its echelon's grid. It appends to _roleItemGos, so it must run
// once per view, after _teamEdge is set.
void TournamentUIView::InitRankInfo() {
  for (int i = 1; i <= _teamEdge[2]; ++i) {
    engine::GameObject* grid = GetEchelonGridTrans(i - 1);
    // The object is named by its index from 0, and OnClickItemBtn reads the index back from this
    // name.
    engine::GameObject* place =
        DynamicLoadObject(kPlacePath, grid ? &grid->transform() : nullptr, "item" + std::to_string(i - 1), true);
    // Stopping at the first failure keeps the list without gaps, so that entry i is always rank i
    // + 1.
    if (!place) return;
    if (i <= 3) SetActive(place->Find("RankNum/Image_RankNo" + std::to_string(i)), true);
    else SetActive(place->Find("RankNum/Text_RankNum"), true);
    SetTextAt(place, "RankNum/Text_RankNum", std::to_string(i));
    AddUIClickListener(place, ClickDelegate(this, &TournamentUIView::OnClickItemBtn), kSoundButton, kClickCoolDown);
    _roleItemGos.push_back(place);
  }
}

void TournamentUIView::ShowRankUI() {
  // The copy is refreshed first: SetRankInfo and the selection it makes read the members from it.
  if (auto system = System()) _roomData = system->roomData;
  SetRankInfo();
  // Only the result page goes without a way back; the rank page may follow it directly.
  SetActive(_backBtn, true);
  ShowPage(PageIndex::RankUI, _RankUITrans);
  engine::Handle<engine::GameObject> content = ChildAt(_RankUITrans, kEchelonContent);
  Invoke(VoidDelegate::FromFunction([content] {
           if (auto* fitter = ComponentAt<engine::ContentSizeFitter>(content.Get(), "")) fitter->SetEnabled(true);
         }),
         0);
  if (auto cache = CacheSystem()) cache->PutOnUiCamera(gameObject());
}

// The result points into the room message and holds only while _roomData keeps that room.
const Msg::ROLE_CHAMPION_BATTLE_DATA* TournamentUIView::GetMyRoleData() const {
  auto cache = CacheSystem();
  if (!_roomData.roomInfoData || !cache) return nullptr;
  for (const auto& member : _roomData.roomInfoData->championbattledatas())
    if (member.roleid() == cache->User.roleID) return &member;
  return nullptr;
}

void TournamentUIView::SetRankInfo() {
  engine::GameObject* rank = _RankUITrans.Get();
  if (const Champion_Degree* d = SelectedDegree())
    SetTextAt(rank, "L1/PlanetMassage/Image_Street/Text_StreetNum", UiTextOrEmpty(std::string(d->degreeNameIndex)));
  if (const Champion_MileStone* m = Champion_MileStoneManager::Instance().getChampion_MileStone(
          _mileStoneIndex, Champion_MileStoneManager::Champion_MileStoneType::mileStoneID))
    SetTextAt(rank, "L1/PlanetMassage/PlanetName", UiTextOrEmpty(std::string(m->mileStoneNameIndex)));
  auto system = System();
  auto cache = CacheSystem();
  // Counted from the places really made, which can be fewer than the table asks for.
  const int places = static_cast<int>(_roleItemGos.size());
  int members = 0;
  if (_roomData.roomInfoData && system && cache) {
    members = _roomData.roomInfoData->championbattledatas_size();
    for (const auto& member : _roomData.roomInfoData->championbattledatas()) {
      // Ranks count from 1 and places from 0. A member without a rank, or ranked beyond the last
      // place, is logged and left out.
      const int r = system->GetRankIndex(member.roleid());
      engine::GameObject* place = r >= 1 && r <= places ? _roleItemGos[r - 1].Get() : nullptr;
      if (!place) {
        engine::Log::Warning("TournamentUIView: no place for member " + std::to_string(member.roleid()) + " at rank " +
                             std::to_string(r) + " of " + std::to_string(places));
        continue;
      }
      SetActive(place->Find("Image_playerBG/Image_MyBG"), member.roleid() == cache->User.roleID);
      SetTextAt(place, "PlayerMassage/Medal/Text_MedalNum", std::to_string(member.badgecount()));
      if (auto* head = ComponentAt<engine::Image>(place, "PlayerMassage/PlayerHead/Image_PlayerHead"))
        head->sprite = engine::Resources::Load<engine::Sprite>(member.sex() != 0 ? "Images/head2" : "Images/head1");
      SetTextAt(place, "PlayerMassage/Name/Text_PlayerName", member.rolename());
    }
  }
  // Places after the members show as searching: 5 members in 10 places fill 0 to 4 and put
  // "Search" on 5 to 9.
  const int shown = std::min(members, places);
  for (int p = 0; p < places; ++p) {
    engine::GameObject* place = _roleItemGos[p].Get();
    if (!place) continue;
    SetActive(place->Find("PlayerMassage"), p < shown);
    SetActive(place->Find("Search"), p >= shown);
  }
  _isSearching = shown < places;
  // The index of the first empty place, from which clicks are ignored; -1 when the room is full.
  _searchIndex = _isSearching ? shown : -1;
  // No member, no selection (and no car to show).
  _curCarIndex = shown > 0 ? 0 : -1;
  UpdateSelectItem(_curCarIndex);
  UpdateRankRewardInfo();
}

// _curCarIndex must already hold index when this is called, because the check for the player's own
// place reads that field. An index of -1 clears the selection and hides the single fight button.
void TournamentUIView::UpdateSelectItem(int index) {
  const int members = _roomData.roomInfoData ? _roomData.roomInfoData->championbattledatas_size() : 0;
  for (int p = 0; p < static_cast<int>(_roleItemGos.size()); ++p)
    SetActive(ChildAt(_roleItemGos[p], "Image_Selected"), p == index);
  UpdateBadgeCount();
  // The index has to fit both the members and the places, as either can be the shorter list.
  const bool valid = index >= 0 && index < members && index < static_cast<int>(_roleItemGos.size());
  if (valid) {
    const auto& member = _roomData.roomInfoData->championbattledatas(index);
    if (member.has_targetcarinfo())
      CreateCar(member.targetcarinfo(), member.roleid(), ChildAt(_RankUITrans, "R1"), {-290, -120, -250}, 100);
  }
  auto system = System();
  // The selection counts from 0 and the rank from 1: index 2 is the player when the player's rank
  // is 3.
  const bool notMe = system && _curCarIndex + 1 != system->MyRankIndex();
  SetActive(_singleBattleBtTrans, valid && notMe && !IsBeaten(index));
}

bool TournamentUIView::IsBeaten(int place) const {
  const Msg::ROLE_CHAMPION_BATTLE_DATA* mine = GetMyRoleData();
  const int members = _roomData.roomInfoData ? _roomData.roomInfoData->championbattledatas_size() : 0;
  // False for an empty place and when the room does not list the player, so no mark appears then.
  if (place < 0 || place >= members || !mine) return false;
  const int id = _roomData.roomInfoData->championbattledatas(place).roleid();
  // The player's own record lists the role ids already won against; the place's member is looked
  // up in it.
  return std::find(mine->wintargetids().begin(), mine->wintargetids().end(), id) != mine->wintargetids().end();
}

void TournamentUIView::UpdateBadgeCount() {
  for (int p = 0; p < static_cast<int>(_roleItemGos.size()); ++p)
    SetActive(ChildAt(_roleItemGos[p], "Image_Eliminate"), IsBeaten(p));
}

void TournamentUIView::UpdateRankRewardInfo() {
  const Champion_Degree* d = SelectedDegree();
  std::vector<std::string_view> groups;
  // The '|' groups follow the echelons: group 0 fills Image_EchelonTitle1, and so on. An echelon
  // without a group gets an empty list, which hides its three slots.
  if (d) groups = ZmSplit(std::string_view(d->teamReward), '|');
  if (groups.size() > 3)
    engine::Log::Error("TournamentUIView: the teamReward of degree " + std::to_string(d->degree) +
                       " has more than three echelons; the rest is not shown");
  for (int e = 1; e <= 3; ++e) {
    const std::vector<RewardData> rewards =
        e <= static_cast<int>(groups.size()) ? GroupRewards(groups[e - 1]) : std::vector<RewardData>{};
    const std::string title = std::string(kEchelonContent) + "/Image_EchelonTitle" + std::to_string(e);
    for (int j = 1; j <= 3; ++j) {
      engine::GameObject* slot = ChildAt(_RankUITrans, title + "/Image_EchelonReward" + std::to_string(j));
      const bool used = j <= static_cast<int>(rewards.size());
      SetActive(slot, used);
      if (!slot || !used) continue;
      SetIcon(slot, rewards[j - 1].image);
      SetTextAt(slot, "Text_Num", std::to_string(rewards[j - 1].count));
    }
  }
}

void TournamentUIView::OnClickItemBtn(const ClickData& data) {
  // Four letters of "item" are skipped: "item5" gives place 5.
  const std::optional<int> index = data.go.Get() ? NumberAfter(data.go->Name(), 4) : std::nullopt;
  // A click on the selected place is ignored, so the car is not placed again and keeps the angle
  // the player gave it.
  if (!index || *index < 0 || *index == _curCarIndex) return;
  if (_searchIndex >= 0 && *index >= _searchIndex) return;
  // Must be set before UpdateSelectItem, which compares this field with the player's rank.
  _curCarIndex = *index;
  UpdateSelectItem(*index);
}

void TournamentUIView::OnClickBattleStartBtn(const ClickData&) {
  if (auto system = System()) system->EnterBattle();
}

void TournamentUIView::OnClickBattleSingleBtn(const ClickData&) {
  if (auto system = System()) system->EnterSingleBattle(_curCarIndex);
}

// ---- room countdown ----------------------------------------------------------------------------

void TournamentUIView::SetCurSurplusTime(std::int64_t time) {
  // The server's figure may be anything: the counter holds 0 to the int32 maximum.
  _curSurplusTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(time + 1, 0, INT32_MAX));
}

// gap is the time passed since the last call, in milliseconds; 0 only redraws. Without a room
// nothing is counted or shown.
void TournamentUIView::UpdateRankTime(int gap) {
  if (!_roomData.roomInfoData) return;
  if (engine::Text* label = _rankRankTime.Get(); label && !label->gameObject()->ActiveSelf())
    label->gameObject()->SetActive(true);
  // Restarts the measure for ZmUpdate, so the same time is not taken off twice.
  _startJoinTime = engine::Engine::RealtimeSinceStartup();
  // The -1 cancels the +1 that SetCurSurplusTime adds: 60000 from the server is held as 60001, and
  // a gap of 1000 gives 59000, held as 59001. The sum is done in 64 bits, so it cannot overflow
  // before the clamp.
  SetCurSurplusTime(static_cast<std::int64_t>(_curSurplusTime) - gap - 1);
  // A server time of 0 is held as 1 and still shown once; the next second clamps it to 0 and ends
  // the countdown.
  if (_curSurplusTime >= 1) {
    _isTimeout = false;
    auto utils = UtilsSystem();
    const std::string text =
        utils ? utils->SetTimeFromMilliseconds(_curSurplusTime)->ToString(TimeEntity::TimeFormatType::HourMinSecEN) : "";
    panel_lookup::SetText(_rankRankTime, text);
    panel_lookup::SetText(_rankStreetTime, text);
  } else if (!_isTimeout) {
    // The flag keeps the request to one per run-out, as this branch is reached again each second.
    // A positive time arms it again.
    _isTimeout = true;
    if (auto logic = LogicSystem()) logic->SendTournamentMsg();
  }
}

void TournamentUIView::ZmUpdate() {
  if (_startJoinTime < 0) return;
  // Measured in real time, not by adding up frames.
  const double elapsed = engine::Engine::RealtimeSinceStartup() - _startJoinTime;
  // Only whole seconds are passed on: 2.7 seconds become 2000, so a long frame is caught up in one
  // call.
  if (elapsed > 1.0) UpdateRankTime(static_cast<int>(std::floor(elapsed)) * 1000);
}

// ---- result page -------------------------------------------------------------------------------

void TournamentUIView::ShowResultUI() {
  _pageIndex = PageIndex::ResultUI;
  HideAllUI();
  // The confirm button is the only way forward here, so that queued results and their rewards are
  // not skipped.
  SetActive(_backBtn, false);
  InitResultInfo();
  if (_resultInfoQueue.empty()) {
    // Nothing to tell (a run with neither promotion nor defence): the page would have no way out.
    ShowStreetUI();
    return;
  }
  // Shows the first entry and activates the page itself, which is why ShowPage is not used.
  UpdateResultInfo();
  if (GameManager* gm = GMR()) gm->BeginnerGuideSystem()->CheckGuideUIViewLoadedCallback(kClassName, kResultObject);
}

void TournamentUIView::InitResultInfo() {
  // The copy has to be fresh: both the result and the player's own record are read from it.
  if (auto system = System()) _roomData = system->roomData;
  // A new run's results replace whatever an earlier one left unconfirmed.
  _resultInfoQueue.clear();
  const TournamentUISystem::OpenViewPtr& o = _roomData.openViewInfo;
  auto cache = CacheSystem();
  // The queue is already empty at this point, so ShowResultUI turns to the street page.
  if (!o || !cache) return;
  std::vector<RewardData> gold;
  for (const auto& reward : o->rewards()) {
    // Only gold is taken from this list; the chest comes from the degree's template id and the
    // degree rewards from their own list.
    if (reward.rewardtype() != static_cast<int>(ItemType::Gold)) continue;
    RewardData data = cache->GetChampionRewardImg(ItemType::Gold, reward.goodsid());
    data.count = reward.rewardnum();
    gold.push_back(data);
  }
  auto entry = [&](ResultType type, int rank, const char* title, std::optional<std::string> content,
                   std::vector<RewardData> rewards) {
    ResultInfo info;
    info.type = type;
    info.rank = rank;
    info.title = UiTextOrEmpty(title);
    info.content = std::move(content);
    info.rewards = std::move(rewards);
    info.degreeTemplateId = o->degreetemplateid();
    _resultInfoQueue.push_back(std::move(info));
  };
  // A room in state 1 can give several pages: one per promoted name, then one for the defences.
  // Two names and 3 defences make three pages, with the gold on the last alone.
  if (o->roomstate() == 1) {
    for (const std::string& name : o->levelupnames())
      entry(ResultType::DirectUp, 0, "champion_027", UiTextOrEmpty("champion_028", {name}), {});
    const Msg::ROLE_CHAMPION_BATTLE_DATA* mine = GetMyRoleData();
    if (!mine) engine::Log::Warning("TournamentUIView: the finished room does not list the player; no defence is told");
    const int d = mine ? mine->defsusstimes() : 0;
    // No defence, no page. With no promoted name either, the queue stays empty.
    if (d >= 1) entry(ResultType::DeffenceNum, 0, "champion_027", UiTextOrEmpty("champion_032", {d}), gold);
  } else if (o->levelupdatestate() != 0) {
    entry(ResultType::LevelUp, o->rank(), "champion_013", std::nullopt, gold);
    // The pointer shares ownership of the whole result message, so the car outlives a change of
    // _roomData.
    if (o->has_carinfo()) _resultInfoQueue.back().car = TournamentUISystem::CarInfoPtr(o, &o->carinfo());
  } else {
    entry(ResultType::NoneLvUp, o->rank(), "champion_050", UiTextOrEmpty("champion_051"), gold);
  }
  // The degree rewards are the run's, told once: with its last entry.
  if (!_resultInfoQueue.empty())
    _resultInfoQueue.back().degreeRewards.assign(o->degreerewards().begin(), o->degreerewards().end());
}

void TournamentUIView::UpdateResultInfo() {
  if (_resultInfoQueue.empty()) return;
  // The entry is moved out and kept, because OnClickResultEnsure needs its degree rewards after
  // the queue has moved on.
  _nowShowResultInfo = std::move(_resultInfoQueue.front());
  _resultInfoQueue.pop_front();
  const ResultInfo& shown = _nowShowResultInfo;
  engine::GameObject* page = _ResultUITrans.Get();
  if (!page) return;
  page->SetActive(true);
  SetTextAt(page, "C0/RankMatchResult/Text", shown.title);
  engine::GameObject* rankLine = page->Find("C0/RankMatchResult/Rank");
  engine::GameObject* content = page->Find("C0/Content");
  // The common state comes first, as an earlier entry may have left the lines otherwise; the cases
  // change only what differs.
  SetActive(rankLine, false);
  SetActive(content, true);
  switch (shown.type) {
    case ResultType::DirectUp:
    case ResultType::DeffenceNum: SetText(content, shown.content.value_or("")); break;
    case ResultType::NoneLvUp:
      SetActive(rankLine, true);
      SetText(content, shown.content.value_or(""));
      SetText(rankLine, UiTextOrEmpty("champion_048", {shown.rank}));
      break;
    case ResultType::LevelUp:
      SetActive(rankLine, true);
      SetActive(content, false);
      // Rank 0 means there is no number to print, so a fixed text takes its place.
      SetText(rankLine, shown.rank != 0 ? UiTextOrEmpty("champion_048", {shown.rank}) : UiTextOrEmpty("champion_016"));
      if (shown.car) CreateCar(*shown.car, shown.rank, page->Find("C0"), {0, -80, -250}, 82);
      break;
  }
  int filled = 0;
  auto fill = [&](const std::string& icon, const std::string& count) {
    // Counted before the slot is looked up, so a slot missing from the template uses up its number
    // and the later rewards keep theirs.
    ++filled;
    engine::GameObject* slot = page->Find("C0/Image_RewardBG/Image_Reward" + std::to_string(filled));
    SetActive(slot, true);
    if (!slot) return;
    SetIcon(slot->Find("Image_Reward"), icon);
    SetTextAt(slot, "Text_Num", count);
  };
  // Two rewards at most, which leaves the third slot free for the chest.
  for (std::size_t k = 0; k < std::min<std::size_t>(shown.rewards.size(), 2); ++k)
    fill(shown.rewards[k].image, std::to_string(shown.rewards[k].count));
  if (const NewChest* chest = NewChestManager::Instance().getNewChest(shown.degreeTemplateId, NewChestManager::NewChestType::id))
    fill(std::string(chest->icon), "1");
  SetActive(page->Find("C0/Image_RewardBG"), filled > 0);
  // Slots the previous entry used are switched off: with one reward and a chest, only slot 3 is
  // hidden.
  for (int k = filled + 1; k <= 3; ++k) SetActive(page->Find("C0/Image_RewardBG/Image_Reward" + std::to_string(k)), false);
}

void TournamentUIView::ShowNextResult() {
  // The last confirmed entry leads to the street page, which also brings the back button back.
  if (_resultInfoQueue.empty()) ShowStreetUI();
  else UpdateResultInfo();
}

void TournamentUIView::OnClickResultEnsure(const ClickData&) {
  if (_nowShowResultInfo.degreeRewards.empty()) {
    ShowNextResult();
    return;
  }
  // The page is hidden while the reward panel is open; UpdateResultInfo turns it on again if
  // another entry follows.
  SetActive(_ResultUITrans, false);
  std::vector<RewardItem> items;
  for (const auto& reward : _nowShowResultInfo.degreeRewards)
    items.emplace_back(reward.goodsid(), static_cast<ItemType>(reward.rewardtype()), reward.rewardnum(), false);
  // Emptied once copied into items, so a further confirm of this entry moves on instead of showing
  // the rewards a second time.
  _nowShowResultInfo.degreeRewards.clear();
  // The reward panel can close after the view is gone, so the callback looks the view up through a
  // handle.
  engine::Handle<TournamentUIView> self = this;
  ShowGetRewardPanel(items, CacheCommonUiEntity::OnUiBtnClick::FromFunction([self](bool) {
                       if (TournamentUIView* view = self.Get()) view->ShowNextResult();
                     }),
                     true);
}
