/*
 * Places the children of layout groups in a grid and sizes rectangles to their content. A rebuild
 * handles the horizontal axis completely before the vertical one, because the number of rows can
 * depend on the final width. Groups compare a signature of their inputs with the one stored at the
 * last rebuild, so unchanged groups cost no new layout. LayoutRebuilder runs the groups from the
 * outermost inwards, then the fitters that have no group.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
int Depth(const GameObject* g) {
  int d = 0;
  for (const GameObject* p = g->Parent(); p; p = p->Parent()) ++d;
  return d;
}
// Set while a pass runs; shared by forced and dirty rebuilds.
bool rebuilding = false;
}  // namespace

void LayoutGroup::OnAttached() {
  gameObject()->GetOrAddComponent<RectTransform>();
  EventSystem::EnsureInstalled();
}

RectTransform& LayoutGroup::rectTransform() const { return *gameObject()->GetOrAddComponent<RectTransform>(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Both axes use this list, so this step must come first in a rebuild. Inactive and destroyed
  // children take no cell.
  rectChildren_.clear();
  for (Transform* child : transform().Children()) {
    GameObject* g = child->gameObject();
    if (g->IsDestroyed() || !g->ActiveSelf()) continue;
    if (auto* rt = g->GetComponent<RectTransform>()) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float minSize, float preferredSize, int axis) {
  total_[axis][0] = minSize;
  // The preferred size is never below the minimum.
  total_[axis][1] = std::max(minSize, preferredSize);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
  const Vector2 size = rectTransform().Size();
  const float surplus = (axis == 0 ? size.x : size.y) - required;
  const int a = static_cast<int>(childAlignment);
  // The alignment value is a 3 by 3 grid: the remainder picks the column, the quotient the row.
  // MiddleCenter is 4, giving 0.5 on both axes. With width 300, padding 10 on each side and 200
  // required, the surplus is 80 and the offset 10 + 40 = 50.
  const float alignment = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::AppendSignature(std::vector<double>& out) const {
  out.insert(out.end(), {double(padding.left), double(padding.right), double(padding.top), double(padding.bottom),
                         double(static_cast<int>(childAlignment))});
}

// Lists what the layout depends on: the group's size, its laid-out children in order, the fitter
// modes and the settings. A child's own size or position is not in it, so changing those alone
// does not make the group dirty; MarkLayoutForRebuild does.
std::vector<double> LayoutGroup::Signature() const {
  std::vector<double> out;
  const Vector2 size = rectTransform().Size();
  out.push_back(size.x);
  out.push_back(size.y);
  for (Transform* child : transform().Children()) {
    GameObject* g = child->gameObject();
    if (g->IsDestroyed() || !g->ActiveSelf() || !g->GetComponent<RectTransform>()) continue;
    // The address stands for the child's identity, so adding, removing or reordering children
    // changes the list.
    out.push_back(static_cast<double>(reinterpret_cast<std::uintptr_t>(g)));
  }
  // Ends the child list, whose length varies; no address converts to a negative number.
  out.push_back(-1);
  if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
    out.push_back(static_cast<int>(fitter->horizontalFit));
    out.push_back(static_cast<int>(fitter->verticalFit));
  }
  AppendSignature(out);
  return out;
}

bool LayoutGroup::IsDirty() const { return dirty_ || Signature() != signature_; }

// Each axis is calculated, then fitted, then laid out, so the children are placed in the size the
// fitter chose.
void LayoutGroup::Rebuild() {
  ContentSizeFitter* fitter = gameObject()->GetComponent<ContentSizeFitter>();
  if (fitter && !fitter->IsActiveAndEnabled()) fitter = nullptr;
  CalculateLayoutInputHorizontal();
  if (fitter) fitter->SetLayout(0);
  SetLayoutHorizontal();
  CalculateLayoutInputVertical();
  if (fitter) fitter->SetLayout(1);
  SetLayoutVertical();
  // Taken last, because the fitter may have changed the group's size; an earlier signature would
  // make the group look dirty again next time.
  signature_ = Signature();
  dirty_ = false;
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::AppendSignature(std::vector<double>& out) const {
  // Every grid setting that affects placement belongs here, or changing it would go unnoticed.
  LayoutGroup::AppendSignature(out);
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, double(static_cast<int>(startCorner)),
                         double(static_cast<int>(startAxis)), double(static_cast<int>(constraint)),
                         double(constraintCount)});
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(RectChildren().size());
  // A count of zero or less is treated as 1, which also keeps the divisions below valid.
  const int count = std::max(1, constraintCount);
  int minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up, with a small margin so that a float error cannot add a column: 7 children in 3
    // rows need 3 columns, 6 need 2.
    minColumns = preferredColumns = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 7 children give 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float h = static_cast<float>(padding.Horizontal());
  // The last column has no gap after it, so one spacing is taken off: 3 columns of 100 with
  // spacing 10 take 320.
  SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(RectChildren().size());
  const int count = std::max(1, constraintCount);
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = count;
  } else {
    // Reads the width after the horizontal pass, when a fitter has already set it.
    const float width = rectTransform().Size().x;
    // Adding one spacing makes up for the missing last gap: width 320 without padding gives 330 /
    // 110 = 3 columns. The margin keeps an exact fit from losing a column to rounding.
    const int cellCountX = std::max(
        1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
  }
  const float minSpace = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const auto& children = RectChildren();
  const int n = static_cast<int>(children.size());
  if (axis == 0) {
    // Only sizes here; positions follow in the vertical pass, once both sizes are known.
    for (RectTransform* child : children) {
      child->SetAnchorMin({0, 1});
      child->SetAnchorMax({0, 1});
      child->SetSizeDelta(cellSize);
    }
    return;
  }
  const Vector2 size = rectTransform().Size();
  const int count = std::max(1, constraintCount);
  int cellCountX = 1, cellCountY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = count;
    // Whole-number division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
    if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = count;
    if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
  } else {
    // A step of zero or less cannot be divided by, so the count becomes practically unlimited and
    // is cut to the children below.
    cellCountX = cellSize.x + spacing.x <= 0
                     ? 1 << 30
                     : std::max(1, static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
    cellCountY = cellSize.y + spacing.y <= 0
                     ? 1 << 30
                     : std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
  }
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only cells in use count, so 2 children in a row with room for 5 are aligned as a block of 2.
    // The inner max keeps the upper bound at 1 or more when there are no children, as std::clamp
    // requires.
    actualX = std::clamp(cellCountX, 1, std::max(1, n));
    actualY = std::clamp(cellCountY, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis)))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, n));
    actualX = std::clamp(cellCountX, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis)))));
  }
  const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                         actualY * cellSize.y + (actualY - 1) * spacing.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int posX, posY;
    if (startAxis == Axis::Horizontal) {
      // The main axis fills first: with 3 cells on it, child 5 gets column 2, row 1, or column 1,
      // row 2 when filling vertically.
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used cells: column 2 of 3 becomes 0.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * posX, cellSize.x);
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * posY, cellSize.y);
  }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetLayout(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  float size;
  // An enabled group on the object takes precedence over its text. Rebuild calls this after
  // calculating the same axis, so the group's sizes are current.
  if (auto* group = gameObject()->GetComponent<LayoutGroup>(); group && group->Enabled()) {
    if (axis == 0) size = mode == FitMode::MinSize ? group->MinWidth() : group->PreferredWidth();
    else size = mode == FitMode::MinSize ? group->MinHeight() : group->PreferredHeight();
  } else if (auto* text = gameObject()->GetComponent<Text>()) {
    // Text has no minimum of its own, so MinSize shrinks the rectangle to 0.
    size = mode == FitMode::MinSize ? 0.0f : (axis == 0 ? text->PreferredWidth() : text->PreferredHeight());
  } else {
    return;
  }
  auto* rt = gameObject()->GetOrAddComponent<RectTransform>();
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  // Marks the nearest group from rect upwards and no group above it; the work waits for the next
  // RebuildDirty.
  for (GameObject* g = rect ? rect->gameObject() : nullptr; g; g = g->Parent())
    if (auto* group = g->GetComponent<LayoutGroup>()) {
      group->MarkDirty();
      return;
    }
}

namespace {
void RebuildInOrder(std::vector<LayoutGroup*> groups, bool onlyDirty) {
  // A request made during a pass is dropped, not queued, which stops a rebuild from re-entering
  // itself.
  if (rebuilding) return;
  rebuilding = true;
  // Parents go first: they set the sizes of nested groups, which then see the change in their own
  // signature within the same pass. Groups at equal depth keep their given order.
  std::stable_sort(groups.begin(), groups.end(),
                   [](LayoutGroup* a, LayoutGroup* b) { return Depth(a->gameObject()) < Depth(b->gameObject()); });
  for (LayoutGroup* g : groups) {
    if (g->IsReleased() || !g->IsActiveAndEnabled()) continue;
    if (!onlyDirty || g->IsDirty()) g->Rebuild();
  }
  rebuilding = false;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  // Rebuilds even groups that are not dirty; inactive ones are still skipped.
  RebuildInOrder(rect->gameObject()->GetComponentsInChildren<LayoutGroup>(), false);
}

void LayoutRebuilder::RebuildDirty() {
  RebuildInOrder(World::FindObjectsOfType<LayoutGroup>(), true);
  // These fitters keep no signature, so they are applied on every call. Those beside a group are
  // left to its Rebuild.
  for (ContentSizeFitter* f : World::FindObjectsOfType<ContentSizeFitter>()) {
    if (!f->Enabled() || f->gameObject()->GetComponent<LayoutGroup>()) continue;
    f->SetLayout(0);
    f->SetLayout(1);
  }
}

}  // namespace engine
