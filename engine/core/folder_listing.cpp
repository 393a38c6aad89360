// A listing is kept with the folder's modification time and reused while that time is
// unchanged. A listing made within a second of the folder's last change is not reused:
// file systems stamp changes with a coarse clock, so a second change in the same tick
// would leave the time as it was.
#include "core/folder_listing.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kFoldersKept = 64;
constexpr auto kSettledAfter = std::chrono::seconds(1);

struct Listing {
    fs::file_time_type modified;
    bool settled = false; // made a second or more after the folder last changed
    std::vector<std::string> names;
};

std::mutex listingsLock;
std::map<std::string, Listing> listings;

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The folder's listing, kept or made now; null when the folder cannot be listed.
const Listing* ListingOf(const fs::path& folder)
{
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(folder, error);
    if (error) return nullptr;
    const std::string key = folder.string();
    const auto kept = listings.find(key);
    if (kept != listings.end() && kept->second.settled && kept->second.modified == modified) return &kept->second;
    Listing listing;
    listing.modified = modified;
    listing.settled = fs::file_time_type::clock::now() - modified >= kSettledAfter;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error))
        listing.names.push_back(entries->path().filename().string());
    if (error) return nullptr;
    if (listings.size() >= kFoldersKept && kept == listings.end()) listings.clear();
    return &(listings[key] = std::move(listing));
}

} // namespace

std::string FindFolderEntry(const fs::path& folder, const std::string& name)
{
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    std::lock_guard guard(listingsLock);
    const Listing* listing = ListingOf(where);
    if (listing == nullptr) {
        std::error_code error;
        return fs::exists(where / name, error) ? name : std::string();
    }
    if (std::find(listing->names.begin(), listing->names.end(), name) != listing->names.end()) return name;
    const auto match = std::find_if(listing->names.begin(), listing->names.end(),
                                    [&name](const std::string& entry) { return EqualIgnoringAsciiCase(entry, name); });
    return match != listing->names.end() ? *match : std::string();
}
