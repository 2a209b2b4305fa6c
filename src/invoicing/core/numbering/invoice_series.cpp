#include "invoicing/core/numbering/invoice_series.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/numbering/given_invoice_numbers.h"
#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "shared/core/dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace morvel::invoicing {

namespace {

QString firm_folder_of(const InvoiceNumberSources& year) {
    return QFileInfo(QDir::cleanPath(year.invoicing_folder)).absolutePath();
}

QString firm_of(const InvoiceNumberSources& year) { return QFileInfo(firm_folder_of(year)).fileName(); }

// The same module folder in the firm folder `other_firm` beside this year's, each found in any
// letter case; empty for a folder that does not lie in this year's firm folder.
QString beside(const QString& folder, const QString& firm_folder, const QString& other_firm) {
    if (folder.isEmpty()) return {};
    const QFileInfo info(QDir::cleanPath(folder));
    if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(firm_folder)) return {};
    return resolve_path(QDir(QFileInfo(firm_folder).absolutePath()).filePath(other_firm + QLatin1Char('/') + info.fileName()));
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

// What one year's record of the join says about the other year, `firm`.
struct JoinRecord {
    enum State { Missing, Names, Damaged } state = Missing;
    QString fault;
};

// The record is read by descriptor, never through a link, never waiting on a FIFO: another user
// may write beside the firm.
JoinRecord join_record(const QString& folder, const QString& file, const QString& firm) {
    const QString found = find_entry(folder, file);
    if (found.isEmpty()) return {};
    const RegularFileRead read = read_regular_file(found, 4096);
    if (read.missing) return {};
    const QString shown = QDir::toNativeSeparators(found);
    if (!read.read()) {
        QString fault = read.fault;
        while (fault.endsWith(QLatin1Char('.'))) fault.chop(1);
        return {JoinRecord::Damaged, fault};
    }
    QString named = QString::fromUtf8(read.bytes).trimmed();
    if (named.isEmpty()) return {JoinRecord::Damaged, QStringLiteral("soubor %1 je prázdný").arg(shown)};
    if (named.compare(firm.trimmed(), Qt::CaseInsensitive) == 0) return {JoinRecord::Names, {}};
    for (QChar& c : named)
        if (!c.isPrint()) c = u'?';
    return {JoinRecord::Damaged,
            QStringLiteral("soubor %1 jmenuje „%2“ místo %3").arg(shown, named.left(40), firm)};
}

// A folder of a year whose join is looked at must open for reading: a year unseen would split.
void require_readable(const QString& folder) {
    const Descriptor fd = open_folder_fd(folder);
    if (!fd.valid())
        throw FileError(QStringLiteral("Složku %1 nelze otevřít pro čtení: %2. Číslo faktury nebylo vydáno: ta složka patří "
                                       "k sousednímu roku firmy, který může pokračovat ve stejné řadě čísel faktur; "
                                       "zpřístupněte ji pro čtení.")
                            .arg(QDir::toNativeSeparators(folder), system_reason(errno)));
}

// The next number of the year's series (the higher of its two records') and their number structure.
struct SeriesNext {
    qint64 next = 0;
    int structure = 1;
};
SeriesNext series_next(const QString& invoicing_folder) {
    SeriesNext n;
    const QString stock = stock_invoicing_record_path(invoicing_folder);
    if (QFileInfo::exists(stock)) {
        const StockInvoicingRecord record = StockInvoicingRecord::load(stock);
        n = {invoice_number_value(record.next_number), record.number_structure};
    }
    const QString issued = issued_invoice_record_path(invoicing_folder);
    if (QFileInfo::exists(issued)) {
        const IssuedInvoiceRecord record = IssuedInvoiceRecord::load(issued);
        n = {std::max(n.next, invoice_number_value(record.next_number)), record.number_structure};
    }
    return n;
}

// Carried before the carry-over recorded the join: the years count as one series when, in one
// number structure, the next number of either lies at or past a number the other gave.
bool numbers_meet(const InvoiceNumberSources& earlier, const InvoiceNumberSources& later) {
    const SeriesNext a = series_next(earlier.invoicing_folder), b = series_next(later.invoicing_folder);
    if (a.structure != b.structure) return false;
    const qint64 lowest_a = GivenInvoiceNumbers(earlier).lowest(), lowest_b = GivenInvoiceNumbers(later).lowest();
    return (lowest_a > 0 && b.next >= lowest_a) || (lowest_b > 0 && a.next >= lowest_b);
}

} // namespace

QByteArray carried_series_contents(const QString& firm) { return firm.toUtf8() + '\n'; }

bool series_carried_from(const QString& later, const QString& earlier_firm) {
    return join_record(later, carried_series_file_name, earlier_firm).state == JoinRecord::Names;
}

SeriesJoinState series_join(const InvoiceNumberSources& earlier, const InvoiceNumberSources& later) {
    require_readable(earlier.invoicing_folder);
    require_readable(later.invoicing_folder);
    const JoinRecord back = join_record(later.invoicing_folder, carried_series_file_name, firm_of(earlier));
    const JoinRecord forth = join_record(earlier.invoicing_folder, continued_series_file_name, firm_of(later));
    const auto broken = [](const JoinRecord& r) { return SeriesJoinState{SeriesJoin::Broken, r.fault}; };
    if (back.state == JoinRecord::Damaged) return broken(back);
    if (forth.state == JoinRecord::Damaged) return broken(forth);
    if (back.state == JoinRecord::Names) return {SeriesJoin::Joined, {}};  // the closed year's record may predate it
    if (forth.state == JoinRecord::Names)
        return {SeriesJoin::Broken, QStringLiteral("soubor %1 ve složce %2 chybí")
                                        .arg(carried_series_file_name, QDir::toNativeSeparators(later.invoicing_folder))};
    return {numbers_meet(earlier, later) ? SeriesJoin::Joined : SeriesJoin::Apart, {}};
}

namespace {

// Whether `other` goes into the series of `year`; throws where the join is broken.
bool joined(const InvoiceNumberSources& earlier, const InvoiceNumberSources& later) {
    const SeriesJoinState state = series_join(earlier, later);
    if (state.join != SeriesJoin::Broken) return state.join == SeriesJoin::Joined;
    throw FileError(QStringLiteral("Záznam o společné řadě čísel faktur firem %1 a %2 není v pořádku: %3. Číslo faktury "
                                   "nebylo vydáno, aby žádné číslo nedostaly dvě faktury. Spusťte v programu Vuradur "
                                   "ve firmě %1 znovu „Roční převod“; obnoví záznam v obou rocích.")
                        .arg(firm_of(earlier), firm_of(later), state.fault));
}

} // namespace

QList<InvoiceNumberSources> years_of_series(const InvoiceNumberSources& year) {
    QList<InvoiceNumberSources> years;
    if (const auto before = other_year(year, -1); before && joined(*before, year)) years << *before;
    years << year;
    if (const auto after = other_year(year, 1); after && joined(year, *after)) years << *after;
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
