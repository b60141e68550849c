/*
 * Loops around raw write, read and waitpid calls, so that callers see one complete transfer or a
 * plain failure.
 */
#include "apps/solve/pipe_io.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace proof {

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means end of file; data may then be partly filled, so callers such as inChild put
        // their fallback back.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void reap(pid_t pid) {
    int status = 0;
    // Only EINTR retries; any other error ends the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace proof
