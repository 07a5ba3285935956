#pragma once

// A tmpfs of a few pages for the tests of saving onto a full disk.

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace pixlet_test {

// A tmpfs of `pages` pages of its own under a temporary folder, or a reason why none can be mounted
// here (the test then skips).
class SmallDisk {
  public:
    explicit SmallDisk(int pages) {
        const std::string size = "size=" + std::to_string(pages * pageSize());
        if (::geteuid() != 0 ||
            ::mount("tmpfs", folder.path().toLocal8Bit().constData(), "tmpfs", 0, size.c_str()) != 0) {
            why = "cannot mount a tmpfs here (" + std::string(std::strerror(errno)) + ")";
            return;
        }
        mounted = true;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted) {
            ::umount2(folder.path().toLocal8Bit().constData(), MNT_DETACH);
        }
    }

    static long pageSize() { return ::sysconf(_SC_PAGESIZE); }
    const std::string& reasonNotMounted() const { return why; }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    QString folderPath() const { return folder.path(); }

    // Writes a filler file until the disk is full, then frees `freePages` pages of it again.
    void fillLeaving(int freePages) const {
        const std::string filler = path("filler").toStdString();
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string page(static_cast<std::size_t>(pageSize()), 'f');
        off_t size = 0;
        for (ssize_t written = 1; written > 0;) {
            written = ::write(fd, page.data(), page.size());
            size += written > 0 ? written : 0;
        }
        ASSERT_EQ(errno, ENOSPC);
        ASSERT_EQ(::ftruncate(fd, std::max<off_t>(0, size - freePages * pageSize())), 0);
        ::close(fd);
    }

  private:
    QTemporaryDir folder;
    bool mounted = false;
    std::string why;
};

} // namespace pixlet_test
