// Entries of a folder looked up by name ignoring ASCII case, with each folder's listing
// kept while the folder stays unchanged: a file open probes for an archive beside each
// folder on its way, and listing the game's folder for every open cost more than the
// read itself. Safe to call from any thread.
#pragma once

#include <filesystem>
#include <string>

// The entry of `folder` named `name` in some case: `name` itself when it exists as
// written, else the first match in the listing; empty when there is none or the folder
// cannot be listed.
std::string FindFolderEntry(const std::filesystem::path& folder, const std::string& name);
