/*
 * Turns a mounted part through the angles between m_RotationInit and m_RotationLimit.
 * GetNextRotateAngle picks the next stop, RotateOnce records it as the target, and repeated Update
 * calls pass interpolated angles to Rotate until the current angle equals the target. LoadAtHole
 * comes first, because the node search and the root turns work on the handles it fills; where such
 * a handle is empty they do nothing.
 */
#include "vehicle/RotatingPartComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/log/Log.h"
#include "framework/core/Base.h"
#include "tables/meta/MetaTables.h"

namespace {

bool FullCircle(int init, int limit) { return std::abs(limit - init) == 360; }

}  // namespace

// Sweeps back and forth, or round and round for a full circle. With range 0 to 90, step 45 and
// current angle 90, the step becomes -45, the ends swap and 45 is returned; asking again before
// the part moves gives 45 once more.
std::int32_t RotatingPartComponent::GetNextRotateAngle() {
  // A saved angle outside the range (a hole of one angle, as one without limits, has only that
  // angle) goes to the range's nearest end first; a step from outside would never come back.
  const std::int32_t low = std::min(m_RotationInit, m_RotationLimit);
  const std::int32_t high = std::max(m_RotationInit, m_RotationLimit);
  if (m_CurrentRotation < low) return low;
  if (m_CurrentRotation > high) return high;
  if (m_CurrentRotation != m_RotationLimit) {
    // A step that would pass the limit stops at it, so the sweep always reaches its end.
    const std::int64_t next = std::int64_t{m_CurrentRotation} + m_RotationStep;
    if (m_RotationStep > 0 && m_CurrentRotation < m_RotationLimit && next > m_RotationLimit) return m_RotationLimit;
    if (m_RotationStep < 0 && m_CurrentRotation > m_RotationLimit && next < m_RotationLimit) return m_RotationLimit;
    return static_cast<std::int32_t>(next);
  }
  // On a full circle the limit is the same direction as the start, so that stop is skipped: range
  // 0 to 360 with step 90 goes from 360 to 90.
  if (FullCircle(m_RotationInit, m_RotationLimit)) return m_RotationInit + m_RotationStep;
  m_RotationStep = -m_RotationStep;
  std::swap(m_RotationInit, m_RotationLimit);
  const std::int32_t next = m_CurrentRotation + m_RotationStep;
  // The reversed step may also overshoot: range 0 to 30 with step 45 gives 30 - 45 = -15, which
  // stops at 0. When both ends are equal, these tests return that one angle.
  if (m_RotationStep > 0 && next > m_RotationLimit) return m_RotationLimit;
  if (m_RotationStep < 0 && next < m_RotationLimit) return m_RotationLimit;
  return next;
}

// The base class version is named explicitly, so an override further down is not consulted for the
// mesh root. The result is null when the chosen node is gone.
engine::Transform* RotatingPartComponent::TurningRoot(bool onBase, const engine::Handle<engine::GameObject>& node) {
  if (onBase) return node ? &node->transform() : nullptr;
  return BaseVehicleComponent::GetRotationMeshRoot();
}

// The turn is relative to the root's present orientation, so repeated calls add up; an empty turn
// or a missing root changes nothing.
void RotatingPartComponent::TurnRoot(const std::optional<engine::Vector3>& turn) {
  if (engine::GameObject* root = Installed().m_ComponentRootGo.Get(); root && turn) root->transform().Rotate(*turn, engine::Space::Self);
}

// Making the target equal to the current angle first keeps Update idle, so the saved angle is
// taken at once without animation.
void RotatingPartComponent::TurnToSavedAngle() {
  m_TargetRotation = m_CurrentRotation;
  Rotate(m_CurrentRotation, m_RotationInit);
}

void RotatingPartComponent::RotateOnce(std::int32_t nextAngle) {
  // After a full circle the count restarts at the beginning, so the next turn runs from 0 to 90
  // instead of backwards from 360 to 90.
  if (m_CurrentRotation == m_RotationLimit && FullCircle(m_RotationInit, m_RotationLimit))
    m_CurrentRotation = m_RotationInit;
  m_TargetRotation = nextAngle;
  m_StartRotation = m_CurrentRotation;
  // Starting at 1 makes the first Update move the part already.
  m_ProgressRotation = 1;
}

void RotatingPartComponent::Update() {
  if (m_TargetRotation == m_CurrentRotation) return;
  float t = static_cast<float>(m_ProgressRotation) / m_ProgressHz;
  // A NaN counts as finished; fmax alone would turn it into 0 and hold the part at its start
  // angle.
  t = std::isnan(t) ? 1.0f : std::fmin(std::fmax(t, 0.0f), 1.0f);
  const float a = static_cast<float>(m_StartRotation) +
                  static_cast<float>(m_TargetRotation - m_StartRotation) * t;
  // The angle is cut to whole degrees: from 0 to 90 with m_ProgressHz 4 the calls give 22, 45, 67
  // and 90.
  Rotate(static_cast<std::int32_t>(std::trunc(a)), m_CurrentRotation);
  ++m_ProgressRotation;
}

void RotatingPartComponent::InitLobby() {
  const Constant* row = ConstantManager::Instance().getConstant("rotate_speed", ConstantManager::ConstantType::name);
  if (!row) {
    engine::Log::Error("Constant 表里没有 rotate_speed 的数据，部件旋转动画按1帧完成");
  } else if (row->intArgv < 1 || row->intArgv == kZmEmptyInt) {
    engine::Log::Error("Constant 表里 rotate_speed 的值" + std::to_string(row->intArgv) + "不是正整数，部件旋转动画按1帧完成");
  } else {
    // This is the number of Update calls one turn takes, not a speed: a larger value turns the
    // part more slowly. After either error above the member keeps its earlier value.
    m_ProgressHz = static_cast<float>(row->intArgv);
  }
  SetCollisionDetection(m_Rigid, false);
}

void RotatingPartComponent::OnDestroy() {
  if (engine::GameObject* root = Installed().m_ComponentRootGo.Get()) engine::GameObject::Destroy(root);
}

bool RotatingPartComponent::LoadAtHole(const std::string& nodeName) {
  engine::GameObject* parent = FindOrCreateBodyChild(nodeName);
  if (!parent) return false;
  InstalledPart& part = EditInstalled();
  engine::GameObject* root = Base::DynamicLoadObject(part.m_PrefabPath, &parent->transform(), std::nullopt, true);
  if (!root) return false;
  // The root is stored before the shift node is looked up, so OnDestroy can still remove it when
  // this method returns false.
  part.m_ComponentRootGo = root;
  root->transform().SetLocalPosition(part.m_InstallPos);
  engine::Transform* shift = root->transform().Find("shift");
  if (!shift) {
    engine::Log::Error("部件模板缺少shift节点：" + part.m_PrefabPath);
    return false;
  }
  part.m_ComponentGo = shift->gameObject();
  // The hole position sits on the root and the part's own offset on its child, so turning the root
  // pivots about the install position.
  shift->SetLocalPosition(m_SelfAnchor);
  return true;
}

// The mesh is looked up first, and without it the collider is not searched for; a missing collider
// still leaves the mesh node set.
void RotatingPartComponent::FindRotationNodes(const std::string& meshError, const std::string& colliderError) {
  engine::GameObject* shift = Installed().m_ComponentGo.Get();
  if (!shift) return;
  engine::Transform* mesh = shift->transform().Find("WeaponMeshs/MeshRotation");
  if (!mesh) {
    engine::Log::Error(meshError + Installed().m_PrefabPath);
    return;
  }
  m_ComponentMeshRotation = mesh->gameObject();
  engine::Transform* collider = shift->transform().Find("WeaponColliders/ColliderRotation");
  if (!collider) {
    engine::Log::Error(colliderError + Installed().m_PrefabPath);
    return;
  }
  m_ComponentColliderRotation = collider->gameObject();
}

void RotatingPartComponent::TurnX(const engine::Handle<engine::GameObject>& node, float d) {
  if (engine::GameObject* go = node.Get()) go->transform().Rotate(engine::Vector3{d, 0, 0}, engine::Space::Self);
}

const Public_HolePool* RotatingPartComponent::HoleRow() const {
  // The installed part's hole id is matched against the table's holeSign key.
  return Public_HolePoolManager::Instance().getPublic_HolePool(Installed().m_HoleID, Public_HolePoolManager::Public_HolePoolType::holeSign);
}
