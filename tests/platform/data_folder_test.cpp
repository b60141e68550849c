/*
 * Checks which folder platform::dataFolder() picks from XDG_DATA_HOME and HOME, that it makes the
 * missing levels closed to group and others, and that it answers with an empty string when it
 * cannot. Each test points the environment into a fresh TempDir through ScopedEnv, which puts the
 * old value back on leaving the scope.
 */
#include "platform/common/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "test_support.h"

namespace {

// Sets (or unsets) one environment variable for the scope of a test.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate what getenv
    // returned. A null value unsets the variable, which is a different case from setting it to "".
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool isPrivateDir(const std::string& path) {
    // Mode 0700 passes, while 0755 fails since 0755 & 077 leaves 055.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) == 0;
}

}  // namespace

TEST(DataFolder, UsesXdgDataHomeAndCreatesTheMissingLevels) {
    platform_test::TempDir tmp;
    const std::string xdg = tmp.file("a/b");
    // The trailing slash must not turn into a double one in the result.
    ScopedEnv env("XDG_DATA_HOME", (xdg + "/").c_str());
    EXPECT_EQ(platform::dataFolder(), xdg + "/zentrova");
    EXPECT_TRUE(isPrivateDir(xdg + "/zentrova"));
    EXPECT_TRUE(isPrivateDir(xdg));
    EXPECT_EQ(platform::dataFolder(), xdg + "/zentrova");  // again, now that it exists
}

TEST(DataFolder, FallsBackToHomeWhenXdgIsUnsetEmptyOrRelative) {
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        platform_test::TempDir tmp;
        ScopedEnv home("HOME", tmp.path().c_str());
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(platform::dataFolder(), tmp.path() + "/.local/share/zentrova") << (xdg ? xdg : "(unset)");
        EXPECT_TRUE(isPrivateDir(tmp.path() + "/.local/share/zentrova"));
        // A relative path, if used, would show up under the working directory.
        EXPECT_FALSE(std::filesystem::exists("relative"));
    }
}

TEST(DataFolder, EmptyWhenTheFolderCannotBeMade) {
    platform_test::TempDir tmp;
    platform_test::writeFile(tmp.file("file"), "x");
    {
        ScopedEnv env("XDG_DATA_HOME", tmp.file("file").c_str());  // a file where a folder should be
        EXPECT_EQ(platform::dataFolder(), "");
    }
    platform_test::writeFile(tmp.file("zentrova"), "x");  // the game's own folder is a file
    ScopedEnv env("XDG_DATA_HOME", tmp.path().c_str());
    EXPECT_EQ(platform::dataFolder(), "");
}
