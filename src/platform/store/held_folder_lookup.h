#pragma once
#include <shared_mutex>

namespace morvel::store {

// Where the engine's file call for `path` goes: a name in a held folder (or the folder itself,
// `name` null), with the registry kept from letting the folder go while the call runs.
struct HeldName {
    std::shared_lock<std::shared_mutex> guard;
    int folder_fd = -1;
    const char* name = nullptr;  // points into the path
};
bool find_held_name(const char* path, HeldName& found);

} // namespace morvel::store
