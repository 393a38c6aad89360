// Path translation with the case-insensitive fallback.
#include "core/paths.h"

#include "core/folder_listing.h"
#include "platform/platform_file_io.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The entry of `folder` named `name` in some case; `name` itself when none is.
std::string ResolveComponent(const fs::path& folder, const std::string& name)
{
    if (name == "." || name == "..") return name;
    const std::string found = FindFolderEntry(folder, name);
    return found.empty() ? name : found;
}

} // namespace

std::string NormaliseSeparators(const std::string& path)
{
    std::string normalised;
    normalised.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !normalised.empty() && normalised.back() == '/') continue;
        normalised += c;
    }
    return normalised;
}

std::string TranslatePath(const std::string& path)
{
    const std::string normalised = NormaliseSeparators(path);
    // A path that exists as written is its own translation: one look-up instead of one
    // for each folder on the way.
    std::error_code error;
    if (fs::exists(normalised, error)) return normalised;
    fs::path resolved;
    std::string translated;
    size_t start = 0;
    if (const size_t root = PlatformPathRootLength(normalised); root > 0) {
        resolved = normalised.substr(0, root);
        translated.assign(normalised, 0, root); // not = "/": GCC 12 warns falsely (-Wrestrict) at -O2
        start = root;
    }
    while (start <= normalised.size()) {
        size_t end = normalised.find('/', start);
        if (end == std::string::npos) end = normalised.size();
        const std::string name = normalised.substr(start, end - start);
        if (!name.empty()) {
            const std::string actual = ResolveComponent(resolved, name);
            resolved /= actual;
            translated += actual;
        }
        if (end < normalised.size()) translated += '/';
        start = end + 1;
    }
    return translated;
}
