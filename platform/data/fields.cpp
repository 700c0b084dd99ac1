#include "platform/data/fields.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/node.h"
#include "platform/core/text_format.h"

namespace platform {

Fields Fields::Reader(const Json& in, Context ctx, std::vector<PendingRef>* refs, Node* holder) {
    Fields f;
    f.mode_ = Mode::Read;
    f.in_ = &in;
    f.ctx_ = std::move(ctx);
    f.refs_ = refs;
    f.holder_ = holder;
    return f;
}

Fields Fields::Writer(Json& out) {
    Fields f;
    f.mode_ = Mode::Write;
    f.out_ = &out;
    return f;
}

Fields Fields::CloneWriter(Json& out, CloneTables& tables) {
    Fields f;
    f.mode_ = Mode::CloneWrite;
    f.out_ = &out;
    f.tables_ = &tables;
    return f;
}

Fields Fields::CloneReader(const Json& in, CloneTables& tables) {
    Fields f;
    f.mode_ = Mode::CloneRead;
    f.in_ = &in;
    f.tables_ = &tables;
    return f;
}

Fields Fields::Nested(const Json* in, Json* out, std::string_view key) {
    Fields f;
    f.mode_ = mode_;
    f.in_ = in;
    f.out_ = out;
    f.ctx_ = ctx_;
    if (!key.empty()) f.ctx_.owner += "." + std::string(key);
    f.refs_ = refs_;
    f.tables_ = tables_;
    f.holder_ = holder_;
    return f;
}

double Fields::FloatForJson(float f) {
    // The shortest decimal that reads back as this float, turned into the nearest double.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

void Fields::BadValue(std::string_view key, const Json& j) {
    if (mode_ != Mode::Read) return;
    Log::Warning(ctx_.file, ": ", ctx_.nodePath, " ", ctx_.owner, ".", key, ": bad value ", j.dump(),
                 ", default kept");
}

void Fields::ReportUnknownKeys(std::initializer_list<std::string_view> ignore) {
    if (mode_ != Mode::Read || !in_ || !in_->is_object()) return;
    for (auto it = in_->begin(); it != in_->end(); ++it) {
        const std::string& k = it.key();
        if (std::find(visited_.begin(), visited_.end(), k) != visited_.end()) continue;
        if (std::find(ignore.begin(), ignore.end(), std::string_view(k)) != ignore.end()) continue;
        Log::Warning(ctx_.file, ": ", ctx_.nodePath, " ", ctx_.owner, ": unknown key \"", k, "\"");
    }
}

void Fields::AddPendingRef(std::string_view key, const Json& j, std::string componentType,
                           std::function<void(Object*)> assign, std::function<bool(Object*)> accepts) {
    if (!refs_) return;  // plain records carry no refs
    refs_->push_back(PendingRef{holder_, j["ref"].get<std::string>(), std::move(componentType), std::move(assign),
                                std::move(accepts),
                                ctx_.file + ": " + ctx_.nodePath + " " + ctx_.owner + "." + std::string(key)});
}

Object* Fields::CloneTarget(const Json& j) {
    if (!j.is_object() || !j.contains("$ref")) return nullptr;
    size_t slot = j["$ref"].get<size_t>();
    if (slot >= tables_->refs.size()) return nullptr;
    Object* original = tables_->refs[slot].Get();
    if (!original) return nullptr;
    // Refs into the cloned subtree follow the clone; refs outside stay.
    auto it = tables_->remap.find(original->GetInstanceID());
    return it != tables_->remap.end() ? it->second : original;
}

namespace detail {

bool ReadFloats(const Json& j, float* out, int n, const char* const* names) {
    if (j.is_array()) {
        if (j.size() < 2 || static_cast<int>(j.size()) > n) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
        }
        for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}

Json ColorToJson(const Color& c) {
    return Json::array({Fields::FloatForJson(c.r), Fields::FloatForJson(c.g), Fields::FloatForJson(c.b),
                        Fields::FloatForJson(c.a)});
}

bool ColorFromJson(const Json& j, Color& c) {
    if (j.is_string()) return TextFormat::TryParseHtmlColor(j.get<std::string>(), c);
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) return false;
        c = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_object()) {
        static const char* const names[] = {"r", "g", "b", "a"};
        float f[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            f[i] = it->get<float>();
        }
        c = Color{f[0], f[1], f[2], f[3]};
        return true;
    }
    return false;
}

}  // namespace detail
}  // namespace platform
