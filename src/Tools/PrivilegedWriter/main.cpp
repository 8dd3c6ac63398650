// brivel-privileged-writer create|remove NAME
// brivel-privileged-writer system-sounds on|off
//
// Creates (content "a", mode 0444) or removes one of the machine-wide flag
// files; or sets the system-sound keys of the machine-wide preferences of the
// accessibility domain, all to the one value asked for, keeping every other
// key the file holds (read without following a link, at most 1 MiB; written
// back through a temporary file, fsync, rename; mode 0644). A file that is
// there but cannot be read as a dictionary is left as it is and the request
// fails. NAME must be one of the fixed list; nothing from the caller or the
// environment can change which file is touched or which keys change.
// Exit status: 0 done, 1 the file operation failed, 2 refused request.

#include "Platform/PrivilegedFiles.h"
#include "Platform/PropertyList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

std::string absolutePath(std::string_view relative) {
    std::string root = BRIVEL_WRITER_ROOT;
    if (root.empty() || root.back() != '/') root += '/';
    return root + std::string(relative);
}

// Creates every missing folder above path, each 0755, refusing links.
bool makeParents(const std::string& path) {
    for (std::size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        const std::string dir = path.substr(0, pos);
        struct stat st {};
        if (lstat(dir.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

int create(const std::string& path) {
    if (!makeParents(path)) {
        std::fprintf(stderr, "cannot create the folder of %s\n", path.c_str());
        return kFailed;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0444);
    if (fd < 0) {
        std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), std::strerror(errno));
        return kFailed;
    }
    const auto content = Platform::kFlagFileContent;
    const bool ok = write(fd, content.data(), content.size()) == ssize_t(content.size()) &&
                    fchmod(fd, Platform::kFlagFileMode) == 0 && fsync(fd) == 0;
    close(fd);
    return ok ? kDone : kFailed;
}

constexpr off_t kMaxPreferencesSize = 1 << 20;

// The machine-wide preferences as they stand: an empty dictionary when there
// is no file, nothing when the file is not a regular file, too large, or not
// a property list whose root is a dictionary.
std::optional<QVariantMap> readPreferences(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return QVariantMap();
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPreferencesSize) {
        std::fprintf(stderr, "refused to read %s: not a regular file of at most 1 MiB\n", path.c_str());
        close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + n > kMaxPreferencesSize) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
    close(fd);
    const Platform::PlistResult result = Platform::PropertyList::isBinary(bytes)
                                             ? Platform::PropertyList::readBinary(bytes)
                                             : Platform::PropertyList::read(bytes);
    if (!result.ok() || result.value.typeId() != QMetaType::QVariantMap) {
        std::fprintf(stderr, "refused: %s is not a property list dictionary\n", path.c_str());
        return std::nullopt;
    }
    return result.value.toMap();
}

// The preferences read, with every system-sound key set to on.
std::optional<QByteArray> systemSoundsPlist(QVariantMap preferences, bool on) {
    for (const std::string_view key : Platform::kSystemSoundKeys)
        preferences.insert(QString::fromLatin1(key.data(), qsizetype(key.size())), on);
    return Platform::PropertyList::write(preferences);
}

// Replaces path atomically: a temporary file beside it, written, synced and
// renamed over it.
int writeSystemSounds(const std::string& path, bool on) {
    if (!makeParents(path)) {
        std::fprintf(stderr, "cannot create the folder of %s\n", path.c_str());
        return kFailed;
    }
    const std::optional<QVariantMap> preferences = readPreferences(path);
    if (!preferences) return kFailed;
    const std::optional<QByteArray> content = systemSoundsPlist(*preferences, on);
    if (!content) {
        std::fprintf(stderr, "cannot write the preferences of %s\n", path.c_str());
        return kFailed;
    }
    const std::string temporary = path + ".tmp-" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        Platform::kSystemPreferencesFileMode);
    if (fd < 0) {
        std::fprintf(stderr, "cannot create %s: %s\n", temporary.c_str(), std::strerror(errno));
        return kFailed;
    }
    const bool ok = write(fd, content->constData(), size_t(content->size())) == ssize_t(content->size()) &&
                    fchmod(fd, Platform::kSystemPreferencesFileMode) == 0 && fsync(fd) == 0;
    close(fd);
    if (!ok || rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        unlink(temporary.c_str());
        return kFailed;
    }
    return kDone;
}

int remove(const std::string& path) {
    if (unlink(path.c_str()) == 0 || errno == ENOENT) return kDone;
    std::fprintf(stderr, "cannot remove %s: %s\n", path.c_str(), std::strerror(errno));
    return kFailed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brivel-privileged-writer create|remove NAME | system-sounds on|off\n");
        return kRefused;
    }
    const std::string_view verb = argv[1];
    if (verb == "system-sounds") {
        const std::string_view value = argv[2];
        if (value != "on" && value != "off") {
            std::fprintf(stderr, "refused: system-sounds takes on or off\n");
            return kRefused;
        }
        umask(022);
        const auto& file = Platform::privilegedFileEntry(Platform::PrivilegedFile::SystemSoundPreferences);
        return writeSystemSounds(absolutePath(file.relativePath), value == "on");
    }
    const auto entry = Platform::privilegedFileNamed(argv[2]);
    if (!entry || !entry->isFlagFile) {
        std::fprintf(stderr, "refused: unknown name\n");
        return kRefused;
    }
    umask(022);
    const std::string path = absolutePath(entry->relativePath);
    if (verb == "create") return create(path);
    if (verb == "remove") return remove(path);
    std::fprintf(stderr, "refused: unknown request\n");
    return kRefused;
}
