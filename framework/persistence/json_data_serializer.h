#pragma once
#include "framework/persistence/i_data_serializer.h"

// Records as compact JSON text files, keys in the records' declaration order.
//
// Every save replaces its file atomically, so a crash mid-save leaves the previous file whole.
// Folders inside the persistent data folder are created as needed; elsewhere a missing folder
// makes the save fail. A file that exists but is not the record's JSON (empty, torn, not an
// object, unreadable) is logged and moved aside to "<path>.bad" before Load reports nothing, so
// the defaults its persister then writes never destroy what was there.
class JsonDataSerializer : public IDataSerializer {
public:
    bool Exists(const std::string& path) override;
    void Delete(const std::string& path) override;

protected:
    bool SaveRecordTo(const RecordAccess& record, const std::string& path) override;
    std::string RecordToJson(const RecordAccess& record, bool isPrettyPrint) override;
    bool LoadRecordFrom(const std::string& path, RecordAccess& record) override;
    bool LoadRecordText(std::string_view jsonString, RecordAccess& record) override;
};
