#pragma once
// Headless rendering state: what the game sets and tests read, and what the frame
// drawer (FrameDrawer.h) shows when a snapshot is asked for.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Assets.h"
#include "engine/ui/ObjectRef.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  int depth = 0;
  Color backgroundColor = Color::Black();
  /// Layers the camera draws (bit n: layer n; -1 all).
  int cullingMask = -1;
  /// Extra textures it renders (DepthTextureMode flags).
  int depthTextureMode = DepthTextureNone;
  /// The texture it renders into (nullptr: the screen).
  std::shared_ptr<RenderTexture> targetTexture;

  /// Takes over every setting of other (view, clipping, depth, background, culling mask, depth
  /// textures, target texture); the pose and the command buffers stay this camera's own.
  void CopyFrom(const Camera& other);
  /// The enabled camera tagged "MainCamera", else nullptr.
  static Camera* Main();
  /// The active and enabled cameras in the order they render: lowest depth first, equal depths
  /// in creation order.
  static std::vector<Camera*> InDepthOrder();
  /// Screen aspect (width / height) from the device screen.
  static float Aspect();
  /// World point to screen pixels (x right, y up from the bottom-left; z = distance along forward).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// World point in the camera's own space (x right, y up, z forward; world units).
  Vector3 WorldToCameraPoint(const Vector3& world) const;
  /// A point of the camera's own space to screen pixels (as WorldToScreenPoint).
  Vector3 CameraToScreenPoint(const Vector3& local) const;
  /// Half the width and height of the view at a distance ahead, in world units (orthographic:
  /// the same at every distance); the one view shape of the conversions, matrices and drawing.
  Vector2 ViewHalfSize(float distance) const;
  /// Screen pixels with z = distance along forward (negative: behind the camera) to world.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  /// The ray from the camera through a screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;
  /// World to view space as shaders take it: x right, y up, looking down -z (world units).
  Matrix4x4 WorldToCameraMatrix() const;
  /// View space to clip space: points inside the view volume land in [-1, 1] on x, y and z
  /// (z -1 at the near plane, 1 at the far one) after the divide by w.
  Matrix4x4 ProjectionMatrix() const;

  /// Runs a command buffer at an event of each render of this camera (once per buffer and event).
  void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
  /// Detaches a buffer from an event (nothing when it is not attached there).
  void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
  /// The buffers attached at an event, in attach order.
  std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
  /// How many times the camera has rendered.
  int RenderCount() const { return renders_; }

 private:
  friend class Graphics;
  std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> buffers_;
  int renders_ = 0;
};

/// A mesh renderer: its shared material and, once written, its own copy.
class Renderer : public Component {
 public:
  bool enabled = true;
  /// The material this renderer uses (shared until written through GetMaterial()).
  std::shared_ptr<Material> sharedMaterial;
  /// This renderer's own material: copied from the shared one on first use.
  Material* GetMaterial();
  /// Gives the renderer a material (setting its material); the asset stays as loaded, a later write copies it.
  void SetSharedMaterial(std::shared_ptr<Material> m);
  /// Sets a colour property (such as "_Color") of this renderer's own material.
  void SetColor(const std::string& name, const Color& c) { GetMaterial()->SetColor(name, c); }
  /// A colour property of the renderer's material; (0, 0, 0, 0) without a material or that property.
  Color GetColor(const std::string& name) const;
  /// Every material slot (the first is the main material).
  std::vector<std::shared_ptr<Material>> materials;
  /// The centre of the drawn shape's axis-aligned box in world space.
  Vector3 WorldBoundsCenter() const;
  /// The mesh whose bounds are this renderer's drawn shape (nullptr: a unit cube about the object's origin).
  std::shared_ptr<MeshAsset> mesh;

 private:
  // Keeps the first slot on the main material.
  void SyncMainSlot();
  bool ownsMaterial_ = false;
};

/// A trail left behind its moving object; records whether it emits.
class TrailRenderer : public Renderer {
 public:
  /// Whether new trail is laid as the object moves.
  bool emitting = true;
  /// How long a piece of trail stays, in seconds.
  float time = 5.0f;
};

/// A decal projector: the material it projects and its projection volume (drawn as a marker).
class Projector : public Behaviour {
 public:
  /// The projected material (shared; nullptr for none).
  std::shared_ptr<Material> material;
  float nearClip = 0.1f;
  float farClip = 100.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float aspectRatio = 1.0f;
  bool orthographic = false;
  float orthographicSize = 10.0f;
};

/// Fits a decal to the mesh of a target object through that mesh's tree (data only).
class MeshShadowReceiver : public Behaviour {
 public:
  /// The object whose mesh receives the decal; nullptr when unset or destroyed.
  GameObject* Target() const { return target_.Get(); }
  /// Points the receiver at an object (nullptr clears it).
  void SetTarget(GameObject* g) { target_ = g; }
  /// Points the receiver at the object at a path from its own object (resolved at first use).
  void SetTargetPath(std::string path) { target_.SetPath(gameObject(), std::move(path)); }
  /// The target mesh's tree (nullptr for none).
  std::shared_ptr<MeshTreeAsset> meshTree;

 private:
  Ref<GameObject> target_;
};

/// A rope kept between its own object and an end transform (data only: nothing is simulated).
class Rope : public Behaviour {
 public:
  /// The transform the rope runs to; nullptr when unset or its object is destroyed.
  Transform* End() const;
  /// Sets the end transform (nullptr clears it).
  void SetEnd(Transform* t);
  /// Sets the end to the object at a path from the rope's own object (resolved at first use).
  void SetEndPath(std::string path) { end_.SetPath(gameObject(), std::move(path)); }

 private:
  Ref<GameObject> end_;
};

/// The control of a shield effect: records each hit effect it is asked to play.
class ShieldControl : public Behaviour {
 public:
  /// Plays the hit effect at a world point.
  void PlayHitEffect(const Vector3& worldPoint) { hits_.push_back(worldPoint); }
  /// The world points of every hit effect played, oldest first.
  const std::vector<Vector3>& Hits() const { return hits_; }

 private:
  std::vector<Vector3> hits_;
};

/// A particle system: records plays so tests can read them, and keeps the clock of its
/// particles on game time. Played, it emits from startDelay for duration seconds (a looping one
/// until stopped); each particle lives startLifetime seconds, so the system has finished
/// startLifetime after its emission ends. When an object whose whole tree holds nothing but
/// particle systems sees its last one finish, the object destroys itself (fire-and-forget effects).
class ParticleSystem : public Behaviour {
 public:
  /// Seconds one cycle of emission lasts.
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  /// Seconds a particle lives, and seconds before emission begins.
  float startLifetime = 5.0f;
  float startDelay = 0.0f;
  /// Particles alive now (0 once the system has finished).
  int particleCount = 0;
  /// Starts emitting from the beginning.
  void Play();
  /// Stops emitting; particles already out live on.
  void Stop();
  /// Emitting (or waiting out its start delay).
  bool IsPlaying() const { return playing_; }
  /// Emitting or with particles still out.
  bool IsAlive() const { return alive_; }
  int PlayCount() const { return playCount_; }

 protected:
  void OnFrame() override;

 private:
  void Finish();
  bool playing_ = false;
  bool alive_ = false;
  float age_ = 0;          // seconds since Play
  float emissionEnd_ = 0;  // age at which emission ended
  int playCount_ = 0;
};

/// A renderer of a skinned (bone-driven) mesh.
class SkinnedMeshRenderer : public Renderer {};

/// An animator: the component a cut-scene's animation stream drives (nothing is animated), with
/// the boolean parameters its states switch on.
class Animator : public Behaviour {
 public:
  /// A boolean parameter; false when it was never set.
  bool GetBool(const std::string& name) const;
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }

 private:
  std::map<std::string, bool> bools_;
};

/// Text drawn in the 3D scene at its object's place (a label on a model).
class TextMesh : public Behaviour {
 public:
  std::string text;
  int fontSize = 0;
  float characterSize = 1.0f;
  Color color = Color::White();
};

/// Shader keywords switched on for every material.
class ShaderGlobals {
 public:
  static void EnableKeyword(const std::string& k);
  static void DisableKeyword(const std::string& k);
  static bool IsKeywordEnabled(const std::string& k);
};

/// Registers the render component kinds with the template loader.
void RegisterRenderKinds();

}  // namespace engine
