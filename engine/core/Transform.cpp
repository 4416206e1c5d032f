/*
 * Stores placement relative to the parent and works out world values on demand by walking up the
 * parent chain. Nothing is cached, so moving a parent shows at once in everything below it. World
 * setters convert their input into the parent's space and write local fields. SetParent ties both
 * halves together: it relinks the hierarchy, restores the world placement if asked, then tells
 * components and wakes or disables the subtree.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Check.h"

namespace engine {
namespace {
// A zero divisor gives 0 instead of infinity or NaN, which would otherwise spread into stored
// scales and positions.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) { localPosition_ = p; }
// Normalizing here also keeps repeated Self rotations, which multiply onto the stored value, from
// drifting off unit length.
void Transform::SetLocalRotation(const Quaternion& q) { localRotation_ = q.Normalized(); }
void Transform::SetLocalScale(const Vector3& s) { localScale_ = s; }

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // The parent stands on the left so the local placement applies first. With a parent at x = 10
  // scaled by 2, local x = 3 lands at 10 + 2 * 3 = 16.
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  // Level by level, not through the inverted matrix: a level scaled to zero along an axis then
  // flattens only that axis instead of making the whole inverse fail.
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  // Undoes translation, rotation and scale in the reverse of the order they were applied: for the
  // same parent, world x = 16 gives (16 - 10) / 2 = 3.
  const Vector3 d = localRotation_.Inverse() * (inParent - localPosition_);
  return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}

Vector3 Transform::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const {
  return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for the local rotation, hence the inverse on the left.
  localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space space) {
  // A Self delta is turned by this object's rotation but not scaled, so its length is in world
  // units.
  if (space == Space::World) SetPosition(Position() + delta);
  else SetPosition(Position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion r = Quaternion::Euler(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  Quaternion r = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - Position();
  // The bound is on the squared length, so a target closer than about 1e-6 gives no usable
  // direction and the rotation stays as it is.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

// Cuts both sides of the link and leaves the local fields alone, so the same numbers are now read
// relative to the world.
void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  ENGINE_CHECK(!parent || !parent->IsChildOf(this),
               "Transform::SetParent: an object cannot hang under itself or its own descendant");
  // Activity and world placement both depend on the ancestors, so they must be read before the
  // link changes.
  const bool wasActive = owner_->ActiveInHierarchy();
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent of world scale 2 becomes local scale 3; an axis the parent
    // flattens to zero gets 0.
    Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
    localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
  }
  std::vector<Component*> comps;
  for (auto* c : owner_->GetComponentsInChildren<Component>(true)) comps.push_back(c);
  for (auto* c : comps) c->OnTransformParentChanged();
  // Read after the callbacks, so a change they make to the active state counts too. Only a real
  // difference triggers the enable or disable pass.
  const bool isActive = owner_->ActiveInHierarchy();
  if (wasActive != isActive) {
    if (isActive) World::ActivateTree(owner_);
    else World::DeactivateTree(owner_);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// An empty path yields this transform itself. Each segment takes the first child of that name and
// never backtracks: with two children named "a", "a/b" searches only the first.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (!c->owner_->IsReleased() && c->owner_->Name() == segment) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
  // Roots have no sibling list, so their index is the position among the world's live roots, or 0
  // when not found there.
  if (!parent_) {
    auto roots = World::Roots();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Taking the entry out first means the index counts the remaining siblings: in A B C, moving A
  // to 2 leaves B C and gives B C A.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, which SetParent relies on to refuse parenting to
// itself. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

std::string Transform::Path() const {
  std::string path = owner_->Name();
  for (const Transform* t = parent_; t; t = t->parent_) path = t->owner_->Name() + "/" + path;
  return path;
}

}  // namespace engine
