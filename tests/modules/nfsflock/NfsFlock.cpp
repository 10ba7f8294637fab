// Preloaded into cadhost (LD_PRELOAD) by the end-to-end tests of lock notes
// on a network folder: flock() as a Linux NFS client gives it. The client
// turns it into a byte-range lock over the whole file, and an exclusive
// byte-range lock needs a descriptor open for writing: through one open
// for reading only, it fails with EBADF. Everything else is the C
// library's own flock.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

extern "C" __attribute__((visibility("default"))) int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static const auto next = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (operation & LOCK_EX) != 0 && (flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    return next(fd, operation);
}
