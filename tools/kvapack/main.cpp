// kvapack: packs a game's asset folder into one archive file that the engine reads
// in place of the folder, and lists, extracts and tests archives.
#include <korvex/formats/archive_reader.h>
#include <korvex/formats/archive_writer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pack's reader prints a progress line each time this many regular files have been read.
constexpr long long kProgressEvery = 200;

const char kUsage[] =
    "usage:\n"
    "  kvapack pack <folder> [-o <archive>] [--key STRING] [--store] [--version 0..4]\n"
    "      packs the folder into <folder>.KVA (beside the folder), compressing files\n"
    "      where that makes them smaller (versions 2 to 4)\n"
    "  kvapack list <archive> [--key STRING]\n"
    "  kvapack extract <archive> <destination> [--key STRING]\n"
    "  kvapack test <archive> [--key STRING]\n"
    "      checks that every member decodes to its stated size\n";

// Every failure after parsing exits with 1; only a missing command gives 2.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "kvapack: %s\n", message.c_str());
    return 1;
}

struct Arguments {
    std::vector<std::string> positional;
    std::string output;
    std::string key;
    bool store = false;
    int version = 4;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments, std::string& error)
{
    // Starts at argv[2] because argv[1] is the command; options and positionals may be mixed in
    // any order, and a repeated option keeps its last value.
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option that takes a value cannot be the last argument, so argv[++i] below never reads
        // past argc.
        if ((argument == "-o" || argument == "--key" || argument == "--version") && !hasValue) {
            error = argument + " needs a value";
            return false;
        }
        if (argument == "-o") arguments.output = argv[++i];
        else if (argument == "--key") arguments.key = argv[++i];
        else if (argument == "--store") arguments.store = true;
        else if (argument == "--version") {
            const std::string value = argv[++i];
            // Exactly one digit: "04" or "5" are refused, so arguments.version is always 0 to 4.
            if (value.size() != 1 || value[0] < '0' || value[0] > '4') {
                error = "--version takes 0, 1, 2, 3 or 4";
                return false;
            }
            arguments.version = value[0] - '0';
        } else if (!argument.empty() && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else {
            arguments.positional.push_back(argument);
        }
    }
    return true;
}

int64_t UnixSeconds(fs::file_time_type time)
{
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// Reads a folder tree into PackNodes; Pack sets total beforehand, and done counts the regular
// files read so far, so the progress line can show both.
struct FolderReader {
    long long total = 0;
    long long done = 0;

    bool Read(const fs::path& folder, PackNode& node, std::string& error)
    {
        std::vector<fs::directory_entry> items;
        std::error_code code;
        for (const auto& item : fs::directory_iterator(folder, code)) items.push_back(item);
        // A folder that cannot be opened sets code and yields no items, so the failure is caught
        // here instead of an empty folder being packed.
        if (code) {
            error = "cannot read the folder " + folder.string();
            return false;
        }
        // Sorted by file name, so the archive's order does not depend on the order in which the
        // system lists entries.
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& item : items) {
            PackNode child;
            child.name = item.path().filename().string();
            child.writeTime = FileTimeFromUnixSeconds(UnixSeconds(item.last_write_time(code)));
            if (item.is_directory(code)) {
                child.isDirectory = true;
                if (!Read(item.path(), child, error)) return false;
            } else if (item.is_regular_file(code)) {
                std::ifstream file(item.path(), std::ios::binary);
                child.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
                // Reading to the end sets eofbit, which alone is expected; a failure without it
                // means the read stopped early.
                if (!file.good() && !file.eof()) {
                    error = "cannot read " + item.path().string();
                    return false;
                }
                // Only regular files count, the same ones Pack counted into total, so the line
                // reads, for example, "read 200 of 450 files".
                if (++done % kProgressEvery == 0) std::printf("read %lld of %lld files\n", done, total);
            } else {
                // Anything that is neither a folder nor a regular file is left out of the archive
                // with a note on stderr, and packing goes on.
                std::fprintf(stderr, "kvapack: skipping %s (not a file or folder)\n", item.path().string().c_str());
                continue;
            }
            node.children.push_back(std::move(child));
        }
        return true;
    }
};

int Pack(const Arguments& arguments)
{
    if (arguments.positional.size() != 1) return Fail("pack takes one folder\n" + std::string(kUsage));
    fs::path folder = arguments.positional[0];
    while (folder.has_filename() == false && folder.has_parent_path() && folder != folder.root_path()) folder = folder.parent_path();
    std::error_code code;
    if (!fs::is_directory(folder, code)) return Fail(folder.string() + " is not a folder");
    const std::string output = arguments.output.empty() ? folder.string() + ".KVA" : arguments.output;

    FolderReader reader;
    // Counts the files first only for the progress total; a walking error ends the count early
    // without failing the pack.
    for (auto it = fs::recursive_directory_iterator(folder, code); !code && it != fs::recursive_directory_iterator(); it.increment(code))
        if (it->is_regular_file(code)) ++reader.total;
    PackNode root;
    root.isDirectory = true;
    std::string error;
    if (!reader.Read(folder, root, error)) return Fail(error);

    PackOptions options;
    options.version = arguments.version;
    options.store = arguments.store;
    options.keyString = arguments.key;
    std::vector<unsigned char> archive;
    PackStats stats;
    if (!WriteArchive(root, options, archive, stats, error)) return Fail(error);
    // The archive goes to a .partial file that is renamed over the output only once fully flushed,
    // so a failed write never replaces an existing archive.
    const std::string temporary = output + ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
        if (!file.flush()) return Fail("cannot write " + temporary);
    }
    fs::rename(temporary, output, code);
    if (code) return Fail("cannot write " + output);
    std::printf("%s: %lld files, %lld bytes in, %lld bytes out\n", output.c_str(), stats.files, stats.bytesIn, stats.bytesOut);
    return 0;
}

// The first positional is always the archive; the count is checked before anything is loaded.
bool Open(const Arguments& arguments, size_t positionals, LoadedArchive& loaded, std::string& error)
{
    if (arguments.positional.size() != positionals) {
        error = "wrong number of arguments\n" + std::string(kUsage);
        return false;
    }
    return loaded.Load(arguments.positional[0], arguments.key, error);
}

int List(const Arguments& arguments)
{
    LoadedArchive loaded;
    std::vector<ArchiveListing> entries;
    std::string error;
    if (!Open(arguments, 1, loaded, error) || !ListArchive(*loaded.archive(), entries, error)) return Fail(error);
    for (const ArchiveListing& entry : entries) {
        // Folders get blank size columns and a trailing slash; files stored without compression
        // are marked "(stored)".
        if (entry.isDirectory) std::printf("%12s %12s  %s/\n", "", "folder", entry.path.c_str());
        else std::printf("%12u %12lld  %s%s\n", entry.size, entry.storedSize, entry.path.c_str(), entry.compressed ? "" : " (stored)");
    }
    return 0;
}

// Member paths come from the archive: each part must be a plain name, so that
// nothing is written outside the destination.
bool SafeRelativePath(const std::string& path)
{
    size_t start = 0;
    // Splits on '/' only, and runs while start <= size so the part after a trailing slash is
    // checked too. "a/b" passes; "", "a/", "a//b", "/tmp/x" (empty first part) and "a/../b" fail,
    // and any backslash fails, so no part can hide another separator.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

int Extract(const Arguments& arguments)
{
    LoadedArchive loaded;
    std::vector<ArchiveListing> entries;
    std::string error;
    if (!Open(arguments, 2, loaded, error) || !ListArchive(*loaded.archive(), entries, error)) return Fail(error);
    const fs::path destination = arguments.positional[1];
    std::error_code code;
    // Whether the create worked is judged by the is_directory check that follows, which also
    // accepts a folder that already existed.
    fs::create_directories(destination, code);
    if (!fs::is_directory(destination, code)) return Fail("cannot make the folder " + destination.string());
    for (const ArchiveListing& entry : entries) {
        // Checked member by member, so members listed before an unsafe one are already written
        // when the extract fails.
        if (!SafeRelativePath(entry.path)) return Fail("refusing the member path \"" + entry.path + "\"");
        const fs::path target = destination / entry.path;
        // symlink_status does not follow links, so a link already sitting at the target is refused
        // instead of being written through to wherever it points.
        if (fs::is_symlink(fs::symlink_status(target, code))) return Fail("refusing to write through the link " + target.string());
        if (entry.isDirectory) {
            fs::create_directory(target, code);
            // An existing folder passes; a link to a folder does not, since its status is checked
            // without following it.
            if (!fs::is_directory(fs::symlink_status(target, code))) return Fail("cannot make the folder " + target.string());
            continue;
        }
        std::vector<unsigned char> data;
        if (!ReadArchiveMember(loaded.archive(), entry.path, data)) return Fail(entry.path + " does not decode");
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!file.flush()) return Fail("cannot write " + target.string());
    }
    std::printf("%zu entries extracted to %s\n", entries.size(), destination.string().c_str());
    return 0;
}

int Test(const Arguments& arguments)
{
    LoadedArchive loaded;
    std::vector<ArchiveListing> entries;
    std::string error;
    if (!Open(arguments, 1, loaded, error) || !ListArchive(*loaded.archive(), entries, error)) return Fail(error);
    // Unlike Extract, a member that fails to decode is reported and testing goes on, so one run
    // names every bad member.
    long long files = 0, bad = 0;
    for (const ArchiveListing& entry : entries) {
        if (entry.isDirectory) continue;
        ++files;
        std::vector<unsigned char> data;
        if (!ReadArchiveMember(loaded.archive(), entry.path, data)) {
            std::printf("BAD  %s\n", entry.path.c_str());
            ++bad;
        }
    }
    std::printf("%lld files tested, %lld bad\n", files, bad);
    return bad == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // With no command the usage goes to stderr and the exit is 2; when help is asked for, it goes
    // to stdout with 0.
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "-h" || command == "--help" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Arguments arguments;
    std::string error;
    // Options are parsed before the command is known, so an option error is reported even for an
    // unknown command.
    if (!ParseArguments(argc, argv, arguments, error)) return Fail(error);
    if (command == "pack") return Pack(arguments);
    if (command == "list") return List(arguments);
    if (command == "extract") return Extract(arguments);
    if (command == "test") return Test(arguments);
    return Fail("unknown command " + command + "\n" + std::string(kUsage));
}
