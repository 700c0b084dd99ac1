#include "framework/persistence/json_data_serializer.h"

#include <nlohmann/json.hpp>

#include "platform/core/file_system.h"
#include "platform/core/log.h"
#include "platform/core/json_tape.h"

using namespace platform;

namespace {

// Text in a record may hold broken UTF-8 (names typed or downloaded); it is written with
// replacement characters rather than failing the whole save.
std::string Dump(const Json& j, bool pretty) {
    return j.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

// Nothing when the text is not a JSON object or array; `why` says what it was. Saves are read
// from a tape: a location's save is large.
std::optional<JsonTape> ParseRecord(std::string_view text, std::string& why) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        why = "it is empty";
        return std::nullopt;
    }
    std::optional<JsonTape> tape = JsonTape::Parse(text);
    if (!tape) {
        why = "it is not valid JSON";
        return std::nullopt;
    }
    if (!tape->Root().is_structured()) {
        why = "it holds no record";
        return std::nullopt;
    }
    return tape;
}

}  // namespace

bool JsonDataSerializer::Exists(const std::string& path) { return FileSystem::Exists(path); }

void JsonDataSerializer::Delete(const std::string& path) { FileSystem::DeleteFile(path); }

bool JsonDataSerializer::SaveRecordTo(const RecordAccess& record, const std::string& path) {
    const bool createFolders = FileSystem::IsInside(FileSystem::PersistentDataPath(), path);
    // A save rewrites every record; most of them hold what their file already does.
    return FileSystem::WriteAllTextIfChanged(path, RecordToJson(record, false), createFolders);
}

std::string JsonDataSerializer::RecordToJson(const RecordAccess& record, bool isPrettyPrint) {
    if (!isPrettyPrint) {
        std::string text;
        record.WriteText(text);
        return text;
    }
    Json out;
    record.Write(out);
    return Dump(out, isPrettyPrint);
}

bool JsonDataSerializer::LoadRecordFrom(const std::string& path, RecordAccess& record) {
    if (!FileSystem::Exists(path)) return false;
    std::string why;
    auto text = FileSystem::ReadAllText(path);
    if (!text) {
        why = "it cannot be opened";
    } else if (auto tape = ParseRecord(*text, why)) {
        if (record.Read(tape->Root(), path)) return true;
        why = "it does not hold the expected record";
    }
    if (std::optional<std::string> aside = FileSystem::MoveAside(path))
        Log::Warning("save file ", path, " cannot be read (", why, "); kept as ", *aside);
    else
        Log::Error("save file ", path, " cannot be read (", why, ") nor moved aside");
    return false;
}

bool JsonDataSerializer::LoadRecordText(std::string_view jsonString, RecordAccess& record) {
    // A record that was never saved is stored as no text at all: plain defaults, nothing to report.
    if (jsonString.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
    std::string why;
    if (auto tape = ParseRecord(jsonString, why)) {
        if (record.Read(tape->Root(), "")) return true;
        why = "it does not hold the expected record";
    }
    Log::Warning("record text cannot be read (", why, "); defaults used");
    return false;
}
