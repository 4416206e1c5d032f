/*
 * Loads assets by path from JSON descriptors and builds live object trees from them. A load goes
 * through the cache, then the file, then the sprite atlas named by the path's parent, and
 * FromDescriptor turns the parsed JSON into a typed asset. Trees come from a description, a
 * template or a living object. They are built between World::BeginConstruction and EndBuild, with
 * components made by the loaders registered per kind. The settings each component was loaded with
 * are remembered, so that copying a living object can run the same loader again.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/log/Guard.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Pairs a loader with the component type it makes, so the table can be searched by kind name when
// loading and by type when copying.
struct KindEntry {
  ComponentRegistry::Loader loader;
  std::type_index type;
};

// The table is created on first use, so a registration that runs during static initialization of
// another source file finds it ready.
std::unordered_map<std::string, KindEntry>& Kinds() {
  static std::unordered_map<std::string, KindEntry> kinds;
  return kinds;
}

std::unordered_map<std::type_index, ComponentRegistry::Copier>& Copiers() {
  static std::unordered_map<std::type_index, ComponentRegistry::Copier> copiers;
  return copiers;
}

// The settings each loaded component was loaded with, for live copies. The entries point into
// the template (or a kept copy of the description) they came from; an entry whose component is
// gone is skipped and pruned as the table grows.
struct LoadedSettings {
  // Tells whether the component behind the raw pointer key is still the same one, as a later
  // component may be allocated at the same address.
  std::weak_ptr<const Object> component;
  // Shares ownership of the whole JSON document it points into, so a remembered entry keeps its
  // template or description alive.
  std::shared_ptr<const nlohmann::json> settings;
};
struct SettingsTable {
  std::unordered_map<const Component*, LoadedSettings> entries;
  // Number of entries left after the last pruning; it sets when the next one is due.
  std::size_t prunedAt = 0;
};
SettingsTable& Settings() {
  static SettingsTable table;
  return table;
}
void RememberSettings(const Component* c, std::shared_ptr<const nlohmann::json> settings) {
  SettingsTable& t = Settings();
  // Pruning waits until the table has more than doubled, which keeps the average cost per insert
  // low. The first one happens above 1024 entries; if 500 survive it, the next comes above 2024.
  if (t.entries.size() > 2 * t.prunedAt + 1024) {
    std::erase_if(t.entries, [](const auto& e) { return e.second.component.expired(); });
    t.prunedAt = t.entries.size();
  }
  // Overwrites on purpose: an entry already under this address may belong to a component that is
  // gone.
  t.entries.insert_or_assign(c, LoadedSettings{c->weak_from_this(), std::move(settings)});
}
// Returns nullptr for a component that was not loaded from settings, for instance one added by
// code. The component passed in must be alive.
std::shared_ptr<const nlohmann::json> SettingsOf(const Component* c) {
  SettingsTable& t = Settings();
  auto it = t.entries.find(c);
  if (it == t.entries.end()) return nullptr;
  auto alive = it->second.component.lock();
  // An expired entry locks to null and so never equals c, which keeps a new component from getting
  // the settings of a dead one at its address.
  if (alive.get() != c) return nullptr;
  return it->second.settings;
}

struct ResourceState {
  // Ordered by path, which Loaded and UnloadUnusedAssets both rely on. Failed loads are not
  // stored.
  std::map<std::string, std::shared_ptr<Asset>> cache;
  std::vector<std::shared_ptr<ResourceRequest>> pending;
  // 0 means the frame hook is not registered, either because LoadAsync has not run yet or because
  // the engine was reset.
  int hookId = 0;
  bool resetHooked = false;
};

ResourceState& S() {
  static ResourceState s;
  return s;
}

// Type names match exactly, and nullptr stands for an unknown one. A new asset class needs a line
// here before its descriptors can load.
std::shared_ptr<Asset> MakeAsset(const std::string& type) {
  if (type == "template") return std::make_shared<TemplateAsset>();
  if (type == "audio") return std::make_shared<AudioClip>();
  if (type == "sprite") return std::make_shared<Sprite>();
  if (type == "spriteatlas") return std::make_shared<SpriteAtlas>();
  if (type == "material") return std::make_shared<Material>();
  if (type == "timeline") return std::make_shared<TimelineAsset>();
  if (type == "mesh") return std::make_shared<MeshAsset>();
  if (type == "meshtree") return std::make_shared<MeshTreeAsset>();
  if (type == "text") return std::make_shared<TextAsset>();
  if (type == "texture") return std::make_shared<Texture>();
  if (type == "shader") return std::make_shared<Shader>();
  return nullptr;
}

void CompletePending() {
  // The list is moved out first, so a request queued while this loop runs lands in the emptied
  // list and waits for the next run instead of disturbing the iteration.
  auto pending = std::move(S().pending);
  S().pending.clear();
  for (auto& r : pending) {
    // A load that fails completes its request too, with nullptr.
    r->Complete(Resources::Load(r->Path()));
  }
}

// The reset hook is added once and stays, while the frame hook is added again after each reset,
// because the reset hook sets hookId back to 0.
void EnsureHooks() {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    Engine::AddResetHook([] {
      S().hookId = 0;
      // Requests still waiting at a reset are dropped without being completed. The asset cache is
      // left as it is.
      S().pending.clear();
    });
  }
  if (s.hookId == 0) s.hookId = Engine::AddFrameHook(CompletePending, FramePhase::BeforeSteps, -100);
}

}  // namespace

// Registering a kind a second time replaces its loader and type.
void ComponentRegistry::Register(const std::string& kind, Loader loader, std::type_index type) {
  Kinds().insert_or_assign(kind, KindEntry{std::move(loader), type});
}

// The pointer refers into the table. Later registrations of other kinds do not move it, since
// unordered_map keeps its elements in place when it grows.
const ComponentRegistry::Loader* ComponentRegistry::Find(const std::string& kind) {
  auto it = Kinds().find(kind);
  return it == Kinds().end() ? nullptr : &it->second.loader;
}

// Searches all kinds for the exact type; a class derived from a registered one is not matched.
// Returns an empty string when there is none.
std::string ComponentRegistry::KindOf(std::type_index type) {
  for (const auto& [name, e] : Kinds())
    if (e.type == type) return name;
  return {};
}

void ComponentRegistry::RegisterCopier(std::type_index type, Copier copier) {
  Copiers().insert_or_assign(type, std::move(copier));
}

const ComponentRegistry::Copier* ComponentRegistry::FindCopier(std::type_index type) {
  auto it = Copiers().find(type);
  return it == Copiers().end() ? nullptr : &it->second;
}

// For "ui/icons/star" without a star.json in ui/icons, loads the atlas "ui/icons" and takes its
// sprite "star". A file at the full path wins over the atlas.
std::shared_ptr<Asset> Resources::Load(const std::string& path) {
  auto& cache = S().cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = ConfinedPath(Package::Root() / "resources", path + ".json");
  if (!file) return nullptr;
  std::ifstream in(*file);
  std::shared_ptr<Asset> asset;
  if (in) {
    // With exceptions turned off, broken JSON parses to a discarded value, which is no object, so
    // FromDescriptor logs it and returns nullptr.
    asset = FromDescriptor(path, nlohmann::json::parse(in, nullptr, false));
  } else if (auto slash = path.rfind('/'); slash != std::string::npos) {
    // "<atlas path>/<name>": a sprite kept in an atlas file.
    if (auto atlas = Load<SpriteAtlas>(path.substr(0, slash))) asset = atlas->GetSprite(path.substr(slash + 1));
  }
  // A miss is not cached, so the next call looks at the disk again. An atlas sprite is cached
  // under its own path as the same object the atlas holds.
  if (asset) cache.emplace(path, asset);
  return asset;
}

// Builds an asset without putting it in the cache; Load does that. The checks come before any
// field is filled, so a caller gets a complete asset or nullptr.
std::shared_ptr<Asset> Resources::FromDescriptor(const std::string& path, nlohmann::json data) {
  if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
    Log::Error("Resources: unreadable descriptor " + path);
    return nullptr;
  }
  const std::string type = data["type"].get<std::string>();
  auto asset = MakeAsset(type);
  if (!asset) {
    Log::Error("Resources: unknown asset type " + type + " in " + path);
    return nullptr;
  }
  // Checked here because TemplateAsset::Root uses at("root"), which throws when the key is
  // missing.
  if (type == "template" && (!data.contains("root") || !data["root"].is_object())) {
    Log::Error("Resources: template without root in " + path);
    return nullptr;
  }
  asset->path_ = path;
  asset->type_ = type;
  auto slash = path.rfind('/');
  // Must be read before data is moved away below. Without a string "name", the path
  // "ui/icons/star" gives "star".
  asset->name_ = JsonValue(data, "name", slash == std::string::npos ? path : path.substr(slash + 1));
  asset->data_ = std::move(data);
  // These steps read Data(), and LoadSprites also the path and name, so they have to follow the
  // assignments above.
  if (auto m = std::dynamic_pointer_cast<Material>(asset)) m->LoadFromData();
  if (auto t = std::dynamic_pointer_cast<Texture>(asset)) t->LoadFromData();
  if (auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(asset)) LoadSprites(*atlas);
  return asset;
}

void Resources::LoadSprites(SpriteAtlas& atlas) {
  auto it = atlas.Data().find("sprites");
  if (it == atlas.Data().end() || !it->is_object()) {
    Log::Error("Resources: sprite atlas without sprites in " + atlas.Path());
    return;
  }
  for (const auto& [name, keys] : it->items()) {
    if (!keys.is_object()) {
      Log::Error("Resources: sprite atlas " + atlas.Path() + ": the sprite \"" + name + "\" is no object; left out");
      continue;
    }
    // Works on a copy, so the atlas descriptor stays as loaded. The three keys set next replace
    // whatever the entry itself says for them.
    nlohmann::json descriptor = keys;
    descriptor["type"] = "sprite";
    descriptor["name"] = name;
    descriptor["atlas"] = atlas.Name();
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(FromDescriptor(atlas.Path() + "/" + name, std::move(descriptor))))
      atlas.sprites_.emplace(name, std::move(sprite));
  }
}

// A descriptor file at that path takes precedence, even for "Unlit/Color".
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  if (auto s = Resources::Load<Shader>(name)) return s;
  if (name != "Unlit/Color") return nullptr;
  // Held here and not in the cache, so the built-in shader survives ClearCache and each call
  // returns the same object.
  static std::shared_ptr<Shader> builtIn;
  if (!builtIn) builtIn = std::dynamic_pointer_cast<Shader>(
                    Resources::FromDescriptor(name, nlohmann::json{{"type", "shader"}, {"name", name}}));
  return builtIn;
}

// Reads nothing yet: even a cached asset is delivered only when the frame hook runs. The queue
// shares ownership of the request, so it is completed even if the caller lets go of it. Two
// requests for one path both complete.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
  EnsureHooks();
  auto r = std::make_shared<ResourceRequest>();
  r->path_ = path;
  S().pending.push_back(r);
  return r;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& folder) {
  std::vector<std::shared_ptr<Asset>> out;
  auto dir = folder.empty() ? std::optional<fs::path>(Package::Root() / "resources")
                            : ConfinedPath(Package::Root() / "resources", folder);
  // Passing an error code makes a missing or unreadable folder give an empty result instead of an
  // exception.
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return out;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(*dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting makes the result the same on each run.
  std::sort(names.begin(), names.end());
  // Paths are built as a caller of Load would write them, without a leading slash for the root
  // folder, so both share cache entries. Assets that fail to load are left out. Subfolders are not
  // entered.
  for (const auto& n : names)
    if (auto a = Load(folder.empty() ? n : folder + "/" + n)) out.push_back(a);
  return out;
}

// The returned list holds references, so UnloadUnusedAssets frees nothing in it while the caller
// keeps it.
std::vector<std::shared_ptr<Asset>> Resources::Loaded() {
  std::vector<std::shared_ptr<Asset>> out;
  for (auto& [p, a] : S().cache) out.push_back(a);
  return out;
}

int Resources::UnloadUnusedAssets() {
  int n = 0;
  auto& cache = S().cache;
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 means only the cache holds the asset. Path order helps here: an unused atlas
    // "ui" is erased before its sprite "ui/star", whose count drops from 2 to 1, so both go in one
    // pass. Remembered component settings count as users of their template.
    if (it->second.use_count() == 1) {
      it = cache.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

// Drops only the cache's own references. Assets held elsewhere live on, but the next Load of the
// same path makes a separate object.
void Resources::ClearCache() { S().cache.clear(); }

namespace {

// chain: the templates being expanded around this description (one that nests itself is refused:
// with two such children the depth limit alone would still build an exponential tree).
// keep owns d (a template asset or a kept copy of a description): the loaded settings point into it.
GameObject* BuildTree(const nlohmann::json& d, const std::shared_ptr<const void>& keep, GameObject* parent,
                      const std::string& source, int depth, std::vector<std::string>& chain) {
  if (!d.is_object()) {
    Log::Error("Resources: an object description is not an object in " + source);
    return nullptr;
  }
  // Depth grows with each child level as well as with each nested template; the root is 0, so
  // level 64 is the last one built.
  if (depth > 64) {
    Log::Error("Resources: templates nest too deep in " + source);
    return nullptr;
  }
  GameObject* g = nullptr;
  if (auto it = d.find("template"); it != d.end() && it->is_string()) {
    // A nested template: its tree, then this entry's own overrides.
    const std::string path = it->get<std::string>();
    // If A nests B and B nests A, the chain holds A and B when A comes up again, and the entry is
    // refused.
    if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
      Log::Error("Resources: template " + path + " nests itself in " + source);
      return nullptr;
    }
    auto nested = Resources::Load<TemplateAsset>(path);
    if (!nested) {
      Log::Error("Resources: missing nested template " + path + " in " + source);
      return nullptr;
    }
    // Pushed only while this template is expanded, so siblings may use the same template side by
    // side.
    chain.push_back(path);
    // The nested asset is passed as the owner, because the settings found below lie in its JSON
    // and not in d.
    g = BuildTree(nested->Root(), nested, parent, nested->Path(), depth + 1, chain);
    chain.pop_back();
    if (!g) return nullptr;
  } else {
    g = GameObject::Create(JsonValue(d, "name", std::string("GameObject")), parent);
  }
  // From here on only keys that are present are applied, so an entry that nests a template keeps
  // the template's values for the rest.
  if (d.contains("name") && d["name"].is_string()) g->SetName(d["name"].get<std::string>());
  if (d.contains("tag") && d["tag"].is_string()) g->SetTag(d["tag"].get<std::string>());
  if (d.contains("layer") && d["layer"].is_number_integer()) g->SetLayer(d["layer"].get<int>());
  auto& t = g->transform();
  if (d.contains("position")) t.SetLocalPosition(JsonVector3(d["position"]));
  if (d.contains("rotation")) t.SetLocalEulerAngles(JsonVector3(d["rotation"]));
  // Missing parts of a scale stay 1, as 0 would flatten the object: [2] gives (2, 1, 1).
  if (d.contains("scale")) t.SetLocalScale(JsonVector3(d["scale"], Vector3::One()));
  if (auto it = d.find("components"); it != d.end() && it->is_array()) {
    for (const auto& c : *it) {
      std::string kind = JsonValue(c, "kind", std::string());
      const auto* loader = ComponentRegistry::Find(kind);
      // An unknown kind costs only that component; the object and its other components are still
      // built.
      if (!loader) {
        Log::Error("Resources: unknown component kind \"" + kind + "\" in " + source);
        continue;
      }
      GuardedReport([&] {
                      // The stored pointer addresses c but shares ownership with keep, so the
                      // settings need no copy and stay valid after the build. A loader that
                      // returns nullptr leaves nothing to remember.
                      if (Component* made = (*loader)(*g, c))
                        RememberSettings(made, std::shared_ptr<const nlohmann::json>(keep, &c));
                    },
                    [&](std::string_view what) {
                      std::string line = "Resources: bad settings of " + kind + " in " + source;
                      if (!what.empty()) line += ": " + std::string(what);
                      Log::Error(line);
                    });
    }
  }
  // Children lie in the same JSON and so share keep. For an entry that nests a template they are
  // added to those the template brought. A child that cannot be built is left out and its siblings
  // go on.
  if (auto it = d.find("children"); it != d.end() && it->is_array())
    for (const auto& child : *it) BuildTree(child, keep, g, source, depth + 1, chain);
  if (d.contains("active") && d["active"].is_boolean() && !d["active"].get<bool>()) g->SetActive(false);
  return g;
}

// Ends the construction a build began; a finished tree that is active in the hierarchy
// starts now, unless an outer construction is still open.
GameObject* EndBuild(GameObject* g) {
  // Runs for a failed build as well, when g is null, so that each BeginConstruction gets its
  // matching end.
  World::EndConstruction();
  if (g && !World::Constructing() && g->ActiveInHierarchy()) World::ActivateTree(g);
  return g;
}

}  // namespace

GameObject* Resources::BuildObject(const nlohmann::json& description, GameObject* parent, const std::string& source) {
  World::BeginConstruction();
  std::vector<std::string> chain;
  // Copied because remembered settings point into the description and may outlive the caller's
  // JSON. The tree must be built from this copy, or those pointers would refer to the caller's
  // object.
  auto kept = std::make_shared<const nlohmann::json>(description);
  GameObject* g = BuildTree(*kept, kept, parent, source, 0, chain);
  return EndBuild(g);
}

GameObject* Resources::Instantiate(const TemplateAsset& tmpl, GameObject* parent, bool worldPositionStays) {
  World::BeginConstruction();
  // Starts with the template's own path, so a template that nests itself is refused at the first
  // attempt.
  std::vector<std::string> chain{tmpl.Path()};
  // The cached asset keeps the settings its objects were loaded with; an uncached one is copied.
  std::shared_ptr<const void> keep;
  const nlohmann::json* root = &tmpl.Root();
  // The path alone is not enough: after ClearCache another asset may be cached under it, and
  // owning that one would not keep this template's JSON alive.
  if (auto it = S().cache.find(tmpl.Path()); it != S().cache.end() && it->second.get() == &tmpl) {
    keep = it->second;
  } else {
    auto copy = std::make_shared<const nlohmann::json>(tmpl.Root());
    root = copy.get();
    keep = copy;
  }
  // Built without a parent and attached afterwards, so that worldPositionStays can decide how the
  // pose is carried over.
  GameObject* g = BuildTree(*root, keep, nullptr, tmpl.Path(), 0, chain);
  if (g) {
    g->SetName(g->Name() + "(Clone)");
    if (parent) g->transform().SetParent(&parent->transform(), worldPositionStays);
  }
  return EndBuild(g);
}

namespace {

// Rebuilds each component by running its loader on the remembered settings, then lets the type's
// copier carry over live state. A child is copied by the same rules.
GameObject* CopyTree(const GameObject& from, GameObject* parent) {
  GameObject* g = GameObject::Create(from.Name(), parent);
  g->SetTag(from.Tag());
  g->SetLayer(from.Layer());
  g->transform().SetLocalPosition(from.transform().LocalPosition());
  g->transform().SetLocalRotation(from.transform().LocalRotation());
  g->transform().SetLocalScale(from.transform().LocalScale());
  // Given to the loader when a component has no remembered settings, so it sees an object without
  // keys instead of null.
  static const nlohmann::json kDefaults = nlohmann::json::object();
  for (const auto& c : from.Components()) {
    if (c->IsReleased()) continue;
    // The dynamic type of the component, which is what the registry is searched by.
    const std::type_index type(typeid(*c));
    const std::string kind = ComponentRegistry::KindOf(type);
    const auto* loader = kind.empty() ? nullptr : ComponentRegistry::Find(kind);
    // A component whose type has no registered kind cannot be rebuilt and is left out of the copy
    // without a log line.
    if (!loader) continue;
    const auto settings = SettingsOf(c.get());
    GuardedReport(
        [&] {
          Component* made = (*loader)(*g, settings ? *settings : kDefaults);
          if (!made) return;
          // The copy shares the same settings, so it can itself be copied later.
          if (settings) RememberSettings(made, settings);
          // Follows the loader so that values changed since loading win over the settings. The
          // enabled flag is set after it, and only for behaviours.
          if (const auto* copy = ComponentRegistry::FindCopier(type)) (*copy)(*c, *made);
          auto* own = dynamic_cast<const Behaviour*>(c.get());
          if (auto* behaviour = dynamic_cast<Behaviour*>(made); own && behaviour) behaviour->SetEnabled(own->Enabled());
        },
        [&](std::string_view what) { Log::Error("Resources: cannot copy " + kind + " of " + from.Name() + ": " + std::string(what)); });
  }
  for (Transform* child : from.transform().Children()) CopyTree(*child->gameObject(), g);
  // Uses the object's own flag and not its state in the hierarchy, so a copy is not switched off
  // merely because a parent of the original was inactive.
  if (!from.ActiveSelf()) g->SetActive(false);
  return g;
}

}  // namespace

GameObject* Resources::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
  World::BeginConstruction();
  GameObject* g = CopyTree(original, nullptr);
  g->SetName(original.Name() + "(Clone)");
  // CopyTree took over the local pose, which is wrong in the world once the parent is gone. An
  // original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) is first copied
  // to (1, 0, 0), and this moves it to (11, 0, 0). It has to come before SetParent, which starts
  // from this pose.
  g->transform().SetPosition(original.transform().Position());
  g->transform().SetRotation(original.transform().Rotation());
  if (parent) g->transform().SetParent(&parent->transform(), worldPositionStays);
  return EndBuild(g);
}

}  // namespace engine
