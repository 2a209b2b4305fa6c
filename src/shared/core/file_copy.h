#pragma once
#include <QString>

#include <functional>

namespace morvel {

enum class OverwriteAnswer { Overwrite, OverwriteAll, Skip, Cancel };

// Hooks of a copy run; both may be left empty (no progress, overwrite without asking).
struct CopyCallbacks {
    // Bytes copied so far of all bytes to copy, and the file in work; false stops the run.
    std::function<bool(qint64 done, qint64 total, const QString& file)> progress;
    // Asked before an existing file (matched without regard to case) is replaced.
    std::function<OverwriteAnswer(const QString& target_file)> ask_overwrite;
};

struct CopyResult {
    bool ok = false;
    int copied = 0;
    QString error;  // Czech; empty when ok or when the user stopped the run
};

// Copies `source` into `target`. When `source` is a folder, its whole tree is copied: into
// target/<folder name> when `target` exists, else as `target` itself. Otherwise `source` is a
// path with a mask ("/data/Ucet/Kalk_jed.*") and every plain file it matches is copied into the
// folder `target` (made when missing); no match is a failure. Each file is written under a
// temporary name and renamed into place, so a failed copy never leaves a half file or loses the
// old one; copies keep the modification time and permissions of their source.
CopyResult copy_files(const QString& source, const QString& target, const CopyCallbacks& callbacks = {});

} // namespace morvel
