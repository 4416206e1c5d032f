/*
 * Implements the arithmetic of angles, vectors, quaternions, 4x4 matrices and colours. Public
 * angles are in degrees and are converted to radians around the trigonometric calls. In a
 * quaternion product the right-hand turn acts first, and matrices multiply column vectors, with
 * the translation in the last column. Normalising a near-zero vector gives exactly zero, and
 * AngleAxis, FromToRotation and LookRotation test for that exact zero to fall back to identity.
 * Vector Slerp and the Euler conversion are built on AngleAxis.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// The tolerance grows with the larger magnitude: near 1000 it is about 0.001, so 1000 and
// 1000.0005 match. Close to zero the Epsilon term takes over, as a purely relative tolerance would
// shrink to nothing.
bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder such as -0.000001 plus 360 rounds to exactly 360 in float; this
  // brings it back to 0 and keeps the result below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Gives the shorter signed turn, above -180 and up to 180. From 350 to 10 the difference -340
// wraps to 20; from 10 to 350 it is 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Two values near the float maximum need more than 64 characters; snprintf then cuts the text
// short and still terminates it.
std::string Vector2::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
  return buf;
}

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  float c = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Turns the direction and interpolates the length separately. From (2,0,0) to (0,4,0) at t 0.5,
// the direction turns 45 of 90 degrees and the length is 3, giving about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float ma = a.Magnitude(), mb = b.Magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot);
  float mag = ma + (mb - ma) * t;
  // Nearly parallel directions have a cross product too short to give an axis, so a straight blend
  // replaces the turn.
  if (theta < 1e-5f) return Lerp(na, nb, t).Normalized() * mag;
  Vector3 axis = Cross(na, nb);
  if (axis.SqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular axis serves.
    axis = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::Right() : Vector3::Up());
  }
  Quaternion q = Quaternion::AngleAxis(theta * t * Mathf::Rad2Deg, axis.Normalized());
  return (q * na) * mag;
}

// Dividing by the squared length means n need not be a unit vector. A near-zero n gives zero, so
// ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(const Vector3& v, const Vector3& n) {
  float sq = n.SqrMagnitude();
  if (sq < Mathf::Epsilon) return {};
  return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.Magnitude();
  // Returning target itself prevents overshoot and ends exactly on it. The zero test also avoids
  // 0/0 when maxDelta is negative, which otherwise moves away from the target.
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds only for a unit quaternion; nothing is normalised here, so any other length distorts the
// vector.
Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

// Dividing by the squared length gives the true inverse for non-unit quaternions too; for a unit
// one it is just the conjugate.
Quaternion Quaternion::Inverse() const {
  float n = x * x + y * y + z * z + w * w;
  if (n < 1e-20f) return Identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// The rightmost factor acts first: the turn is about z, then x, then y. EulerAngles assumes this
// same order, so the two must change together.
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
}

// Reads the angles from the entries of the equivalent rotation matrix. As x comes from asin, it
// lies within 90 degrees of zero before wrapping to 0..360: an x of -30 reads back as 330, and
// Euler(100, 0, 0) reads back as about (80, 180, 180), the same rotation.
Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  float r02 = 2 * (q.x * q.z + q.w * q.y);
  float r12 = 2 * (q.y * q.z - q.w * q.x);
  float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float r10 = 2 * (q.x * q.y + q.w * q.z);
  float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float r20 = 2 * (q.x * q.z - q.w * q.y);
  float sx = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ax = std::asin(sx);
  float ay, az;
  if (std::fabs(sx) < 0.99999f) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // Gimbal lock: put the whole turn about y.
    az = 0.0f;
    // With x at 90 degrees either way, y and z turn about one line and cannot be told apart. With
    // z taken as 0, these entries are minus the sine and the cosine of y.
    ay = std::atan2(-r20, r00);
  }
  return {Mathf::Repeat360(ax * Mathf::Rad2Deg), Mathf::Repeat360(ay * Mathf::Rad2Deg),
          Mathf::Repeat360(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  float d = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
  if (d > 0.999999f) return Identity();
  // Opposite vectors have no usable cross product, so this makes a half turn about a perpendicular
  // axis. Right gives none when a lies along it, hence the second try with Up.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(a, Vector3::Right());
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::Up());
    return AngleAxis(180.0f, axis);
  }
  Vector3 axis = Vector3::Cross(a, b);
  return AngleAxis(std::acos(d) * Mathf::Rad2Deg, axis);
}

// Upwards is only a hint: right is built from it and forward, then the real up from those two, so
// the three axes are perpendicular.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(upwards, f).Normalized();
  // Upwards is zero or parallel to forward, so it cannot fix the roll; the plain turn from Forward
  // is used.
  if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward(), f);
  Vector3 u = Vector3::Cross(f, r);
  // Matrix columns are right, up, forward.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by a component known to be large, keeping s away from 0. Looking along
  // (0,0,-1) with up (0,1,0) gives a diagonal of -1, 1, -1 and trace -1; the m11 branch then has s
  // = 4 and yields (0, 1, 0, 0), whose w of 0 could not be a divisor.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
// and the result stays within 0 to 180.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 0.9999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Dot(a, b);
  // Negating one end leaves its rotation unchanged but makes the path take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Below about 1.8 degrees between the quaternions the sine used as divisor gets close to 0, and
  // a normalised blend is nearly the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float theta = std::acos(std::min(d, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Unlike the vector Lerp, t is not clamped, which lets SlerpUnclamped extrapolate through here.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = Dot(a, bIn) < 0 ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // For rotations 90 degrees apart and a limit of 30, t is 1/3. The cap at 1 stops the turn at the
  // target; the zero angle was returned earlier because it would be the divisor.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
  Quaternion q = Normalized();
  // Choosing the form with w not negative keeps the angle within 0 to 180: 200 degrees about an
  // axis is reported as 160 about its opposite.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  angleDegrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
  axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

std::string Quaternion::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
  return buf;
}

// Scale multiplies the columns of the rotation, so a point is scaled first, then rotated, then
// moved. The bottom row is not written here and keeps its default values.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& rIn, const Vector3& s) {
  Quaternion r = rIn.Normalized();
  float x = r.x, y = r.y, z = r.z, w = r.w;
  Matrix4x4 out;
  out.m[0][0] = (1 - 2 * (y * y + z * z)) * s.x;
  out.m[0][1] = (2 * (x * y - w * z)) * s.y;
  out.m[0][2] = (2 * (x * z + w * y)) * s.z;
  out.m[1][0] = (2 * (x * y + w * z)) * s.x;
  out.m[1][1] = (1 - 2 * (x * x + z * z)) * s.y;
  out.m[1][2] = (2 * (y * z - w * x)) * s.z;
  out.m[2][0] = (2 * (x * z - w * y)) * s.x;
  out.m[2][1] = (2 * (y * z + w * x)) * s.y;
  out.m[2][2] = (1 - 2 * (x * x + y * y)) * s.z;
  out.m[0][3] = t.x;
  out.m[1][3] = t.y;
  out.m[2][3] = t.z;
  return out;
}

// Looks along negative z with a vertical field of view in degrees. After the division by w, depth
// runs from -1 at the near plane to 1 at the far one: with n 1 and f 3, z = -3 gives 6 - 3 = 3
// over w = 3. Needs f different from n and a non-zero aspect.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float n, float f) {
  Matrix4x4 out;
  float c = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  out.m[0][0] = c / aspect;
  out.m[1][1] = c;
  out.m[2][2] = -(f + n) / (f - n);
  out.m[2][3] = -2 * f * n / (f - n);
  out.m[3][2] = -1;
  out.m[3][3] = 0;
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  float x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
  float y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
  float z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
  float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
  // Projective matrices need this division; a w of 0 has no finite point, so the undivided values
  // are returned.
  if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Skips the bottom row, so it matches MultiplyPoint only when that row is 0, 0, 0, 1, as in affine
// transforms.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double for stability.
  double a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = m[i][j];
      // The right half starts as identity. The row steps that turn the left half into identity
      // turn this one into the inverse.
      a[i][j + 4] = (i == j) ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int p = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // No usable pivot means the matrix is singular. The caller gets identity, which looks the same
    // as a real result.
    if (std::fabs(a[p][c]) < 1e-12) return Identity();
    if (p != c)
      for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
    double inv = 1.0 / a[c][c];
    for (int j = 0; j < 8; ++j) a[c][j] *= inv;
    // Clears the column above the pivot as well as below, so no back substitution is needed.
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      double f = a[r][c];
      if (f == 0.0) continue;
      for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 out;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
  return out;
}

// Alpha is blended independently, just like the colour channels, and t outside 0 to 1 gives one of
// the ends.
Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string Color::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
  return buf;
}

}  // namespace engine
