/*
 * Reads, writes, lists and deletes files, with extra rules for the data folder: Reachable refuses
 * a path there that a link leads out of. Writes end in WriteAtomic, which fills and syncs a
 * temporary file beside the target and then renames it over the target, so a reader finds either
 * the old content or the new. The configured paths, the write batch and the test failure flag sit
 * in one FsState shared by the whole process.
 */
#include "platform/core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// An empty dataPath means none was set and the default has not been stored yet. dataPathReady
// tells that the folder was created, and foldersToSync holds each folder written to during a batch
// once, until the outermost EndWriteBatch.
struct FsState {
    std::string dataPath;
    bool dataPathReady = false;
    std::string cachePath;
    bool failNextWrite = false;
    int batchDepth = 0;
    std::vector<std::string> foldersToSync;
};

FsState& State() {
    // Built on first use, so a call made while other statics are being initialised still finds it
    // ready.
    static FsState state;
    return state;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; otherwise the data would land in a
    // relative "qllby" folder.
    if (xdg != nullptr && *xdg != '\0') return FileSystem::Join(xdg, "qllby");
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return FileSystem::Join(home, ".local/share/qllby");
    return "qllby-data";  // no home at all: keep data beside the working folder
}

// The data folder as configured, without creating it.
std::string ConfiguredDataPath() {
    // The path checks come through here instead of PersistentDataPath, so that merely asking about
    // a path creates no folder.
    const FsState& state = State();
    return state.dataPath.empty() ? DefaultDataPath() : state.dataPath;
}

// Drops empty trailing elements ("a/b/" → a, b) so folder and path compare element by element.
std::vector<fs::path> Elements(const fs::path& p) {
    std::vector<fs::path> out;
    for (const fs::path& part : p) {
        if (!part.empty() && part != ".") out.push_back(part);
    }
    return out;
}

// Both absolute and normalised.
bool AtOrBelow(const fs::path& folder, const fs::path& path, bool strictly) {
    // Comparing whole elements instead of text keeps "/data2" from counting as being inside
    // "/data".
    const std::vector<fs::path> outer = Elements(folder);
    const std::vector<fs::path> inner = Elements(path);
    if (inner.size() < outer.size() || (strictly && inner.size() == outer.size())) return false;
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

// Folds "." and ".." as text alone, without looking at links; nullopt when the path cannot be made
// absolute.
std::optional<fs::path> Lexical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return std::nullopt;
    return p.lexically_normal();
}

// Links resolved for the part that exists, the rest normalised.
std::optional<fs::path> Resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return std::nullopt;
    return p.lexically_normal();
}

// Judged by the text of the path, so a link in the data folder counts as inside wherever it
// points. Reachable relies on this to pick the paths whose links it must resolve.
bool InDataFolder(const std::string& path) {
    const std::optional<fs::path> lexicalRoot = Lexical(ConfiguredDataPath());
    const std::optional<fs::path> lexicalPath = Lexical(path);
    return lexicalRoot && lexicalPath && AtOrBelow(*lexicalRoot, *lexicalPath, false);
}

// A path at or below the data folder must stay there once links are resolved; anything else
// is none of this check's business.
bool Reachable(const std::string& path, bool warn = true) {
    if (!InDataFolder(path)) return true;
    // The root is resolved as well, so a data folder that is itself reached through a link does
    // not refuse its own files. A path that cannot be resolved is refused.
    const std::optional<fs::path> realRoot = Resolved(ConfiguredDataPath());
    const std::optional<fs::path> realPath = Resolved(path);
    if (realRoot && realPath && AtOrBelow(*realRoot, *realPath, false)) return true;
    if (warn) Log::Warning("FileSystem: refused ", path, ": a link leads out of the data folder");
    return false;
}

constexpr std::string_view kTempPrefix = ".qllby-";
constexpr std::string_view kTempSuffix = ".tmp";

// "<pid>-<n>" exactly: the pid.
std::optional<pid_t> ParsePidAndCounter(std::string_view text) {
    const size_t dash = text.find('-');
    // At most nine characters before the dash keep the number within a 32-bit pid, so the
    // conversion below cannot overflow. The counter is never converted and may have any length.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == text.size()) return std::nullopt;
    const auto digits = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Signs, spaces and a second dash all fail here: "12-3-4" leaves "3-4" as the counter and
    // gives no pid.
    if (!digits(text.substr(0, dash)) || !digits(text.substr(dash + 1))) return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(text.substr(0, dash))));
}

// The process that wrote a temporary save file: ".qllby-<pid>-<n>.tmp", or the older
// "<name>.tmp-<pid>-<n>"; nullopt when the name is neither.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    // The size test makes sure that prefix and suffix do not overlap and that something lies
    // between them: ".qllby-120-7.tmp" leaves "120-7", so pid 120.
    if (name.size() > kTempPrefix.size() + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
        name.ends_with(kTempSuffix))
        return ParsePidAndCounter(
            name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size()));
    // Searching from the end lets the target's own name contain ".tmp-" too. The mark is 5
    // characters long, so "a.json.tmp-120-7" leaves "120-7".
    const size_t mark = name.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    return ParsePidAndCounter(name.substr(mark + 5));
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does but may
// not be signalled. The pid must be positive because kill treats 0 and negative values as process
// groups. A pid in use again by another process reads as alive, so its file is kept.
bool ProcessAlive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// The longest prefix of name within `bytes` that does not cut a UTF-8 sequence.
std::string Utf8Prefix(const std::string& name, size_t bytes) {
    if (name.size() <= bytes) return name;
    while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) --bytes;
    // The loop stops where name[bytes] starts a character, so the cut falls between characters:
    // with a two-byte character at bytes 2 and 3, a limit of 3 becomes 2.
    return name.substr(0, bytes);
}

// rename(2) that fails with EEXIST instead of replacing what is at `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors are taken to mean that the flag or the call is unsupported, and the
    // fallbacks follow. Any other error, EEXIST included, is the answer itself.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // File systems without the flag: a hard link cannot replace anything either.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str());
    // Hard links cannot be made to folders, nor on some file systems, so the other link errors go
    // on to a look followed by a plain rename.
    if (errno == EEXIST) return -1;
    std::error_code ec;
    // symlink_status also finds a dangling link, which a check that follows links would report as
    // absent.
    if (fs::exists(fs::symlink_status(to, ec))) {
        // Set by hand because RenameAside reads errno to decide whether to try the next name.
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// Returns the whole file as raw bytes, an empty string for an empty file. A missing file gives
// nullopt without a warning, while a refused, unsuitable or failing one is logged.
std::optional<std::string> ReadRaw(const std::string& path) {
    if (!Reachable(path)) return std::nullopt;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    // Links have been followed by now, so a link to a file passes. Stopping other kinds here
    // matters because opening a pipe, for one, could block.
    if (!fs::is_regular_file(status)) {
        Log::Warning("FileSystem: not a file: ", path);
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("FileSystem: cannot open ", path, ": ", std::strerror(errno));
        return std::nullopt;
    }
    // One read of the size the file has now, then on to the end in case it grew: saves run to
    // megabytes, and growing a string a character at a time showed in the restore's profile.
    struct stat st {};
    std::string data;
    // The spare byte lets the read that finds the end fit without doubling the buffer: a 100-byte
    // file gets 101 bytes, the first read fills 100 and the next returns 0. A reported size of 0
    // is not trusted to mean empty, so reading still starts with 4096 bytes.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.resize(static_cast<size_t>(st.st_size) + 1);
    else data.resize(4096);
    size_t used = 0;
    for (;;) {
        // There must be room left before each read: asking for 0 bytes would return 0 and look
        // like the end of the file.
        if (used == data.size()) data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
        if (n < 0) {
            // A signal broke in before any data arrived, so the same read is tried again.
            if (errno == EINTR) continue;
            Log::Warning("FileSystem: cannot read ", path);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    data.resize(used);
    return data;
}

// Renames what is at `path` (a file, a folder, or a link itself, never its target) to the first
// free "<path>.bad", "<path>.bad-2", ...
std::optional<std::string> RenameAside(const std::string& path) {
    const fs::path source(path);
    const std::string name = source.filename().string();
    // A path ending in a slash has no file name to put the suffix on.
    if (name.empty()) return std::nullopt;
    constexpr size_t kNameMax = 255;
    constexpr int kMaxCopies = 1000;
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        // The suffix comes out of the 255 bytes: ".bad" leaves 251 for the name, ".bad-2" leaves
        // 249.
        const std::string suffix = copy == 1 ? ".bad" : ".bad-" + std::to_string(copy);
        // A name near the limit is shortened so its twin still fits.
        const std::string aside = (source.parent_path() / (Utf8Prefix(name, kNameMax - suffix.size()) + suffix)).string();
        if (RenameNoReplace(path, aside) == 0) return aside;
        // Only a name already taken is worth another number; other errors end the search at once.
        if (errno != EEXIST && errno != ENOTEMPTY) {
            Log::Warning("FileSystem: cannot move ", path, " aside: ", std::strerror(errno));
            return std::nullopt;
        }
    }
    Log::Warning("FileSystem: cannot move ", path, " aside: ", kMaxCopies, " copies are there already");
    return std::nullopt;
}

// A file's own name in the data folder taken by a folder, or by a link leading out of the data
// folder, would fail that write on every run, and a save would be lost each time. The obstacle
// is moved aside, kept as it is, and the write goes on. A folder on the way that leads out
// stays refused.
void ClearTheWay(const std::string& path) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    // Only entries in the data folder are moved aside; a folder or link elsewhere is left as it
    // is.
    if (ec || !fs::exists(own) || !InDataFolder(path)) return;
    const bool folder = fs::is_directory(own);
    bool linkOut = false;
    if (fs::is_symlink(own)) {
        // Where the link points, even when nothing is there yet (weakly_canonical would stop at
        // a dangling link and call it inside).
        fs::path to = fs::read_symlink(path, ec);
        // A relative link counts from the folder that holds it, not from the working folder.
        if (!ec && to.is_relative()) to = fs::path(path).parent_path() / to;
        // A link that cannot be read counts as leading out. One that stays inside is left here,
        // and the rename in WriteAtomic later replaces it.
        linkOut = ec || !Reachable(path, false) || !Reachable(to.string(), false) || !InDataFolder(to.string());
    }
    if (!folder && !linkOut) return;
    const std::string parent = fs::path(path).parent_path().string();
    // The rename happens in the parent, so a parent that leads out of the data folder must stop
    // it, or an entry outside would be renamed.
    if (!parent.empty() && !Reachable(parent, false)) return;
    if (const std::optional<std::string> aside = RenameAside(path))
        Log::Warning("FileSystem: ", path, " was taken by ", folder ? "a folder" : "a link out of the data folder",
                     "; moved aside to ", *aside);
}

// One write may take fewer bytes than asked, so the loop goes on with the rest: 4 taken of 10
// leaves 6. A size of 0 succeeds at once, and after false errno still holds the cause.
bool WriteFd(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Failure here is harmless: the file itself was synced before its rename.
void SyncFolder(const std::string& dir) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// Runs in a fixed order: clear the name, check the path, create folders, write and sync the
// temporary file, rename it, sync the folder. After a false return a regular file already at path
// still has its old content.
bool WriteAtomic(const std::string& path, const char* data, size_t size, bool createFolders) {
    // Together with the pid it gives each write of this process its own temporary name.
    static std::atomic<uint64_t> counter{0};
    if (path.empty()) {
        Log::Warning("FileSystem: write to an empty path");
        return false;
    }
    // Has to run before the check below, which would refuse a target that is itself a link leading
    // out.
    ClearTheWay(path);
    if (!Reachable(path)) return false;
    const fs::path target(path);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    if (createFolders && !folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            Log::Warning("FileSystem: cannot create ", folder.string(), ": ", ec.message());
            return false;
        }
    }
    // Named apart from the target, so a target name near the 255-byte limit still saves.
    const std::string temp =
        (folder / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                   std::to_string(counter.fetch_add(1, std::memory_order_relaxed)) + std::string(kTempSuffix)))
            .string();

    // O_EXCL fails on a name already in use instead of writing into that file. The temporary file
    // lies in the target's folder because a rename cannot cross file systems.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("FileSystem: cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    // The content must be on disk before the rename, or a power cut could leave the target's name
    // on an incomplete file.
    bool ok = WriteFd(fd, data, size) && ::fsync(fd) == 0;
    // Kept now, since close and unlink may change errno before the warning prints it.
    int savedErrno = errno;
    // close can report a late write error. It counts only when nothing failed earlier, so the
    // first cause is the one logged.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    FsState& state = State();
    // Used up by the first write that gets this far. The temporary file exists by then, so the
    // cleanup below runs as it would for a real error.
    if (ok && state.failNextWrite) {
        state.failNextWrite = false;
        ok = false;
        savedErrno = EIO;
    }
    // Replaces the entry at path in one step; a link there is itself replaced and its target left
    // untouched.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Warning("FileSystem: cannot write ", path, ": ", std::strerror(savedErrno));
        return false;
    }
    // Sync the folder too so the rename itself survives a power cut (in a batch, once at its end).
    const std::string dir = folder.empty() ? "." : folder.string();
    if (state.batchDepth > 0) {
        // Ten files written to one folder leave a single entry, so the end of the batch syncs it
        // once.
        if (std::find(state.foldersToSync.begin(), state.foldersToSync.end(), dir) == state.foldersToSync.end())
            state.foldersToSync.push_back(dir);
    } else {
        SyncFolder(dir);
    }
    return true;
}

}  // namespace

void FileSystem::SetPersistentDataPath(std::string path) {
    FsState& state = State();
    state.dataPath = std::move(path);
    // The new folder may not exist yet, so the next PersistentDataPath call has to create it.
    state.dataPathReady = false;
}

// The reference points into the shared state, so a later SetPersistentDataPath changes the string
// behind it. Callers that need the old value must copy it.
const std::string& FileSystem::PersistentDataPath() {
    FsState& state = State();
    if (state.dataPath.empty()) state.dataPath = DefaultDataPath();
    if (!state.dataPathReady) {
        std::error_code ec;
        fs::create_directories(state.dataPath, ec);
        if (ec) {
            Log::Warning("FileSystem: cannot create ", state.dataPath, ": ", ec.message());
        } else {
            // Left false after a failure, so each later call tries again; the path is returned
            // either way.
            state.dataPathReady = true;
        }
    }
    return state.dataPath;
}

void FileSystem::SetCachePath(std::string path) { State().cachePath = std::move(path); }

std::string FileSystem::CachePath() {
    const FsState& state = State();
    if (!state.cachePath.empty()) return state.cachePath;
    // Worked out on each call, so it follows a change of the data path. This creates the data
    // folder but not "cache" itself.
    return Join(PersistentDataPath(), "cache");
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && Reachable(path);
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) {
    std::optional<std::string> text = ReadRaw(path);
    // These three bytes are the UTF-8 byte order mark, dropped so that parsers see the first real
    // character. ReadAllBytes keeps them.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const std::string& path) {
    std::optional<std::string> raw = ReadRaw(path);
    if (!raw) return std::nullopt;
    return std::vector<uint8_t>(raw->begin(), raw->end());
}

bool FileSystem::WriteAllTextIfChanged(const std::string& path, std::string_view text, bool createFolders) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // Only a file of equal size is worth reading. If it matches, the sync and rename are spared
    // and the modification time stays; a failed read or a difference falls through to a normal
    // write.
    if (!ec && size == text.size() && fs::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::string held(text.size(), '\0');
        if (in.read(held.data(), static_cast<std::streamsize>(held.size())) && held == text) return true;
    }
    return WriteAtomic(path, text.data(), text.size(), createFolders);
}

// Batches nest. Files are still synced and renamed one by one inside a batch; just the folder
// syncs wait.
void FileSystem::BeginWriteBatch() { ++State().batchDepth; }

void FileSystem::EndWriteBatch() {
    FsState& state = State();
    // An end without a begin is ignored, so the depth cannot go below 0. An inner end, taking 2 to
    // 1, returns here and leaves the syncs to the outer one.
    if (state.batchDepth == 0 || --state.batchDepth > 0) return;
    for (const std::string& dir : state.foldersToSync) SyncFolder(dir);
    state.foldersToSync.clear();
}

bool FileSystem::WriteAllText(const std::string& path, std::string_view text, bool createFolders) {
    return WriteAtomic(path, text.data(), text.size(), createFolders);
}

bool FileSystem::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool createFolders) {
    return WriteAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), createFolders);
}

void FileSystem::SetWriteFailureForTest(bool failNextWrite) { State().failNextWrite = failNextWrite; }

bool FileSystem::DeleteFile(const std::string& path) {
    std::error_code ec;
    // Looks at the entry itself, so deleting a link removes the link and keeps its target. A
    // missing file gives false without a warning.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status) || !Reachable(path)) return false;
    if (fs::is_directory(status)) {
        Log::Warning("FileSystem: not deleting folder ", path, " as a file");
        return false;
    }
    if (!fs::remove(path, ec) || ec) {
        Log::Warning("FileSystem: cannot delete ", path, ": ", ec.message());
        return false;
    }
    return true;
}

bool FileSystem::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec) && Reachable(path);
}

bool FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty() || !Reachable(path)) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // An error does not matter if the folder is there after all, for instance because another
    // process created it first.
    if (ec && !fs::is_directory(path)) {
        Log::Warning("FileSystem: cannot create ", path, ": ", ec.message());
        return false;
    }
    return fs::is_directory(path, ec);
}

// The whole name must match, and matching goes by bytes: '?' takes one byte, so it does not cover
// a multi-byte UTF-8 character.
bool FileSystem::GlobMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with backtracking to the last '*': linear in practice, no recursion.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star takes nothing at first; star and resume remember where to come back to when
            // the rest fails.
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Lets the star take one more byte and tries the rest again. With "a*c" on "abcbc", c
            // first matches at index 2 but the name goes on, so resume moves to 3 and then 4,
            // where both end together.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Pattern left over after its stars were skipped still needs bytes: "ab*" matches "ab", "ab?"
    // does not.
    return p == pattern.size();
}

// Gives bare names without the folder and does not enter subfolders. A folder that is missing,
// refused or cannot be opened gives an empty list, just like an empty one.
std::vector<std::string> FileSystem::ListFiles(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> names;
    if (!Reachable(dir)) return names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc)) continue;
        std::string name = entry.path().filename().string();
        if (GlobMatch(pattern, name)) names.push_back(std::move(name));
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The order is by
    // bytes: "file10" comes before "file2".
    std::sort(names.begin(), names.end());
    return names;
}

bool FileSystem::DeleteFilesIn(const std::string& dir) {
    if (!Reachable(dir)) return false;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return false;
    // Collected first and deleted afterwards, because whether a running walk notices removed
    // entries is unspecified.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeEc;
        // Subfolders stay, and so do links to folders, since this test follows links.
        if (!entry.is_directory(typeEc)) files.push_back(entry.path());
    }
    bool ok = true;
    for (const fs::path& file : files) {
        std::error_code removeEc;
        fs::remove(file, removeEc);
        if (removeEc) {
            Log::Warning("FileSystem: cannot delete ", file.string(), ": ", removeEc.message());
            // One failure makes the result false, but the remaining files are still tried.
            ok = false;
        }
    }
    return ok;
}

bool FileSystem::DeleteDirectory(const std::string& dir) {
    std::error_code ec;
    // Testing the entry itself turns away a link to a folder. remove_all in turn deletes links it
    // meets inside without following them.
    if (!fs::is_directory(fs::symlink_status(dir, ec)) || !Reachable(dir)) return false;
    fs::remove_all(dir, ec);
    if (ec) {
        Log::Warning("FileSystem: cannot delete folder ", dir, ": ", ec.message());
        return false;
    }
    return true;
}

// "a" and "a/" joined with "b" both give "a/b", and an empty side adds no slash. An absolute b is
// appended as text, where the / operator of fs::path would let it replace a.
std::string FileSystem::Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

bool FileSystem::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length of 3 keeps the zero byte in the set; without it the view would end
    // before that byte.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Catches a leading drive letter such as "C:x", while "10:30" passes because its second
    // character is not a colon.
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return !drive;
}

std::optional<std::string> FileSystem::SafeJoin(std::string_view folder, std::string_view name) {
    // Only name is checked; folder is taken as the caller gives it.
    if (!IsSafeName(name)) {
        Log::Warning("FileSystem: refused unsafe file name \"", name, "\" in ", folder);
        return std::nullopt;
    }
    return Join(folder, name);
}

std::optional<std::string> FileSystem::MoveAside(const std::string& path) {
    std::error_code ec;
    // A dangling link counts as present and can be moved aside; a missing path gives nullopt
    // without a warning.
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    if (!Reachable(path)) return std::nullopt;
    return RenameAside(path);
}

bool FileSystem::IsInside(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty()) return false;
    // Resolving both sides keeps a link from making an outside path look inside. The folder does
    // not count as inside itself.
    const std::optional<fs::path> outer = Resolved(folder);
    const std::optional<fs::path> inner = Resolved(path);
    return outer && inner && AtOrBelow(*outer, *inner, true);
}

int FileSystem::RemoveStaleTemporaryFiles() {
    const std::string root = PersistentDataPath();
    std::vector<fs::path> stale;
    std::error_code ec;
    // Links are not followed: only the data folder's own files are looked at.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        if (!fs::is_regular_file(it->symlink_status(typeEc))) continue;
        const std::optional<pid_t> owner = TemporaryOwner(it->path().filename().string());
        // Names of another form are left alone. Files of this process or of another running one
        // are kept, as their save may still be under way.
        if (!owner || *owner == ::getpid() || ProcessAlive(*owner)) continue;
        stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& file : stale) {
        std::error_code removeEc;
        if (fs::remove(file, removeEc)) {
            ++removed;
        } else if (removeEc) {
            // No removal and no error means the file was already gone, so it is neither counted
            // nor logged.
            Log::Warning("FileSystem: cannot delete stale ", file.string(), ": ", removeEc.message());
        }
    }
    if (removed > 0) Log::Info("FileSystem: removed ", removed, " temporary file(s) of interrupted saves");
    return removed;
}

bool FileSystem::DeleteFileIn(const std::string& folder, std::string_view name) {
    const std::optional<std::string> path = SafeJoin(folder, name);
    // A refused name ends here, before DeleteFile sees any path.
    if (!path) return false;
    return DeleteFile(*path);
}

}  // namespace platform
