#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// A journal text holding "*15,60*EUR*": exactly three asterisks, the foreign amount between the
// first two, the currency between the last two. An amount that does not convert gives "???" and 0.
struct MarkedAmount {
    double amount = 0;
    QString currency;
};
std::optional<MarkedAmount> marked_amount(const QString& text);

// The limits of "Operativní sledování"; an empty edit takes its default.
struct CurrencyFilter {
    int month_from = 1, month_to = 12;
    qint64 document_from = 0, document_to = 99999999;
    int su_from = 0, au_from = 0, su_to = 999, au_to = 999;
    int centre_from = 0, centre_to = 99;
    double invoice_from = 0, invoice_to = 999999999999.0;
    QString currency;  // contained in the upper-cased text

    // "OMEZENÍ: měs: 1-3   ..." or "BEZ  OMEZENÍ".
    QString description() const;
};

// One marked entry as the operative list shows it.
struct CurrencyEntry {
    qint64 item = 0;  // the journal row's `Pocitadlo`
    int month = 0, year = 0, batch = 0;
    QDate date;
    int document = 0;
    int su = 0, au = 0, centre = 0;
    QString currency;  // upper-cased
    double md = 0, dal = 0;  // the foreign amount on the side the crowns are on
    double invoice = 0;
    QString text;
};

// The marked entries of the year's months 1-12 that pass the filter, in journal order.
QList<CurrencyEntry> operative_entries(store::Database& ledger_db, int year, const CurrencyFilter& filter);

// The five orders of "Třídění", 0-4.
QStringList currency_order_names();
void sort_currency_entries(QList<CurrencyEntry>& entries, int order);

// "Úplné účetnictví": the folder "CM" + firm under the data root receives in its "ucet" a new
// journal of every marked entry in `currency`, the foreign amount in place of the crowns. The
// old journal stays until the new one is whole. Returns the message for the user.
struct ForeignLedgerOutcome {
    bool built = false;
    int rows = 0;
    QString message;
};
QString foreign_ledger_folder(const QString& data_root, const QString& firm);
ForeignLedgerOutcome build_foreign_ledger(store::Database& ledger_db, const QString& data_root, const QString& firm,
                                          const QString& currency);

} // namespace morvel::ledger
