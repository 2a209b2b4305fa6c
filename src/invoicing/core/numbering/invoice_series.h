#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace morvel::invoicing {

class InvoiceNumberLock;

// Where one year of the firm keeps the invoice numbers it gave: the invoicing folder (control
// records, archives, the provisional journal, the windows' holds), the ledger folder (its journal
// and control record) and the stock folder (the billed movements). An empty folder holds nothing.
struct InvoiceNumberSources {
    QString invoicing_folder;
    QString ledger_folder;
    QString stock_folder;

    bool operator==(const InvoiceNumberSources&) const = default;
};

// The files the carry-over leaves when it carried the invoice records into the next year, the
// join written on both sides so that one lost or damaged is seen from the other: in the next
// year's invoicing folder the firm folder of the year whose series it goes on with, in the closed
// year's the firm folder of the year that goes on with its series.
inline const QString carried_series_file_name = QStringLiteral("rada_fa.txt");
inline const QString continued_series_file_name = QStringLiteral("rada_fa_pokracuje.txt");
QByteArray carried_series_contents(const QString& firm);
// Whether the invoicing folder `later` holds the first file naming the firm folder `earlier_firm`.
bool series_carried_from(const QString& later, const QString& earlier_firm);

// How two following years' series stand.
enum class SeriesJoin {
    Apart,   // neither year records a join, and their numbers do not meet
    Joined,  // one series: recorded by the carry-over, or (carried before it recorded it) their numbers meet
    Broken,  // one year records the join and the other's record is missing or damaged, or one is damaged
};
struct SeriesJoinState {
    SeriesJoin join = SeriesJoin::Apart;
    QString fault;  // for Broken: which record and what is wrong with it
};
// Where neither year records it, the years count as joined when, in the same number structure,
// the next number of one lies past a number the other gave: a false join only refuses numbers
// the other year gave, a missed one would give a number twice. Throws FileError when a year's
// folder cannot be read.
SeriesJoinState series_join(const InvoiceNumberSources& earlier, const InvoiceNumberSources& later);

// The years whose invoices draw numbers from one series with `year`, the older first, `year`
// among them: the year before and the year after where the join stands. Throws FileError, saying
// to run the carry-over again, where a join is broken: never a silent split.
QList<InvoiceNumberSources> years_of_series(const InvoiceNumberSources& year);

// Held while invoice numbers are given: the invoice lock of every year of the series, the older
// year first, so that programs in two years take turns and never wait on each other in a circle.
class InvoiceSeriesLock {
public:
    explicit InvoiceSeriesLock(const InvoiceNumberSources& year);
    ~InvoiceSeriesLock();
    InvoiceSeriesLock(const InvoiceSeriesLock&) = delete;
    InvoiceSeriesLock& operator=(const InvoiceSeriesLock&) = delete;

    const InvoiceNumberSources& year() const { return year_; }
    // Every year of the series, the older first, this one among them.
    const QList<InvoiceNumberSources>& years() const { return years_; }

private:
    InvoiceNumberSources year_;
    QList<InvoiceNumberSources> years_;
    std::vector<std::unique_ptr<InvoiceNumberLock>> locks_;
};

} // namespace morvel::invoicing
