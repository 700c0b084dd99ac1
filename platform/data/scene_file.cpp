/*
 * Builds detached node trees from scene and template JSON in two passes. The first walks the JSON
 * depth first, creating nodes, reading their fields and components, cloning nested templates and
 * queueing refs. The second resolves the queue once the whole file is built, so a ref may name a
 * node that comes later. Static initializers at the end register the loaders with SceneManager and
 * Resources; a nested template thus comes back into this code through Resources, and a per-thread
 * stack of paths stops endless recursion.
 */
#include "platform/data/scene_file.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/data/component_registry.h"
#include "platform/data/fields.h"
#include "platform/data/instantiate.h"
#include "platform/core/json_tape.h"
#include "platform/core/json_view.h"
#include "platform/data/project_settings.h"
#include "platform/data/template.h"
#include "platform/resources/resources.h"

namespace platform {

namespace {

// State for building one file. The roots are raw pointers to nodes owned by the unique_ptrs of the
// running build, so refs must be resolved while those trees are alive.
struct Build {
    std::string file;
    std::vector<Fields::PendingRef> refs;
    std::vector<Node*> roots;
};

// Templates being loaded on this thread, outermost first: a template that places itself, directly
// or through others, would otherwise load forever.
thread_local std::vector<std::string> loadingTemplates;
// Bounds chains of different templates, which the check for repeated paths does not catch. With 16
// paths on the stack, a further one is refused.
constexpr size_t kMaxTemplateNesting = 16;

// Both checks must precede Resources::Load, whose registered loader enters LoadTemplate and pushes
// the path. If A places B and B places A, the stack holds A and B when A is asked for again, and
// that inner placement is refused.
std::shared_ptr<Template> LoadNestedTemplate(const std::string& path, Build& b, const std::string& where) {
    if (std::find(loadingTemplates.begin(), loadingTemplates.end(), path) != loadingTemplates.end()) {
        Log::Error(b.file, ": ", where, ": template \"", path, "\" places itself; not placed");
        return nullptr;
    }
    if (loadingTemplates.size() >= kMaxTemplateNesting) {
        Log::Error(b.file, ": ", where, ": templates nest deeper than ", kMaxTemplateNesting, "; \"", path,
                   "\" not placed");
        return nullptr;
    }
    return Resources::Load<Template>(path);
}

// A file nested past the limit is refused whole before anything walks it.
bool DepthWithin(JsonView j, const std::string& file) {
    if (detail::JsonDepthWithin(j)) return true;
    Log::Error(file, ": nested deeper than ", detail::kMaxJsonDepth, " levels; the file is refused");
    return false;
}

std::string JoinPath(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// Reads the node's own keys (everything but components and children) onto `node`.
void ReadNodeFields(JsonView j, Node& node, Build& b, const std::string& path) {
    // An absent key or a bad value leaves the node as it is, so a template clone keeps the
    // template's value there.
    auto warn = [&](const char* key, JsonView v) {
        Log::Warning(b.file, ": ", path, ": bad value ", detail::JsonExcerpt(v), " for \"", key, "\", default kept");
    };
    if (const JsonView v = j.find("name"); v.valid()) {
        if (v.is_string())
            node.SetName(std::string(v.string()));
        else
            warn("name", v);
    }
    if (const JsonView v = j.find("tag"); v.valid()) {
        if (v.is_string())
            node.SetTag(v.string().empty() ? "Untagged" : std::string(v.string()));
        else
            warn("tag", v);
    }
    if (const JsonView v = j.find("layer"); v.valid()) {
        // Signed and unsigned integers are range-checked in their own type before the cast, so a
        // huge value cannot wrap into 0..31. Names are looked up in the current project settings,
        // which must therefore be loaded before a scene that uses its own layer names.
        if (v.is_number_integer() && !v.is_number_unsigned() && v.integer() >= 0 && v.integer() <= 31) {
            node.SetLayer(static_cast<int>(v.integer()));
        } else if (v.is_number_unsigned() && v.unsigned_integer() <= 31) {
            node.SetLayer(static_cast<int>(v.unsigned_integer()));
        } else if (v.is_string() && ProjectSettings::NameToLayer(std::string(v.string())) >= 0) {
            node.SetLayer(ProjectSettings::NameToLayer(std::string(v.string())));
        } else {
            warn("layer", v);
        }
    }
    if (const JsonView v = j.find("active"); v.valid()) {
        if (v.is_boolean())
            node.SetActive(v.boolean());
        else
            warn("active", v);
    }
    static const char* const xyz[] = {"x", "y", "z"};
    if (const JsonView v = j.find("pos"); v.valid()) {
        // These values stand for any component ReadFloats leaves unset: x and y fall to 0, while z
        // keeps the node's present depth.
        float f[3] = {0, 0, node.localPosition().z};
        if (detail::ReadFloats(v, f, 3, xyz))
            node.SetLocalPosition(Vector3{f[0], f[1], f[2]});
        else
            warn("pos", v);
    }
    if (const JsonView v = j.find("rot"); v.valid()) {
        float f[3] = {0, 0, 0};
        // A plain number turns about z only. Anything else must be an array of exactly three
        // angles, a stricter rule than for pos and scale.
        if (v.is_number() && detail::ReadFloat(v, f[2]))
            node.SetLocalRotationZ(f[2]);
        else if (v.is_array() && v.size() == 3 && detail::ReadFloats(v, f, 3, xyz))
            node.SetLocalEulerAngles(Vector3{f[0], f[1], f[2]});
        else
            warn("rot", v);
    }
    if (const JsonView v = j.find("scale"); v.valid()) {
        float f[3] = {1, 1, 1};
        // A plain number scales x and y and sets z to 1: 2 gives (2, 2, 1).
        if (v.is_number() && detail::ReadFloat(v, f[0]))
            node.SetLocalScale(Vector3{f[0], f[0], 1});
        else if (detail::ReadFloats(v, f, 3, xyz))
            node.SetLocalScale(Vector3{f[0], f[1], f[2]});
        else
            warn("scale", v);
    }
}

// For a template clone, an entry whose type is already on the node is read onto that component, so
// the file overrides just the fields it lists. Otherwise a new component is created, and an
// unknown type skips that entry alone.
void ReadComponents(JsonView list, Node& node, Build& b, const std::string& path, bool overrideExisting) {
    if (!list.is_array()) {
        Log::Warning(b.file, ": ", path, ": \"components\" is not a list");
        return;
    }
    for (const JsonView cj : list) {
        const JsonView typeValue = cj.find("type");
        if (!typeValue.is_string()) {
            Log::Warning(b.file, ": ", path, ": component entry without a type: ", detail::JsonExcerpt(cj));
            continue;
        }
        const std::string type(typeValue.string());
        Component* target = overrideExisting ? ComponentRegistry::FindOnNode(&node, type) : nullptr;
        if (!target) {
            auto c = ComponentRegistry::Create(type);
            if (!c) {
                Log::Warning(b.file, ": ", path, ": unknown component type \"", type, "\"");
                continue;
            }
            target = node.AddComponent(std::move(c));
        }
        // Refs met by Describe go into b.refs instead of being resolved here, because their
        // targets may not be built yet.
        Fields f = Fields::Reader(cj, Fields::Context{b.file, path, type}, &b.refs, &node);
        target->Describe(f);
        if (const JsonView enabled = cj.find("enabled"); enabled.is_boolean()) target->SetEnabled(enabled.boolean());
        // These two keys are read by this function, so they are named here to keep them from being
        // reported.
        f.ReportUnknownKeys({"type", "enabled"});
    }
}

// Makes the base node, then applies its own fields, components and children, recursing once per
// child level. Null comes back only for an entry that is not an object. A template that cannot be
// loaded is logged and replaced by a plain node, so the entry's other keys still apply.
std::unique_ptr<Node> BuildNode(JsonView j, Build& b, const std::string& parentPath) {
    if (!j.is_object()) {
        Log::Warning(b.file, ": ", parentPath, ": node entry is not an object");
        return nullptr;
    }
    std::unique_ptr<Node> node;
    bool fromTemplate = false;
    if (const JsonView templatePath = j.find("template"); templatePath.valid()) {
        auto t = templatePath.is_string() ? LoadNestedTemplate(std::string(templatePath.string()), b, parentPath)
                                          : nullptr;
        if (!t) {
            Log::Error(b.file, ": ", parentPath, ": template ", detail::JsonExcerpt(templatePath), " not found");
        } else {
            // The loaded template is shared, so the overrides below must go to a clone. Refs
            // inside it were resolved when it was loaded and do not pass through b.refs.
            node = CloneTree(t->root());
            fromTemplate = true;
        }
    }
    if (!node) node = std::make_unique<Node>(std::string("GameObject"));
    const JsonView nameValue = j.find("name");
    // Worked out ahead of ReadNodeFields so that its warnings carry the full path, such as
    // "Canvas/Button". Without a usable name, the template's name or "GameObject" is used.
    const std::string name = nameValue.is_string() ? std::string(nameValue.string()) : node->name();
    const std::string path = JoinPath(parentPath, name);
    ReadNodeFields(j, *node, b, path);
    if (const JsonView components = j.find("components"); components.valid())
        ReadComponents(components, *node, b, path, fromTemplate);
    if (const JsonView children = j.find("children"); children.valid()) {
        if (!children.is_array()) {
            Log::Warning(b.file, ": ", path, ": \"children\" is not a list");
        } else {
            // Children listed here are added to those a clone already has; they are not matched to
            // them by name.
            for (const JsonView cj : children)
                if (auto child = BuildNode(cj, b, path)) node->AddChild(std::move(child));
        }
    }
    static const char* const known[] = {"name",  "tag",   "layer",      "active",   "pos",
                                        "rot",   "scale", "components", "children", "template"};
    std::unordered_set<std::string_view> reported;  // a key the text repeats is one key
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (auto* k : known) ok = ok || it.key() == k;
        if (!ok && reported.insert(it.key()).second)
            Log::Warning(b.file, ": ", path, ": unknown key \"", detail::TextExcerpt(it.key()), "\"");
    }
    return node;
}

// From Icon in Panel/Row/Icon, "../../Title" climbs to Panel and looks for Title below it.
// Climbing past the root gives null.
Node* FindFrom(Node* base, std::string_view path) {
    // "../" walks up; the rest is an exact child path. "" or "." is the node itself.
    while (path.starts_with("../")) {
        if (!base) return nullptr;
        base = base->parent();
        path.remove_prefix(3);
    }
    if (path == "..") return base ? base->parent() : nullptr;
    if (path.empty() || path == ".") return base;
    return base ? base->Find(path) : nullptr;
}

// A path without a leading slash is tried from the holder first, so a match there wins over a root
// of the same name. "/Canvas/Title" skips that step and looks for Title below the root Canvas.
Node* Resolve(const Fields::PendingRef& r, const std::vector<Node*>& roots) {
    std::string_view path = r.path;
    if (path.starts_with("/")) {
        path.remove_prefix(1);
    } else if (Node* n = FindFrom(r.holder, path)) {
        return n;
    }
    // From the file's roots: the first segment may name a root, or the path runs below one.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Node* root : roots) {
        if (root->name() == first) {
            if (slash == std::string_view::npos) return root;
            // A failed lookup does not end the loop, since several roots may share a name.
            if (Node* n = root->Find(path.substr(slash + 1))) return n;
        }
    }
    for (Node* root : roots)
        if (Node* n = root->Find(path)) return n;
    return nullptr;
}

// Each ref ends in one assign or one logged error, and one failure does not stop the others.
// Without a component type the node itself is offered first, then its components in order, and the
// first one accepted wins. With a type, only the component found by that type is considered.
void ResolveRefs(Build& b) {
    for (auto& r : b.refs) {
        Node* node = Resolve(r, b.roots);
        if (!node) {
            Log::Error(r.where, ": ref \"", r.path, "\" does not resolve");
            continue;
        }
        Object* target = nullptr;
        if (!r.componentType.empty()) {
            Component* c = ComponentRegistry::FindOnNode(node, r.componentType);
            if (c && r.accepts(c)) target = c;
        } else if (r.accepts(node)) {
            target = node;
        } else {
            for (auto& c : node->components())
                if (r.accepts(c.get())) {
                    target = c.get();
                    break;
                }
        }
        if (!target) {
            Log::Error(r.where, ": ref \"", r.path, "\" has no ",
                       r.componentType.empty() ? std::string("matching component") : r.componentType);
            continue;
        }
        r.assign(target);
    }
    b.refs.clear();
}

}  // namespace

// Refs are resolved after all roots exist, so one root may point into another. A bad child entry
// is skipped and the rest still load.
std::vector<std::unique_ptr<Node>> SceneFile::BuildRoots(JsonView scene, const std::string& file) {
    std::vector<std::unique_ptr<Node>> out;
    Build b{file, {}, {}};
    if (!scene.is_object()) {
        Log::Error(file, ": a scene file holds one object");
        return out;
    }
    if (!DepthWithin(scene, file)) return out;
    if (const JsonView children = scene.find("children"); children.is_array()) {
        for (const JsonView cj : children)
            if (auto n = BuildNode(cj, b, "")) {
                // The raw pointer stays good after the move below, because moving a unique_ptr
                // does not move the node.
                b.roots.push_back(n.get());
                out.push_back(std::move(n));
            }
    }
    std::unordered_set<std::string_view> reported;
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "name" && it.key() != "children" && reported.insert(it.key()).second)
            Log::Warning(file, ": unknown scene key \"", detail::TextExcerpt(it.key()), "\"");
    ResolveRefs(b);
    return out;
}

std::unique_ptr<Node> SceneFile::BuildTree(JsonView node, const std::string& file) {
    if (!DepthWithin(node, file)) return nullptr;
    Build b{file, {}, {}};
    auto root = BuildNode(node, b, "");
    if (!root) return nullptr;
    // The single root is listed so that paths from the file's root resolve as they do in a scene.
    b.roots.push_back(root.get());
    ResolveRefs(b);
    return root;
}

// On false, roots is left as the caller passed it. The checks are made here as well as in
// BuildRoots, whose empty result would look the same as a scene without children.
bool SceneFile::LoadScene(const std::string& resourcePath, std::vector<std::unique_ptr<Node>>& roots) {
    const auto tape = Resources::LoadJsonTape(resourcePath);
    if (!tape || !tape->Root().is_object() || !DepthWithin(tape->Root(), resourcePath)) {
        if (tape && !tape->Root().is_object()) Log::Error(resourcePath, ": a scene file holds one object");
        return false;
    }
    roots = BuildRoots(tape->Root(), resourcePath);
    return true;
}

std::unique_ptr<Node> SceneFile::LoadTemplate(const std::string& resourcePath) {
    const auto tape = Resources::LoadJsonTape(resourcePath);
    if (!tape) return nullptr;
    // The path stays on the stack just while its tree is built, so nested placements see it and
    // later loads are not refused. Push and pop must stay paired.
    loadingTemplates.push_back(resourcePath);
    auto root = BuildTree(tape->Root(), resourcePath);
    loadingTemplates.pop_back();
    return root;
}

namespace {
// The scene manager sits below this layer and reads build-list scenes through it.
[[maybe_unused]] const bool kSceneLoader = [] {
    // Runs during static initialization; the constant exists only to trigger the call.
    SceneManager::SetLoader(&SceneFile::LoadScene);
    return true;
}();

// Templates load through Resources like any asset, cached per path.
[[maybe_unused]] const bool kTemplateLoader = [] {
    Resources::RegisterLoader<Template>([](const std::string& path) -> std::shared_ptr<Template> {
        auto root = SceneFile::LoadTemplate(path);
        // Passing null on, not a Template without a root, lets BuildNode use t->root() unchecked.
        if (!root) return nullptr;
        return std::make_shared<Template>(std::move(root));
    });
    return true;
}();
}  // namespace

}  // namespace platform
