#include "invoicing/core/posting/provisional_posting.h"

#include "invoicing/core/posting/posting_checks.h"
#include "invoicing/core/posting/provisional_journal_lock.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "platform/store/database.h"

namespace morvel::invoicing {

namespace {

using ledger::cell_integer;
using ledger::cell_number;
using ledger::je_udaj;

struct SideColumns {
    SheetColumn su, au, centre, output;
    bool debit;
};

void add_vat_panel(ledger::JournalRow& row, const PostingSheet& sheet) {
    static const char* code_columns[] = {"DPH22_kod", "DPH5_kod", "DPH10_kod"};
    static const char* tax_columns[] = {"DPH22_Kcs", "DPH5_Kcs", "DPH10_kcs"};
    static const char* base_columns[] = {"DPH22_zaklad", "DPH5_zaklad", "DPH10_zaklad"};
    bool any_code = false;
    for (const VatPanelRow& r : sheet.vat) any_code = any_code || je_udaj(r.code);
    if (!any_code) {
        row[QStringLiteral("KH_SEKCE")] = QString();
        row[QStringLiteral("KH_PREDMET")] = 0;
        row[QStringLiteral("KH_REZIM")] = 0;
        row[QStringLiteral("KH_POMER")] = false;
        row[QStringLiteral("KH_44ZDPH")] = false;
        return;
    }
    row[QStringLiteral("DATUM_PD")] = sheet.received.date();
    row[QStringLiteral("KH_SEKCE")] = control_statement_sections().value(sheet.section);
    row[QStringLiteral("KH_PREDMET")] = ledger::subject_value(ledger::supply_subject_items().value(sheet.subject));
    row[QStringLiteral("KH_REZIM")] = ledger::regime_value(ledger::supply_regime_items().value(sheet.regime));
    row[QStringLiteral("KH_POMER")] = sheet.ratioUsed;
    row[QStringLiteral("KH_44ZDPH")] = sheet.section44;
    row[QStringLiteral("Datum_Zdanitelneho_plneni")] = sheet.taxableSupply.date();
    for (int r = 0; r < 3; ++r) {
        const VatPanelRow& v = sheet.vat[r];
        if (je_udaj(v.code)) row[QString::fromLatin1(code_columns[r])] = cell_integer(v.code);
        if (je_udaj(v.tax)) row[QString::fromLatin1(tax_columns[r])] = cell_number(v.tax);
        if (je_udaj(v.base)) row[QString::fromLatin1(base_columns[r])] = cell_number(v.base);
    }
    row[QStringLiteral("DPH_Doklad")] = sheet.vatDocument;
}

ledger::JournalRow side_row(const SheetLine& line, const SideColumns& side, const PostingSheet& sheet,
                            const ledger::EntryRules& rules, bool has_vat, const InvoiceParty& invoice, int year,
                            DateValue now, const QString& origin) {
    const int su = cell_integer(line[side.su]);
    const double amount = cell_number(line[Amount]);
    ledger::JournalRow row{
        {QStringLiteral("Mesic_zuctovani"), sheet.month},
        {QStringLiteral("Rok_zuctovani"), year},
        {QStringLiteral("Datum_Zuctovani"), invoice.taxableSupply.date()},
        {QStringLiteral("Doklad"), cell_integer(sheet.document)},
        {QStringLiteral("Su"), su},
        {QStringLiteral("Au"), cell_integer(line[side.au])},
        {QStringLiteral("St"), cell_integer(line[side.centre])},
        {QStringLiteral("Kcs_MD"), side.debit ? amount : 0.0},
        {QStringLiteral("Kcs_Dal"), side.debit ? 0.0 : amount},
        {QStringLiteral("Kcs"), amount},
        {QStringLiteral("Text"), line[LineText]},
        {QStringLiteral("Puvod"), origin},
        {QStringLiteral("Datum_Zapisu"), now.dateTime()},
    };
    if (rules.needs_output(su)) row[QStringLiteral("Vykon")] = cell_integer(line[side.output]);
    if (rules.is_open_item(su) || rules.is_vat_related(su) || (rules.is_cash(su) && has_vat))
        row[QStringLiteral("Cfa")] = cell_number(line[InvoiceNumber]);
    if (je_udaj(line[CalcUnit])) row[QStringLiteral("Kalk_jed")] = cell_integer(line[CalcUnit]);
    if (je_udaj(line[NaturalUnits1])) row[QStringLiteral("Nj1")] = cell_number(line[NaturalUnits1]);
    if (je_udaj(line[NaturalUnits2])) row[QStringLiteral("Nj2")] = cell_number(line[NaturalUnits2]);
    if (rules.is_open_item(su)) {
        row[QStringLiteral("Dod_odb")] = invoice.customer;
        for (int i = 0; i < 4; ++i) row[QStringLiteral("A%1").arg(i + 1)] = invoice.address[i];
    }
    if (rules.is_invoice_account(su, side.debit)) {
        row[QStringLiteral("Datum_vystaveni")] = invoice.issued.date();
        row[QStringLiteral("Datum_splatnosti")] = invoice.due.date();
    }
    if (!invoice.dic.trimmed().isEmpty()) row[QStringLiteral("Dic")] = invoice.dic;
    return row;
}

} // namespace

QList<ledger::JournalRow> provisional_rows(PostingSheet& sheet, const ledger::EntryRules& rules,
                                           const InvoiceParty& invoice, int year, DateValue now,
                                           const QString& origin) {
    const bool has_vat = sheet_has_vat(sheet, rules);
    QList<ledger::JournalRow> rows;
    for (SheetLine& line : sheet.lines) {
        if (!je_udaj(line[Amount]) && !je_udaj(line[NaturalUnits1]) && !je_udaj(line[NaturalUnits2])) continue;
        for (int c = Amount; c <= CreditOutput; ++c)
            if (line[c].trimmed().isEmpty()) line[c] = QStringLiteral("0");
        for (const SideColumns& side : {SideColumns{DebitSu, DebitAu, DebitCentre, DebitOutput, true},
                                        SideColumns{CreditSu, CreditAu, CreditCentre, CreditOutput, false}}) {
            if (!je_udaj(line[side.su])) continue;
            ledger::JournalRow row = side_row(line, side, sheet, rules, has_vat, invoice, year, now, origin);
            if (rows.isEmpty()) add_vat_panel(row, sheet);
            else add_vat_panel(row, PostingSheet{});
            rows << row;
        }
    }
    // The panel stands on the first row; the dialog shows it emptied.
    sheet.vatDocument.clear();
    sheet.vat = {};
    return rows;
}

QList<qint64> append_provisional_rows(const QString& invoicing_folder, const QList<ledger::JournalRow>& rows,
                                      const LinkedWork& also) {
    const ProvisionalJournalLock lock(invoicing_folder);
    store::Database db(invoicing_folder);
    if (!db.tableExists(provisional_journal_name)) db.createTable(provisional_journal_def());
    QStringList tables{provisional_journal_name};
    for (const auto& [name, file] : also.tables) {
        db.linkTable(name, file);
        tables << name;
    }
    QList<qint64> ids;
    db.transaction(
        [&] {
            ids.clear();
            for (const ledger::JournalRow& row : rows) ids << db.insert(provisional_journal_name, row);
            if (also.work) also.work(db);
        },
        tables);
    return ids;
}

PostingTemplate posting_template_of(const PostingSheet& sheet) {
    PostingTemplate accounts;
    for (int line = 0; line < 6; ++line)
        for (int entry = 0; entry < 8; ++entry) accounts[line][entry] = sheet.lines[line][DebitSu + entry].left(3);
    return accounts;
}

void clear_after_save(PostingSheet& sheet) {
    for (int n = 0; n < sheet_lines; ++n) {
        SheetLine& line = sheet.lines[n];
        for (SheetColumn c : {Amount, CalcUnit, NaturalUnits1, NaturalUnits2}) line[c].clear();
        if (n < 3) continue;
        line[InvoiceNumber].clear();
        if (sheet.clearFromLine4)
            for (int c = DebitSu; c <= LineText; ++c) line[c].clear();
    }
}

} // namespace morvel::invoicing
