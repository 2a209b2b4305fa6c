#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

// Zip archives of a firm's module folders, by which branches send their data for the consolidation.

// The six module folders an archive may carry, in their order.
const QStringList& exchanged_module_folders();

// Packs the given module folders of `firm_folder` (each a consistent copy of its tables) into a
// new archive at `archive` with paths relative to the firm folder ("Ucet/Uctovano.db") and the
// creation time as its comment. A missing module folder is an error. Links are left out; returns
// them ("Mzdy/klic (odkaz na …)"). Throws FileError.
QStringList pack_firm_archive(const QString& firm_folder, const QStringList& module_folders,
                              const QString& archive);

// Why an entry of an archive from outside may not be extracted: absolute, with a drive letter, a
// step up (".."), outside the six module folders, or a link. Empty when it may.
QString refused_archive_entry(const QString& name, bool symlink);

// What an archive says of itself before it replaces a firm's data: its comment (the time it was
// made) and the firm named in its Ucet/Setup.db (empty when it holds none).
struct ArchiveSummary {
    QString comment;
    QString firm;
};
ArchiveSummary read_archive_summary(const QString& archive);

// How far an archive from outside may unpack: at most `ratio` times its own size and `max_bytes`
// in all, and `max_entries` entries. Over a limit it is refused whole.
struct ArchiveLimits {
    qint64 ratio = 100;
    qint64 max_bytes = qint64(2) << 30;
    int max_entries = 10000;
};
// The limits of the consolidation's settings file ([Archivy] nasobek, max_mib, max_polozek);
// a missing or unreadable value keeps its default.
ArchiveLimits read_archive_limits(const QString& ini_path);

// Extracts the archive into `target_folder` (created when missing), existing files replaced.
// Every entry is checked first: an archive with any refused entry (also one naming the store's
// own files) or over the limits is refused whole, with the reason in the FileError, and nothing is
// written. The files are extracted beside the target first (in a folder of the user's own) and
// moved into place once all of them are out, private to their owner: each folder on the way is
// opened once without following a link (a missing one made through its parent) and every file
// renamed between those descriptors, so a folder a co-worker exchanges for a link meanwhile is
// refused, never written into. Throws FileError.
void unpack_firm_archive(const QString& archive, const QString& target_folder, const ArchiveLimits& limits = {});

} // namespace morvel::service
