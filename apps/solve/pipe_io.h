#pragma once
// The solver's child processes hand their results back through pipes: whole reads and writes that
// survive interruptions, and reaping a child that has finished.
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <stdexcept>

namespace proof {

// Writes or reads all of size bytes; false when the other end is gone first.
bool writeAll(int fd, const void* data, std::size_t size);
bool readAll(int fd, void* data, std::size_t size);
// Waits for the child to end.
void reap(pid_t pid);

struct Child {
    pid_t pid;
    int readEnd;  // what the child wrote comes out here
};

// Forks a child that runs body and writes what it returns (a trivially copyable T) to the pipe
// of the returned Child; fallback when body throws.
template <class T, class Body>
Child startChild(Body&& body, T fallback) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        T value = fallback;
        try {
            value = body();
        } catch (...) {
        }
        ::_exit(writeAll(fds[1], &value, sizeof value) ? 0 : 1);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

}  // namespace proof
