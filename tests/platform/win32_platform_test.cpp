// The Windows stand-ins of the platform layer, run under Windows or Wine: UTF-8 paths
// through the wide-character calls, the user folders, the single-instance lock as a
// named mutex held by two copies of a program, and the atomic replace of a file that is
// open for reading.
#include "platform/platform_disk.h"
#include "platform/platform_file_io.h"
#include "platform/platform_folders.h"
#include "platform/platform_instance_lock.h"

#include "test_support.h"

#include <korvex/core.h>
#include <korvex/desktop.h>

#include <gtest/gtest.h>

#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

constexpr const char* kChildVariable = "KORVEX_LOCK_CHILD";
constexpr const char* kLockKey = "win32-platform-test-lock";

// Converts UTF-8 to UTF-16 for the wide-character Windows calls, such as the file-attribute check
// and the lock child's environment variable.
std::wstring Wide(const std::string& utf8)
{
    // The first pass, with no buffer and -1 as the length, only asks for the size, and that size
    // counts the terminating null; "abc" gives 4.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    // The null is left out of the string's size, so "abc" becomes three wide characters; a failed
    // conversion (0) gives an empty string.
    std::wstring wide(size_t(length > 0 ? length - 1 : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    return wide;
}

// Marker texts stand in for failures, so an EXPECT_EQ on the result shows why it failed instead of
// comparing garbage.
std::string ReadThroughPlatform(const std::string& path)
{
    const int descriptor = PlatformOpenForReading(path);
    if (descriptor < 0) return "(cannot open)";
    // The buffer is sized from the open file, so the result is the whole file as it is now.
    std::string contents(size_t(PlatformDescriptorSize(descriptor)), '\0');
    const long long read = PlatformReadAt(descriptor, contents.data(), contents.size(), 0);
    PlatformCloseDescriptor(descriptor);
    return read == (long long)contents.size() ? contents : "(short read)";
}

// Runs this test program again with one test selected; its exit status.
DWORD RunCopyOfThisProgram(const char* filter)
{
    // The quotes keep a path with spaces as one argument; the filter makes the copy run just the
    // one named test.
    std::wstring command = L"\"" + Wide(PlatformExecutablePath()) + L"\" --gtest_filter=" + Wide(filter);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // 99 lies outside the 0, 1 and 2 that the child test exits with, so a copy that never started
    // is told apart.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 99;
    WaitForSingleObject(process.hProcess, INFINITE);
    // 99 also stands if GetExitCodeProcess fails.
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    // CreateProcessW opens both the process and thread handles; both are closed here.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

TEST(Win32PlatformTest, JapanesePathsAreWrittenListedAndReadBack)
{
    TemporaryFolder folder;
    const std::string nested = folder.path().generic_string() + "/日本語のフォルダ/スコア";
    ASSERT_EQ(EngineCreateFolders(nested.c_str()), 0);
    // Kind 2 is returned for a folder here and kind 1 for a file below.
    EXPECT_EQ(EnginePathKind(nested.c_str()), 2);
    const std::string file = nested + "/最高得点.txt";
    ASSERT_EQ(EngineWriteFileAtomically(file.c_str(), "12345", 5), 0);
    EXPECT_EQ(EnginePathKind(file.c_str()), 1);
    EXPECT_EQ(ReadThroughPlatform(file), "12345");
    std::vector<PlatformDirectoryEntry> entries;
    // The listing must give the name back in UTF-8 and the size as written.
    ASSERT_TRUE(PlatformListDirectory(nested, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "最高得点.txt");
    EXPECT_EQ(entries[0].size, 5);
    // The same file as Windows itself names it.
    EXPECT_NE(GetFileAttributesW(Wide(file).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32PlatformTest, UserFoldersLieInTheRoamingApplicationData)
{
    // APPDATA is saved so it can be put back after the test clears it.
    const std::string saved = PlatformEnvironmentValue("APPDATA");
    ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", L"C:\\Users\\player\\AppData\\Roaming"));
    // The backslashes of the variable come back as forward slashes, and data and config share one
    // folder.
    EXPECT_EQ(EngineUserFolder(UserFolderKind::Data, "game"), "C:/Users/player/AppData/Roaming/game");
    EXPECT_EQ(EngineUserFolder(UserFolderKind::Config, "game"), "C:/Users/player/AppData/Roaming/game");
    // Without the variable the Known Folder answers.
    ASSERT_TRUE(SetEnvironmentVariableW(L"APPDATA", nullptr));
    const std::string known = EngineUserFolder(UserFolderKind::Data, "game");
    // APPDATA is put back before the ASSERTs below, because a failing ASSERT returns at once and
    // would leave the variable unset.
    SetEnvironmentVariableW(L"APPDATA", Wide(saved).c_str());
    // The length check guards the index and the five-character substr below.
    ASSERT_GE(known.size(), 8u);
    EXPECT_EQ(known[1], ':') << known;
    EXPECT_EQ(known.substr(known.size() - 5), "/game");
    EXPECT_EQ(known.find('\\'), std::string::npos) << known;
}

TEST(Win32PlatformTest, TheProgramFolderHoldsTheRunningExecutable)
{
    const std::string program = PlatformExecutablePath();
    EXPECT_EQ(program.substr(program.size() - 4), ".exe") << program;
    EXPECT_EQ(EnginePathKind(program.c_str()), 1);
    // The program folder has no trailing slash: for "C:/t/x.exe" it must be "C:/t", joined with
    // "/x.exe".
    EXPECT_EQ(EngineProgramFolder() + program.substr(program.rfind('/')), program);
}

// The half of the next test that runs in the second copy of the program.
TEST(Win32PlatformTest, SecondCopyFindsTheLockHeld)
{
    // A normal run skips this test; only the copy that InstanceLockIsANamedMutex starts has the
    // variable set.
    if (PlatformEnvironmentValue(kChildVariable).empty()) GTEST_SKIP() << "run by InstanceLockIsANamedMutex";
    InstanceLock lock;
    const InstanceLockResult result = PlatformAcquireInstanceLock(kLockKey, &lock);
    PlatformReleaseInstanceLock(&lock);
    // The exit code carries the result to the parent: 0 for held elsewhere, 1 for acquired, 2 for
    // anything else. std::exit ends the copy before it goes on to other work.
    std::exit(result == InstanceLockResult::HeldElsewhere ? 0 : result == InstanceLockResult::Acquired ? 1 : 2);
}

TEST(Win32PlatformTest, InstanceLockIsANamedMutex)
{
    InstanceLock first, second;
    ASSERT_EQ(PlatformAcquireInstanceLock(kLockKey, &first), InstanceLockResult::Acquired);
    // Even in the same process a second acquire is refused.
    EXPECT_EQ(PlatformAcquireInstanceLock(kLockKey, &second), InstanceLockResult::HeldElsewhere);
    // The copy of the program inherits this environment, since CreateProcessW is given none of its
    // own.
    ASSERT_TRUE(SetEnvironmentVariableW(Wide(kChildVariable).c_str(), L"1"));
    EXPECT_EQ(RunCopyOfThisProgram("Win32PlatformTest.SecondCopyFindsTheLockHeld"), 0u);
    PlatformReleaseInstanceLock(&first);
    // With the first lock released, the copy acquires the lock itself.
    EXPECT_EQ(RunCopyOfThisProgram("Win32PlatformTest.SecondCopyFindsTheLockHeld"), 1u);
    SetEnvironmentVariableW(Wide(kChildVariable).c_str(), nullptr);
    // Once the copy has exited, its lock is free again for this process.
    EXPECT_EQ(PlatformAcquireInstanceLock(kLockKey, &second), InstanceLockResult::Acquired);
    PlatformReleaseInstanceLock(&second);
}

TEST(Win32PlatformTest, AtomicWriteReplacesAFileOpenForReading)
{
    TemporaryFolder folder;
    const std::string target = folder.path().generic_string() + "/score.txt";
    ASSERT_EQ(EngineWriteFileAtomically(target.c_str(), "4000", 4), 0);
    const int reader = PlatformOpenForReading(target);
    ASSERT_GE(reader, 0);
    // The replace must succeed while a descriptor to the old file is still open.
    ASSERT_EQ(EngineWriteFileAtomically(target.c_str(), "12345", 5), 0) << GetLastErrorText();
    EXPECT_EQ(ReadThroughPlatform(target), "12345");
    // The reader still reads the file it opened.
    char old[4] = {};
    EXPECT_EQ(PlatformReadAt(reader, old, sizeof old, 0), 4);
    EXPECT_EQ(std::string(old, 4), "4000");
    PlatformCloseDescriptor(reader);
    // Only score.txt remains, so the write left none of its temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1);
}

TEST(Win32PlatformTest, AFailedReplaceKeepsTheOldFileAndSaysWhy)
{
    TemporaryFolder folder;
    const std::string target = folder.path().generic_string() + "/score.txt";
    ASSERT_EQ(EngineWriteFileAtomically(target.c_str(), "4000", 4), 0);
    // A reader that lets nobody delete or rename the file under it.
    const HANDLE locked = CreateFileW(Wide(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // Without share-delete on the open handle the replace cannot go through, and the write reports
    // -1.
    EXPECT_EQ(EngineWriteFileAtomically(target.c_str(), "12345", 5), -1);
    EXPECT_EQ(GetLastErrorText(), "cannot write " + target + ": Permission denied");
    CloseHandle(locked);
    EXPECT_EQ(ReadThroughPlatform(target), "4000");
    // None of the write's own files is left (Wine's ReplaceFileW may leave one of its own).
    std::vector<PlatformDirectoryEntry> entries;
    ASSERT_TRUE(PlatformListDirectory(folder.path().generic_string(), entries));
    for (const PlatformDirectoryEntry& entry : entries)
        EXPECT_TRUE(entry.name == "score.txt" || entry.name.rfind("score.txt", 0) != 0) << "left behind: " << entry.name;
}

} // namespace
