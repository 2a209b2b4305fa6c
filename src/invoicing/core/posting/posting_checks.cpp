#include "invoicing/core/posting/posting_checks.h"

#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/vat_panel_rules.h"
#include "shared/core/amounts.h"
#include "shared/core/control_statement.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

using ledger::cell_integer;
using ledger::je_udaj;
using ledger::jsou_koruny;

struct Side {
    SheetColumn su, au, centre, output;
    const char* name;  // "MÁ DÁTI", "DAL"
};
constexpr Side debit_side{DebitSu, DebitAu, DebitCentre, DebitOutput, "MÁ DÁTI"};
constexpr Side credit_side{CreditSu, CreditAu, CreditCentre, CreditOutput, "DAL"};

int su_of(const SheetLine& line, const Side& side) { return cell_integer(line[side.su]); }

// The test holds for the debit or the credit account of the line.
bool either_side(const SheetLine& line, const ledger::EntryRules& rules, bool (ledger::EntryRules::*test)(int) const) {
    return (rules.*test)(su_of(line, debit_side)) || (rules.*test)(su_of(line, credit_side));
}

QString line_error(int line, const QString& text) { return QStringLiteral("ř.%1: ").arg(line + 1) + text; }

void side_errors(const SheetLine& line, int n, const Side& side, const ledger::EntryRules& rules, QStringList& errors) {
    if (!je_udaj(line[side.su])) return;
    const QString name = QString::fromUtf8(side.name);
    if (jsou_koruny(line[Amount])) {
        switch (ledger::check_account(rules.chart, line[side.su], line[side.au], line[side.centre])) {
        case ledger::Lookup::Missing: errors << line_error(n, QStringLiteral("Účet %1 není v osnově.").arg(name)); break;
        case ledger::Lookup::CentreRefused:
            errors << line_error(n, QStringLiteral("Účet %1 nemá povolené středisko.").arg(name));
            break;
        case ledger::Lookup::Ok: break;
        }
    }
    if (!rules.needs_output(su_of(line, side))) return;
    switch (ledger::check_output(rules.outputs, line[side.output], line[side.centre])) {
    case ledger::Lookup::Missing: errors << line_error(n, QStringLiteral("Výkon %1 není povolen.").arg(name)); break;
    case ledger::Lookup::CentreRefused:
        errors << line_error(n, QStringLiteral("Výkon %1 nemá povolené středisko.").arg(name));
        break;
    case ledger::Lookup::Ok: break;
    }
}

// None, all three, code and tax, or code 25 with a base and no tax.
bool vat_combination_right(const VatPanelRow& row) {
    const bool code = je_udaj(row.code), tax = je_udaj(row.tax), base = je_udaj(row.base);
    if (!code && !tax && !base) return true;
    if (code && tax) return true;
    return row.code == QLatin1String("25") && !tax && base;
}

} // namespace

void normalise_sheet(PostingSheet& sheet, const ledger::EntryRules& rules) {
    for (int n = 0; n < sheet_lines; ++n) {
        SheetLine& line = sheet.lines[n];
        for (const Side& side : {debit_side, credit_side}) {
            if (!je_udaj(line[side.su]))
                for (int c = side.su; c <= side.output; ++c) line[c].clear();
            if (!rules.needs_output(su_of(line, side))) line[side.output].clear();
        }
        if (!rules.needs_output(su_of(line, debit_side)) && !rules.needs_output(su_of(line, credit_side)))
            line[CalcUnit].clear();
        if (n != 4 && !either_side(line, rules, &ledger::EntryRules::carries_invoice_number))
            line[InvoiceNumber].clear();
    }
}

SheetTotals sheet_totals(const PostingSheet& sheet) {
    AmountSum debit, credit;
    for (const SheetLine& line : sheet.lines) {
        if (!jsou_koruny(line[Amount])) continue;
        const double amount = ledger::cell_number(line[Amount]);
        if (je_udaj(line[DebitSu])) debit.add(amount);
        if (je_udaj(line[CreditSu])) credit.add(amount);
    }
    return {debit.value(), credit.value()};
}

bool sheet_has_vat(const PostingSheet& sheet, const ledger::EntryRules& rules) {
    for (const SheetLine& line : sheet.lines)
        if (either_side(line, rules, &ledger::EntryRules::is_vat_account)) return true;
    return false;
}

QStringList sheet_errors(const PostingSheet& sheet, const ledger::EntryRules& rules) {
    QStringList errors;
    if (!je_udaj(sheet.document)) errors << QStringLiteral("Není  zadané  číslo  dokladu !!!");
    if (sheet.month < 1 || sheet.month > 12) errors << QStringLiteral("Není  zadané  účetní  období !!!");
    const SheetTotals totals = sheet_totals(sheet);
    if (std::fabs(totals.debit - totals.credit) > 0.001) errors << QStringLiteral("Nesouhlasí  podvojnost !!!");
    const bool has_vat = sheet_has_vat(sheet, rules);
    const QString no_invoice = QStringLiteral("Není zadané číslo faktury.");
    for (int n = 0; n < sheet_lines; ++n) {
        const SheetLine& line = sheet.lines[n];
        const bool debit_given = je_udaj(line[DebitSu]), credit_given = je_udaj(line[CreditSu]);
        if (je_udaj(line[Amount]) && !debit_given && !credit_given)
            errors << line_error(n, QStringLiteral("Jsou zadané koruny a není účet."));
        side_errors(line, n, debit_side, rules, errors);
        side_errors(line, n, credit_side, rules, errors);
        const bool invoice_given = je_udaj(line[InvoiceNumber]);
        if (je_udaj(line[Amount]) && !invoice_given &&
            (either_side(line, rules, &ledger::EntryRules::is_open_item) ||
             either_side(line, rules, &ledger::EntryRules::is_vat_related)))
            errors << line_error(n, no_invoice);
        if (has_vat && !invoice_given && either_side(line, rules, &ledger::EntryRules::is_cash))
            errors << line_error(n, no_invoice);
        if (je_udaj(line[CalcUnit]) && !calculation_unit_listed(rules.calc_units, line[CalcUnit]))
            errors << line_error(n, QStringLiteral("Nepovolená kalkulační jednotka."));
    }
    bool any_code = false;
    for (const VatPanelRow& row : sheet.vat) any_code = any_code || je_udaj(row.code);
    if (any_code && !je_udaj(sheet.vatDocument)) errors << QStringLiteral("Není zadán doklad na panelu DPH.");
    for (int r = 0; r < 3; ++r)
        if (je_udaj(sheet.vat[r].code) && !ledger::kod_dph_spravny(sheet.vat[r].code))
            errors << QStringLiteral("Chybný kód DPH (%1 %)").arg(ledger::rate_text(rules.rate(r)));
    for (int r = 0; r < 3; ++r)
        if (!vat_combination_right(sheet.vat[r]))
            errors << QStringLiteral("Chybná data na panelu DPH (%1 %)").arg(ledger::rate_text(rules.rate(r)));
    if (sheet.section == 0 &&
        control_statement_section_required(sheet.vat[0].code, sheet.vat[1].code, sheet.vat[2].code))
        errors << QStringLiteral("Není vybrána sekce kontrolního hlášení.");
    return errors;
}

} // namespace morvel::invoicing
