#include "platform/store/folder_change.h"

#include "platform/descriptor_files.h"
#include "platform/link_safe_removal.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/store/database.h"
#include "platform/store/database_impl.h"
#include "platform/store/file_placement.h"
#include "platform/store/folder_write_lock.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"
#include "platform/store/table_backup.h"
#include "platform/store/write_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

const QString kJournal = QStringLiteral(".journal");
// A journal names the files of one folder: a few kilobytes.
constexpr qint64 kLargestJournal = 1024 * 1024;
// A file other than a table staged by copy: a settings file or a control record.
constexpr qint64 kLargestCopiedFile = 256 * 1024 * 1024;

// A named step of the change ("journal Zudodo", "move Karty.db"), its name made only when watched.
void step(const char* what, const QString& name) {
    if (write_steps_observed()) write_step(QLatin1String(what) + QLatin1Char(' ') + name);
}

QString folder_name(const QString& folder) { return QFileInfo(folder).fileName(); }

[[noreturn]] void fail(const QString& text) { throw StoreError(StoreError::Kind::General, text); }

// A file of the staging folder, made anew by its descriptor: whatever a co-worker put at the name
// meanwhile (a link to the clerk's ~/.bashrc) goes as it is, and nothing is written through it.
void write_staged(int staging_fd, const QString& staging, const QString& name, const QByteArray& contents) {
    const QByteArray file = QFile::encodeName(name);
    const QString shown = QDir::toNativeSeparators(QDir(staging).filePath(name));
    if (::unlinkat(staging_fd, file.constData(), 0) != 0 && errno != ENOENT)
        fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(shown, system_reason(errno)));
    const Descriptor fd = create_new_file_at(staging_fd, file, mode_t(private_file_mode()));
    if (!fd.valid() || !write_all(fd.get(), contents))
        fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(shown, system_reason(errno)));
}

// A journal names files of its own staging folder only: a name that could reach past it (a
// separator, a step up, a control character) makes the whole change unreadable.
bool is_plain_staged_name(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
    return true;
}

QString shown_name(QString name) {
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control) c = u'?';
    return name;
}

[[noreturn]] void unreadable_change(const QString& folder, const QString& why) {
    fail(QStringLiteral(
             "Ve složce %1 zůstala nedokončená změna, kterou nelze přečíst (%2). Složka zůstala, jak byla; "
             "pracovní složku %3 v ní prohlédněte a odstraňte ručně.")
             .arg(QDir::toNativeSeparators(folder), why, kChangeFolderName));
}

QStringList journal_names(const QString& folder, const QString& staging, int staging_fd) {
    const QString path = QDir(staging).filePath(kJournal);
    const RegularFileRead journal = read_regular_file_at(staging_fd, QFile::encodeName(kJournal), path, kLargestJournal);
    if (!journal.read())
        unreadable_change(folder, journal.missing ? QStringLiteral("její záznam nelze otevřít") : journal.fault);
    const QStringList names = QString::fromUtf8(journal.bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (!is_plain_staged_name(name))
            unreadable_change(folder, QStringLiteral("záznam jmenuje „%1“").arg(shown_name(name)));
        // The change prepares plain files only; a link or a folder there would put another place
        // or a stray entry in the folder.
        struct stat info {};
        if (::fstatat(staging_fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISLNK(info.st_mode)) unreadable_change(folder, QStringLiteral("„%1“ je odkaz").arg(shown_name(name)));
        if (!S_ISREG(info.st_mode))
            unreadable_change(folder, QStringLiteral("„%1“ není obyčejný soubor").arg(shown_name(name)));
    }
    return names;
}

// Renames what the journal names into the folder, a table as every table reaches its place; a
// file already moved is passed over (the journal at its name went before it), so a completion cut
// short is simply run again. Everything goes between the two open folders.
void complete(int folder_fd, int staging_fd, const QString& folder) {
    const QString staging = QDir(folder).filePath(kChangeFolderName);
    const QStringList names = journal_names(folder, staging, staging_fd);
    // The change's journal is on the disk before anything at the folder's names goes.
    if (::fsync(folder_fd) != 0)
        fail(QStringLiteral("Soubor %1 nelze zapsat na disk.").arg(QDir::toNativeSeparators(folder)));
    for (const QString& name : names) {
        const QByteArray file = QFile::encodeName(name);
        struct stat info {};
        if (::fstatat(staging_fd, file.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        step("move", name);
        const int moved = is_table_file(name)
                              ? rename_table_into_place(staging_fd, file, folder_fd, file, TableRename::Over)
                              : (::renameat(staging_fd, file.constData(), folder_fd, file.constData()) == 0 ? 0 : errno);
        if (moved != 0)
            fail(QStringLiteral("Soubor %1 nelze přesunout na místo. Změna se dokončí při příštím otevření firmy.")
                     .arg(QDir::toNativeSeparators(QDir(folder).filePath(name))));
    }
    if (::fsync(folder_fd) != 0)
        fail(QStringLiteral("Soubor %1 nelze zapsat na disk.").arg(QDir::toNativeSeparators(folder)));
    step("clean", folder_name(folder));
    ::unlinkat(staging_fd, QFile::encodeName(kJournal).constData(), 0);
    remove_held_folder(folder_fd, QFile::encodeName(kChangeFolderName), staging_fd);
}

// Whether the staging folder still stands at its name in the folder: only there does the next
// holder find a change that a kill cut short.
bool staging_in_place(int folder_fd, int staging_fd) {
    return name_stands_for_at(folder_fd, QFile::encodeName(kChangeFolderName), staging_fd);
}

} // namespace

bool settle_interrupted_change(int folder_fd, const QString& folder) {
    const QByteArray name = QFile::encodeName(kChangeFolderName);
    struct stat info {};
    if (::fstatat(folder_fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    // Anything but a folder under the staging name is no change of ours: a link goes as a link.
    const Descriptor staging = S_ISDIR(info.st_mode) ? open_folder_fd_at(folder_fd, name) : Descriptor();
    if (!staging.valid()) {
        remove_own_entry_at(folder_fd, name);
        return false;
    }
    if (::fstatat(staging.get(), QFile::encodeName(kJournal).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        complete(folder_fd, staging.get(), folder);
    else
        remove_held_folder(folder_fd, name, staging.get());
    return true;
}

bool settle_interrupted_change(const QString& folder) {
    const Descriptor opened(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return opened.valid() && settle_interrupted_change(opened.get(), folder);
}

InterruptedChange finish_interrupted_change(const QString& folder, const ChangeWait& wait) {
    if (!QFileInfo(QDir(folder).filePath(kChangeFolderName)).isDir()) return InterruptedChange::None;
    FolderWriteLock lock(folder);
    std::optional<ChangeHolder> holder;  // read once, when the wait begins
    const auto waiting = [&](int waited_ms) {
        if (!holder) holder = change_holder(folder);
        return !wait.waiting || wait.waiting(*holder, waited_ms);
    };
    if (!lock.acquire(FolderWriteLock::Mode::Alone, wait.limit_ms, waiting)) return InterruptedChange::StillUnderWay;
    const bool settled = settle_interrupted_change(folder);
    lock.release();
    return settled ? InterruptedChange::Settled : InterruptedChange::None;
}

FolderChange::FolderChange(Database& db)
    : db_(db), folder_(db.folder()), staging_(QDir(db.folder()).filePath(kChangeFolderName)) {
    db_.impl()->holdFolderAlone();
    try {
        // The folder as the connection holds it, and everything of the change under it.
        const HeldFolder& held = db_.impl()->heldFolder;
        if (held.held()) folderFd_ = Descriptor(::fcntl(held.fd(), F_DUPFD_CLOEXEC, 0));
        if (!folderFd_.valid())
            fail(QStringLiteral("Složku %1 nelze otevřít.").arg(QDir::toNativeSeparators(folder_)));
        settle_interrupted_change(folderFd_.get(), folder_);
        // The staging folder takes the sharing's modes, so that a colleague's opening can finish a
        // killed change; it is opened once, and must be the one just made, not a link or another's.
        const QByteArray name = QFile::encodeName(kChangeFolderName);
        struct stat made {};
        if (::mkdirat(folderFd_.get(), name.constData(), 0700) == 0) stagingFd_ = open_folder_fd_at(folderFd_.get(), name);
        if (!stagingFd_.valid() || ::fstat(stagingFd_.get(), &made) != 0 || made.st_uid != ::geteuid() ||
            ::fchmod(stagingFd_.get(), mode_t(private_folder_mode()) | (made.st_mode & S_ISGID)) != 0)
            fail(QStringLiteral("Ve složce %1 nelze vytvořit pracovní složku.").arg(QDir::toNativeSeparators(folder_)));
        // The engine opens every staged table under this very folder, whatever stands at its name.
        stagingHeld_ = HeldFolder::adopt(stagingFd_.get(), staging_);
        step("holder", folder_name(folder_));
        record_change_holder(stagingFd_.get());
    } catch (...) {
        db_.impl()->releaseFolder();
        throw;
    }
}

FolderChange::~FolderChange() {
    staged_.reset();
    // A journal once written is the change: what is left of it is finished by the next holder.
    if (!journalWritten_ && stagingFd_.valid())
        remove_held_folder(folderFd_.get(), QFile::encodeName(kChangeFolderName), stagingFd_.get());
    db_.impl()->releaseFolder();
}

QString FolderChange::stagedPath(const QString& name) const { return QDir(staging_).filePath(name); }

void FolderChange::stageTable(const QString& table, const QString& as) {
    step("stage", as.isEmpty() ? table : as);
    if (as.isEmpty()) {
        const QString name = QFileInfo(db_.tableFile(table)).fileName();
        db_.copyTableTo(table, stagingHeld_, staging_);
        names_ << name;
        return;
    }
    db_.copyTableTo(table, stagingHeld_, staging_, as);
    const QString made = stem_of(as) + QLatin1String(".db");
    const QString real = realName(made);
    if (real != made) respelled_.insert(made, real);
    if (!names_.contains(real)) names_ << real;
}

Database& FolderChange::staged() {
    if (!staged_) staged_ = std::make_unique<Database>(staging_, HeldFolder::adopt(stagingFd_.get(), staging_));
    return *staged_;
}

QString FolderChange::realName(const QString& name) const {
    const QByteArray existing = find_entry_at(folderFd_.get(), name);
    return existing.isEmpty() ? name : QFile::decodeName(existing);
}

void FolderChange::stageFile(const QString& name, const QByteArray& contents) {
    step("stage", name);
    const QString real = realName(name);
    write_staged(stagingFd_.get(), staging_, real, contents);
    if (!names_.contains(real)) names_ << real;
}

void FolderChange::stageNewTable(const TableDef& def) {
    step("stage", def.name);
    staged().createTable(def);
    const QString made = QFileInfo(staged().tableFile(def.name)).fileName();
    const QString real = realName(made);
    if (real != made) respelled_.insert(made, real);
    if (!names_.contains(real)) names_ << real;
}

void FolderChange::stageCopy(const QString& source) {
    step("stage", QFileInfo(source).fileName());
    const QString real = realName(QFileInfo(source).fileName());
    if (is_table_file(real)) {
        copy_table_file(source, HeldTableFile{stagingHeld_, real});
    } else {
        const RegularFileRead copied = read_regular_file(source, kLargestCopiedFile);
        if (!copied.read())
            fail(QStringLiteral("Soubor %1 se nepodařilo zkopírovat. %2").arg(QDir::toNativeSeparators(source), copied.fault));
        write_staged(stagingFd_.get(), staging_, real, copied.bytes);
    }
    if (!names_.contains(real)) names_ << real;
}

void FolderChange::commit() {
    staged_.reset();  // every copy's transactions closed, no journal of theirs left beside them
    for (auto it = respelled_.cbegin(); it != respelled_.cend(); ++it)
        if (::renameat(stagingFd_.get(), QFile::encodeName(it.key()).constData(), stagingFd_.get(),
                       QFile::encodeName(it.value()).constData()) != 0)
            fail(QStringLiteral("Soubor %1 nelze přejmenovat.").arg(QDir::toNativeSeparators(stagedPath(it.key()))));
    for (const QString& name : std::as_const(names_)) {
        step("sync", name);
        const Descriptor staged(::openat(stagingFd_.get(), QFile::encodeName(name).constData(),
                                         O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (!staged.valid() || ::fsync(staged.get()) != 0)
            fail(QStringLiteral("Soubor %1 nelze zapsat na disk.").arg(QDir::toNativeSeparators(stagedPath(name))));
    }
    step("journal", folder_name(folder_));
    // The work went through the held folder whatever stood at its name; but a change that a kill
    // cuts short is found and finished by its name only.
    if (!staging_in_place(folderFd_.get(), stagingFd_.get()))
        fail(QStringLiteral("Pracovní složku %1 mezitím přesunul nebo nahradil někdo jiný; změna se neprovedla.")
                 .arg(QDir::toNativeSeparators(staging_)));
    write_staged(stagingFd_.get(), staging_, kJournal, names_.join(QLatin1Char('\n')).toUtf8() + '\n');
    if (::fsync(stagingFd_.get()) != 0)
        fail(QStringLiteral("Soubor %1 nelze zapsat na disk.").arg(QDir::toNativeSeparators(staging_)));
    journalWritten_ = true;
    complete(folderFd_.get(), stagingFd_.get(), folder_);
}

} // namespace morvel::store
