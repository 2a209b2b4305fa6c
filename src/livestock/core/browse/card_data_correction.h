#pragma once
#include "platform/date_value.h"
#include "platform/store/record.h"
#include "shared/core/depreciation/depreciation_schedule.h"

#include <QString>
#include <QStringList>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// The tax data of an animal's card as typed in "Daňové údaje"; a blank or non-numeric field is 0.
struct CardTaxInput {
    QString entry_price, increase, accumulated, tax_group, percent, which_year, increase_year;
};
CardTaxInput card_tax_input(const store::Record& row);
// The year's tax depreciation the window shows: straight line or accelerated, groups 1-6, the
// coefficients after an increase when the input price was increased; capped by what is left.
double card_tax_depreciation(const CardTaxInput& input);
// The refusal of a save, or nothing.
QString card_tax_refusal(const CardTaxInput& input);

// Entry or removal data of a card.
struct CardMovementInput {
    QString date, movement, document, month, text, partner;  // date as d.m.yyyy
};
// The accounting data of "Účetní údaje na kartě". `assets`: the category keeps asset values
// (record kind 3): classification, percent, price and accumulated depreciation and the schedule;
// otherwise only the price, stored as the crown value.
struct CardAccountingInput {
    bool assets = false;
    CardMovementInput entry, removal;
    QString inventory_number, accounting_group, depreciation_group, classification, percent, price, accumulated;
    // The months saved: the card's own until a change of the months, percent or values
    // recomputes them, so a schedule carried over from a move survives a correction of its texts.
    std::array<double, 12> schedule{};
};
CardAccountingInput card_accounting_input(const store::Record& row, bool assets);
// The schedule of the year: the months after the entry month up to the one before the removal
// month (to December when not removed).
DepreciationSchedule card_accounting_schedule(const CardAccountingInput& input);
// The lines of "Přehled měsíčních účetních odpisů": twelve months and the year's sum.
QStringList card_schedule_lines(const std::array<double, 12>& months, double annual, int year);
// The findings of the check, one line each, in the window's order; empty when it may be saved.
QStringList check_card_accounting(const CardAccountingInput& input, const LivestockCodeLists& lists);
QString card_accounting_refusal(const CardAccountingInput& input);

// Writes the values into the animal's row of Zvi_pol (`row` keeps its Pocitadlo) and into `row`
// itself, in one transaction: both change or neither. False, and nothing written, when the
// animal's row is no longer there.
bool save_card_tax_data(store::Database& db, store::Record& row, const CardTaxInput& input);
bool save_card_accounting_data(store::Database& db, store::Record& row, const CardAccountingInput& input);

} // namespace morvel::livestock
