#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/json_fwd.h"
#include "platform/core/json_tape.h"
#include "platform/core/object.h"

namespace platform {

// Base of everything loaded by path: keeps the path it came from.
class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string name) : Object(std::move(name)) {}
    const std::string& resourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string p) { resourcePath_ = std::move(p); }

private:
    std::string resourcePath_;
};

class TextAsset : public Asset {
public:
    std::string_view TypeName() const override { return "TextAsset"; }
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

// The built-in read-only resources below the resources folder, loaded by path without extension.
// Loads never throw; a missing resource gives null without a log line (callers log when it matters).
// Loaded assets are cached per path and shared.
class Resources {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();

    // Backslashes become "/"; "..", ".", absolute paths, drive letters and empty segments are
    // refused with an error line. Returns the cleaned relative path.
    static std::optional<std::string> CheckPath(std::string_view path);
    // The file for a resource path, trying the extensions in order ("" = as given).
    static std::optional<std::string> FindFile(std::string_view path, std::initializer_list<std::string_view> exts);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<Json> LoadJson(std::string_view path);
    // The same read as a tape (large files read faster).
    static std::optional<JsonTape> LoadJsonTape(std::string_view path);
    // The last segment of a resource path.
    static std::string NameOf(std::string_view path);

    using AnyLoader = std::function<std::shared_ptr<Object>(const std::string& cleanPath)>;
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& cleanPath)> loader) {
        AddLoader(std::type_index(typeid(T)), [loader](const std::string& p) { return std::static_pointer_cast<Object>(loader(p)); });
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
    }
    // Every resource of type T directly in `folder`, sorted by name.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListFolder(folder))
            if (auto a = Load<T>(p)) out.push_back(a);
        return out;
    }
    // Resource paths (without extension) of the files directly in `folder`, sorted by name.
    static std::vector<std::string> ListFolder(std::string_view folder);

    // Drops cached assets nothing else holds.
    static void UnloadUnused();
    static void UnloadAll();
    static size_t CachedCount();

    // For loaders: the file at cleanPath is there but unusable. Later loads give null at once,
    // without reading it again, until UnloadAll or SetRoot.
    template <class T>
    static void MarkBroken(const std::string& cleanPath) {
        AddBroken(std::type_index(typeid(T)), cleanPath);
    }
    static void AddBroken(std::type_index type, const std::string& cleanPath);

    static void AddLoader(std::type_index type, AnyLoader loader);
    static std::shared_ptr<Object> LoadAny(std::type_index type, std::string_view path);

    // A place loads look before the built-in resources, such as the content pack a template is
    // being built from: an asset for (type, clean path), or null to fall back.
    using Source = std::function<std::shared_ptr<Object>(std::type_index type, const std::string& cleanPath)>;
    // While alive, loads on this thread ask `source` first (null: no source). Built-in loads run
    // with no source, so the shared cache never holds an asset resolved against one source's
    // contents.
    class SourceScope {
    public:
        explicit SourceScope(Source source);
        ~SourceScope();
        SourceScope(const SourceScope&) = delete;
        SourceScope& operator=(const SourceScope&) = delete;

    private:
        Source previous_;
    };

private:
    static std::shared_ptr<Object> LoadBuiltIn(std::type_index type, std::string_view path);
};

}  // namespace platform
