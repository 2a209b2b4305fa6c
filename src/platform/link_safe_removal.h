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

// For a place the user named: the Czech refusal "Složka … je odkaz na …" when a link stands at
// `path`, empty otherwise.
QString link_refusal(const QString& path);

} // namespace morvel
