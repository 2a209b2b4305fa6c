#include "service/demo/demo_journal.h"

#include "ledger/core/posting/journal_posting.h"

#include <QDate>

namespace morvel::service {

namespace {

struct DemoPosting {
    int month, day, document;
    int debit_su, debit_au, credit_su, credit_au, centre;
    double amount;
    const char* text;
    double invoice = 0;  // on the suppliers account: the supplier's invoice number
};

// Each line is one document of two sides.
const DemoPosting kPostings[] = {
    {0, 1, 1, 211, 0, 701, 0, 0, 12500.00, "počáteční stav pokladny"},
    {0, 1, 1, 221, 0, 701, 0, 0, 348200.50, "počáteční stav banky"},
    {0, 1, 1, 701, 0, 411, 0, 0, 250000.00, "základní kapitál"},
    {0, 1, 1, 701, 0, 428, 0, 0, 110700.50, "nerozdělený zisk"},
    {1, 5, 101, 501, 0, 211, 0, 1, 1850.00, "nákup pohonných hmot"},
    {1, 12, 102, 311, 0, 602, 0, 1, 42350.00, "faktura za orbu"},
    {1, 18, 103, 501, 0, 321, 0, 2, 18600.00, "osivo jarní ječmen", 2026001},
    {1, 20, 104, 221, 0, 211, 0, 0, 5000.00, "odvod hotovosti na účet"},
    {1, 31, 105, 521, 0, 331, 0, 1, 64000.00, "mzdy leden"},
    {2, 3, 201, 211, 0, 602, 0, 2, 3250.00, "prodej brambor za hotové"},
    {2, 10, 202, 221, 0, 311, 0, 0, 42350.00, "úhrada faktury za orbu"},
    {2, 14, 203, 321, 0, 221, 0, 0, 18600.00, "úhrada osiva", 2026001},
    {2, 20, 204, 518, 0, 211, 0, 1, 720.50, "poštovné"},
    {2, 28, 205, 331, 0, 221, 0, 0, 64000.00, "výplata mezd leden"},
    {3, 6, 301, 211, 0, 221, 0, 0, 2000.00, "výběr z účtu"},
    {3, 15, 302, 311, 0, 602, 0, 2, 27830.00, "faktura za sklizeň"},
    {3, 22, 303, 501, 0, 211, 0, 1, 960.00, "drobný materiál"},
    {3, 31, 304, 521, 0, 331, 0, 1, 66500.00, "mzdy březen"},
    {3, 10, 305, 501, 0, 321, 0, 1, 7260.00, "nafta", 2026002},
    {3, 25, 306, 518, 0, 321, 0, 1, 3630.00, "oprava traktoru", 2026003},
};

} // namespace

void add_demo_journal(const QString& ledger_folder, int year) {
    store::Database db(ledger_folder);
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Uctovano")).toInt() > 0) return;
    QList<ledger::JournalRow> rows;
    for (const DemoPosting& p : kPostings) {
        const QDate date(year, p.month == 0 ? 1 : p.month, p.day);
        for (const bool debit : {true, false}) {
            rows << ledger::JournalRow{{QStringLiteral("Mesic_zuctovani"), p.month},
                                       {QStringLiteral("Datum_Zuctovani"), date},
                                       {QStringLiteral("Doklad"), p.document},
                                       {QStringLiteral("Su"), debit ? p.debit_su : p.credit_su},
                                       {QStringLiteral("Au"), debit ? p.debit_au : p.credit_au},
                                       {QStringLiteral("St"), p.centre},
                                       {QStringLiteral("Kcs_MD"), debit ? QVariant(p.amount) : QVariant()},
                                       {QStringLiteral("Kcs_Dal"), debit ? QVariant() : QVariant(p.amount)},
                                       {QStringLiteral("Kcs"), p.amount},
                                       {QStringLiteral("Text"), QString::fromUtf8(p.text)},
                                       {QStringLiteral("Cfa"), (debit ? p.debit_su : p.credit_su) == 321 ? QVariant(p.invoice) : QVariant()}};
        }
    }
    ledger::PostingRequest request;
    request.origin = QStringLiteral("ruční vstup");
    request.year = year;
    request.batch = ledger::BatchRule::highest_plus_one();
    request.balanced_documents = true;
    ledger::post_to_journal(db, rows, request);
}

} // namespace morvel::service
