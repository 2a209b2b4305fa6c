#include "demo/ledger/demo_journal.h"

#include "demo/ledger/demo_addresses.h"
#include "demo/ledger/demo_vat_quarter.h"
#include "ledger/core/posting/journal_posting.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/vat_rates.h"

#include <QDate>

namespace morvel::demo {

namespace {

struct DemoPosting {
    int month, day, document;
    int debit_su, debit_au, credit_su, credit_au, centre;
    int output;  // of the side on a cost or revenue account
    double amount;
    const char* text;
    int partner = 0;  // the open item's partner and invoice number, and days until it falls due
    int invoice = 0;
    int due_days = 0;
    const char* name = "";  // a small partner's first address line
    int age_days = 0;       // an opening balance's invoice was issued that many days before it
};

// Each line is one document of two sides. A payment keeps its invoice's cost centre, so that the
// open item's rows share one key.
const DemoPosting kPostings[] = {
    {0, 1, 1, 211, 0, 701, 0, 0, 0, 12500.00, "počáteční stav pokladny"},
    {0, 1, 1, 221, 0, 701, 0, 0, 0, 348200.50, "počáteční stav banky"},
    {0, 1, 1, 701, 0, 411, 0, 0, 0, 250000.00, "základní kapitál"},
    {0, 1, 1, 701, 0, 428, 0, 0, 0, 118250.50, "nerozdělený zisk"},
    // Invoices carried from earlier years, overdue by months, by a year and more.
    {0, 1, 1, 311, 0, 701, 0, 0, 0, 8400.00, "faktura za sušení obilí", 20, 2025088, 14, "", 205},
    {0, 1, 1, 311, 0, 701, 0, 0, 0, 5200.00, "faktura za lisování slámy", 40, 2024051, 14, "", 485},
    {0, 1, 1, 701, 0, 321, 0, 0, 0, 6050.00, "oprava kombajnu", 20, 2025140, 14, "", 31},
    {1, 5, 101, 501, 0, 211, 0, 1, 200, 1850.00, "nákup pohonných hmot"},
    {1, 12, 102, 311, 0, 602, 0, 1, 100, 42350.00, "faktura za orbu", 10, 2026001, 14},
    {1, 18, 103, 501, 0, 321, 0, 2, 103, 18600.00, "osivo jarní ječmen", 20, 2026001, 21},
    {1, 20, 104, 221, 0, 211, 0, 0, 0, 5000.00, "odvod hotovosti na účet"},
    // The monthly advance on the wages of employee 1, which the wage posting settles.
    {1, 15, 105, 335, 0, 211, 0, 0, 0, 5000.00, "záloha na mzdu Novák"},
    // The operating loan the year's wages and purchases are paid from.
    {1, 4, 106, 221, 0, 231, 0, 0, 0, 3000000.00, "čerpání provozního úvěru"},
    {2, 3, 201, 211, 0, 602, 0, 2, 100, 3250.00, "prodej brambor za hotové"},
    {2, 10, 202, 221, 0, 311, 0, 1, 0, 42350.00, "úhrada faktury za orbu", 10, 2026001},
    {2, 6, 203, 321, 0, 221, 0, 2, 0, 18600.00, "úhrada osiva", 20, 2026001},
    {2, 20, 204, 518, 0, 211, 0, 1, 900, 720.50, "poštovné"},
    {2, 25, 206, 311, 0, 602, 0, 1, 100, 15000.00, "faktura za dopravu", 30, 2026003, 14},
    {2, 18, 207, 311, 0, 602, 0, 2, 100, 2500.00, "prodej sena", 0, 2026004, 14, "Jan Dvořák, Lhota 4"},
    {3, 6, 301, 211, 0, 221, 0, 0, 0, 2000.00, "výběr z účtu"},
    {3, 15, 302, 311, 0, 602, 0, 2, 100, 27830.00, "faktura za sklizeň", 10, 2026002, 30},
    {3, 20, 307, 221, 0, 311, 0, 1, 0, 9000.00, "částečná úhrada dopravy", 30, 2026003},
    {3, 8, 308, 501, 0, 321, 0, 1, 200, 12400.00, "hnojivo", 40, 3307, 30},
    {3, 22, 303, 501, 0, 211, 0, 1, 900, 960.00, "drobný materiál"},
    {3, 10, 305, 501, 0, 321, 0, 1, 200, 7260.00, "nafta", 0, 2026002, 30, "Agropetrol s.r.o."},
    {3, 25, 306, 518, 0, 321, 0, 1, 200, 3630.00, "oprava traktoru", 0, 2026003, 30, "Servis Zetor Novák"},
    // Agrodoprava Novák is a customer and a supplier: its transport receivable and this payable offset.
    {4, 8, 402, 518, 0, 321, 0, 1, 200, 4200.00, "oprava valníku", 30, 2026005, 14},
    // Payments a few crowns short leave residues for the balancing.
    {4, 12, 403, 311, 0, 602, 0, 1, 100, 8470.00, "lisování slámy", 20, 2026006, 14},
    {5, 3, 501, 221, 0, 311, 0, 1, 0, 8467.50, "úhrada lisování slámy", 20, 2026006},
    {4, 7, 404, 321, 0, 221, 0, 1, 0, 12397.00, "úhrada hnojiva", 40, 3307},
    // The small partners outside the address book are paid too, the hay in cash; the firm pays its
    // suppliers by their due dates.
    {3, 4, 304, 211, 0, 311, 0, 2, 0, 2500.00, "úhrada sena", 0, 2026004, 0, "Jan Dvořák, Lhota 4"},
    {4, 8, 405, 321, 0, 221, 0, 1, 0, 7260.00, "úhrada nafty", 0, 2026002, 0, "Agropetrol s.r.o."},
    {4, 8, 406, 321, 0, 221, 0, 1, 0, 3630.00, "úhrada opravy traktoru", 0, 2026003, 0, "Servis Zetor Novák"},
};

// The sales above are priced with VAT; each books its output tax (the part rate / (100 + rate) of
// the price) on 343 and carries its VAT panel and its section of the control statement: the
// customers' invoices above 10 000 Kč by name, the rest summed.
struct DemoSaleVat {
    int document;
    bool reduced_rate;
    const char* section;
};
const DemoSaleVat kSaleVat[] = {
    {102, false, "A.4."}, {201, true, "A.5."},  {206, false, "A.4."},
    {207, true, "A.5."},  {302, false, "A.4."}, {403, false, "A.5."},
};

const DemoSaleVat* sale_vat(int document) {
    for (const DemoSaleVat& v : kSaleVat)
        if (v.document == document) return &v;
    return nullptr;
}

// Splits the sale's revenue row into its base and the tax on 343/<rate>, the panel on the debit row.
void add_sale_vat(QList<ledger::JournalRow>& rows, const DemoPosting& p, const DemoSaleVat& v, const QDate& date,
                  int year) {
    const VatRateSet rates = statutory_vat_rates(year);
    const double rate = v.reduced_rate ? rates.reduced1 : rates.basic;
    const double tax = round_decimal(p.amount * rate / (100 + rate), 2);
    const double base = round_decimal(p.amount - tax, 2);
    ledger::JournalRow& debit = rows[rows.size() - 2];
    ledger::JournalRow& revenue = rows.last();
    put_sale_vat(debit, v.reduced_rate, base, tax, date, QString::number(p.invoice != 0 ? p.invoice : p.document),
                 v.section);
    revenue.insert(QStringLiteral("Kcs_Dal"), base);
    revenue.insert(QStringLiteral("Kcs"), base);
    ledger::JournalRow vat = revenue;
    for (const char* column : {"Dod_odb", "Cfa", "Datum_vystaveni", "Datum_splatnosti", "A1"}) vat.remove(QString::fromLatin1(column));
    vat.insert(QStringLiteral("Su"), 343);
    vat.insert(QStringLiteral("Au"), int(rate));
    vat.insert(QStringLiteral("St"), 0);
    vat.insert(QStringLiteral("Vykon"), 0);
    vat.insert(QStringLiteral("Kcs_Dal"), tax);
    vat.insert(QStringLiteral("Kcs"), tax);
    rows << vat;
}

bool is_result_account(int su) {
    return su >= 500 && su < 700;
}

} // namespace

void mark_open_item(ledger::JournalRow& row, int partner, double invoice, const QDate& issued, int due_days) {
    row.insert(QStringLiteral("Dod_odb"), partner);
    row.insert(QStringLiteral("Cfa"), invoice);
    if (const DemoAddress* address = demo_address(partner))
        row.insert(QStringLiteral("Dic"), QString::fromLatin1(address->dic));
    if (due_days == 0) return;  // a payment
    row.insert(QStringLiteral("Datum_vystaveni"), issued);
    row.insert(QStringLiteral("Datum_splatnosti"), issued.addDays(due_days));
}

void post_manual_rows(store::Database& db, const QList<ledger::JournalRow>& rows, int year) {
    ledger::PostingRequest request;
    request.origin = QStringLiteral("ruční vstup");
    request.year = year;
    request.batch = ledger::BatchRule::highest_plus_one();
    request.balanced_documents = true;
    ledger::post_to_journal(db, rows, request);
}

void add_demo_journal(const QString& ledger_folder, int year) {
    store::Database db(ledger_folder);
    add_demo_addresses(db);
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
                                       {QStringLiteral("Vykon"), is_result_account(debit ? p.debit_su : p.credit_su) ? p.output : 0},
                                       {QStringLiteral("Kcs_MD"), debit ? p.amount : 0.0},
                                       {QStringLiteral("Kcs_Dal"), debit ? 0.0 : p.amount},
                                       {QStringLiteral("Kcs"), p.amount},
                                       {QStringLiteral("Text"), QString::fromUtf8(p.text)}};
            if (p.invoice == 0) continue;
            mark_open_item(rows.last(), p.partner, p.invoice, date.addDays(-p.age_days), p.due_days);
            rows.last().insert(QStringLiteral("A1"), QString::fromUtf8(p.name));
        }
        if (const DemoSaleVat* v = sale_vat(p.document)) add_sale_vat(rows, p, *v, date, year);
    }
    rows << demo_vat_rows(year);
    post_manual_rows(db, rows, year);
}

} // namespace morvel::demo
