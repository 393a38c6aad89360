// Path translation with the case-insensitive fallback.
#include "core/paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The entry of `folder` named `name` in some case; `name` itself when none is.
std::string ResolveComponent(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    if (name == "." || name == ".." || fs::exists(folder / name, error)) return name;
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    if (error) return name;
    for (const auto& entry : entries) {
        const std::string candidate = entry.path().filename().string();
        if (EqualIgnoringAsciiCase(candidate, name)) return candidate;
    }
    return name;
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
    fs::path resolved;
    std::string translated;
    size_t start = 0;
    if (!normalised.empty() && normalised[0] == '/') {
        resolved = "/";
        translated.assign(1, '/'); // not = "/": GCC 12 warns falsely (-Wrestrict) at -O2
        start = 1;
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
