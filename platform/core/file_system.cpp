#include "platform/core/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

struct FsState {
    std::string dataPath;
    bool dataPathReady = false;
    std::string cachePath;
    bool failNextWrite = false;
};

FsState& State() {
    static FsState state;
    return state;
}

std::string DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg != '\0') return FileSystem::Join(xdg, "qllby");
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return FileSystem::Join(home, ".local/share/qllby");
    return "qllby-data";  // no home at all: keep data beside the working folder
}

std::optional<std::string> ReadRaw(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        Log::Warning("FileSystem: not a file: ", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("FileSystem: cannot open ", path, ": ", std::strerror(errno));
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Warning("FileSystem: cannot read ", path);
        return std::nullopt;
    }
    return data;
}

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

bool WriteAtomic(const std::string& path, const char* data, size_t size, bool createFolders) {
    static std::atomic<uint64_t> counter{0};
    if (path.empty()) {
        Log::Warning("FileSystem: write to an empty path");
        return false;
    }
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
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1, std::memory_order_relaxed));

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("FileSystem: cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    bool ok = WriteFd(fd, data, size) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    FsState& state = State();
    if (ok && state.failNextWrite) {
        state.failNextWrite = false;
        ok = false;
        savedErrno = EIO;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Warning("FileSystem: cannot write ", path, ": ", std::strerror(savedErrno));
        return false;
    }
    // Sync the folder too so the rename itself survives a power cut; failure here is harmless.
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Drops empty trailing elements ("a/b/" → a, b) so folder and path compare element by element.
std::vector<fs::path> Elements(const fs::path& p) {
    std::vector<fs::path> out;
    for (const fs::path& part : p) {
        if (!part.empty() && part != ".") out.push_back(part);
    }
    return out;
}

}  // namespace

void FileSystem::SetPersistentDataPath(std::string path) {
    FsState& state = State();
    state.dataPath = std::move(path);
    state.dataPathReady = false;
}

const std::string& FileSystem::PersistentDataPath() {
    FsState& state = State();
    if (state.dataPath.empty()) state.dataPath = DefaultDataPath();
    if (!state.dataPathReady) {
        std::error_code ec;
        fs::create_directories(state.dataPath, ec);
        if (ec) {
            Log::Warning("FileSystem: cannot create ", state.dataPath, ": ", ec.message());
        } else {
            state.dataPathReady = true;
        }
    }
    return state.dataPath;
}

void FileSystem::SetCachePath(std::string path) { State().cachePath = std::move(path); }

std::string FileSystem::CachePath() {
    const FsState& state = State();
    if (!state.cachePath.empty()) return state.cachePath;
    return Join(PersistentDataPath(), "cache");
}

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> FileSystem::ReadAllText(const std::string& path) {
    std::optional<std::string> text = ReadRaw(path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const std::string& path) {
    std::optional<std::string> raw = ReadRaw(path);
    if (!raw) return std::nullopt;
    return std::vector<uint8_t>(raw->begin(), raw->end());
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
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return false;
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
    return fs::is_directory(path, ec);
}

bool FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec && !fs::is_directory(path)) {
        Log::Warning("FileSystem: cannot create ", path, ": ", ec.message());
        return false;
    }
    return fs::is_directory(path, ec);
}

bool FileSystem::GlobMatch(std::string_view pattern, std::string_view name) {
    // Iterative match with backtracking to the last '*': linear in practice, no recursion.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> FileSystem::ListFiles(const std::string& dir, std::string_view pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeEc;
        if (!entry.is_regular_file(typeEc)) continue;
        std::string name = entry.path().filename().string();
        if (GlobMatch(pattern, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileSystem::DeleteFilesIn(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return false;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeEc;
        if (!entry.is_directory(typeEc)) files.push_back(entry.path());
    }
    bool ok = true;
    for (const fs::path& file : files) {
        std::error_code removeEc;
        fs::remove(file, removeEc);
        if (removeEc) {
            Log::Warning("FileSystem: cannot delete ", file.string(), ": ", removeEc.message());
            ok = false;
        }
    }
    return ok;
}

bool FileSystem::DeleteDirectory(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(dir, ec))) return false;
    fs::remove_all(dir, ec);
    if (ec) {
        Log::Warning("FileSystem: cannot delete folder ", dir, ": ", ec.message());
        return false;
    }
    return true;
}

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
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    const bool drive = name.size() >= 2 && name[1] == ':' &&
                       ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    return !drive;
}

std::optional<std::string> FileSystem::SafeJoin(std::string_view folder, std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Warning("FileSystem: refused unsafe file name \"", name, "\" in ", folder);
        return std::nullopt;
    }
    return Join(folder, name);
}

bool FileSystem::MoveAside(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return false;
    const std::string bad = path + ".bad";
    // rename(2) replaces an older file atomically; only a folder in the way needs removing.
    if (fs::is_directory(fs::symlink_status(bad, ec))) fs::remove_all(bad, ec);
    if (::rename(path.c_str(), bad.c_str()) != 0) {
        Log::Warning("FileSystem: cannot move ", path, " aside: ", std::strerror(errno));
        return false;
    }
    return true;
}

bool FileSystem::IsInside(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty()) return false;
    std::error_code ec;
    const std::vector<fs::path> outer = Elements(fs::absolute(folder, ec).lexically_normal());
    if (ec) return false;
    const std::vector<fs::path> inner = Elements(fs::absolute(path, ec).lexically_normal());
    if (ec) return false;
    if (inner.size() <= outer.size()) return false;
    return std::equal(outer.begin(), outer.end(), inner.begin());
}

bool FileSystem::DeleteFileIn(const std::string& folder, std::string_view name) {
    const std::optional<std::string> path = SafeJoin(folder, name);
    if (!path) return false;
    return DeleteFile(*path);
}

}  // namespace platform
