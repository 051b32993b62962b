/*
 * Reads whole files, and replaces them through a temporary file that is renamed over the target.
 * FileBatch carries every replacement: add writes the text and starts it towards the disk, commit
 * waits, renames and flushes the folders. replace_file is a batch of one, and copy_file is a read
 * followed by that. Replacements and appends both write through write_all, which also applies the
 * shared write budget.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// Counts down across calls and files until it is set again.
long write_budget = -1;

// With a budget of 10 and 25 bytes to write, at most 10 reach the file and the next pass fails
// with ENOSPC, so the caller meets a partly written file as on a full disk.
bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        std::size_t chunk = data.size();
        if (write_budget >= 0) {
            if (write_budget == 0) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(write_budget));
        }
        const ssize_t n = ::write(fd, data.data(), chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // took nothing and named no error: asking again would only spin
            errno = ENOSPC;
            return false;
        }
        if (write_budget >= 0) write_budget -= n;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// "area/x" gives "area"; a bare name gives the current folder.
std::string parent_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The temporary file sits in the target's own folder, because rename cannot cross file systems.
std::string temp_of(const std::string& path) { return path + ".tmp"; }

// A rename lasts through a power loss only once its folder is flushed too. A folder that cannot be
// opened is passed over.
void flush_folder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

}  // namespace

void set_write_budget(long bytes) { write_budget = bytes; }

// `missing` becomes true only when open reports ENOENT; a read that fails halfway returns none
// with it still false, and the part already read is discarded.
std::optional<std::string> read_file(std::string_view path, bool* missing) {
    const std::string name(path);
    if (missing) *missing = false;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
}

bool replace_file(std::string_view path, std::string_view contents) {
    FileBatch batch;
    return batch.add(path, contents) && batch.commit().empty();
}

// Only files added and not committed are left here, since commit empties the list.
FileBatch::~FileBatch() {
    for (Pending& file : pending_) drop(file);
}

// Leaves the entry in the list, so it must not be called for a file that stays pending: its
// descriptor would be closed twice.
void FileBatch::drop(Pending& file) {
    ::close(file.fd);
    ::unlink(temp_of(file.path).c_str());
}

bool FileBatch::add(std::string_view path, std::string_view contents) {
    std::string name(path);
    // One entry per path at most, since two would share a temporary name. The old descriptor is
    // just closed: the open below truncates the same file.
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->path == name) {
            ::close(it->fd);
            pending_.erase(it);
            break;
        }
    const std::string temp = temp_of(name);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    Pending file{std::move(name), fd};
    if (!write_all(fd, contents)) {
        drop(file);
        return false;
    }
    // The disk starts on this file while the caller prepares the next.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // From here the batch owns the descriptor. Only fully written files get in, so commit has no
    // short text to look for.
    pending_.push_back(std::move(file));
    return true;
}

std::vector<std::string> FileBatch::commit() {
    std::vector<std::string> failed;
    std::vector<Pending> flushed;
    // Once every file's data is on its way and waited for, the first flush
    // commits them all and the others find little left to do.
    for (Pending& file : pending_)
        ::sync_file_range(file.fd, 0, 0,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    // fsync is still needed, as sync_file_range writes neither the file's metadata nor the disk's
    // cache. It must also come before the rename, or a crash could leave the new name on
    // incomplete data.
    for (Pending& file : pending_) {
        const bool synced = ::fsync(file.fd) == 0;
        if (::close(file.fd) == 0 && synced) {
            flushed.push_back(std::move(file));
            continue;
        }
        ::unlink(temp_of(file.path).c_str());
        failed.push_back(std::move(file.path));
    }
    // All these descriptors are closed by now; entries left here would be closed again by the
    // destructor.
    pending_.clear();

    // Each folder is listed once, so three files in two folders cost two flushes.
    std::vector<std::string> folders;
    for (Pending& file : flushed) {
        const std::string temp = temp_of(file.path);
        if (::rename(temp.c_str(), file.path.c_str()) != 0) {
            ::unlink(temp.c_str());
            failed.push_back(std::move(file.path));
            continue;
        }
        std::string folder = parent_of(file.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders) flush_folder(folder);
    return failed;
}

bool append_to_file(std::string_view path, std::string_view text) {
    const std::string name(path);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        ::close(fd);
        return false;
    }
    // Part of the text would end the file in the middle of a record or a
    // line, and whatever is appended later would follow that: the file goes
    // back to where it ended.
    const bool ok = write_all(fd, text);
    if (!ok) {
        // ftruncate may overwrite errno, and the caller should see why the write failed.
        const int error = errno;
        (void)::ftruncate(fd, before.st_size);
        errno = error;
    }
    // close stands first so that the descriptor is released even when the write failed.
    return (::close(fd) == 0) && ok;
}

// "a/b/c" makes "a", "a/b" and "a/b/c" in turn. A leading slash gives an empty first part, which
// is skipped, and a part that already exists is no failure.
bool make_directories(std::string_view path) {
    std::string partial;
    std::size_t start = 0;
    const std::string name(path);
    while (start <= name.size()) {
        const auto slash = name.find('/', start);
        partial = name.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// True for a folder as well as for a file.
bool file_exists(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0;
}

bool remove_file(std::string_view path) { return ::unlink(std::string(path).c_str()) == 0; }

// The source is read whole before the target is touched, so an unreadable source leaves the target
// alone.
bool copy_file(std::string_view from, std::string_view to) {
    const auto contents = read_file(from);
    return contents && replace_file(to, *contents);
}

// Names come in the order the system gives them, unsorted. A folder that cannot be opened looks
// the same as an empty one.
std::vector<std::string> list_directory(std::string_view path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(std::string(path).c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace platform
