#include "payroll/core/wage_sheets/credit_sheet.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/compensation/compensation.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/payroll_helpers.h"
#include "shared/core/text_format.h"

#include <QDir>

namespace morvel::payroll {

namespace {

enum CreditLayout { CWhole, CTitle, CLabel, CSection, CColumns, CHalves, CNotice };

SheetForm make_credit_form() {
    SheetForm f;
    f.name = QStringLiteral("QuickRep1");
    f.title = QStringLiteral("zápočtový list");
    f.width = 190;
    f.font_size = 9;
    f.line_height = 5;
    f.layouts.resize(CNotice + 1);
    f.layouts[CWhole] = {{0, 190}};
    f.layouts[CTitle] = {{0, 190, Qt::AlignHCenter, true, 16}};
    f.layouts[CLabel] = {{0, 60}, {60, 130, Qt::AlignLeft, true}};
    f.layouts[CSection] = {{0, 190, Qt::AlignLeft, true, 9}};
    f.layouts[CColumns] = {{0, 62}, {64, 62}, {128, 62}};
    f.layouts[CHalves] = {{0, 93}, {97, 93}};
    f.layouts[CNotice] = {{0, 190, Qt::AlignLeft, false, 6.5}};
    return f;
}

std::optional<store::Database> open_read_only(const QString& folder) {
    if (folder.isEmpty()) return std::nullopt;
    const QString real = resolve_path(folder);
    if (!QDir(real).exists()) return std::nullopt;
    return store::Database::readOnly(real);
}

// The framing of a typed place of the deduction line: three blanks each side, or 25 blanks.
QString framed(const QString& text) {
    return text.trimmed().isEmpty() ? spaces(25) : QStringLiteral("   ") + text + QStringLiteral("   ");
}

} // namespace

std::optional<CreditSheetEmployee> read_credit_sheet_employee(store::Database& payroll, int number) {
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Cislo_min_rok, Prijmeni, Jmeno, Titul, Ulice, Bydliste, PSC, narozen,"
                                                  " rc, pomer_od, pomer_do, Cislo_zdrav_poj FROM Os_karty WHERE Cislo = ?"
                                                  " ORDER BY Pocitadlo"),
                                   {number});
    if (!q.next()) return std::nullopt;
    CreditSheetEmployee e;
    e.number = q.value(0).toInt();
    e.number_last_year = q.value(1).toInt();
    e.name_line = q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed();
    if (!q.value(4).toString().trimmed().isEmpty()) e.name_line += QStringLiteral(", ") + q.value(4).toString().trimmed();
    e.street = q.value(5).toString();
    e.town = q.value(6).toString();
    e.postcode = q.value(7).toString();
    e.born = DateValue::fromIso(q.value(8).toString());
    e.birth_number = q.value(9).toString();
    e.employed_from = DateValue::fromIso(q.value(10).toString());
    e.employed_to = DateValue::fromIso(q.value(11).toString());
    HealthInsurer insurer;
    if (payroll.tableExists(QStringLiteral("Zdr_poj")) && employee_health_insurer(payroll, q.value(12).toInt(), insurer))
        e.insurer = insurer.name.trimmed();
    return e;
}

std::array<CreditSheetMonth, 12> credit_sheet_calendar(int leaving_month, int year) {
    std::array<CreditSheetMonth, 12> calendar;
    for (int i = 0; i < 12; ++i) {
        const int m = leaving_month + 1 + i;
        calendar[size_t(i)] = m <= 12 ? CreditSheetMonth{m, year - 1, true} : CreditSheetMonth{m - 12, year, false};
    }
    return calendar;
}

QStringList missing_credit_sheet_months(const std::array<CreditSheetMonth, 12>& calendar, const CreditSheetFolders& folders) {
    auto now = open_read_only(folders.payroll);
    auto last = open_read_only(folders.last_year_payroll);
    QStringList missing;
    for (const CreditSheetMonth& m : calendar) {
        auto& db = m.last_year ? last : now;
        if (db && db->tableExists(gross_wage_table_name(m.month))) continue;
        missing << QStringLiteral("Nebyl nalezen soubor \"HRUBE%1.DB\" v adresáři %2.")
                       .arg(zero_pad(m.month, 2), QDir::toNativeSeparators(m.last_year ? folders.last_year_payroll : folders.payroll));
    }
    return missing;
}

QString missing_credit_sheet_question(const QStringList& missing) {
    QString text;
    for (const QString& line : missing) text += QLatin1Char('\n') + line;
    return text + QStringLiteral("\n\nPokračovat?");
}

QString credit_sheet_sickness_line(const QString& text, int year) {
    if (!text.startsWith(QLatin1Char('N')) || text.size() < 13) return {};
    auto field = [&](int from, int length) { return str_to_int_or_zero(text.mid(from - 1, length).trimmed()); };
    // The days after the 60th are not counted: the next employer's sickness insurance counts them so.
    int days = field(23, 3) + field(26, 3);
    if (year >= 2004) days += field(41, 3);
    return QString::number(year) + QStringLiteral(":  ") + text.mid(5, 2) + QLatin1Char('.') + text.mid(7, 2) + QStringLiteral(".-") +
           text.mid(9, 2) + QLatin1Char('.') + text.mid(11, 2) + QString::number(days).rightJustified(5);
}

QString credit_sheet_compensation_line(DateValue from, DateValue to, int year) {
    if (from.isNull() || to.isNull() || to.date() < from.date()) return {};
    const auto day_month = [](const QDate& d) {
        return QStringLiteral("%1.%2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'));
    };
    const qint64 days = from.date().daysTo(to.date()) + 1;
    return QString::number(year) + QStringLiteral(":  ") + day_month(from.date()) + QStringLiteral(".-") + day_month(to.date()) +
           QString::number(days).rightJustified(5);
}

std::array<QStringList, 3> credit_sheet_sickness(const std::array<CreditSheetMonth, 12>& calendar,
                                                 const CreditSheetFolders& folders, const CreditSheetEmployee& employee) {
    auto now = open_read_only(folders.payroll);
    auto last = open_read_only(folders.last_year_payroll);
    std::array<QStringList, 3> columns;
    int found = 0;
    for (const CreditSheetMonth& m : calendar) {
        auto& db = m.last_year ? last : now;
        const int number = m.last_year ? employee.number_last_year : employee.number;
        const QString table = gross_wage_table_name(m.month);
        if (!db || number == 0 || !db->tableExists(table)) continue;
        // The employer's wage compensation of the first days comes before the benefit.
        if (db->tableExists(QStringLiteral("Nahrady"))) {
            store::Query c = db->query(QStringLiteral("SELECT Trvani_od, Trvani_do FROM Nahrady WHERE Cislo_pracovnika = ?"
                                                      " AND Mesic = ? AND Typ_nahrady IN (?, ?) ORDER BY Trvani_od, Pocitadlo"),
                                       {number, m.month, int(CompensationKind::Sickness), int(CompensationKind::Quarantine)});
            while (c.next()) {
                const QString line = credit_sheet_compensation_line(DateValue::fromIso(c.value(0).toString()),
                                                                    DateValue::fromIso(c.value(1).toString()), m.year);
                if (!line.isEmpty()) columns[size_t(found++ % 3)] << line;
            }
        }
        store::Query q = db->query(
            QStringLiteral("SELECT Text FROM %1 WHERE Cislo_pracovnika = ? AND Modul = 4 ORDER BY Pocitadlo").arg(table), {number});
        while (q.next()) {
            const QString line = credit_sheet_sickness_line(q.value(0).toString(), m.year);
            if (line.isEmpty()) continue;
            columns[size_t(found++ % 3)] << line;
        }
    }
    return columns;
}

const SheetForm& credit_sheet_form() {
    static const SheetForm form = make_credit_form();
    return form;
}

SheetLines credit_sheet_lines(const CreditSheetEmployee& e, const CreditSheetEntries& in, const std::array<QStringList, 3>& sickness,
                              const ledger::FirmSetup& firm) {
    SheetLines l(credit_sheet_form());
    l.add(CTitle, {QStringLiteral("ZÁPOČTOVÝ  LIST")});
    l.blank();
    l.rule();
    l.add(CLabel, {QStringLiteral("ORGANIZACE"), firm.adr1});
    l.add(CLabel, {QString(), firm.adr2});
    l.add(CLabel, {QString(), firm.adr3});
    l.rule();
    l.add(CLabel, {QStringLiteral("Příjmení, jméno, titul:"), e.name_line});
    l.add(CLabel, {QStringLiteral("bydliště:"), e.street.trimmed() + QStringLiteral(", ") + e.town.trimmed()});
    l.add(CLabel, {QStringLiteral("P S Č :"), e.postcode});
    l.add(CLabel, {QStringLiteral("narozen:"), e.born.toText()});
    l.add(CLabel, {QStringLiteral("rodné číslo:"), e.birth_number});
    l.rule();
    l.add(CSection, {QStringLiteral("I.  Potvrzení o délce zaměstnání a o zápočtu dob zaměstnání pro účely nemocenského pojištění")});
    l.add(CWhole, {QStringLiteral("V naší organizaci byl(a) zaměstnán(a) od   ") + e.employed_from.toText() + QStringLiteral("   do   ") +
                   e.employed_to.toText() + QStringLiteral(" .")});
    l.add(CWhole, {QStringLiteral("Další sdělení organizace:")});
    for (const QString& note : in.notes) l.add(CWhole, {QStringLiteral("     ") + note});
    l.add(CWhole, {QStringLiteral("Důvod skončení pracovního poměru:   ") + in.reason});
    l.add(CWhole, {in.changed_capacity ? QStringLiteral("Pracovník má změněnou pracovní schopnost.")
                                       : QStringLiteral("Pracovník nemá změněnou pracovní schopnost.")});
    l.rule();
    l.add(CSection, {QStringLiteral("II.  Údaje pro zápočet předchozích dob pracovních neschopností")});
    for (const QString& note : in.sickness_notes) l.add(CWhole, {note});
    const QString heading = QStringLiteral(" rok    od - do   kal.dny");
    l.add(CColumns, {heading, heading, heading});
    const qsizetype rows = std::max({sickness[0].size(), sickness[1].size(), sickness[2].size()});
    for (qsizetype r = 0; r < rows; ++r) l.add(CColumns, {sickness[0].value(r), sickness[1].value(r), sickness[2].value(r)});
    l.rule();
    // The typo of the old form ("pojisťovna") is mended.
    l.add(CWhole, {QStringLiteral("Poslední zdravotní pojišťovna:  ") + e.insurer});
    l.add(CSection, {QStringLiteral("III.  Srážky ze mzdy")});
    l.add(CWhole, {(in.pension ? QStringLiteral("1. Dle prohlášení pobírá důchod") : QStringLiteral("1. Dle prohlášení nepobírá důchod")) +
                   QStringLiteral("   ") + in.pension_text + QStringLiteral("   měsíčně Kč ") + in.pension_amount});
    l.add(CWhole, {in.insured ? QStringLiteral("2. Pracovník má sjednáno pojištění:") : QStringLiteral("2. Pracovník nemá sjednáno pojištění:")});
    for (int p = 0; p < 2; ++p)
        l.add(CWhole, {QStringLiteral("     č.pojistky ") + in.policies[size_t(p)] + QStringLiteral("   měsíčně Kč ") +
                       in.policy_amounts[size_t(p)]});
    l.add(CWhole, {QStringLiteral("u   ") + framed(in.deduction_at) + QLatin1Char('v') + framed(in.deduction_in) +
                   QStringLiteral("naposledy sraženo za měsíc   ") + in.deduction_month});
    l.add(CWhole, {in.saving ? QStringLiteral("3. Je účastníkem podnikového spoření.") : QStringLiteral("3. Není účastníkem podnikového spoření.")});
    l.add(CWhole, {QStringLiteral("4.   ") + in.line4});
    l.add(CWhole, {QStringLiteral("5.   ") + in.line5});
    l.rule();
    l.add(CLabel, {QStringLiteral("Průměrný hrubý měsíční příjem:"), in.gross_average + QStringLiteral(" Kč")});
    l.add(CLabel, {QStringLiteral("Průměrný čistý měsíční příjem:"), in.net_average + QStringLiteral(" Kč")});
    l.rule();
    l.add(CHalves, {QStringLiteral("Převzal dne a podpis"), QStringLiteral("Razítko organizace a podpis")});
    for (int i = 0; i < 4; ++i) l.blank();
    l.rule();
    l.add(CWhole, {QStringLiteral("Jiné údaje - poznámky:")});
    for (int i = 0; i < 3; ++i) l.blank();
    l.add(CNotice, {QStringLiteral("Onemocníte-li v ochranné době, je třeba k potvrzení o pracovní neschopnosti přiložit originál "
                                   "tohoto Potvrzení o zaměstnání (Zápočtový list)")});
    l.add(CNotice, {QStringLiteral("k jeho doplnění, jinak Vám nemohou být dávky nemocenského pojištění vyplaceny.")});
    return l;
}

} // namespace morvel::payroll
