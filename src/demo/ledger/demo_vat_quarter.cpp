#include "demo/ledger/demo_vat_quarter.h"

#include "demo/ledger/demo_addresses.h"
#include "demo/ledger/demo_code_lists.h"
#include "demo/ledger/demo_journal.h"
#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/vat/vat_return_header.h"
#include "ledger/core/vat/vat_row_table.h"
#include "platform/store/database.h"
#include "shared/core/address_lines.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/vat_rates.h"

#include <QDate>

namespace morvel::demo {

namespace {

enum class Rate { Basic, Reduced, None };
enum class Kind {
    Sale,          // customer debited, revenue and VAT credited
    Purchase,      // cost and VAT debited, supplier credited
    SelfAssessed,  // supplier credited with the base; the VAT both owed and deducted on the VAT account
};

struct DemoVatDocument {
    int month, day, document;
    Kind kind;
    Rate rate;
    int account;  // revenue or cost
    int output;
    double base;
    int code;            // the VAT code of the partner's row (the output code when self-assessed)
    int deduction_code;  // self-assessed: the code of the deduction
    const char* section;  // control statement section
    int partner;
    int invoice;
    const char* text;
    double panel_base = 0;  // when the panel was typed otherwise than the base
    const char* dic = nullptr;  // a partner abroad: its VAT number in place of the address book's
    int subject = 0;            // the control statement's subject of a reverse-charge supply
    int analytic = 0;           // of the revenue or cost account
    int centre = 1;             // of the revenue or cost account
};

const DemoVatDocument kVatDocuments[] = {
    {1, 14, 151, Kind::Sale, Rate::Basic, 602, 100, 1000.00, 1, 0, "A.5.", 10, 2026021, "faktura za sušení obilí"},
    {1, 22, 152, Kind::Sale, Rate::Reduced, 602, 103, 500.00, 2, 0, "A.5.", 1, 2026022, "prodej brambor"},
    {2, 4, 251, Kind::Purchase, Rate::Basic, 501, 200, 2000.00, 40, 0, "B.3.", 20, 2026121, "náhradní díly"},
    {2, 9, 252, Kind::Purchase, Rate::Reduced, 501, 300, 300.00, 41, 0, "B.3.", 40, 2026122, "krmivo", 0, nullptr, 0, 0,
     demo_cattle_centre},
    {2, 16, 253, Kind::SelfAssessed, Rate::Basic, 518, 200, 5000.00, 10, 43, "B.1.", 20, 2026123, "oprava skladu - přenesená DPH", 0, nullptr, 4},
    {2, 26, 254, Kind::Purchase, Rate::Basic, 501, 200, 100.00, 40, 0, "B.3.", 40, 2026124, "pohonné hmoty", 99.00},
    {3, 5, 351, Kind::Sale, Rate::None, 604, 100, 8000.00, 25, 0, "A.1.", 10, 2026023, "prodej obilí - přenesená DPH", 0, nullptr, 12},
    {3, 12, 352, Kind::SelfAssessed, Rate::Basic, 501, 200, 1500.00, 3, 43, "A.2.", 20, 2026125, "osivo z Rakouska", 0, "ATU12345678"},
    {3, 19, 353, Kind::Sale, Rate::None, 601, 100, 6000.00, 0, 0, "", 1, 2026024, "řepka do Německa", 0, "DE123456789"},
    // The herd's January sales to the slaughterhouse (live animals at the reduced rate): the
    // fattening pigs by weight, 6 600 kg at 42 Kč, and the youngest cow of the breeding herd.
    {1, 18, 155, Kind::Sale, Rate::Reduced, 601, demo_pig_output, 277200.00, 2, 0, "A.4.", 70, 2026025,
     "prodej prasat jatka Polná", 0, nullptr, 0, 200, demo_pig_centre},
    {1, 22, 156, Kind::Sale, Rate::Reduced, 601, demo_cattle_output, 24000.00, 2, 0, "A.4.", 70, 2026026,
     "prodej krávy jatka Polná", 0, nullptr, 0, 100, demo_cattle_centre},
    // A credit note takes the invoice back by negative amounts on the same sides.
    {3, 24, 354, Kind::Sale, Rate::Basic, 602, 100, -100.00, 1, 0, "A.5.", 10, 2026021, "dobropis k sušení obilí"},
};

double rate_of(Rate rate, const VatRateSet& rates) {
    if (rate == Rate::Basic) return rates.basic;
    if (rate == Rate::Reduced) return rates.reduced1;
    return 0;
}

const char* code_column(Rate rate) { return rate == Rate::Reduced ? "DPH5_kod" : "DPH22_kod"; }
const char* base_column(Rate rate) { return rate == Rate::Reduced ? "DPH5_zaklad" : "DPH22_zaklad"; }
const char* tax_column(Rate rate) { return rate == Rate::Reduced ? "DPH5_Kcs" : "DPH22_Kcs"; }

ledger::JournalRow vat_row(const DemoVatDocument& d, const QDate& date, int su, int au, double debit, double credit) {
    const bool result_account = su >= 500 && su < 700;
    return ledger::JournalRow{{QStringLiteral("Mesic_zuctovani"), d.month},
                              {QStringLiteral("Datum_Zuctovani"), date},
                              {QStringLiteral("Doklad"), d.document},
                              {QStringLiteral("Su"), su},
                              {QStringLiteral("Au"), au},
                              {QStringLiteral("St"), result_account ? d.centre : 0},
                              {QStringLiteral("Vykon"), result_account ? d.output : 0},
                              {QStringLiteral("Kcs_MD"), debit},
                              {QStringLiteral("Kcs_Dal"), credit},
                              {QStringLiteral("Kcs"), debit != 0 ? debit : credit},
                              {QStringLiteral("Text"), QString::fromUtf8(d.text)}};
}

// The VAT panel: the code with its base and tax, the taxable date and the tax document.
void put_panel(ledger::JournalRow& row, Rate rate, int code, double base, double tax, const QDate& date,
               const QString& document) {
    row.insert(QString::fromLatin1(code_column(rate)), code);
    row.insert(QString::fromLatin1(base_column(rate)), base);
    row.insert(QString::fromLatin1(tax_column(rate)), tax);
    row.insert(QStringLiteral("Datum_Zdanitelneho_plneni"), date);
    row.insert(QStringLiteral("DPH_Doklad"), document);
}
void put_panel(ledger::JournalRow& row, const DemoVatDocument& d, Rate rate, int code, double base, double tax,
               const QDate& date) {
    put_panel(row, rate, code, base, tax, date, QString::number(d.invoice));
}

void put_section(ledger::JournalRow& row, const char* section, int subject) {
    row.insert(QStringLiteral("KH_SEKCE"), QString::fromLatin1(section));
    row.insert(QStringLiteral("KH_PREDMET"), subject);
    row.insert(QStringLiteral("KH_REZIM"), 0);
}

// The partner's row carries the document's control statement data, once per document.
void put_partner(ledger::JournalRow& row, const DemoVatDocument& d, const QDate& date) {
    mark_open_item(row, d.partner, d.invoice, date, 14);
    if (*d.section) put_section(row, d.section, d.subject);
}

void add_document(QList<ledger::JournalRow>& rows, const DemoVatDocument& d, int year, const VatRateSet& rates) {
    const QDate date(year, d.month, d.day);
    const double rate = rate_of(d.rate, rates);
    const double tax = round_decimal(d.base * rate / 100, 2);
    const int vat_au = int(rate);
    const double panel_base = d.panel_base != 0 ? d.panel_base : d.base;
    const qsizetype first = rows.size();
    switch (d.kind) {
    case Kind::Sale: {
        ledger::JournalRow partner = vat_row(d, date, 311, 0, d.base + tax, 0);
        if (d.code) put_panel(partner, d, d.rate, d.code, panel_base, tax, date);
        put_partner(partner, d, date);
        rows << partner << vat_row(d, date, d.account, d.analytic, 0, d.base);
        if (tax != 0) rows << vat_row(d, date, 343, vat_au, 0, tax);
        break;
    }
    case Kind::Purchase: {
        ledger::JournalRow partner = vat_row(d, date, 321, 0, 0, d.base + tax);
        put_panel(partner, d, d.rate, d.code, panel_base, tax, date);
        put_partner(partner, d, date);
        rows << vat_row(d, date, d.account, 0, d.base, 0) << vat_row(d, date, 343, vat_au, tax, 0) << partner;
        break;
    }
    case Kind::SelfAssessed: {
        ledger::JournalRow partner = vat_row(d, date, 321, 0, 0, d.base);
        put_panel(partner, d, d.rate, d.code, d.base, tax, date);
        put_partner(partner, d, date);
        ledger::JournalRow deducted = vat_row(d, date, 343, vat_au, tax, 0);
        put_panel(deducted, d, d.rate, d.deduction_code, d.base, tax, date);
        rows << vat_row(d, date, d.account, 0, d.base, 0) << partner << deducted << vat_row(d, date, 343, vat_au, 0, tax);
        break;
    }
    }
    // A partner abroad is named on every row, as the entry form writes it: the EC sales list
    // reads it from the revenue row.
    if (d.dic)
        for (qsizetype i = first; i < rows.size(); ++i) rows[i].insert(QStringLiteral("Dic"), QString::fromLatin1(d.dic));
}

} // namespace

void put_sale_vat(ledger::JournalRow& row, bool reduced_rate, double base, double tax, const QDate& date,
                  const QString& document, const char* section) {
    put_panel(row, reduced_rate ? Rate::Reduced : Rate::Basic, reduced_rate ? 2 : 1, base, tax, date, document);
    put_section(row, section, 0);
}

QList<ledger::JournalRow> demo_purchase_invoice_rows(const DemoPurchaseInvoice& invoice, int year) {
    const QByteArray text = invoice.text.toUtf8();
    DemoVatDocument d{invoice.month, invoice.day,  invoice.document, Kind::Purchase,  invoice.reduced_rate ? Rate::Reduced : Rate::Basic,
                      invoice.account, 0,           invoice.base,     invoice.reduced_rate ? 41 : 40, 0,
                      "B.2.",          invoice.supplier, invoice.invoice, text.constData()};
    QList<ledger::JournalRow> rows;
    add_document(rows, d, year, statutory_vat_rates(year));
    for (ledger::JournalRow& row : rows)
        if (row.value(QStringLiteral("Su")).toInt() == invoice.account) row.insert(QStringLiteral("Au"), invoice.analytic);
    return rows;
}

QList<ledger::JournalRow> demo_vat_rows(int year) {
    const VatRateSet rates = statutory_vat_rates(year);
    QList<ledger::JournalRow> rows;
    for (const DemoVatDocument& d : kVatDocuments) add_document(rows, d, year, rates);
    return rows;
}

void add_demo_vat_row_accounts(store::Database& ledger) {
    ledger::ensure_vat_row_table(ledger);
    if (!ledger::read_vat_row_accounts(ledger).isEmpty()) return;
    // The supply into another state stands on 601/000; the herd's sales on 601/100 and 601/200 are domestic.
    ledger::add_vat_row_account(ledger, {0, 20, 601, QStringLiteral("0")});
}

void add_demo_vat_filer(const QString& ledger_folder) {
    const QString ini = ledger_folder + QLatin1Char('/') + ledger::ledger_settings_file_name;
    ledger::VatReturnHeader header = ledger::VatReturnHeader::load(ini);
    if (!header.text(QStringLiteral("Dic")).isEmpty()) return;
    const DemoAddress& firm = demo_firm_address();
    const QString dic = QString::fromLatin1(firm.dic);
    header.texts = {{"FinancniUrad", "Hlavní město Prahu"},
                    {"UzemniPracoviste", "Praha 1"},
                    {"Dic", dic.mid(2)},
                    {"Ic", QString::fromLatin1(firm.ico)},
                    {"Pravnicka1", QString::fromUtf8(firm.name)},
                    {"Psc", QString::fromUtf8(firm.postcode).remove(QLatin1Char(' '))},
                    {"Obec", QString::fromUtf8(firm.town)},
                    {"Ulice", street_without_number(QString::fromUtf8(firm.street))},
                    {"Cp", house_number_from_street(QString::fromUtf8(firm.street))},
                    {"Stat", "Česká republika"},
                    {"ProhlaseniJmeno", "Petr"},
                    {"ProhlaseniPrijmeni", "Dvořák"},
                    {"ProhlaseniVztah", "jednatel"},
                    {"ProhlaseniSestavilJmeno", "Jana"},
                    {"ProhlaseniSestavilPrijmeni", "Nováková"},
                    {"ProhlaseniTelefon", "221000111"}};
    header.save(ini);
    ledger::LedgerSettings settings = ledger::LedgerSettings::load(ini);
    settings.sest_jmeno = QStringLiteral("Jana");
    settings.sest_prijmeni = QStringLiteral("Nováková");
    settings.sest_telef = QStringLiteral("221000111");
    settings.opr_jmeno = QStringLiteral("Petr");
    settings.opr_prijmeni = QStringLiteral("Dvořák");
    settings.opr_postaveni = QStringLiteral("jednatel");
    // CZ-NACE 01.50, mixed farming: the farm's main activity, which the VAT return names.
    settings.c_okec = QStringLiteral("01500");
    settings.save(ini);
}

} // namespace morvel::demo
