// brivel-privileged-writer create|remove NAME
//
// Creates (content "a", mode 0444) or removes one of the machine-wide flag
// files. NAME must be one of the fixed list; nothing from the caller or the
// environment can change which file is touched.
// Exit status: 0 done, 1 the file operation failed, 2 refused request.

#include "Platform/PrivilegedFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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

int remove(const std::string& path) {
    if (unlink(path.c_str()) == 0 || errno == ENOENT) return kDone;
    std::fprintf(stderr, "cannot remove %s: %s\n", path.c_str(), std::strerror(errno));
    return kFailed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brivel-privileged-writer create|remove NAME\n");
        return kRefused;
    }
    const std::string_view verb = argv[1];
    const auto entry = Platform::privilegedFileNamed(argv[2]);
    if (!entry) {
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
