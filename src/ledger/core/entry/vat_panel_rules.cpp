#include "ledger/core/entry/vat_panel_rules.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/amounts.h"
#include "shared/core/control_statement.h"
#include "shared/core/text_format.h"

#include <cmath>
#include <set>

namespace morvel::ledger {

const QStringList& control_statement_section_items() {
    static const QStringList items{
        QStringLiteral("                  <vyberte vhodnou sekci>"),
        QStringLiteral("A.1. Uskutečněná ZP - Přenesená daňová povinnost"),
        QStringLiteral("A.2. Přijatá ZP - Daň přiznává příjemce"),
        QStringLiteral("A.3. Uskutečněná ZP - Zlato"),
        QStringLiteral("A.4. Uskutečněná ZP - Nad 10 tisíc Kč vč. DPH (§44 vše)"),
        QStringLiteral("A.5. Uskutečněná ZP - Do 10 tisíc Kč vč. DPH"),
        QStringLiteral("B.1. Přijatá ZP - S místem plnění v tuzemsku"),
        QStringLiteral("B.2. Přijatá ZP - Nad 10 tisíc Kč vč. DPH (§44 vše)"),
        QStringLiteral("B.3. Přijatá ZP - Do 10 tisíc Kč vč. DPH"),
    };
    return items;
}

const QStringList& supply_subject_items() {
    static const QStringList items{
        QStringLiteral("00 Žádné z uvedených"),
        QStringLiteral("01 Zlato"),
        QStringLiteral("03 Dodání nemovité věci"),
        QStringLiteral("04 Stavební a montážní práce"),
        QStringLiteral("05 Zboží uvedené v příloze č. 5"),
        QStringLiteral("11 Povolenky na emise skleníkových plynů"),
        QStringLiteral("12 Obiloviny a technické plodiny"),
        QStringLiteral("13 Kovy"),
        QStringLiteral("14 Mobilní telefony"),
        QStringLiteral("15 Integrované obvody"),
        QStringLiteral("16 Přenosná zařízení pro automatizované zpracování dat"),
        QStringLiteral("17 Videoherní konzole"),
        QStringLiteral("18 Certifikáty pro energie"),
        QStringLiteral("19 Elektřina"),
        QStringLiteral("20 Plyn (prodej obchodníkům)"),
        QStringLiteral("21 Telekomunikační služby"),
    };
    return items;
}

const QStringList& supply_regime_items() {
    static const QStringList items{
        QStringLiteral("0 - běžné plnění"),
        QStringLiteral("1 - § 89 ZDPH (cestovní služba)"),
        QStringLiteral("2 - § 90 ZDPH (použité zboží)"),
    };
    return items;
}

QString section_value(const QString& item) {
    return item.left(4).trimmed();
}
int subject_value(const QString& item) {
    return item.left(2).toInt();
}
int regime_value(const QString& item) {
    return item.left(1).toInt();
}

bool kod_dph_spravny(const QString& code) {
    static const std::set<int> valid{1,   2,   3,  4,  5,  6,  7,  8,   9,   10, 11, 12,  13,  20,  21,
                                     22,  23,  24, 25, 26, 40, 41, 42,  43,  44, 45, 140, 141, 142, 143,
                                     144, 145, 50, 51, 48, 30, 31, 130, 131, 35, 36, 37,  38,  39};
    const QString text = code.trimmed();
    if (text.isEmpty()) return true;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && valid.count(value) > 0;
}

bool kombinace_pro_DPH_spravna(const QString& code, const QString& tax, const QString& base) {
    const bool has_code = !code.trimmed().isEmpty();
    const bool has_tax = std::fabs(str_to_float_or_zero(tax)) > 0.001;
    const bool has_base = std::fabs(str_to_float_or_zero(base)) > 0.001;
    if (!has_code) return !has_tax && !has_base;
    if (has_tax) return true;
    return code.trimmed() == QLatin1String("25") && has_base;
}

double zaklad_dane(double tax, double rate) {
    if (std::fabs(rate) < 0.001 || std::fabs(tax) < 0.001) return 0;
    const double e = tax > 0.001 ? 0.001 : -0.001;
    return std::trunc(tax / rate * 10000 + e) / 100;
}

bool vat_panel_visible(const PostingGrid& grid, const EntryRules& rules) {
    for (int line = 1; line <= entry_lines; ++line)
        if (rules.shows_vat_panel(cell_integer(grid.at(line, col_md_su)), true) ||
            rules.shows_vat_panel(cell_integer(grid.at(line, col_dal_su)), false))
            return true;
    return false;
}

namespace {

// Codes of the groups (side, offset) for rates 1..3, in the order the groups are visited.
struct VatGroup {
    bool debit;
    int offset;
    int codes[3];
};
constexpr VatGroup vat_groups[] = {
    {true, 0, {40, 41, 30}},    {false, 0, {1, 2, 35}},    {true, 100, {43, 44, 31}},
    {false, 100, {3, 4, 36}},   {true, 200, {43, 44, 31}}, {false, 200, {5, 6, 37}},
    {true, 300, {43, 44, 31}},  {false, 300, {7, 8, 38}},  {true, 400, {43, 44, 31}},
    {false, 400, {10, 11, 39}},
};

QString money_text(double x) {
    return format_fixed_comma(0, 2, x);
}

} // namespace

void fill_vat_panel_from_grid(EntryDocument& doc, const EntryRules& rules) {
    AmountSum sums[2][5][3]; // side (0 MD, 1 DAL), offset / 100, rate
    for (int line = 1; line <= entry_lines; ++line) {
        const QString& amount = doc.grid.at(line, col_amount);
        if (!je_udaj(amount)) continue;
        for (int side = 0; side < 2; ++side) {
            const LineSide s = line_side(doc.grid, line, side == 0);
            if (!je_udaj(s.su) || !rules.is_vat_account(cell_integer(s.su))) continue;
            const double k = cell_integer(s.au);
            for (int o = 0; o < 5; ++o)
                for (int r = 0; r < 3; ++r)
                    if (std::fabs(rules.rate(r) + o * 100 - k) < 0.01)
                        sums[side][o][r].add(cell_number(amount));
        }
    }
    for (int r = 0; r < 3; ++r) {
        doc.vat.codes[r].clear();
        doc.vat.taxes[r] = doc.vat.bases[r] = QStringLiteral("0,00");
    }
    for (const VatGroup& g : vat_groups) {
        const int side = g.debit ? 0 : 1;
        const int o = g.offset / 100;
        for (int r = 0; r < 3; ++r) {
            const double x = sums[side][o][r].value();
            if (x <= 0) continue;
            doc.vat.codes[r] = QString::number(g.codes[r]);
            doc.vat.taxes[r] = money_text(x);
            doc.vat.bases[r] = money_text(zaklad_dane(x, rules.rate(r)));
        }
    }
}

void fill_vat_panel_from_invoice_tax(EntryDocument& doc, int index, const EntryRules& rules) {
    static constexpr int received[3] = {40, 41, 30};
    static constexpr int issued[3] = {1, 2, 35};
    const QString& tax = doc.invoice.taxes[index];
    if (je_udaj(tax) && tax.trimmed() != QLatin1String("-")) {
        doc.vat.codes[index] =
            QString::number(doc.kind == DocumentKind::Received ? received[index] : issued[index]);
        doc.vat.taxes[index] = tax;
        doc.vat.bases[index] = money_text(zaklad_dane(cell_number(tax), rules.rate(index)));
    } else {
        doc.vat.codes[index].clear();
        doc.vat.taxes[index] = doc.vat.bases[index] = QStringLiteral("0,00");
    }
}

void prefill_vat_document(EntryDocument& doc, VatDocumentPrefill mode) {
    if (!doc.vat.shown) return;
    if (mode == VatDocumentPrefill::DocumentNumber) {
        doc.vat.vat_document = doc.header.document;
    } else if (mode == VatDocumentPrefill::InvoiceNumber) {
        if (doc.is_invoice()) {
            doc.vat.vat_document = doc.invoice.invoice_number;
            return;
        }
        for (int line = entry_lines; line >= 1; --line)
            if (je_udaj(doc.grid.at(line, col_invoice))) {
                doc.vat.vat_document = doc.grid.at(line, col_invoice);
                return;
            }
    }
}

QString recommended_section(const VatPanel& panel) {
    AmountSum amount;
    for (int r = 0; r < 3; ++r) {
        if (!is_float_text(panel.taxes[r]) || !is_float_text(panel.bases[r])) return QStringLiteral("???");
        amount.add(str_to_float_or_zero(panel.taxes[r])).add(str_to_float_or_zero(panel.bases[r]));
    }
    return control_statement_section(panel.codes[0], panel.codes[1], panel.codes[2], panel.section44, amount.value());
}

QStringList vat_panel_faults(const VatPanel& panel, const EntryRules& rules, int rates,
                             bool control_statement) {
    QStringList faults;
    if (panel.any_code() && !udaj_zadan(panel.vat_document))
        faults << QStringLiteral("Není zadán doklad na panelu DPH.");
    for (int r = 0; r < rates; ++r) {
        const QString rate = rate_text(rules.rate(r));
        if (!kod_dph_spravny(panel.codes[r])) faults << QStringLiteral("Chybný kód DPH (%1%)").arg(rate);
        if (!kombinace_pro_DPH_spravna(panel.codes[r], panel.taxes[r], panel.bases[r]))
            faults << QStringLiteral("Chybná data na panelu DPH (%1%)").arg(rate);
    }
    if (!control_statement) return faults;
    ControlStatementEntry entry;
    entry.dic = panel.dic.trimmed();
    entry.vat_document = panel.vat_document.trimmed();
    for (int r = 0; r < 3; ++r) {
        entry.codes[r] = panel.codes[r];
        entry.taxes[r] = panel.taxes[r];
        entry.bases[r] = panel.bases[r];
    }
    entry.supply_date = panel.supply_date;
    entry.section = panel.section;
    entry.subject = panel.subject;
    entry.regime = panel.regime;
    entry.ratio = panel.ratio;
    entry.section44 = panel.section44;
    faults << check_control_statement_entry(entry);
    return faults;
}

} // namespace morvel::ledger
