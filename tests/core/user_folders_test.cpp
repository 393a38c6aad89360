// Where a game keeps a user's files, and the folders it makes for them.
#include "test_support.h"

#include <korvex/desktop.h>

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Sets or (with null) unsets an environment variable for the lifetime of the object.
class ScopedVariable {
public:
    // The old value is copied into old_ at once, before setenv or unsetenv can replace the string
    // getenv pointed to.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        hadValue_ = old != nullptr;
        if (hadValue_) old_ = old;
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedVariable()
    {
        // Restores the old value, or unsets a variable that was absent, so each case leaves the
        // environment as it found it.
        if (hadValue_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Kept as given, so the caller's string must outlive the object, as the literals here do.
    const char* name_;
    bool hadValue_ = false;
    std::string old_;
};

struct UserFolderCase {
    UserFolderKind kind;
    const char* xdgValue; // null: unset
    const char* expected;
};

TEST(UserFoldersTest, FollowTheBaseDirectoriesWithTheHomeFolderAsDefault)
{
    // A trailing slash is dropped. An unset, empty or relative XDG value falls back to HOME with
    // .local/share or .config.
    const UserFolderCase cases[] = {
        {UserFolderKind::Data, "/xdg/data", "/xdg/data/game"},
        {UserFolderKind::Data, "/xdg/data/", "/xdg/data/game"},
        {UserFolderKind::Data, nullptr, "/home/player/.local/share/game"},
        {UserFolderKind::Data, "", "/home/player/.local/share/game"},
        {UserFolderKind::Data, "relative/data", "/home/player/.local/share/game"},
        {UserFolderKind::Config, "/xdg/config", "/xdg/config/game"},
        {UserFolderKind::Config, nullptr, "/home/player/.config/game"},
    };
    ScopedVariable home("HOME", "/home/player");
    for (const UserFolderCase& c : cases) {
        const char* name = c.kind == UserFolderKind::Data ? "XDG_DATA_HOME" : "XDG_CONFIG_HOME";
        // Declared inside the loop, so each case's variable is restored before the next case sets
        // it.
        ScopedVariable xdg(name, c.xdgValue);
        EXPECT_EQ(EngineUserFolder(c.kind, "game"), c.expected) << name << "=" << (c.xdgValue ? c.xdgValue : "(unset)");
    }
}

TEST(UserFoldersTest, CreatesEveryMissingFolderForTheUserAlone)
{
    TemporaryFolder folder;
    const std::string nested = folder.file("a/b/c");
    ASSERT_EQ(EngineCreateFolders(nested.c_str()), 0);
    struct stat status {};
    ASSERT_EQ(stat(nested.c_str(), &status), 0);
    // Mode 0700 gives read, write and search to the owner only.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(EngineCreateFolders(nested.c_str()), 0); // already there
    // EnginePathKind answers 2 for a folder, 1 for a file and 0 for a missing path.
    EXPECT_EQ(EnginePathKind(nested.c_str()), 2);

    WriteWholeFile(folder.file("file"), "x");
    EXPECT_EQ(EnginePathKind(folder.file("file").c_str()), 1);
    // A file in the way, in the middle of the path or at its end, makes creation fail with -1.
    EXPECT_EQ(EngineCreateFolders(folder.file("file/below").c_str()), -1);
    EXPECT_EQ(EngineCreateFolders(folder.file("file").c_str()), -1);
    EXPECT_EQ(EnginePathKind(folder.file("missing").c_str()), 0);
}

TEST(UserFoldersTest, TheProgramFolderHoldsTheRunningExecutable)
{
    const std::string program = EngineProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program[0], '/');
    // The test binary is named korvex_tests, so it must be a file in the program folder.
    EXPECT_EQ(EnginePathKind((program + "/korvex_tests").c_str()), 1);
}

} // namespace
