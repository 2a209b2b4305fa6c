#pragma once
#include "platform/date_value.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace morvel::payroll {

// The card window's entries as typed, for the checks.
struct CardEntry {
    QString number;
    QString surname;
    QString first_name;
    QString birth_number;
    DateValue birth_date;
    QString salary;
    std::array<QString, 5> evaluations;
    QString centre;
    QString activity;
    QString weekly_hours;
    QString save_column;  // "Celý plat spořit do sloupce"
    DateValue employment_from;
    DateValue employment_to;
    QString insurer;
    QString pension_fund;
    QString fund_rate;
    QString fund_contract;
    QString taxpayer_credit;
    int tax_item = 0;
    QString pension_since;  // DDMMYY
    QString actual_start;   // DDMMYY
    bool declaration = false;
    QString declaration_months;
};

// The card keeps the insurer's row in the firm's list, which users mistake for the insurer's code.
inline const QString insurer_row_hint =
    QStringLiteral("Zadejte číslo řádku pojišťovny (0-50), ne její kód – F4 nabídne seznam.");

// What the checks look things up in.
struct CardCheckContext {
    DateValue today;
    QStringList outputs;  // the ledger's outputs: number(3) and the allowed centres (24)
    // The name of an insurer or pension fund of that number; "neznámá pojišťovna" when none.
    std::function<QString(int)> insurer_name;
    int deduction_first_column = 0;  // module 10; 0 = the module has no columns
    int deduction_last_column = 0;
    // The birth number is judged once the user has left its field (or the card came with one),
    // never in a card just opened empty nor while it is being typed.
    bool birth_number_left = true;
};

struct CardCheck {
    QStringList errors;       // block saving
    QStringList suggestions;  // never block
};

CardCheck check_card(const CardEntry& entry, const CardCheckContext& context);

} // namespace morvel::payroll
