#include "invoicing/core/numbering/invoice_series.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "platform/path_resolver.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace morvel::invoicing {

namespace {

QString firm_folder_of(const InvoiceNumberSources& year) {
    return QFileInfo(QDir::cleanPath(year.invoicing_folder)).absolutePath();
}

QString firm_of(const InvoiceNumberSources& year) { return QFileInfo(firm_folder_of(year)).fileName(); }

// An entry of `folder` in whatever letter case it was made, as every module folder is looked up.
QString entry_in(const QString& folder, const QString& name) {
    const QString found = find_entry(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

// The same module folder in the firm folder `other_firm` beside this year's, each found in any
// letter case; empty for a folder that does not lie in this year's firm folder.
QString beside(const QString& folder, const QString& firm_folder, const QString& other_firm) {
    if (folder.isEmpty()) return {};
    const QFileInfo info(QDir::cleanPath(folder));
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(firm_folder)) return {};
    return entry_in(entry_in(QFileInfo(firm_folder).absolutePath(), other_firm), info.fileName());
}

// The year `step` years from `year` (-1 or +1), when its invoicing folder is there.
std::optional<InvoiceNumberSources> other_year(const InvoiceNumberSources& year, int step) {
    QString other_firm;
    try {
        other_firm = step < 0 ? previous_year_firm(firm_of(year)) : next_year_firm(firm_of(year));
    } catch (const std::exception&) {
        return std::nullopt;  // a firm folder without its year's two digits has no other year
    }
    const QString firm_folder = firm_folder_of(year);
    InvoiceNumberSources other{beside(year.invoicing_folder, firm_folder, other_firm),
                               beside(year.ledger_folder, firm_folder, other_firm),
                               beside(year.stock_folder, firm_folder, other_firm)};
    if (other.invoicing_folder.isEmpty() || !QFileInfo(other.invoicing_folder).isDir()) return std::nullopt;
    return other;
}

// Read by descriptor without following a link: another user may write beside the firm.
QByteArray small_file(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray bytes(256, '\0');
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    return n > 0 ? bytes.left(n) : QByteArray();
}

bool carried_from(const InvoiceNumberSources& later, const InvoiceNumberSources& earlier) {
    return series_carried_from(later.invoicing_folder, firm_of(earlier));
}

} // namespace

QByteArray carried_series_contents(const QString& firm) { return firm.toUtf8() + '\n'; }

bool series_carried_from(const QString& later, const QString& earlier_firm) {
    const QByteArray held = small_file(QDir(later).filePath(carried_series_file_name));
    return !held.isEmpty() &&
           QString::fromUtf8(held.trimmed()).compare(earlier_firm.trimmed(), Qt::CaseInsensitive) == 0;
}

QList<InvoiceNumberSources> years_of_series(const InvoiceNumberSources& year) {
    QList<InvoiceNumberSources> years;
    if (const auto before = other_year(year, -1); before && carried_from(year, *before)) years << *before;
    years << year;
    if (const auto after = other_year(year, 1); after && carried_from(*after, year)) years << *after;
    return years;
}

InvoiceSeriesLock::InvoiceSeriesLock(const InvoiceNumberSources& year) : year_(year) {
    // A carry-over may join the years between the look and the locks: then the look is taken again.
    for (;;) {
        years_ = years_of_series(year);
        for (const InvoiceNumberSources& y : years_) locks_.push_back(std::make_unique<InvoiceNumberLock>(y.invoicing_folder));
        if (years_of_series(year) == years_) return;
        while (!locks_.empty()) locks_.pop_back();
    }
}

InvoiceSeriesLock::~InvoiceSeriesLock() {
    while (!locks_.empty()) locks_.pop_back();  // the newer year's lock first
}

} // namespace morvel::invoicing
