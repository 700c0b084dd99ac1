#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Files under the persistent data folder and the pack cache. Every write replaces its target
// atomically: the bytes go to ".qllby-<pid>-<n>.tmp" in the same folder (short whatever the
// target's name), are flushed and synced, then renamed over the target, so a crash or a failed
// write never leaves a torn file. Text is written as given (UTF-8, no BOM). Paths built from data
// go through SafeJoin. A path inside the data folder that a link would lead out of it is refused
// by every read, write, listing and delete here.
class FileSystem {
public:
    // Defaults to $XDG_DATA_HOME/qllby, else $HOME/.local/share/qllby; created on first use.
    static void SetPersistentDataPath(std::string path);
    static const std::string& PersistentDataPath();
    // PersistentDataPath()/cache unless set; not created until something is written there.
    static void SetCachePath(std::string path);
    static std::string CachePath();
    // Deletes the temporary files interrupted saves left anywhere below the data folder, except
    // those of processes still running. Returns how many went; called once at start-up.
    static int RemoveStaleTemporaryFiles();

    static bool Exists(const std::string& path);  // a regular file
    // A missing file gives nullopt with no log line. A leading UTF-8 BOM is dropped from text.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
    // False (with a warning) on any failure, leaving the old file whole. Missing folders are
    // created only when asked.
    static bool WriteAllText(const std::string& path, std::string_view text, bool createFolders = false);
    static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool createFolders = false);
    // As WriteAllText, but a file that already holds exactly `text` is left as it is (true).
    static bool WriteAllTextIfChanged(const std::string& path, std::string_view text, bool createFolders = false);
    // Between Begin and End (nested pairs count as one), each write still syncs its file before
    // the rename, but the folders the renames changed are synced once, at the last End: a save of
    // several files costs one folder sync each instead of one per file.
    static void BeginWriteBatch();
    static void EndWriteBatch();
    // Makes the next write fail after its temporary file is written, as a full disk would.
    static void SetWriteFailureForTest(bool failNextWrite);

    // True when a file was deleted; false when there was none (no log line) or on an error.
    static bool DeleteFile(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static bool CreateDirectory(const std::string& path);  // nested; true if it exists after
    // File names (not paths) in dir matching a glob of '*' and '?', sorted by name.
    static std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern = "*");
    // Deletes the files directly in dir, leaving folders. False when dir is missing or a
    // file could not be deleted.
    static bool DeleteFilesIn(const std::string& dir);
    // Recursive. False when there was no such folder or it could not be removed.
    static bool DeleteDirectory(const std::string& dir);

    // Plain join with one separator; no safety check (see SafeJoin).
    static std::string Join(std::string_view a, std::string_view b);
    // folder/name when name is a single plain file name; nullopt (with a warning) for "", ".",
    // "..", anything holding '/' or '\\', a drive prefix such as "C:", or a NUL.
    static std::optional<std::string> SafeJoin(std::string_view folder, std::string_view name);
    static bool IsSafeName(std::string_view name);
    // Renames a corrupt file to "<path>.bad", else "<path>.bad-2", "-3", ..., the first name that
    // is free: nothing already there is replaced or deleted. The new path, or nullopt (with a
    // warning unless path is missing) when it could not be moved.
    static std::optional<std::string> MoveAside(const std::string& path);
    // True when path lies strictly below folder, both normalised and with links resolved.
    static bool IsInside(const std::string& folder, const std::string& path);
    // Deletes folder/name only when name passes SafeJoin.
    static bool DeleteFileIn(const std::string& folder, std::string_view name);

    static bool GlobMatch(std::string_view pattern, std::string_view name);
};

}  // namespace platform
