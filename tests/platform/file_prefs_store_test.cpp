/*
 * Runs FilePrefsStore on a real temporary folder, and MemoryPrefsStore beside it where both must
 * refuse the same keys. A value set is readable at once, while the file follows later from another
 * thread, or at the latest by flush() or the destructor. The tests look at the files the store
 * leaves: prefs.txt, its backup, a temp file and the rejected file put aside. The kBadFiles table
 * then feeds each kind of unusable main file to two tests, one with a good backup and one without.
 */
#include "platform/common/file_prefs_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "platform/common/prefs_file_format.h"
#include "platform/headless/memory_prefs_store.h"
#include "test_support.h"

namespace fs = std::filesystem;
namespace fmt = platform::prefs_format;
using platform::FilePrefsStore;
using platform_test::LogCapture;
using platform_test::readFile;
using platform_test::TempDir;
using platform_test::writeFile;

namespace {

const std::string kHeaderLine = std::string(fmt::kHeader) + "\n";

// A file that does not parse is reported here, but the test goes on with whatever values the
// parser returned.
fmt::Values valuesOnDisk(const std::string& path) {
    const fmt::ParseResult parsed = fmt::parse(readFile(path));
    EXPECT_TRUE(parsed.ok) << path << ": " << parsed.error;
    return parsed.values;
}

// Each test gets its own folder and log. Stores are local to the test body, so they are destroyed
// before these members and their last commit still finds the folder.
class FilePrefsStoreTest : public ::testing::Test {
protected:
    std::string mainFile() const { return dir.file("prefs.txt"); }
    std::string backupFile() const { return dir.file("prefs.txt.bak"); }

    TempDir dir;
    LogCapture log;
};

}  // namespace

TEST_F(FilePrefsStoreTest, ValuesSurviveARelaunch) {
    {
        FilePrefsStore store(dir.path());
        EXPECT_EQ(store.getInt("never-written"), 0);
        store.setInt("coins", 1250);
        store.setInt("level_12", -3);
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        store.setInt("coins", 1300);
        EXPECT_EQ(store.getInt("coins"), 1300);  // visible at once, long before any write
    }                                            // no flush: the destructor must commit
    FilePrefsStore store(dir.path());
    EXPECT_EQ(store.getInt("coins"), 1300);
    EXPECT_EQ(store.getInt("level_12"), -3);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getInt("never-written"), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(dir.file("prefs.txt.tmp")));
}

TEST_F(FilePrefsStoreTest, ABurstIsOneWriteOffTheCallingThread) {
    FilePrefsStore store(dir.path());
    // Each of the 50 keys is set 20 times and the last round counts: key j ends at 950 + j, so
    // key0 holds 950 and key49 holds 999.
    for (int i = 0; i < 1000; ++i) store.setInt("key" + std::to_string(i % 50), i);
    // setInt returned 1000 times and the disk has not been touched yet.
    EXPECT_FALSE(fs::exists(mainFile()));
    EXPECT_EQ(store.commitCount(), 0u);

    store.flush();
    EXPECT_LE(store.commitCount(), 2u);  // 1 unless the machine stalled mid-burst
    // A default id would mean that no thread has written yet. The next check then rules out the
    // caller itself.
    EXPECT_NE(store.lastWriterThread(), std::thread::id());
    EXPECT_NE(store.lastWriterThread(), std::this_thread::get_id());
    const fmt::Values disk = valuesOnDisk(mainFile());
    ASSERT_EQ(disk.size(), 50u);
    EXPECT_EQ(disk.at("key0"), 950);
    EXPECT_EQ(disk.at("key49"), 999);
}

TEST_F(FilePrefsStoreTest, FlushMakesTheFileCurrentAndKeepsThePreviousOneAsBackup) {
    FilePrefsStore store(dir.path());
    store.setInt("a", 1);
    store.flush();
    EXPECT_EQ(valuesOnDisk(mainFile()), (fmt::Values{{"a", 1}}));
    // The first commit has no earlier file to keep, so no backup appears.
    EXPECT_FALSE(fs::exists(backupFile()));

    store.setInt("a", 2);
    store.setInt("b", 3);
    store.flush();
    EXPECT_EQ(valuesOnDisk(mainFile()), (fmt::Values{{"a", 2}, {"b", 3}}));
    // The backup stays one commit behind the main file.
    EXPECT_EQ(valuesOnDisk(backupFile()), (fmt::Values{{"a", 1}}));
    EXPECT_EQ(store.commitCount(), 2u);
    store.flush();  // nothing new: returns at once, writes nothing
    EXPECT_EQ(store.commitCount(), 2u);
}

TEST_F(FilePrefsStoreTest, NoWriteWhenNothingChanged) {
    {
        FilePrefsStore fresh(dir.path());
        EXPECT_EQ(fresh.getInt("a"), 0);
    }
    EXPECT_FALSE(fs::exists(mainFile()));  // reading alone never creates the file

    writeFile(mainFile(), fmt::encode({{"a", 1}, {"b", 2}}));
    const auto before = fs::last_write_time(mainFile());
    {
        FilePrefsStore store(dir.path());
        store.setInt("a", 1);  // the same value again
        store.flush();
        store.setInt("b", 5);  // changed and changed back before the write
        // What counts is the difference from the saved values, not the number of calls: b goes 2,
        // 5, 2 before the delayed write, so nothing is left to save.
        store.setInt("b", 2);
        store.flush();
        EXPECT_EQ(store.commitCount(), 0u);
    }
    EXPECT_EQ(fs::last_write_time(mainFile()), before);
    EXPECT_FALSE(fs::exists(backupFile()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilePrefsStoreTest, InvalidKeysAreIgnoredWithOneLogLineEach) {
    // The last key needs its length of 8 spelled out. Without it the string would end at the zero
    // byte and become "nul", which is a valid key.
    const std::string badKeys[] = {"",    std::string(65, 'k'),       "two words", "a=b", "line\nbreak", "kl\xc3\xbc",
                                   "a.b", std::string("nul\0byte", 8)};
    FilePrefsStore fileStore(dir.path());
    platform::MemoryPrefsStore memoryStore;
    for (engine::PrefsStore* store :
         {static_cast<engine::PrefsStore*>(&fileStore), static_cast<engine::PrefsStore*>(&memoryStore)}) {
        log.clear();
        for (const std::string& key : badKeys) {
            store->setInt(key, 7);
            EXPECT_EQ(store->getInt(key), 0);
        }
        // One line per key, although both setInt and getInt are given it.
        EXPECT_EQ(log.lines().size(), std::size(badKeys));
        // The key with a line break must not split its message over two lines.
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        store->setInt(std::string(64, 'k'), 1);  // the longest key that is fine
        store->setInt("Az09_-", 2);
        EXPECT_EQ(store->getInt(std::string(64, 'k')), 1);
        EXPECT_EQ(store->getInt("Az09_-"), 2);
    }
    // Refused keys leave no trace in the counts either.
    EXPECT_TRUE(memoryStore.writeCounts() == (std::map<std::string, int>{{std::string(64, 'k'), 1}, {"Az09_-", 1}}));
    fileStore.flush();
    EXPECT_EQ(valuesOnDisk(mainFile()), (fmt::Values{{std::string(64, 'k'), 1}, {"Az09_-", 2}}));
}

TEST_F(FilePrefsStoreTest, AFailingDiskNeitherHangsNorCrashesAndIsLoggedOnce) {
    // A regular file stands where the folder should be, so no file can be created below it.
    writeFile(dir.file("not-a-folder"), "x");
    auto store = std::make_unique<FilePrefsStore>(dir.file("not-a-folder"));
    store->setInt("a", 1);
    store->flush();  // returns although the write failed
    store->setInt("a", 2);
    store->flush();
    EXPECT_EQ(store->getInt("a"), 2);
    EXPECT_EQ(store->commitCount(), 0u);
    store.reset();  // the destructor gives up too
    // Two flushes and the destructor all failed, yet only the first failure is logged. The count
    // is taken after reset() so that the destructor's attempt is included.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not save"), std::string::npos) << log.lines()[0];
}

// A full disk, made by pointing the store's temp file at /dev/full: every write to it fails.
TEST_F(FilePrefsStoreTest, AFullDiskIsReportedLeavesNoTempFileKeepsTheSavedFileAndIsRetried) {
    auto store = std::make_unique<FilePrefsStore>(dir.path());
    store->setInt("a", 1);
    store->flush();
    ASSERT_FALSE(store->failing());
    const std::string tmp = dir.file("prefs.txt.tmp");
    // The link opens like a normal temp file, but each write through it ends in "no space left".
    fs::create_symlink("/dev/full", tmp);

    store->setInt("a", 2);
    store->flush();  // the attempt failed
    EXPECT_TRUE(store->failing());
    // symlink_status looks at the link itself; a plain exists() would follow it to /dev/full and
    // find that. Removing the link is also what lets a later attempt succeed, as it then creates a
    // real temp file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    EXPECT_EQ(valuesOnDisk(mainFile()), (fmt::Values{{"a", 1}}));  // nothing already saved is lost
    EXPECT_EQ(store->getInt("a"), 2);

    // Tried again without a new change, until the disk takes it.
    for (int i = 0; i < 100 && store->failing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop above waits at most 100 times 50 ms, about 5 seconds, so a store that never
    // recovers fails here instead of hanging.
    EXPECT_FALSE(store->failing());
    EXPECT_EQ(valuesOnDisk(mainFile()), (fmt::Values{{"a", 2}}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp)));
    // Neither the retries nor the final success add a line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not save"), std::string::npos) << log.lines()[0];
}

TEST_F(FilePrefsStoreTest, ATempFileLeftByACrashIsRemovedAtStart) {
    {
        FilePrefsStore store(dir.path());
        store.setInt("a", 1);
    }
    // Written after the first store is gone, since a running store uses this name itself.
    writeFile(dir.file("prefs.txt.tmp"), "half a file");
    FilePrefsStore store(dir.path());
    // The constructor removes it, without waiting for the first commit.
    EXPECT_FALSE(fs::exists(dir.file("prefs.txt.tmp")));
    EXPECT_EQ(store.getInt("a"), 1);
}

// ---- Files that must be rejected whole -------------------------------------------------------

namespace {

// One kind of unusable main file. The name becomes part of the test's name, so it must be unique
// and made of letters and digits, and the tests compare it with "Missing", the one row that
// creates nothing.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // what the log line must say about it
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.name; }

// Sorted keys k00000, k00001, ...: 100000 of them still fit in 1 MiB.
std::string manyLines(int count) {
    // Adding 100000 and dropping the first digit pads the number with zeros: 7 gives 100007, then
    // k00007. Text order thus equals number order, and the file can only be refused for its count.
    // A line takes 9 bytes, so 100000 lines make about 900000 bytes, below the size limit.
    std::string body = kHeaderLine;
    for (int i = 0; i < count; ++i) body += "k" + std::to_string(100000 + i).substr(1) + "=1\n";
    return body;
}

// The same bytes on each run. The factor is odd, so each stretch of 256 bytes holds every byte
// value once, zero and line break included.
std::string binaryJunk() {
    std::string junk;
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) & 0xFF);
    return junk;
}

// The returned function owns its text, because the table outlives the temporary strings it is
// built from.
auto contents(std::string text) {
    return [text = std::move(text)](const std::string& path) { writeFile(path, text); };
}

// The edit keeps the length, the key order and the entry count, so only the checksum can give it
// away.
std::string goodFileWithAEdit() {
    std::string file = fmt::encode({{"a", 100}, {"b", 2}});
    file.replace(file.find("a=100"), 5, "a=900");
    return file;
}

const BadFile kBadFiles[] = {
    {"Missing", [](const std::string&) {}, "is missing"},
    {"Empty", contents(""), "empty"},
    {"Garbage", contents("hello there\nthis is not it\n"), "bad header"},
    {"Binary", contents(binaryJunk()), "bad header"},
    {"Truncated", contents(fmt::encode({{"a", 1}, {"bb", 22}, {"ccc", 333}}).substr(0, 30)), "truncated"},
    {"NoFinalNewline", contents(fmt::encode({{"a", 1}}).substr(0, fmt::encode({{"a", 1}}).size() - 1)), "truncated"},
    {"AlteredValue", contents(goodFileWithAEdit()), "bad checksum"},
    {"BadEndLine", contents(kHeaderLine + "a=1\nend one 00000000\n"), "bad end line"},
    {"HugeNumber", contents(fmt::seal(kHeaderLine + "a=99999999999\n", 1)), "bad line 2"},
    {"JunkAfterNumber", contents(fmt::seal(kHeaderLine + "a=1\nb=2x\n", 2)), "bad line 3"},
    {"BadKey", contents(fmt::seal(kHeaderLine + "a b=1\n", 1)), "bad line 2"},
    {"NoEqualsSign", contents(fmt::seal(kHeaderLine + "a\n", 1)), "bad line 2"},
    {"DuplicateKey", contents(fmt::seal(kHeaderLine + "a=1\na=2\n", 2)), "keys out of order"},
    {"Unsorted", contents(fmt::seal(kHeaderLine + "b=1\na=2\n", 2)), "keys out of order"},
    {"CountMismatch", contents(fmt::seal(kHeaderLine + "a=1\n", 2)), "entry count mismatch"},
    {"HundredThousandLines", [](const std::string& path) { writeFile(path, fmt::seal(manyLines(100000), 100000)); },
     "too many entries"},
    {"HundredThousandLinesUnderstated",
     [](const std::string& path) { writeFile(path, fmt::seal(manyLines(100000), 1)); }, "too many entries"},
    {"OverOneMiB", [](const std::string& path) { writeFile(path, kHeaderLine + std::string(fmt::kMaxFileBytes, 'a')); },
     "too large"},
    {"Folder", [](const std::string& path) { fs::create_directory(path); }, "cannot be read"},
    {"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
};

// Joins the folder and log of the fixture with one row of the table.
class RejectedFile : public FilePrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

}  // namespace

TEST_P(RejectedFile, FallsBackToTheBackupAndKeepsTheBadFileAside) {
    const BadFile& bad = GetParam();
    writeFile(backupFile(), fmt::encode({{"a", 5}}));
    bad.make(mainFile());
    // Taken before the store can move the file. Only a regular file is read: opening the fifo for
    // reading would block the test, as nobody writes to it.
    const bool wasRegular = fs::is_regular_file(mainFile());
    const std::string badBytes = wasRegular ? readFile(mainFile()) : "";
    {
        FilePrefsStore store(dir.path());
        EXPECT_EQ(store.getInt("a"), 5);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("prefs.txt"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(bad.reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("using the backup"), std::string::npos) << lines[0];
        // The bad file stays where it is until a good one replaces it.
        EXPECT_EQ(fs::exists(fs::symlink_status(mainFile())), std::string(bad.name) != "Missing");

        store.setInt("b", 1);
        store.flush();
    }
    // The value from the backup is carried into the new main file, next to the new one.
    EXPECT_EQ(valuesOnDisk(mainFile()), (fmt::Values{{"a", 5}, {"b", 1}}));
    // The good backup was not overwritten by the bad file, which went aside instead.
    EXPECT_EQ(valuesOnDisk(backupFile()), (fmt::Values{{"a", 5}}));
    const std::string aside = dir.file("prefs.txt.corrupt");
    EXPECT_EQ(fs::exists(fs::symlink_status(aside)), std::string(bad.name) != "Missing");
    if (wasRegular) {
        // The bad file is kept byte for byte.
        EXPECT_EQ(readFile(aside), badBytes);
    }
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_P(RejectedFile, StartsEmptyWhenTheBackupIsBadToo) {
    const BadFile& bad = GetParam();
    bad.make(mainFile());
    writeFile(backupFile(), goodFileWithAEdit());
    FilePrefsStore store(dir.path());
    // The backup says a=900 and b=2 under a checksum that does not fit. Neither value may be taken
    // over, not even b, which was not altered.
    EXPECT_EQ(store.getInt("a"), 0);
    EXPECT_EQ(store.getInt("b"), 0);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(bad.reason), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("the backup is corrupt (bad checksum)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("starting empty"), std::string::npos) << lines[0];

    // And without any backup at all.
    fs::remove(backupFile());
    log.clear();
    // The first store changed nothing and so wrote nothing, which leaves the bad main file in
    // place for this second start.
    FilePrefsStore again(dir.path());
    EXPECT_EQ(again.getInt("a"), 0);
    EXPECT_EQ(log.lines().size(), std::string(bad.name) == "Missing" ? 0u : 1u);  // a first run says nothing
}

// The row's name replaces the running number in the test name, so a failure shows which kind of
// file caused it.
INSTANTIATE_TEST_SUITE_P(Files, RejectedFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param) { return std::string(param.param.name); });
