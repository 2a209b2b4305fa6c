#pragma once
#include "invoicing/core/numbering/invoice_series.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace morvel::invoicing {

class InvoiceSeriesLock;

// Who holds an invoice number; a number may have several holders at once.
enum InvoiceNumberHolder : unsigned {
    HeldByIssued = 1,     // an issued invoice of this year: issued, archived, or posted as one into either journal
    HeldByStock = 2,      // a stock invoice of this year: on a billed movement, or posted as one
    HeldByLedger = 4,     // an invoice entered on a customer's open-item account of this year's ledger journal
    HeldByOtherYear = 8,  // any of these in the other year of the series
    HeldByWindow = 16,    // taken by a window still at work, in either year
};

// The numbers the firm's invoices hold across the years of one series: the issued invoices and
// the stock billing skip each other's numbers, and the ledger's own customer invoices count as
// given. A supplier's invoice number on a supplier's account is the supplier's and never counts.
class GivenInvoiceNumbers {
public:
    // Reads every year of `lock`, under it. Throws FileError or StoreError.
    explicit GivenInvoiceNumbers(const InvoiceSeriesLock& lock);
    // What one year gave, without the windows' holds and without its lock: a look, not a take.
    explicit GivenInvoiceNumbers(const InvoiceNumberSources& year);

    unsigned holders(const QString& number) const;  // 0 when free
    bool free(const QString& number) const { return holders(number) == 0; }
    // The first of `count` numbers in a row, from `from` on by `structure`, that nothing holds.
    QString firstFree(const QString& from, int count, int structure) const;
    // The highest number this year's invoices of `holder` (HeldByIssued or HeldByStock) were given:
    // archived, or posted as such into either journal; empty when none was.
    QString highest(unsigned holder) const { return highest_.value(holder); }
    // The lowest number given; 0 when none was.
    qint64 lowest() const;
    // What of the windows' holds could not be read, one message each (held_numbers).
    const QStringList& skippedHolds() const { return skipped_holds_; }

private:
    void hold(qint64 number, unsigned holder);
    void noteHighest(unsigned holder, const QString& number);
    void readYear(const InvoiceNumberSources& year, bool other);

    QHash<qint64, unsigned> held_;
    QHash<unsigned, QString> highest_;
    QStringList skipped_holds_;
};

// The number `text` names, by its digits: 125 and 0125 are one number.
qint64 invoice_number_value(const QString& text);

} // namespace morvel::invoicing
