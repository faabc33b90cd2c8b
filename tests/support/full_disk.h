// A disk that fills: a filesystem of 16 kB (tmpfs) of a test's own, filled by a file of its
// own until a test frees some of it. It is mounted in a mount namespace of the test process's
// own, so that it goes when the process does, whatever becomes of the test; the programs the
// test starts afterwards see it too. Root only.
#ifndef ORVENDAL_TESTS_FULL_DISK_H
#define ORVENDAL_TESTS_FULL_DISK_H

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

struct Full_disk {
    std::string root;  // where it is mounted
    bool mounted = false;
    int filler = -1;
    off_t filled = 0;  // the filler's size
};

// Mounts and fills the disk; the reason it could not, or "".
inline std::string mount_full_disk(Full_disk& disk) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("no mount namespace of the test's own (root only): ") +
               std::strerror(errno);
    }
    char folder[] = "/tmp/orvendal-full-disk-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return std::string("no folder to mount it on: ") + std::strerror(errno);
    }
    disk.root = folder;
    if (mount("orvendal", folder, "tmpfs", 0, "size=16k") != 0) {
        return std::string("no tmpfs: ") + std::strerror(errno);
    }
    disk.mounted = true;
    disk.filler = open((disk.root + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'f');
    while (write(disk.filler, block.data(), block.size()) > 0) {
        disk.filled += static_cast<off_t>(block.size());
    }
    return disk.filled > 0 ? "" : "the filler took nothing";
}

// Gives back that many bytes of the filler's.
inline bool free_bytes(Full_disk& disk, off_t count) {
    disk.filled -= count;
    return ftruncate(disk.filler, disk.filled) == 0;
}

inline void unmount_full_disk(Full_disk& disk) {
    close(disk.filler);
    disk.filler = -1;
    if (disk.mounted) {
        umount(disk.root.c_str());
        disk.mounted = false;
    }
    if (!disk.root.empty()) {
        rmdir(disk.root.c_str());
    }
}

inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support

#endif  // ORVENDAL_TESTS_FULL_DISK_H
