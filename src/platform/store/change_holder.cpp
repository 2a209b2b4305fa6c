#include "platform/store/change_holder.h"

#include "platform/descriptor_files.h"
#include "platform/link_safe_removal.h"
#include "platform/private_files.h"
#include "platform/store/store_leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

const QString kHolderRecord = QStringLiteral(".holder");
constexpr qint64 kLongestRecord = 4096;

QString system_account() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name) return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// A value shown to a user: one line of a sensible length, without control characters, without
// format characters (a right-to-left override turning the text round) and line or paragraph
// separators.
QString shown_value(const QString& value) {
    QString shown;
    for (const char32_t c : value.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Other_Control && category != QChar::Other_Format && category != QChar::Separator_Line &&
            category != QChar::Separator_Paragraph)
            shown += QString::fromUcs4(&c, 1);
    }
    return shown.trimmed().left(100);
}

QByteArray holder_text_of_this_process() {
    return QStringLiteral("program=%1\nuser=%2\nhost=%3\nprocess=%4\n")
        .arg(shown_value(QCoreApplication::applicationName()), shown_value(system_account()),
             shown_value(QSysInfo::machineHostName()), QString::number(QCoreApplication::applicationPid()))
        .toUtf8();
}

ChangeHolder parsed_holder(const RegularFileRead& record) {
    if (!record.read()) return {};
    ChangeHolder holder;
    for (const QString& line : QString::fromUtf8(record.bytes).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString key = line.left(equals);
        const QString value = shown_value(line.mid(equals + 1));
        if (key == QLatin1String("program")) holder.program = value;
        else if (key == QLatin1String("user")) holder.user = value;
        else if (key == QLatin1String("host")) holder.host = value;
        else if (key == QLatin1String("process")) holder.process = value.toLongLong();
    }
    return holder;
}

} // namespace

void record_change_holder(int staging_folder_fd) {
    const Descriptor record = create_new_file_at(staging_folder_fd, QFile::encodeName(kHolderRecord), mode_t(private_file_mode()));
    if (record.valid()) write_all(record.get(), holder_text_of_this_process());
}

ChangeHolder change_holder(const QString& folder) {
    const QString path = QDir(QDir(folder).filePath(kChangeFolderName)).filePath(kHolderRecord);
    // A FIFO planted there would hold the opening for ever, a huge file fill the memory.
    return parsed_holder(read_regular_file(path, kLongestRecord));
}

void record_lock_holder(int lock_folder_fd) {
    // Written over in place, never replaced: in the lock folder, which hands its files to their
    // owners alone (the sticky bit), another user's record could not be replaced, nor removed.
    const QByteArray name = QFile::encodeName(kHolderRecord);
    Descriptor record(::openat(lock_folder_fd, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!record.valid() && errno == ENOENT) record = create_new_file_at(lock_folder_fd, name, mode_t(private_file_mode()));
    struct stat info {};
    if (!record.valid() || ::fstat(record.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const QByteArray text = holder_text_of_this_process();
    // Not synced: a record lost in a crash only leaves the next wait without a name.
    if (::ftruncate(record.get(), 0) == 0) (void)!::write(record.get(), text.constData(), size_t(text.size()));
}

ChangeHolder lock_holder(int lock_folder_fd) {
    return parsed_holder(read_regular_file_at(lock_folder_fd, QFile::encodeName(kHolderRecord), kHolderRecord, kLongestRecord));
}

} // namespace morvel::store
