/*
 * Builds a tree of volume groups from JSON and changes their volumes through exposed parameter
 * names. FromJson works in passes (groups, parent links, paths, exposed parameters) because each
 * one looks up what an earlier pass made. A bad entry is logged, then skipped or hung under the
 * first group, so one mistake does not lose the whole mixer. The loaders at the end let a group be
 * loaded by path, by loading its mixer and searching that.
 */
#include "platform/audio/audio_mixer.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace platform {

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const Json& json, const std::string& file) {
    if (!json.is_object()) {
        Log::Error(file, ": an audio mixer is a JSON object");
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    // parents[i] holds the parent name of groups_[i]. Both grow together, after the checks that
    // skip an entry, so the indexes stay in step.
    std::vector<std::string> parents;
    if (auto it = json.find("groups"); it != json.end() && it->is_array()) {
        for (auto& g : *it) {
            if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
                g["name"].get<std::string>().empty()) {
                Log::Error(file, ": mixer group without a name skipped");
                continue;
            }
            std::string name = g["name"].get<std::string>();
            if (mixer->FindGroup(name)) {
                Log::Error(file, ": mixer group \"", name, "\" appears twice; the second is skipped");
                continue;
            }
            auto group = std::make_shared<AudioMixerGroup>();
            group->SetName(name);
            // The group holds its mixer weakly while the mixer owns the group, so the two do not
            // keep each other alive.
            group->mixer_ = mixer;
            if (auto v = g.find("volume"); v != g.end()) {
                if (v->is_number())
                    group->SetVolumeDb(v->get<float>());
                else
                    Log::Error(file, ": mixer group \"", name, "\" volume is not a number");
            }
            // Taken after the clamp: an authored volume of 30 is remembered as 20. A group without
            // a usable volume remembers the default of 0.
            group->authoredDb_ = group->volumeDb_;
            parents.push_back(g.contains("parent") && g["parent"].is_string() ? g["parent"].get<std::string>() : "");
            mixer->groups_.push_back(std::move(group));
        }
    }
    if (mixer->groups_.empty()) {
        Log::Error(file, ": an audio mixer needs at least one group");
        return nullptr;
    }
    // Parents may be listed after their children; anything unknown or circular hangs under master.
    auto master = mixer->groups_.front();
    // Starts at 1 so the first group stays the root, even if its entry names a parent. The upward
    // walks below rely on that root having no parent.
    for (size_t i = 1; i < mixer->groups_.size(); ++i) {
        auto& group = mixer->groups_[i];
        auto parent = parents[i].empty() ? master : mixer->FindGroup(parents[i]);
        if (!parent) {
            Log::Error(file, ": mixer group \"", group->name(), "\" has an unknown parent \"", parents[i], "\"");
            parent = master;
        }
        // The walk ends because the links made so far hold no cycle. If A names B and B names A, A
        // is linked under B first; then B's walk goes from A up to B, finds itself, and B goes
        // under master, giving Master/B/A.
        bool cycle = false;
        for (auto* p = parent.get(); p; p = p->parent_.get())
            if (p == group.get()) cycle = true;
        if (cycle || parent == group) {
            Log::Error(file, ": mixer group \"", group->name(), "\" would be its own ancestor");
            parent = master;
        }
        group->parent_ = parent;
    }
    // Waits until every parent link is set, since a path built earlier could miss ancestors listed
    // later in the file.
    for (auto& group : mixer->groups_) {
        std::string path = group->name();
        // Climbs towards the root and puts each name in front: "Music", then "Master/Music".
        for (auto* p = group->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        group->path_ = path;
    }
    if (auto it = json.find("exposedParameters"); it != json.end() && it->is_array()) {
        for (auto& e : *it) {
            std::string name =
                e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "";
            std::string group =
                e.is_object() && e.contains("group") && e["group"].is_string() ? e["group"].get<std::string>() : "";
            // A missing group gives an empty name, which matches nothing because unnamed groups
            // were skipped above.
            auto target = mixer->FindGroup(group);
            if (name.empty() || !target) {
                Log::Error(file, ": exposed parameter \"", name, "\" needs a name and a known group");
                continue;
            }
            // Repeated parameter names are all kept, but FindExposed returns the first, so the
            // later ones show up just in exposedParameters.
            mixer->exposed_.push_back(Exposed{name, target});
        }
    }
    return mixer;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    e->group->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // Written on success alone, so the caller's value survives an unknown name.
    value = e->group->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    // Needs no clamp, as authoredDb_ was copied from a volume that was already clamped.
    e->group->volumeDb_ = e->group->authoredDb_;
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (auto& e : exposed_) out.push_back(e.name);
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // Tests the full path, so "Music" also finds the groups nested below Music.
    for (auto& g : groups_)
        if (g->path().find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

namespace {
[[maybe_unused]] const bool kLoadersRegistered = [] {
    Resources::RegisterLoader<AudioMixer>([](const std::string& path) -> std::shared_ptr<AudioMixer> {
        auto json = Resources::LoadJson(path);
        auto mixer = json ? AudioMixer::FromJson(*json, path) : nullptr;
        // Gives each group the same path form the group loader takes: the mixer's path plus the
        // group's own name, without the groups between. A group at "Master/Music" in
        // "Audio/MainMixer" gets "Audio/MainMixer/Music".
        if (mixer)
            for (auto& g : mixer->groups()) g->SetResourcePath(path + "/" + g->name());
        return mixer;
    });
    // "Audio/MainMixer/Music": the group "Music" of the mixer "Audio/MainMixer".
    Resources::RegisterLoader<AudioMixerGroup>([](const std::string& path) -> std::shared_ptr<AudioMixerGroup> {
        size_t slash = path.rfind('/');
        if (slash == std::string::npos) return nullptr;
        auto mixer = Resources::Load<AudioMixer>(path.substr(0, slash));
        return mixer ? mixer->FindGroup(path.substr(slash + 1)) : nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace platform
