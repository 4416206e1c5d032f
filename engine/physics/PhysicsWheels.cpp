// The wheel colliders' part of a physics step (see WheelCollider.h for the model).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr double kMaxSpin = 5000.0;    // rad/s; a spinning wheel never runs away to infinity
constexpr float kMinSlipSpeed = 1.0f;  // m/s; slips are measured against at least this speed
constexpr int kTyreIterations = 4;     // passes over the tyres of one body per step
constexpr float kSupportRamp = 0.02f;  // m of compression over which a wheel takes up its weight share

double Finite(double v) { return std::isnan(v) ? 0.0 : v; }
double SignOf(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// The tyre force F along one axis: it opposes the slip speed u0 + k F that remains after
// it acted (k: slip speed gained per newton over the step), by the friction curve at the
// slip (u0 + k F) / scale times the load. Solved between no force and the force that
// stops the slip (a bracketed secant search), so stiff tyres and large torques stay
// stable. With grip (below kMinSlipSpeed) the tyre holds like static friction: it stops
// the slip outright when its best grip allows, so a parked or braked car stands still on a slope.
double SolveTyre(double u0, double k, double scale, const WheelFrictionCurve& curve, float load, bool grip) {
  if (u0 == 0 || !(k > 0) || !(load > 0)) return 0;
  const double stop = -u0 / k;
  if (grip) {
    const double peak =
        std::max(curve.Evaluate(std::max(0.0f, curve.extremumSlip)), curve.Evaluate(1e30f)) * static_cast<double>(load);
    return std::clamp(stop, -peak, peak);
  }
  // excess(f) = f minus the force the curve gives at the slip f leaves; its root is the answer.
  auto excess = [&](double f) {
    const double u = u0 + k * f;
    return f + SignOf(u) * curve.Evaluate(static_cast<float>(u / scale)) * load;
  };
  double a = 0, fa = excess(0), b = stop, fb = stop;
  if (fa == 0 || SignOf(fa) == SignOf(fb)) return fa == 0 ? 0 : stop;
  const double tolerance = 1e-4 * std::max(1.0, std::fabs(stop));
  int kept = 0;  // which end stayed last time (the Illinois rule halves it to keep converging)
  double c = a;
  for (int i = 0; i < 40 && std::fabs(b - a) > tolerance; ++i) {
    c = (a * fb - b * fa) / (fb - fa);
    const double fc = excess(c);
    if (fc == 0) return c;
    if (SignOf(fc) == SignOf(fb)) {
      b = c;
      fb = fc;
      if (kept == -1) fa *= 0.5;
      kept = -1;
    } else {
      a = c;
      fa = fc;
      if (kept == 1) fb *= 0.5;
      kept = 1;
    }
  }
  return c;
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

  // Tyre state of this step.
  float radius = 0, load = 0;
  double inertia = 1, motor = 0, brakeStep = 0, spin = 0;
  Vector3 fwd, side, groundVelocity;
  btVector3 rel, lever;
  btRigidBody* ground = nullptr;
  double inverseMassFwd = 0, inverseMassSide = 0;  // of the body at the contact, along fwd and side
  bool locked = false, gripX = false, gripY = false;
  double scaleX = 1, scaleY = 1;
  double fx = 0, fy = 0;          // tyre forces, N
  double slipX = 0, slipY = 0;    // slip speeds left after the forces, m/s
};

// Shares of a body's mass among its wheels so that the weights balance about the
// centre of mass (least-squares shares; negative ones are dropped).
// What one step works in, kept between steps so a step allocates nothing (steps never nest).
struct WheelScratch {
  std::vector<WheelStep> steps;
  std::vector<WheelStep*> byBody;  // grouped by body, each group in wheel order
  std::vector<WheelStep*> grounded;
  std::vector<double> x, z, w;
};

WheelScratch& Scratch() {
  static WheelScratch scratch;
  return scratch;
}

void ShareMass(WheelStep* const* group, size_t n, const Vector3& com, const Quaternion& bodyRot) {
  WheelScratch& scratch = Scratch();
  std::vector<double>& x = scratch.x;
  std::vector<double>& z = scratch.z;
  x.assign(n, 0.0);
  z.assign(n, 0.0);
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
  std::vector<double>& w = scratch.w;
  w.assign(n, 1.0 / static_cast<double>(n));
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

Vector3 PointVelocity(const btRigidBody* rb, const btVector3& rel) {
  return rb ? FromBt(rb->getLinearVelocity() + rb->getAngularVelocity().cross(rel)) : Vector3{};
}

// What a tyre slides over: the body's travel and its turn about up. Pitch and roll sway the
// contact point too, but they are the suspension's to settle; tyres fighting them only rock the car.
btVector3 YawOnly(const btVector3& w, const btVector3& up) { return up * w.dot(up); }

// Solves the tyre forces of one dynamic body's grounded wheels together, a pass at a time,
// each tyre seeing the velocity the others' forces leave (gravity of this step included).
void SolveTyres(btRigidBody& rb, const std::vector<WheelStep*>& group, const Vector3& fall, float dt) {
  const btVector3 v0 = rb.getLinearVelocity() + ToBt(fall), w0 = rb.getAngularVelocity();
  const btMatrix3x3& invI = rb.getInvInertiaTensorWorld();
  const btScalar invMass = rb.getInvMass();
  btVector3 dv(0, 0, 0), dw(0, 0, 0);
  auto push = [&](WheelStep& st, const Vector3& dir, double delta) {
    const btVector3 d = ToBt(dir);
    dv += d * static_cast<btScalar>(delta * dt * invMass);
    dw += invI * st.lever.cross(d) * static_cast<btScalar>(delta * dt);
  };
  auto inverseMass = [&](const WheelStep& st, const Vector3& dir) {
    const btVector3 rxd = st.lever.cross(ToBt(dir));
    return static_cast<double>(invMass + rxd.dot(invI * rxd));
  };
  for (WheelStep* p : group) {
    p->inverseMassFwd = inverseMass(*p, p->fwd);
    p->inverseMassSide = inverseMass(*p, p->side);
  }
  for (int pass = 0; pass < kTyreIterations; ++pass) {
    for (WheelStep* p : group) {
      WheelStep& st = *p;
      WheelCollider& w = *st.wheel;
      const double r = st.radius;
      const btVector3 up = ToBt(st.up);
      auto slipVelocity = [&] { return FromBt(v0 + dv + YawOnly(w0 + dw, up).cross(st.lever)) - st.groundVelocity; };

      // Forward: a locked wheel works on the car alone; a free one also on its own spin.
      const double kx = dt * (st.inverseMassFwd + (st.locked ? 0.0 : r * r / st.inertia));
      const double ux = Vector3::Dot(slipVelocity(), st.fwd) - (st.locked ? 0.0 : st.spin * r) - kx * st.fx;
      double fx = SolveTyre(ux, kx, st.scaleX, w.ForwardFriction(), st.load, st.gripX);
      if (st.locked) {
        // The brake holds the wheel only while it can take the road's torque.
        const double limit = std::max(0.0, Finite(w.BrakeTorque())) / r;
        fx = std::clamp(fx, st.motor / r - limit, st.motor / r + limit);
      } else {
        st.spin -= (fx - st.fx) * r * dt / st.inertia;
      }
      push(st, st.fwd, fx - st.fx);
      st.fx = fx;
      st.slipX = ux + kx * fx;

      // Sideways.
      const double ky = dt * st.inverseMassSide;
      const double uy = Vector3::Dot(slipVelocity(), st.side) - ky * st.fy;
      const double fy = SolveTyre(uy, ky, st.scaleY, w.SidewaysFriction(), st.load, st.gripY);
      push(st, st.side, fy - st.fy);
      st.fy = fy;
      st.slipY = uy + ky * fy;
    }
  }
}

}  // namespace

void PhysicsWorld::StepWheels(float dt) {
  if (wheels_.empty() || !(dt > 0)) return;
  WheelScratch& scratch = Scratch();
  std::vector<WheelStep>& steps = scratch.steps;
  steps.clear();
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
    st.body = WheelBody(w);
    if (st.body && st.body->sim_->inWorld && !st.body->sim_->kinematic) {
      st.rb = st.body->sim_->body.get();
      st.rb->activate();  // a body on wheels never sleeps
    }
    const Transform& t = w->transform();
    st.hardPoint = t.Position();
    st.rotation = t.Rotation();
    st.up = st.rotation * Vector3::Up();
    RayFilter filter;
    filter.hitTriggers = false;
    filter.ignoreUnder = st.body ? st.body->gameObject() : g;
    st.grounded = RayFirst(st.hardPoint, -st.up,
                           std::max(0.0f, w->suspensionDistance_) + std::max(0.001f, w->radius_), filter, st.hit);
    steps.push_back(st);
  }

  // Each body's wheels together (bodies in creation order, wheels in attach order).
  std::vector<WheelStep*>& byBody = scratch.byBody;
  byBody.clear();
  for (WheelStep& st : steps)
    if (st.body) byBody.push_back(&st);
  std::sort(byBody.begin(), byBody.end(), [](const WheelStep* a, const WheelStep* b) {
    return a->body->Serial() != b->body->Serial() ? a->body->Serial() < b->body->Serial() : a < b;
  });
  auto forEachBody = [&](auto&& fn) {
    for (size_t i = 0; i < byBody.size();) {
      size_t end = i + 1;
      while (end < byBody.size() && byBody[end]->body == byBody[i]->body) ++end;
      fn(byBody[i]->body, byBody.data() + i, end - i);
      i = end;
    }
  };
  forEachBody([](Rigidbody* body, WheelStep* const* group, size_t n) {
    const Transform& bt = body->transform();
    ShareMass(group, n, bt.Position() + bt.Rotation() * body->sim_->com, bt.Rotation());
  });

  // Suspension, tyre frame and spin-up of each wheel.
  const float g = gravity.Magnitude();
  const Vector3 gravityDir = gravity.Normalized();
  for (WheelStep& st : steps) {
    WheelCollider& w = *st.wheel;
    const float travel = std::max(0.0f, w.suspensionDistance_);
    st.radius = std::max(0.001f, w.radius_);
    st.inertia = std::max(1e-4, 0.5 * static_cast<double>(w.mass_) * st.radius * st.radius);
    st.motor = Finite(w.motorTorque_);
    st.brakeStep = std::max(0.0, Finite(w.brakeTorque_)) * dt / st.inertia;  // spin the brake can remove
    const float sprung = st.body ? st.body->mass_ * st.weight : 0.0f;
    w.sprungMass_ = sprung;
    st.spin = std::clamp(Finite(w.spin_) + st.motor * dt / st.inertia, -kMaxSpin, kMaxSpin);
    if (!st.grounded) {
      w.extension_ = travel;
      continue;
    }
    const RaycastHit& hit = st.hit;
    const float compression = std::max(0.0f, travel + st.radius - hit.distance);  // may pass the travel
    const float x = std::min(compression, travel);
    w.extension_ = travel - x;

    btRigidBody* own = st.body ? BulletBody(st.body) : nullptr;
    st.rel = own ? ToBt(hit.point) - own->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Tyre forces act below the centre of mass, but the pitch and roll they cause are the
    // suspension's business; the mass a tyre works against counts the turn about up only.
    st.lever = st.rel - ToBt(st.up) * st.rel.dot(ToBt(st.up));
    st.ground = hit.rigidbody ? BulletBody(hit.rigidbody) : nullptr;
    if (st.ground)
      st.groundVelocity = PointVelocity(st.ground, ToBt(hit.point) - st.ground->getCenterOfMassPosition());
    const Vector3 v = PointVelocity(own, st.rel) - st.groundVelocity;
    const Vector3 slide =
        own ? FromBt(own->getLinearVelocity() + YawOnly(own->getAngularVelocity(), ToBt(st.up)).cross(st.lever)) -
                  st.groundVelocity
            : v;

    const float rate = -Vector3::Dot(v, st.up);  // compression speed
    float spring = w.spring_.spring, damper = w.spring_.damper;
    if (sprung > 0) {  // explicit steps stay stable below these
      spring = std::min(spring, 0.25f * sprung / (dt * dt));
      damper = std::min(damper, sprung / dt);
    }
    // The weight share comes in over the first 2 cm of compression, so a rigid wheel (no
    // travel) rests just inside its contact instead of chattering at its edge.
    const float support = sprung * g * std::max(0.0f, -Vector3::Dot(gravityDir, st.up)) *
                          std::min(1.0f, compression / kSupportRamp);
    double force = support + spring * (x - w.spring_.targetPosition * travel) + damper * rate;
    if (compression > travel && sprung > 0)  // the bump stop
      force += 0.1 * sprung / (dt * dt) * (compression - travel) + 0.5 * sprung / dt * rate;
    st.load = static_cast<float>(std::max(0.0, Finite(force)));

    const Quaternion steered = st.rotation * Quaternion::AngleAxis(w.steerAngle_, Vector3::Up());
    st.fwd = Vector3::ProjectOnPlane(steered * Vector3::Forward(), hit.normal).Normalized();
    st.side = Vector3::ProjectOnPlane(steered * Vector3::Right(), hit.normal).Normalized();
    const double vx = Vector3::Dot(slide, st.fwd);
    st.scaleX = std::max({std::fabs(vx), std::fabs(st.spin * st.radius), static_cast<double>(kMinSlipSpeed)});
    st.scaleY = std::max(std::fabs(vx), static_cast<double>(kMinSlipSpeed));
    st.gripX = st.scaleX <= kMinSlipSpeed;
    st.gripY = std::fabs(vx) <= kMinSlipSpeed;
    st.locked = st.brakeStep > 0 && std::fabs(st.spin) <= st.brakeStep;  // the brake can hold the wheel
    st.slipX = vx - (st.locked ? 0.0 : st.spin * st.radius);
    st.slipY = Vector3::Dot(slide, st.side);
  }

  // Tyre forces of each dynamic body's grounded wheels, solved together.
  forEachBody([&](Rigidbody* body, WheelStep* const* group, size_t n) {
    btRigidBody* rb = BulletBody(body);
    if (!rb || body->sim_->kinematic) return;
    std::vector<WheelStep*>& grounded = scratch.grounded;
    grounded.clear();
    for (size_t i = 0; i < n; ++i)
      if (group[i]->grounded) grounded.push_back(group[i]);
    const Vector3 fall = body->useGravity_ ? gravity * dt : Vector3{};
    if (!grounded.empty()) SolveTyres(*rb, grounded, fall, dt);
  });

  for (WheelStep& st : steps) {
    WheelCollider& w = *st.wheel;
    if (st.locked) st.spin = 0;
    else st.spin = std::fabs(st.spin) <= st.brakeStep ? 0.0 : st.spin - std::copysign(st.brakeStep, st.spin);
    st.spin /= 1.0 + std::max(0.0, Finite(w.dampingRate_)) * dt / st.inertia;
    w.spin_ = static_cast<float>(std::clamp(st.spin, -kMaxSpin, kMaxSpin));
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt * Mathf::Rad2Deg, 360.0f);
    if (w.spinAngle_ < 0) w.spinAngle_ += 360.0f;
    if (!st.grounded) {
      w.grounded_ = false;
      w.hitCollider_.Reset();
      continue;
    }
    if (st.rb) {
      const btVector3 push = ToBt(st.up * st.load + st.fwd * static_cast<float>(st.fx) + st.side * static_cast<float>(st.fy));
      st.rb->applyForce(push, st.rel);
      // The ground takes the opposite push when it is a dynamic body.
      if (st.ground && st.ground != st.rb && !st.hit.rigidbody->sim_->kinematic) {
        st.ground->activate();
        st.ground->applyForce(-push, ToBt(st.hit.point) - st.ground->getCenterOfMassPosition());
      }
    }
    w.grounded_ = true;
    w.hitCollider_ = Handle<Collider>(st.hit.collider);
    w.hit_.collider = st.hit.collider;
    w.hit_.point = st.hit.point;
    w.hit_.normal = st.hit.normal;
    w.hit_.forwardDir = st.fwd;
    w.hit_.sidewaysDir = st.side;
    w.hit_.force = st.load;
    w.hit_.forwardSlip = static_cast<float>(st.slipX / st.scaleX);
    w.hit_.sidewaysSlip = static_cast<float>(st.slipY / st.scaleY);
  }
}

}  // namespace engine
