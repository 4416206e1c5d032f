// The wheel colliders' part of a physics step (see WheelCollider.h for the model).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr double kMaxSpin = 5000.0;  // rad/s; a spinning wheel never runs away to infinity
constexpr float kMinSlipSpeed = 1.0f;  // m/s; slips are measured against at least this speed

double Finite(double v) { return std::isnan(v) ? 0.0 : v; }

float SignOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

// Inverse of the mass a body shows at a point along a direction.
btScalar InverseMassAt(const btRigidBody& rb, const btVector3& rel, const btVector3& dir) {
  const btVector3 rxd = rel.cross(dir);
  return rb.getInvMass() + rxd.dot(rb.getInvInertiaTensorWorld() * rxd);
}

struct WheelStep {
  WheelCollider* wheel = nullptr;
  Rigidbody* body = nullptr;
  btRigidBody* rb = nullptr;  // the body when it is dynamic and in the world
  Vector3 hardPoint, up;
  Quaternion rotation;
  bool grounded = false;
  RaycastHit hit;
  float weight = 0;  // share of the body's mass
};

// Shares of a body's mass among its wheels so that the weights balance about the
// centre of mass (least-squares shares; negative ones are dropped).
void ShareMass(std::vector<WheelStep*>& group, const Vector3& com, const Quaternion& bodyRot) {
  const size_t n = group.size();
  std::vector<double> x(n), z(n);
  double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
  const Quaternion inv = bodyRot.Inverse();
  for (size_t i = 0; i < n; ++i) {
    const Vector3 local = inv * (group[i]->hardPoint - com);
    x[i] = local.x;
    z[i] = local.z;
    sx += x[i];
    sz += z[i];
    sxx += x[i] * x[i];
    sxz += x[i] * z[i];
    szz += z[i] * z[i];
  }
  // (A A^T) y = (1, 0, 0) with A's rows (1...), (x...), (z...); weights = A^T y.
  const double a00 = static_cast<double>(n), a01 = sx, a02 = sz, a11 = sxx, a12 = sxz, a22 = szz;
  const double c00 = a11 * a22 - a12 * a12, c01 = a02 * a12 - a01 * a22, c02 = a01 * a12 - a02 * a11;
  const double det = a00 * c00 + a01 * c01 + a02 * c02;
  std::vector<double> w(n, 1.0 / static_cast<double>(n));
  if (std::fabs(det) > 1e-9 * std::max(1.0, a11 * a22)) {
    double total = 0;
    for (size_t i = 0; i < n; ++i) {
      w[i] = std::max(0.0, (c00 + c01 * x[i] + c02 * z[i]) / det);
      total += w[i];
    }
    if (total > 0) for (double& v : w) v /= total;
    else std::fill(w.begin(), w.end(), 1.0 / static_cast<double>(n));
  }
  for (size_t i = 0; i < n; ++i) group[i]->weight = static_cast<float>(w[i]);
}

}  // namespace

void PhysicsWorld::StepWheels(float dt) {
  if (wheels_.empty() || !(dt > 0)) return;
  std::vector<WheelStep> steps;
  steps.reserve(wheels_.size());
  for (WheelCollider* w : wheels_) {
    GameObject* g = w->gameObject();
    if (w->IsReleased() || !g || !g->ActiveInHierarchy()) {
      w->grounded_ = false;
      w->hitCollider_.Reset();
      continue;
    }
    WheelStep st;
    st.wheel = w;
    st.body = FindBody(g);
    if (st.body && st.body->sim_->inWorld && !st.body->sim_->kinematic) st.rb = st.body->sim_->body.get();
    const Transform& t = w->transform();
    st.hardPoint = t.Position();
    st.rotation = t.Rotation();
    st.up = st.rotation * Vector3::Up();
    const float travel = std::max(0.0f, w->suspensionDistance_);
    const float radius = std::max(0.001f, w->radius_);
    RayFilter filter;
    filter.hitTriggers = false;
    filter.ignoreUnder = st.body ? st.body->gameObject() : g;
    auto hits = RayAll(st.hardPoint, -st.up, travel + radius, filter);
    if (!hits.empty()) {
      st.grounded = true;
      st.hit = hits.front();
    }
    steps.push_back(st);
  }

  // Mass shares and grounded counts per body.
  std::map<const Rigidbody*, std::vector<WheelStep*>> byBody;
  for (WheelStep& st : steps)
    if (st.body) byBody[st.body].push_back(&st);
  std::map<const Rigidbody*, int> groundedCount;
  for (auto& [body, group] : byBody) {
    const Transform& bt = body->transform();
    const Vector3 com = bt.Position() + bt.Rotation() * body->sim_->com;
    ShareMass(group, com, bt.Rotation());
    int count = 0;
    for (WheelStep* st : group) count += st->grounded ? 1 : 0;
    groundedCount[body] = count;
  }

  const float g = std::max(0.0f, gravity.Magnitude());
  const Vector3 gravityDir = gravity.Normalized();
  for (WheelStep& st : steps) {
    WheelCollider& w = *st.wheel;
    const float travel = std::max(0.0f, w.suspensionDistance_);
    const float radius = std::max(0.001f, w.radius_);
    const double inertia = std::max(1e-4, 0.5 * static_cast<double>(w.mass_) * radius * radius);
    const double motor = Finite(w.motorTorque_);
    const double brakeStep = std::max(0.0, Finite(w.brakeTorque_)) * dt / inertia;  // spin the brake can remove
    const float sprung = st.body ? st.body->mass_ * st.weight : 0.0f;
    w.sprungMass_ = sprung;
    double spin = std::clamp(Finite(w.spin_) + motor * dt / inertia, -kMaxSpin, kMaxSpin);

    if (!st.grounded) {
      w.grounded_ = false;
      w.hitCollider_.Reset();
      w.extension_ = travel;
      spin = std::fabs(spin) <= brakeStep ? 0.0 : spin - std::copysign(brakeStep, spin);
    } else {
      const RaycastHit& hit = st.hit;
      const float compression = std::max(0.0f, travel + radius - hit.distance);  // may pass the travel
      const float x = std::min(compression, travel);
      w.extension_ = travel - x;

      // Velocities of the contact: the car's point against the ground's point.
      Vector3 v{};
      if (BodySim* bs = st.body ? st.body->sim_.get() : nullptr; bs && bs->inWorld)
        v = FromBt(bs->body->getVelocityInLocalPoint(ToBt(hit.point) - bs->body->getCenterOfMassPosition()));
      btRigidBody* ground = hit.rigidbody ? BulletBody(hit.rigidbody) : nullptr;
      if (ground)
        v -= FromBt(ground->getVelocityInLocalPoint(ToBt(hit.point) - ground->getCenterOfMassPosition()));

      // Suspension.
      const float rate = -Vector3::Dot(v, st.up);  // compression speed
      const float dt2 = dt * dt;
      float spring = w.spring_.spring, damper = w.spring_.damper;
      if (sprung > 0) {  // explicit steps stay stable below these
        spring = std::min(spring, 0.25f * sprung / dt2);
        damper = std::min(damper, sprung / dt);
      }
      const float support = sprung * g * std::max(0.0f, -Vector3::Dot(gravityDir, st.up));
      double force = support + spring * (x - w.spring_.targetPosition * travel) + damper * rate;
      if (compression > travel && sprung > 0)
        force += 0.1 * sprung / dt2 * (compression - travel) + 0.5 * sprung / dt * std::max(0.0f, rate);
      force = std::max(0.0, Finite(force));
      const float load = static_cast<float>(force);

      // Tyre frame on the ground.
      const Quaternion steered = st.rotation * Quaternion::AngleAxis(w.steerAngle_, Vector3::Up());
      const Vector3 n = hit.normal;
      Vector3 fwd = Vector3::ProjectOnPlane(steered * Vector3::Forward(), n).Normalized();
      Vector3 side = Vector3::ProjectOnPlane(steered * Vector3::Right(), n).Normalized();
      const float vx = Vector3::Dot(v, fwd), vy = Vector3::Dot(v, side);

      const int sharing = std::max(1, st.body ? groundedCount[st.body] : 1);
      btRigidBody* rb = st.rb;
      const btVector3 rel = rb ? ToBt(hit.point) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);

      // Forward: the slip between the ground and the tyre's surface.
      const float surface = static_cast<float>(spin) * radius;
      const float forwardSlip = (vx - surface) / std::max({std::fabs(vx), std::fabs(surface), kMinSlipSpeed});
      const float forwardCap = w.forward_.Evaluate(forwardSlip) * load;
      double fx = 0;
      if (rb) {
        const double invM = InverseMassAt(*rb, rel, ToBt(fwd)) * sharing;
        // A brake that can hold the wheel locks it: the road then works on the car alone.
        const double lockedFx = -SignOf(vx) * std::min<double>(forwardCap, std::fabs(vx) / (invM * dt));
        if (std::fabs(spin) <= brakeStep && std::fabs(motor - lockedFx * radius) * dt / inertia <= brakeStep) {
          fx = lockedFx;
          spin = 0;
        } else {
          const double u = vx - spin * radius;
          fx = -SignOf(static_cast<float>(u)) *
               std::min<double>(forwardCap, std::fabs(u) / (dt * (invM + radius * radius / inertia)));
          spin -= fx * radius * dt / inertia;
          spin = std::fabs(spin) <= brakeStep ? 0.0 : spin - std::copysign(brakeStep, spin);
        }
      } else {
        spin = std::fabs(spin) <= brakeStep ? 0.0 : spin - std::copysign(brakeStep, spin);
      }

      // Sideways.
      const float sidewaysSlip = vy / std::max(std::fabs(vx), kMinSlipSpeed);
      double fy = 0;
      if (rb) {
        const double invM = InverseMassAt(*rb, rel, ToBt(side)) * sharing;
        fy = -SignOf(vy) * std::min<double>(w.sideways_.Evaluate(sidewaysSlip) * load, std::fabs(vy) / (invM * dt));
      }

      if (rb) {
        const btVector3 push = ToBt(st.up * load + fwd * static_cast<float>(fx) + side * static_cast<float>(fy));
        rb->applyForce(push, rel);
        if (ground && ground != rb && !hit.rigidbody->sim_->kinematic) ground->applyForce(-push, ToBt(hit.point) - ground->getCenterOfMassPosition());
      }

      w.grounded_ = true;
      w.hitCollider_ = Handle<Collider>(hit.collider);
      w.hit_.collider = hit.collider;
      w.hit_.point = hit.point;
      w.hit_.normal = n;
      w.hit_.forwardDir = fwd;
      w.hit_.sidewaysDir = side;
      w.hit_.force = load;
      w.hit_.forwardSlip = forwardSlip;
      w.hit_.sidewaysSlip = sidewaysSlip;
    }
    spin /= 1.0 + std::max(0.0, Finite(w.dampingRate_)) * dt / inertia;
    w.spin_ = static_cast<float>(std::clamp(spin, -kMaxSpin, kMaxSpin));
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt * Mathf::Rad2Deg, 360.0f);
    if (w.spinAngle_ < 0) w.spinAngle_ += 360.0f;
  }
}

}  // namespace engine
