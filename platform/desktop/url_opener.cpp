/*
 * Starts the desktop's link opener as a child process for a link the policy check accepts. The
 * function prepares the argument list, the file actions and the signal attributes, spawns the
 * child, and leaves a detached thread to collect its exit status. A true result therefore means
 * only that the child was started, not that a page was shown.
 */
#include "platform/desktop/url_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "engine/log.h"
#include "platform/common/url_policy.h"

extern char** environ;

namespace platform {

bool openUrlWithSystem(std::string_view url) {
    if (!isAllowedUrl(url)) {
        engine::log("openURL: refused a link that is not http, https or mailto");
        return false;
    }
    std::string program = "xdg-open";
    // A string_view need not end in a zero byte and argv takes writable pointers, so the link is
    // copied into a string that outlives the spawn call.
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling and nothing blocked, whatever the game set.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number instead of setting errno, so that value goes to
    // strerror.
    if (error != 0) {
        engine::log(std::string("openURL: xdg-open could not be started: ") + std::strerror(error));
        return false;
    }
    // Reap the opener off the frame thread; only this child is waited for.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform
