// One camera's view of the layers it draws: every enabled renderer as the box of
// its shape (a unit cube about its object's origin, or its mesh's bounds), its faces
// in its material colour lit by one fixed light and filled through a depth buffer, so
// nearer faces cover farther ones; particle systems, projectors, trails, shields and
// ropes as markers above them; colliders and wheels as wires when asked.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Drawing.h"
#include "engine/render/Render.h"

namespace engine::drawing {
namespace {

// A polygon being clipped: a face has 4 corners and each of the 6 planes adds at most one.
struct Polygon {
  std::array<Vector3, 12> p;
  int n = 0;
};

// A plane of the camera's space that keeps the points with Dot(normal, p) + d >= 0.
struct Plane {
  Vector3 normal;
  float d = 0;
  float Distance(const Vector3& p) const { return Vector3::Dot(normal, p) + d; }
};

// The camera's view volume with a wide guard band at the sides (cairo clips what is off the
// picture; the band only keeps coordinates small), and the projection to picture pixels.
class View {
 public:
  explicit View(const Camera& camera) : camera_(camera), height_(static_cast<float>(Device::ScreenHeight())) {
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    planes_[0] = {{0, 0, 1}, -nearClip};
    planes_[1] = {{0, 0, -1}, farClip};
    const Vector2 half = camera.ViewHalfSize(1.0f);
    const float gy = 4.0f * std::fabs(half.y), gx = 4.0f * std::fabs(half.x);
    if (camera.orthographic) {
      planes_[2] = {{-1, 0, 0}, gx};
      planes_[3] = {{1, 0, 0}, gx};
      planes_[4] = {{0, -1, 0}, gy};
      planes_[5] = {{0, 1, 0}, gy};
    } else {
      planes_[2] = {{-1, 0, gx}, 0};
      planes_[3] = {{1, 0, gx}, 0};
      planes_[4] = {{0, -1, gy}, 0};
      planes_[5] = {{0, 1, gy}, 0};
    }
  }

  const Camera& camera() const { return camera_; }
  Vector3 ToCamera(const Vector3& world) const { return camera_.WorldToCameraPoint(world); }
  bool Inside(const Vector3& local) const {
    for (const Plane& pl : planes_)
      if (pl.Distance(local) < 0) return false;
    return true;
  }
  /// A point of the camera's space in picture pixels (y down).
  Vector2 ToPicture(const Vector3& local) const {
    const Vector3 s = camera_.CameraToScreenPoint(local);
    return {s.x, height_ - s.y};
  }
  /// Clips a polygon of the camera's space to the view volume; false when nothing is left.
  bool Clip(Polygon& poly) const {
    for (const Plane& pl : planes_) {
      Polygon out;
      for (int i = 0; i < poly.n; ++i) {
        const Vector3& a = poly.p[static_cast<std::size_t>(i)];
        const Vector3& b = poly.p[static_cast<std::size_t>((i + 1) % poly.n)];
        const float da = pl.Distance(a), db = pl.Distance(b);
        if (da >= 0) out.p[static_cast<std::size_t>(out.n++)] = a;
        if ((da >= 0) != (db >= 0)) out.p[static_cast<std::size_t>(out.n++)] = a + (b - a) * (da / (da - db));
      }
      poly = out;
      if (poly.n < 3) return false;
    }
    return true;
  }
  /// Clips a segment of the camera's space to the view volume; false when nothing is left.
  bool Clip(Vector3& a, Vector3& b) const {
    for (const Plane& pl : planes_) {
      const float da = pl.Distance(a), db = pl.Distance(b);
      if (da < 0 && db < 0) return false;
      if (da < 0) a = a + (b - a) * (da / (da - db));
      else if (db < 0) b = a + (b - a) * (da / (da - db));
    }
    return true;
  }
  /// Adds a world segment to the current path (nothing when it is out of view).
  void Segment(cairo_t* cr, const Vector3& worldA, const Vector3& worldB) const {
    Vector3 a = ToCamera(worldA), b = ToCamera(worldB);
    if (!Clip(a, b)) return;
    const Vector2 pa = ToPicture(a), pb = ToPicture(b);
    cairo_move_to(cr, pa.x, pa.y);
    cairo_line_to(cr, pb.x, pb.y);
  }
  /// Adds a world circle (or an arc of it, angles in radians) to the current path.
  void Ring(cairo_t* cr, const Vector3& centre, const Vector3& u, const Vector3& v, float radius, float from = 0,
            float to = 2 * Mathf::PI) const {
    constexpr int kPieces = 24;
    const int pieces = std::max(2, static_cast<int>(std::ceil(kPieces * std::fabs(to - from) / (2 * Mathf::PI))));
    auto at = [&](int i) {
      const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces);
      return centre + (u * std::cos(t) + v * std::sin(t)) * radius;
    };
    for (int i = 0; i < pieces; ++i) Segment(cr, at(i), at(i + 1));
  }

 private:
  const Camera& camera_;
  float height_;
  std::array<Plane, 6> planes_;
};

struct Box {
  std::array<Vector3, 8> corners;  // camera space; corner i has +x when bit 0 is set, +y bit 1, +z bit 2
  Vector3 centre;
  Color color;
};

// The six faces by corner index.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};

// Local bounds of a renderer's shape: its mesh's, else the unit cube.
void ShapeBounds(const Renderer& r, Vector3& lo, Vector3& hi) {
  lo = {-0.5f, -0.5f, -0.5f};
  hi = {0.5f, 0.5f, 0.5f};
  if (!r.mesh) return;
  const std::vector<Vector3> vertices = r.mesh->Vertices();
  if (vertices.empty()) return;
  lo = hi = vertices.front();
  for (const Vector3& v : vertices)
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], v[i]);
      hi[i] = std::max(hi[i], v[i]);
    }
}

// The light every face is lit by: fixed in the world, from above, a little from the left and
// from the near side (where cameras stand), so the top, the sides and the front of a box each
// show a shade of their own wherever the camera looks from.
const Vector3 kToLight = Vector3{-0.35f, 1.0f, -0.55f}.Normalized();
constexpr float kAmbient = 0.4f;

// The picture as pixels with a depth for each (nearness: larger is nearer), into which the
// boxes' faces are filled, so a nearer face covers a farther one wherever they overlap.
class DepthCanvas {
 public:
  DepthCanvas(cairo_t* cr, bool orthographic) : surface_(cairo_get_target(cr)), orthographic_(orthographic) {
    cairo_surface_flush(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    width_ = cairo_image_surface_get_width(surface_);
    height_ = cairo_image_surface_get_height(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
    if (!data_) width_ = height_ = 0;
    // One buffer for every frame: a new one each time would cost more than the filling.
    static thread_local std::vector<float> depth;
    depth.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                 -std::numeric_limits<float>::infinity());
    depth_ = depth.data();
  }
  ~DepthCanvas() { cairo_surface_mark_dirty(surface_); }
  DepthCanvas(const DepthCanvas&) = delete;
  DepthCanvas& operator=(const DepthCanvas&) = delete;

  /// Fills a convex polygon of the camera's space (already clipped to the view) in one colour;
  /// translucent colours blend over what is there and leave the depths as they are.
  void Fill(const View& view, const Polygon& poly, const Color& color) {
    if (width_ == 0 || height_ == 0) return;
    std::array<Vector3, 12> q;  // picture x, y and nearness
    for (int i = 0; i < poly.n; ++i) {
      const Vector3& p = poly.p[static_cast<std::size_t>(i)];
      const Vector2 at = view.ToPicture(p);
      q[static_cast<std::size_t>(i)] = {at.x, at.y, orthographic_ ? -p.z : 1.0f / p.z};
    }
    // Nearness is linear across the picture over a flat face (1/z for a perspective view):
    // its plane through the corner pair that spans the largest triangle with the first corner.
    float bestArea = 0, gx = 0, gy = 0;
    for (int i = 1; i + 1 < poly.n; ++i) {
      const Vector3 a = q[static_cast<std::size_t>(i)] - q[0], b = q[static_cast<std::size_t>(i + 1)] - q[0];
      const float area = a.x * b.y - a.y * b.x;
      if (std::fabs(area) > std::fabs(bestArea)) {
        bestArea = area;
        gx = (a.z * b.y - b.z * a.y) / area;
        gy = (a.x * b.z - b.x * a.z) / area;
      }
    }
    if (std::fabs(bestArea) < 1e-6f) return;  // seen edge on
    const float base = q[0].z - gx * q[0].x - gy * q[0].y;
    float top = q[0].y, bottom = q[0].y;
    for (int i = 1; i < poly.n; ++i) {
      top = std::min(top, q[static_cast<std::size_t>(i)].y);
      bottom = std::max(bottom, q[static_cast<std::size_t>(i)].y);
    }
    const int rowFrom = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int rowTo = std::min(height_ - 1, static_cast<int>(std::ceil(bottom - 0.5f)) - 1);
    const float alpha = Mathf::Clamp01(color.a);
    const bool opaque = alpha >= 0.999f;
    auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    const std::uint32_t r = channel(color.r), g = channel(color.g), b = channel(color.b);
    const std::uint32_t solid = 0xFF000000u | (r << 16) | (g << 8) | b;
    for (int y = rowFrom; y <= rowTo; ++y) {
      const float cy = static_cast<float>(y) + 0.5f;
      float left = std::numeric_limits<float>::infinity(), right = -left;
      for (int i = 0; i < poly.n; ++i) {
        Vector3 a = q[static_cast<std::size_t>(i)], b2 = q[static_cast<std::size_t>((i + 1) % poly.n)];
        if (a.y > b2.y) std::swap(a, b2);  // the same edge of two faces gives the same crossings
        if (!(cy >= a.y && cy < b2.y)) continue;
        const float x = a.x + (b2.x - a.x) * ((cy - a.y) / (b2.y - a.y));
        left = std::min(left, x);
        right = std::max(right, x);
      }
      if (!(left < right)) continue;
      const int from = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
      const int to = std::min(width_ - 1, static_cast<int>(std::ceil(right - 0.5f)) - 1);
      auto* row = reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride_);
      float* depthRow = depth_ + static_cast<std::ptrdiff_t>(y) * width_;
      for (int x = from; x <= to; ++x) {
        const float nearness = base + gx * (static_cast<float>(x) + 0.5f) + gy * cy;
        if (!(nearness > depthRow[x])) continue;
        if (opaque) {
          row[x] = solid;
          depthRow[x] = nearness;
          continue;
        }
        // Premultiplied: the colour's share over what is left of the pixel's.
        const std::uint32_t d = row[x];
        auto mix = [&](std::uint32_t src, int shift) {
          const float under = static_cast<float>((d >> shift) & 0xFFu);
          return static_cast<std::uint32_t>(std::lround(static_cast<float>(src) * alpha + under * (1 - alpha))) << shift;
        };
        row[x] = mix(255, 24) | mix(r, 16) | mix(g, 8) | mix(b, 0);
      }
    }
  }

 private:
  cairo_surface_t* surface_;
  bool orthographic_;
  unsigned char* data_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
  float* depth_ = nullptr;
};

void DrawBox(DepthCanvas& canvas, const View& view, const Vector3& toLight, const Box& box) {
  const bool ortho = view.camera().orthographic;
  for (const auto& face : kFaces) {
    const Vector3 &a = box.corners[static_cast<std::size_t>(face[0])], &b = box.corners[static_cast<std::size_t>(face[1])],
                  &d = box.corners[static_cast<std::size_t>(face[3])];
    const Vector3 faceCentre = (a + box.corners[static_cast<std::size_t>(face[2])]) * 0.5f;
    Vector3 normal = Vector3::Cross(b - a, d - a);
    if (Vector3::Dot(normal, faceCentre - box.centre) < 0) normal = -normal;
    normal = normal.Normalized();
    const Vector3 sight = ortho ? Vector3::Forward() : faceCentre;
    const float facing = Vector3::Dot(normal, sight.Normalized());
    if (!(facing < 0)) continue;  // turned away (or degenerate)
    Polygon poly;
    for (int i : face) poly.p[static_cast<std::size_t>(poly.n++)] = box.corners[static_cast<std::size_t>(i)];
    if (!view.Clip(poly)) continue;
    const float shade = kAmbient + (1 - kAmbient) * std::max(0.0f, Vector3::Dot(normal, toLight));
    canvas.Fill(view, poly, {box.color.r * shade, box.color.g * shade, box.color.b * shade, box.color.a});
  }
}

// What the walk over the scene finds, in hierarchy order.
struct SceneParts {
  std::vector<Renderer*> renderers;
  std::vector<TrailRenderer*> trails;
  std::vector<ParticleSystem*> particles;
  std::vector<Projector*> projectors;
  std::vector<ShieldControl*> shields;
  std::vector<Rope*> ropes;
  std::vector<Collider*> colliders;
  std::vector<WheelCollider*> wheels;
};

// Only objects on the layers of the camera's culling mask show; their children may lie on others.
void Collect(const GameObject* g, int cullingMask, SceneParts& parts) {
  if (!g->ActiveSelf() || g->IsDestroyed()) return;
  const int layer = g->Layer();
  const bool shown = layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(cullingMask) >> layer & 1u) != 0;
  for (const auto& c : g->Components()) {
    Component* k = c.get();
    if (!shown || k->IsReleased()) continue;
    if (auto* t = dynamic_cast<TrailRenderer*>(k)) {
      if (t->enabled) parts.trails.push_back(t);
    } else if (auto* r = dynamic_cast<Renderer*>(k)) {
      if (r->enabled) parts.renderers.push_back(r);
    } else if (auto* p = dynamic_cast<ParticleSystem*>(k)) {
      parts.particles.push_back(p);
    } else if (auto* pr = dynamic_cast<Projector*>(k)) {
      if (pr->Enabled()) parts.projectors.push_back(pr);
    } else if (auto* s = dynamic_cast<ShieldControl*>(k)) {
      if (s->Enabled()) parts.shields.push_back(s);
    } else if (auto* rope = dynamic_cast<Rope*>(k)) {
      if (rope->Enabled()) parts.ropes.push_back(rope);
    } else if (auto* col = dynamic_cast<Collider*>(k)) {
      if (col->Enabled()) parts.colliders.push_back(col);
    } else if (auto* w = dynamic_cast<WheelCollider*>(k)) {
      parts.wheels.push_back(w);
    }
  }
  for (Transform* child : g->transform().Children()) Collect(child->gameObject(), cullingMask, parts);
}

void DrawBoxes(cairo_t* cr, const View& view, const SceneParts& parts) {
  std::vector<Box> boxes;
  boxes.reserve(parts.renderers.size());
  for (Renderer* r : parts.renderers) {
    Vector3 lo, hi;
    ShapeBounds(*r, lo, hi);
    const Transform& t = r->transform();
    const Matrix4x4 toWorld = t.LocalToWorldMatrix();
    Box box;
    for (int i = 0; i < 8; ++i)
      box.corners[static_cast<std::size_t>(i)] = view.ToCamera(
          toWorld.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    box.centre = view.ToCamera(toWorld.MultiplyPoint3x4((lo + hi) * 0.5f));
    // Without a material a renderer still shows, in light grey.
    box.color = r->sharedMaterial ? r->sharedMaterial->color : Color(0.8f, 0.8f, 0.8f, 1.0f);
    if (box.color.a <= 0) continue;
    boxes.push_back(box);
  }
  // Solid boxes first, then the see-through ones farthest first over them.
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
    const bool solidA = a.color.a >= 0.999f, solidB = b.color.a >= 0.999f;
    if (solidA != solidB) return solidA;
    // Nearest solid first: what lies behind it then fails the depth test and costs less.
    return solidA ? a.centre.z < b.centre.z : a.centre.z > b.centre.z;
  });
  if (boxes.empty()) return;
  DepthCanvas canvas(cr, view.camera().orthographic);
  const Vector3 toLight = view.camera().transform().Rotation().Inverse() * kToLight;
  for (const Box& box : boxes) DrawBox(canvas, view, toLight, box);
}

// The picture point of an object's position, when it is in view.
bool MarkerAt(const View& view, const Component& c, Vector2& at) {
  const Vector3 local = view.ToCamera(c.transform().Position());
  if (!view.Inside(local)) return false;
  at = view.ToPicture(local);
  return true;
}

void DrawMarkers(cairo_t* cr, const View& view, const SceneParts& parts) {
  Vector2 at;
  cairo_set_line_width(cr, 1.5);
  for (ParticleSystem* p : parts.particles) {
    if (!MarkerAt(view, *p, at)) continue;
    // A star: bright while playing, grey when stopped.
    SetColor(cr, p->IsPlaying() ? Color(1.0f, 0.6f, 0.1f) : Color(0.55f, 0.55f, 0.55f));
    for (int i = 0; i < 4; ++i) {
      const float a = static_cast<float>(i) * Mathf::PI / 4;
      cairo_move_to(cr, at.x - 7 * std::cos(a), at.y - 7 * std::sin(a));
      cairo_line_to(cr, at.x + 7 * std::cos(a), at.y + 7 * std::sin(a));
    }
    cairo_stroke(cr);
  }
  for (Projector* p : parts.projectors) {
    if (!MarkerAt(view, *p, at)) continue;
    SetColor(cr, p->material ? p->material->color : Color(0.3f, 0.9f, 1.0f));
    cairo_move_to(cr, at.x, at.y - 6);
    cairo_line_to(cr, at.x + 6, at.y);
    cairo_line_to(cr, at.x, at.y + 6);
    cairo_line_to(cr, at.x - 6, at.y);
    cairo_close_path(cr);
    cairo_stroke(cr);
  }
  for (TrailRenderer* t : parts.trails) {
    if (!MarkerAt(view, *t, at)) continue;
    SetColor(cr, t->sharedMaterial ? t->sharedMaterial->color : Color::White());
    cairo_arc(cr, at.x, at.y, 5, 0, 2 * Mathf::PI);
    if (t->emitting) cairo_fill(cr);
    else cairo_stroke(cr);
  }
  for (ShieldControl* s : parts.shields) {
    if (MarkerAt(view, *s, at)) {
      SetColor(cr, {0.5f, 0.8f, 1.0f});
      cairo_arc(cr, at.x, at.y, 9, 0, 2 * Mathf::PI);
      cairo_stroke(cr);
    }
    // The latest hits, as red dots where they struck.
    const auto& hits = s->Hits();
    SetColor(cr, {1.0f, 0.2f, 0.2f});
    for (std::size_t i = hits.size() > 16 ? hits.size() - 16 : 0; i < hits.size(); ++i) {
      const Vector3 local = view.ToCamera(hits[i]);
      if (!view.Inside(local)) continue;
      const Vector2 q = view.ToPicture(local);
      cairo_arc(cr, q.x, q.y, 2.5, 0, 2 * Mathf::PI);
      cairo_fill(cr);
    }
  }
  cairo_set_line_width(cr, 2.0);
  SetColor(cr, {0.8f, 0.6f, 0.3f});
  for (Rope* r : parts.ropes)
    if (Transform* end = r->End()) view.Segment(cr, r->transform().Position(), end->Position());
  cairo_stroke(cr);
}

void DrawColliderWire(cairo_t* cr, const View& view, const Collider& c) {
  const Transform& t = c.transform();
  const Vector3 scale = t.LossyScale();
  const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  const Vector3 centre = t.TransformPoint(c.Center());
  const Vector3 axes[3] = {t.Right(), t.Up(), t.Forward()};
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vector3 h = box->Size() * 0.5f;
    auto corner = [&](int i) {
      return t.TransformPoint(c.Center() + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    };
    for (int i = 0; i < 8; ++i)
      for (int bit = 1; bit < 8; bit <<= 1)
        if (!(i & bit)) view.Segment(cr, corner(i), corner(i | bit));
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    const float r = sphere->Radius() * std::max({absScale.x, absScale.y, absScale.z});
    view.Ring(cr, centre, axes[0], axes[1], r);
    view.Ring(cr, centre, axes[1], axes[2], r);
    view.Ring(cr, centre, axes[2], axes[0], r);
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const int a = Mathf::Clamp(capsule->Direction(), 0, 2), b = (a + 1) % 3, d = (a + 2) % 3;
    const float r = capsule->Radius() * std::max(absScale[b], absScale[d]);
    const float half = std::max(capsule->Height() * absScale[a] * 0.5f - r, 0.0f);
    const Vector3 &axis = axes[a], &u = axes[b], &v = axes[d];
    const Vector3 top = centre + axis * half, bottom = centre - axis * half;
    view.Ring(cr, top, u, v, r);
    view.Ring(cr, bottom, u, v, r);
    for (const Vector3& side : {u, v, -u, -v}) view.Segment(cr, top + side * r, bottom + side * r);
    view.Ring(cr, top, u, axis, r, 0, Mathf::PI);
    view.Ring(cr, top, v, axis, r, 0, Mathf::PI);
    view.Ring(cr, bottom, u, -axis, r, 0, Mathf::PI);
    view.Ring(cr, bottom, v, -axis, r, 0, Mathf::PI);
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    const auto& vs = mesh->Vertices();
    const auto& tris = mesh->Triangles();
    auto at = [&](int i) { return t.TransformPoint(c.Center() + vs[static_cast<std::size_t>(i)]); };
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      for (std::size_t e = 0; e < 3; ++e) view.Segment(cr, at(tris[i + e]), at(tris[i + (e + 1) % 3]));
  }
}

void DrawWires(cairo_t* cr, const View& view, const SceneParts& parts) {
  cairo_set_line_width(cr, 1.0);
  for (Collider* c : parts.colliders) {
    SetColor(cr, c->IsTrigger() ? Color(1.0f, 0.85f, 0.2f) : Color(0.2f, 1.0f, 0.3f));
    DrawColliderWire(cr, view, *c);
    cairo_stroke(cr);
  }
  for (WheelCollider* w : parts.wheels) {
    const Transform& t = w->transform();
    const Vector3 hardPoint = t.Position();
    // The suspension ray over its whole length; the ground hit as a cross.
    SetColor(cr, {1.0f, 0.3f, 1.0f});
    view.Segment(cr, hardPoint, hardPoint - t.Up() * (w->SuspensionDistance() + w->Radius()));
    cairo_stroke(cr);
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    SetColor(cr, {0.3f, 0.9f, 1.0f});
    view.Ring(cr, position, rotation * Vector3::Up(), rotation * Vector3::Forward(), w->Radius());
    WheelHit hit;
    if (w->GetGroundHit(hit)) {
      const Vector3 x = hit.forwardDir * 0.1f, z = hit.sidewaysDir * 0.1f;
      view.Segment(cr, hit.point - x, hit.point + x);
      view.Segment(cr, hit.point - z, hit.point + z);
    }
    cairo_stroke(cr);
  }
}

}  // namespace

void DrawScene(cairo_t* cr, const Camera& camera, const DrawSettings& settings) {
  SceneParts parts;
  for (GameObject* root : World::Roots()) Collect(root, camera.cullingMask, parts);
  const View view(camera);
  DrawBoxes(cr, view, parts);
  DrawMarkers(cr, view, parts);
  if (settings.debugWires) DrawWires(cr, view, parts);
}

}  // namespace engine::drawing
