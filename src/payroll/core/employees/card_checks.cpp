#include "payroll/core/employees/card_checks.h"

#include "ledger/core/entry/code_list_lookups.h"
#include "payroll/core/code_lists/insurers.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/dates.h"

#include <QDate>
#include <cmath>

namespace morvel::payroll {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

double number_of(const QString& text) { return QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

bool younger_than_15(DateValue birth, DateValue today) {
    if (birth.isNull()) return true;
    const QDate born = birth.date();
    return born > today.date() || born.addYears(15) > today.date();
}

void check_activity(const CardEntry& e, const CardCheckContext& c, QStringList& errors) {
    bool no_pay = blank(e.salary);
    for (const QString& evaluation : e.evaluations) no_pay = no_pay && blank(evaluation);
    if (no_pay) {
        if (!blank(e.activity)) errors << QStringLiteral("1 Nelze zadávat výkon.");
        return;
    }
    switch (ledger::check_output(c.outputs, e.activity.trimmed().isEmpty() ? QStringLiteral("0") : e.activity.trimmed(),
                                 e.centre.trimmed())) {
    case ledger::Lookup::Missing: errors << QStringLiteral("1 Výkon není povolen."); break;
    case ledger::Lookup::CentreRefused: errors << QStringLiteral("1 Výkon nemá povolené středisko."); break;
    case ledger::Lookup::Ok: break;
    }
}

void check_save_column(const CardEntry& e, const CardCheckContext& c, QStringList& errors) {
    if (blank(e.save_column)) return;
    if (c.deduction_first_column <= 0) {
        errors << QStringLiteral("1 Nelze zadávat sloupec") << QStringLiteral("  pro \"celý plat spořit\".");
        return;
    }
    const int column = e.save_column.trimmed().toInt();
    if (column < c.deduction_first_column || column > c.deduction_last_column)
        errors << QStringLiteral("1 Sloupec \"celý plat spořit\"")
               << QStringLiteral("  musí být v intervalu %1 - %2.").arg(c.deduction_first_column).arg(c.deduction_last_column);
}

bool unknown(const CardCheckContext& c, int number) {
    return !c.insurer_name || c.insurer_name(number).startsWith(QStringLiteral("neznámá"));
}

void check_insurers(const CardEntry& e, const CardCheckContext& c, QStringList& errors) {
    if (blank(e.insurer)) {
        errors << QStringLiteral("2 Chybí číslo zdr. poj.");
    } else if (const int insurer = e.insurer.trimmed().toInt(); insurer > highest_insurer_number) {
        errors << QStringLiteral("2 ") + insurer_row_hint;
    } else if (unknown(c, insurer)) {
        errors << QStringLiteral("2 Zdr. poj. %1 neexistuje.").arg(insurer);
    }
    if (!blank(e.pension_fund)) {
        const int fund = e.pension_fund.trimmed().toInt();
        if (fund < 51)
            errors << QStringLiteral("2 Penzijní fond musí být") << QStringLiteral("  v intervalu 51-99.");
        else if (unknown(c, fund))
            errors << QStringLiteral("2 Penzijní fond č. %1 neexistuje.").arg(fund);
        if (blank(e.fund_rate) != blank(e.fund_contract))
            errors << QStringLiteral("2 Chybná kombinace") << QStringLiteral("  \"sazba-č.smlouvy\" u PF");
    }
}

} // namespace

CardCheck check_card(const CardEntry& e, const CardCheckContext& c) {
    CardCheck check;
    if (c.birth_number_left && !is_valid_birth_number(e.birth_number.trimmed())) check.suggestions << QStringLiteral("Neplatný formát českého RČ.");
    QStringList& errors = check.errors;
    if (younger_than_15(e.birth_date, c.today)) errors << QStringLiteral("Narozen: musí mít alespoň 15 let.");
    if (blank(e.number) || e.number.trimmed().toInt() == 0) errors << QStringLiteral("1 Chybí číslo pracovníka.");
    if (blank(e.surname)) errors << QStringLiteral("1 Chybí příjmení pracovníka.");
    if (blank(e.first_name)) errors << QStringLiteral("1 Chybí jméno pracovníka.");
    if (number_of(e.taxpayer_credit) > 0 && e.tax_item == 1)
        errors << QStringLiteral("2  U zadaného kódu pro daň") << QStringLiteral("   nesmí být sleva na dani.");
    check_activity(e, c, errors);
    if (blank(e.weekly_hours) || std::fabs(number_of(e.weekly_hours)) < 0.01) errors << QStringLiteral("1 Chybí týdenní prac. doba.");
    check_save_column(e, c, errors);
    if (!e.employment_from.isNull() && !e.employment_to.isNull() && e.employment_from > e.employment_to)
        errors << QStringLiteral("PoměrDo < PoměrOd.");
    check_insurers(e, c, errors);
    if (!blank(e.pension_since) && !is_valid_ddmmyy(e.pension_since.trimmed()))
        errors << QStringLiteral("5 Chybné datum \"důchod pobírán od\".");
    if (e.declaration == blank(e.declaration_months)) errors << QStringLiteral("Prohlášení na měsíce");
    if (!blank(e.actual_start) && !is_valid_ddmmyy(e.actual_start.trimmed()))
        errors << QStringLiteral("5 Chybné datum skutečného") << QStringLiteral("  vstupu do zaměstnání.");
    return check;
}

} // namespace morvel::payroll
