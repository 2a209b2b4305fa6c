#pragma once
#include <QString>

namespace morvel {

// Folders the suite makes may lie where others can write (a shared data root, a firm fetched from
// a branch): a link planted under one of its names must never lead a delete to the link's target.

// Whether a symbolic link stands at `path` (the link itself is looked at, not what it points to).
bool is_link(const QString& path);

// Removes a file or folder the suite made, with everything in it, without ever following a link:
// a link at `path` or anywhere below it is removed as a link and its target stays untouched.
// Nothing at `path` counts as removed; false when something could not be removed.
bool remove_own_entry(const QString& path);
// The same for the entry `name` of the open folder `folder_fd`.
bool remove_own_entry_at(int folder_fd, const QByteArray& name);
// Empties the open folder `held_fd` (its sub-folders walked by descriptor) and removes it as the
// entry `name` of the open folder `parent_fd` while that name still stands for it; one renamed
// aside meanwhile is left there empty, and whatever took its name stays.
bool remove_held_folder(int parent_fd, const QByteArray& name, int held_fd);

// For a place the user named: the Czech refusal "Složka … je odkaz na …" when a link stands at
// `path`, empty otherwise.
QString link_refusal(const QString& path);

} // namespace morvel
