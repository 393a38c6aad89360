// The single-instance lock without $XDG_RUNTIME_DIR: a private folder of the user's in
// the temporary folder; links and files or folders of other users are refused.
#include "platform/platform_instance_lock.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace {

class InstanceLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    void TearDown() override { PlatformReleaseInstanceLock(); }

    std::string PrivateFolder() const { return folder.file("korvex-" + std::to_string(getuid())); }

    TemporaryFolder folder;
};

TEST_F(InstanceLockTest, LockLiesInAFolderOnlyTheUserCanEnter)
{
    ASSERT_EQ(PlatformAcquireInstanceLock("D123987X"), InstanceLockResult::Acquired);
    struct stat status {};
    ASSERT_EQ(lstat(PrivateFolder().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::is_regular_file(PrivateFolder() + "/D123987X.lock"));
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
             std::filesystem::create_symlink(elsewhere + "/target", PrivateFolder() + "/D123987X.lock");
         }},
        {"lock file others may write to",
         [&] {
             std::filesystem::create_directory(PrivateFolder());
             WriteWholeFile(PrivateFolder() + "/D123987X.lock", "");
             chmod((PrivateFolder() + "/D123987X.lock").c_str(), 0666);
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(PrivateFolder());
        c.plant();
        EXPECT_EQ(PlatformAcquireInstanceLock("D123987X"), InstanceLockResult::Unavailable) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << c.what;
    }
}

TEST_F(InstanceLockTest, LockFileOfAnotherUserIsRefused)
{
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    std::filesystem::create_directory(PrivateFolder());
    const std::string lock = PrivateFolder() + "/D123987X.lock";
    WriteWholeFile(lock, "");
    chmod(lock.c_str(), 0600);
    ASSERT_EQ(chown(lock.c_str(), 65534, 65534), 0);
    EXPECT_EQ(PlatformAcquireInstanceLock("D123987X"), InstanceLockResult::Unavailable);
}

} // namespace
