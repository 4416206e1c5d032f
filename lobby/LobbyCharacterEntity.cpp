/*
 * Loads the character and runs her walk as two independent timed loops that share _index, the
 * current target point. One loop draws targets, the other ends the walk animation on arrival.
 */
#include "lobby/LobbyCharacterEntity.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Render.h"
#include "framework/core/ClientConstData.h"

void LobbyCharacterEntity::Init() {
  engine::GameObject* parent = parentTrans.Get();
  _characterGo = DynamicLoadObject(ClientConstData::Character, parent ? &parent->transform() : nullptr, std::nullopt, true);
}

void LobbyCharacterView::ZmInit() {
  _agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  _animator = gameObject()->GetComponent<engine::Animator>();
  // Goes first so that _index holds a drawn point before the first arrival test.
  Move2Next();
  CheckActorState();
}

// Both bounds are inclusive, so 0 to 3 covers the four points. The same point can be drawn again;
// the walk then switches on until the next arrival test.
void LobbyCharacterView::Move2Next() {
  _index = std::uniform_int_distribution<int>(0, 3)(random_);
  MoveToPos(_posArr[_index]);
  const int seconds = std::uniform_int_distribution<int>(1, 6)(random_);
  Invoke(VoidDelegate(this, &LobbyCharacterView::Move2Next), static_cast<float>(seconds));
}

void LobbyCharacterView::MoveToPos(const engine::Vector3& pos) {
  if (!gameObject()->ActiveInHierarchy()) return;
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(pos);
  if (!IsWalk()) SetIsWalk(true);
}

void LobbyCharacterView::CheckActorState() {
  if (engine::Vector3::Distance(_posArr[_index], transform().Position()) < kReachedDistance && IsWalk())
    SetIsWalk(false);
  // Re-arms whether or not she has arrived, since a later draw starts a new walk.
  Invoke(VoidDelegate(this, &LobbyCharacterView::CheckActorState), kStateCheckInterval);
}

bool LobbyCharacterView::IsWalk() const {
  const engine::Animator* animator = _animator.Get();
  return animator && animator->GetBool(kWalk);
}

void LobbyCharacterView::SetIsWalk(bool walk) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(kWalk, walk);
}
