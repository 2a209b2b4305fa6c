#include "invoicing/core/numbering/number_holds.h"

#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/private_files.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvel::invoicing {

namespace {

const QString hold_prefix = QStringLiteral("cisla_fa_");
const QString hold_suffix = QStringLiteral(".lock");

QByteArray series_tag(InvoiceSeries series) { return series == InvoiceSeries::Issued ? "Z" : "S"; }

QString new_hold_name() {
    static QAtomicInteger<quint32> serial;
    return hold_prefix + QStringLiteral("%1_%2").arg(::getpid()).arg(serial.fetchAndAddRelaxed(1)) + hold_suffix;
}

bool write_all(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// A window's hold lists a run's numbers, a few kilobytes at most: a larger file, or one that is
// no regular file, is no hold of ours and is never read whole.
constexpr qint64 kLargestHold = 1024 * 1024;

QList<HeldNumber> parsed(const QByteArray& contents) {
    QList<QByteArray> lines = contents.split('\n');
    if (lines.isEmpty()) return {};
    const InvoiceSeries series = lines.takeFirst() == "Z" ? InvoiceSeries::Issued : InvoiceSeries::Stock;
    QList<HeldNumber> numbers;
    for (const QByteArray& line : lines)
        if (!line.trimmed().isEmpty()) numbers.append({QString::fromLatin1(line.trimmed()), series});
    return numbers;
}

} // namespace

NumberHold::NumberHold(const QString& invoicing_folder, InvoiceSeries series, const QStringList& numbers) {
    QString path;
    // A program of another computer or container may run under this one's process number: a name
    // it holds is passed over for the next.
    for (int tries = 0; tries < 1000; ++tries) {
        path = QDir(invoicing_folder).filePath(new_hold_name());
        path_ = QFile::encodeName(path);
        fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(private_file_mode()));
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    QByteArray contents = series_tag(series) + '\n';
    for (const QString& n : numbers) contents += n.trimmed().toLatin1() + '\n';
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0 || !write_all(fd_, contents)) {
        if (fd_ >= 0) {
            ::unlink(path_.constData());
            ::close(fd_);
        }
        throw FileError(QStringLiteral("Soubor „%1“, který drží čísla faktur, nelze zapsat.").arg(path));
    }
}

NumberHold::~NumberHold() {
    ::unlink(path_.constData());
    ::close(fd_);
}

QList<HeldNumber> held_numbers(const QString& invoicing_folder, QStringList* skipped) {
    QList<HeldNumber> held;
    const QDir folder(invoicing_folder);
    const Descriptor folder_fd = open_folder_fd(invoicing_folder);
    if (!folder_fd.valid()) return held;
    for (const QString& name :
         folder.entryList({hold_prefix + QLatin1Char('*') + hold_suffix}, QDir::Files | QDir::System | QDir::Hidden)) {
        const QByteArray file = QFile::encodeName(name);
        const QString path = folder.filePath(name);
        QString fault;
        const Descriptor fd(open_regular_file_at(folder_fd.get(), file, path, &fault));
        if (!fd.valid()) {
            // Let go meanwhile, or a link, a FIFO, a folder a co-worker put at a hold's name.
            if (!fault.isEmpty() && skipped) *skipped << fault;
            continue;
        }
        if (::flock(fd.get(), LOCK_SH | LOCK_NB) == 0) {
            // Its window is gone: what it wrote, its own place holds. Removed only while the name
            // still stands for the file looked at.
            if (name_stands_for(QFile::encodeName(path), fd.get())) ::unlinkat(folder_fd.get(), file.constData(), 0);
            continue;
        }
        const RegularFileRead contents = read_regular_file_at(fd.get(), QByteArray(), path, kLargestHold);
        if (contents.read()) held += parsed(contents.bytes);
        else if (skipped) *skipped << contents.fault;
    }
    return held;
}

QString skipped_holds_text(const QStringList& faults) {
    return QStringLiteral("Tyto soubory mezi čísly faktur, která drží okna, nejsou záznamy čísel; čísla z nich "
                          "nečtu a nechávám je, jak jsou:\n%1")
        .arg(faults.join(QLatin1Char('\n')));
}

} // namespace morvel::invoicing
