// The single-instance lock without $XDG_RUNTIME_DIR: a private folder of the user's in
// the temporary folder; links and files or folders of other users are refused.
#include "platform/platform_instance_lock.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <vector>
#include <sys/stat.h>

namespace {

class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With XDG_RUNTIME_DIR unset, the lock falls back to TMPDIR, which points at this test's
        // folder.
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    // Releasing in TearDown runs even after a failed assertion.
    void TearDown() override { PlatformReleaseInstanceLock(&lock); }

    std::string PrivateFolder() const { return folder.file("korvex-" + std::to_string(getuid())); }

    TemporaryFolder folder;
    InstanceLock lock;
};

// The lock file of the key "D123987X": its 64-bit FNV-1a hash.
constexpr const char* kLockFile = "/korvex-9eb516f37719caab.lock";

TEST_F(InstanceLockTest, LockLiesInAFolderOnlyTheUserCanEnter)
{
    ASSERT_EQ(PlatformAcquireInstanceLock("D123987X", &lock), InstanceLockResult::Acquired);
    struct stat status {};
    // lstat reports a link as a link rather than following it.
    ASSERT_EQ(lstat(PrivateFolder().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_regular_file(PrivateFolder() + kLockFile));
}

TEST_F(InstanceLockTest, LinksAndOpenFoldersAreRefused)
{
    const std::string elsewhere = folder.file("elsewhere");
    std::filesystem::create_directory(elsewhere);
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"folder is a link", [&] { std::filesystem::create_directory_symlink(elsewhere, PrivateFolder()); }},
        {"folder others may write to",
         [&] {
             std::filesystem::create_directory(PrivateFolder());
             chmod(PrivateFolder().c_str(), 0777);
         }},
        {"lock file is a link",
         [&] {
             std::filesystem::create_directory(PrivateFolder());
             std::filesystem::create_symlink(elsewhere + "/target", PrivateFolder() + kLockFile);
         }},
        {"lock file others may write to",
         [&] {
             std::filesystem::create_directory(PrivateFolder());
             WriteWholeFile(PrivateFolder() + kLockFile, "");
             chmod((PrivateFolder() + kLockFile).c_str(), 0666);
         }},
    };
    // Each case starts from no private folder and plants one bad object. elsewhere staying empty
    // shows that nothing was created through a link.
    for (const Case& c : cases) {
        std::filesystem::remove_all(PrivateFolder());
        c.plant();
        EXPECT_EQ(PlatformAcquireInstanceLock("D123987X", &lock), InstanceLockResult::Unavailable) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << c.what;
    }
}

TEST_F(InstanceLockTest, LockFileOfAnotherUserIsRefused)
{
    // Handing a file to another user takes root, so the test is skipped otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    std::filesystem::create_directory(PrivateFolder());
    const std::string lockFile = PrivateFolder() + kLockFile;
    WriteWholeFile(lockFile, "");
    // With 0600 set, ownership is the only thing wrong with the file.
    chmod(lockFile.c_str(), 0600);
    ASSERT_EQ(chown(lockFile.c_str(), 65534, 65534), 0);
    EXPECT_EQ(PlatformAcquireInstanceLock("D123987X", &lock), InstanceLockResult::Unavailable);
}

TEST_F(InstanceLockTest, EachKeyHasItsOwnLockAndAKeyNeverNamesAPath)
{
    // The keys include a newline, a path that climbs with "..", and an empty key. Each must get
    // its own lock file, named by a 16-digit hex hash.
    const std::string keys[] = {"/usr/games/a\nD123987X", "/usr/games/b\nD123987X", "../../escape/x", ""};
    std::vector<InstanceLock> held(std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(PlatformAcquireInstanceLock(keys[i], &held[i]), InstanceLockResult::Acquired) << keys[i];
    InstanceLock second;
    // A key already held in this process reports HeldElsewhere.
    EXPECT_EQ(PlatformAcquireInstanceLock(keys[0], &second), InstanceLockResult::HeldElsewhere);
    for (const auto& entry : std::filesystem::directory_iterator(PrivateFolder()))
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), std::regex("korvex-[0-9a-f]{16}\\.lock")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PrivateFolder()), {}), 4);
    // "../../escape/x" created nothing outside the private folder.
    EXPECT_FALSE(std::filesystem::exists(folder.file("escape")));
    for (InstanceLock& one : held) PlatformReleaseInstanceLock(&one);
    EXPECT_EQ(PlatformAcquireInstanceLock(keys[0], &second), InstanceLockResult::Acquired) << "free once released";
    PlatformReleaseInstanceLock(&second);
}

} // namespace
