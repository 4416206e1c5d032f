#pragma once
// Physics settings, layer names and ray casts. The simulation runs on Bullet,
// single-threaded, one simulation step of Engine::FixedDeltaTime() per engine
// fixed step, so a scene run twice on one machine gives the same poses.
//
// Order inside one engine fixed step (decided once; every game rule about
// "a state decided in step n acts from step n + 1" relies on it):
//  1. The engine advances its step counter and runs every behaviour's per-step
//     entry point in creation order; the game's step walk (AI, skills, timers,
//     wheel torques and steer angles, forces, keyboard reads) runs there.
//  2. The physics step hook (order 0), in this order:
//     a. structure: colliders and bodies added, removed, re-parented, switched
//        on or off or changed since the last step join, leave or regroup
//        (a collider without a body of its own joins the nearest ancestor's);
//     b. placement from the scene: kinematic bodies and static colliders take
//        their transforms' poses, a dynamic body whose transform was set by code
//        is moved there (its velocity kept, and woken), shapes follow their world
//        scale; a static solid that moves wakes the bodies at its old and new place;
//     c. wheel colliders cast their suspension rays and push their bodies
//        (spring, damper and tyre friction from motor, brake and steer);
//     d. forces added since the last step are applied and Bullet runs one step
//        (gravity, contacts and constraints solved, continuous collision);
//     e. dynamic bodies that are awake write their poses back to their transforms,
//        parents first (a sleeping one stands where it was written);
//     f. contacts: the touching pairs of this step are compared with those of the
//        last step and the callbacks run: every enter, then every stay, then every
//        exit, each group in pair order (the pair's colliders by creation order);
//        one pair's callback goes to the first collider's side, then the second's.
//  3. Later step hooks: the keyboard forgets the edges this step consumed (order 1000).
//  4. The engine applies the destructions asked for during the step; a destroyed
//     collider leaves the simulation then (see Collider.h for the exits it sends).
// Queries (ray casts) run part a and b first, so they see the scene as it stands.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

/// Names of the 32 object layers (project-wide; they survive Engine::Reset).
class LayerMask {
 public:
  static constexpr std::uint32_t All = 0xFFFFFFFFu;
  /// Names a layer (0..31); an empty name clears it. Layer 0 starts as "Default".
  static void SetLayerName(int layer, std::string name);
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or empty.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

/// Settings go back to their defaults on Engine::Reset (layer names stay).
class Physics {
 public:
  /// World gravity in m/s^2 (default (0, -9.81, 0)).
  static void SetGravity(const Vector3& gravity);
  static Vector3 Gravity();
  /// Whether queries with QueryTriggers::UseGlobal report triggers (default true).
  static void SetQueriesHitTriggers(bool hit);
  static bool QueriesHitTriggers();

  /// The first collider along the ray within maxDistance metres on the layers of
  /// layerMask. A collider that contains the origin is not reported. False when none.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = 1e30f, std::uint32_t layerMask = LayerMask::All,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// True when some collider lies along the ray (same rules as above).
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                      std::uint32_t layerMask = LayerMask::All, QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                      std::uint32_t layerMask = LayerMask::All, QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// Every collider along the ray, one hit each, nearest first (ties in creation order).
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = 1e30f, std::uint32_t layerMask = LayerMask::All,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                            std::uint32_t layerMask = LayerMask::All,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
};

}  // namespace engine
