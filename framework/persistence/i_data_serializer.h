#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/json_fwd.h"
#include "platform/data/fields.h"
#include "platform/data/json_record.h"
#include "platform/core/json_view.h"

// A saved record: a struct listing its fields in Describe, or a type with its own JSON form.
template <class T>
concept SaveRecord = platform::Describable<T> || platform::HasFieldCodec<T>;

// The storage back end every persister writes through. The typed operations are thin wrappers;
// the back end itself sees a record only as "write yourself to JSON / fill yourself from JSON".
class IDataSerializer {
public:
    class RecordAccess {
    public:
        virtual ~RecordAccess() = default;
        virtual void Write(platform::Json& out) const = 0;
        // The compact text of what Write builds, written without the document.
        virtual void WriteText(std::string& out) const = 0;
        // False when the JSON is not this record's form at all.
        virtual bool Read(platform::JsonView json, const std::string& source) = 0;
    };

    virtual ~IDataSerializer() = default;

    // False when the file could not be written; the previous file is then left whole.
    template <SaveRecord T>
    bool Save(const T& data, const std::string& path) {
        return SaveRecordTo(Access<T>(const_cast<T&>(data)), path);
    }
    template <SaveRecord T>
    std::string ToJson(const T& data, bool isPrettyPrint) {
        return RecordToJson(Access<T>(const_cast<T&>(data)), isPrettyPrint);
    }
    // Nothing when no file is there, or when the file could not be read as a T.
    template <SaveRecord T>
    std::optional<T> Load(const std::string& path) {
        T out{};
        Access<T> access(out);
        if (!LoadRecordFrom(path, access)) return std::nullopt;
        return out;
    }
    // Text that is not a T gives a T with its defaults.
    template <SaveRecord T>
    T LoadJsonText(std::string_view jsonString) {
        T out{};
        Access<T> access(out);
        LoadRecordText(jsonString, access);
        return out;
    }
    virtual bool Exists(const std::string& path) = 0;
    virtual void Delete(const std::string& path) = 0;

protected:
    virtual bool SaveRecordTo(const RecordAccess& record, const std::string& path) = 0;
    virtual std::string RecordToJson(const RecordAccess& record, bool isPrettyPrint) = 0;
    virtual bool LoadRecordFrom(const std::string& path, RecordAccess& record) = 0;
    virtual bool LoadRecordText(std::string_view jsonString, RecordAccess& record) = 0;

private:
    template <SaveRecord T>
    class Access final : public RecordAccess {
    public:
        explicit Access(T& record) : record_(record) {}
        void Write(platform::Json& out) const override {
            platform::Fields writer = platform::Fields::Writer(out);
            writer.EncodeTo(record_, out);
        }
        void WriteText(std::string& out) const override { platform::Fields::WriteText(record_, out); }
        bool Read(platform::JsonView json, const std::string& source) override {
            if constexpr (platform::Describable<T>) {
                return platform::JsonRecord::FromJsonValue(json, record_, source);
            } else {
                platform::Fields reader = platform::Fields::Reader(json, platform::Fields::Context{source, "", ""});
                return reader.Decode(json, record_, "");
            }
        }

    private:
        T& record_;
    };
};
