#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One row of the contributory organisation's balance sheet; a level of 0 is an empty one.
struct ContributoryBalanceRow {
    QString side;   // P0: A or P
    QString group;  // P1: the letter; empty on the side's total
    int number = 0; // P2
    int item = 0;   // P3
    QString name, account, correction;
    bool by_balance = false;
    double brutto = 0, korekce = 0, netto = 0;
    double brutto_min = 0, korekce_min = 0, netto_min = 0;
};

// One row of the contributory organisation's income statement.
struct ContributoryIncomeRow {
    QString section;  // P0
    int group = 0;    // P1
    int item = 0;     // P2; only item rows are corrected by hand
    QString name, account;
    double hlavni = 0, hosp = 0, hlavni_min = 0, hosp_min = 0;
};

struct ContributoryRequest {
    int year = 0;
    int month = 12;           // the current period up to this month
    int previous_month = 12;  // the same for the previous year
    QString previous_ledger_folder;
    QString templates_folder;  // where SmRozvaha and SmVykaz lie
    QList<int> main_centres;   // cost centres of the main activity (income statement)
};

template <typename Row> struct ContributoryStatement {
    QList<Row> rows;
    bool has_previous = false;  // the previous year's journal was read
    QString previous_error;     // why a previous year's journal that is there could not be read
};

// The template's rows filled from the journal's synthetic balances up to the month and summed up
// its three levels; the result of the period (classes 5 and 6) stands on the row of account 493.
ContributoryStatement<ContributoryBalanceRow> compute_contributory_balance(store::Database& journal,
                                                                          const ContributoryRequest& request);

// The template's rows filled from the year's cost and revenue balances, main activity from the
// cost centres of the list and economic activity from all others, then summed.
ContributoryStatement<ContributoryIncomeRow> compute_contributory_income(store::Database& journal,
                                                                        const ContributoryRequest& request);
// Group sums, section totals and the two result rows again, after a hand correction of an item.
void sum_contributory_income(QList<ContributoryIncomeRow>& rows);

// The cost centres typed as "1, 5,7"; an empty text is the single centre 9999. Throws
// std::invalid_argument with a Czech message for an item that is not a whole number.
QList<int> parse_main_centres(const QString& text);

} // namespace morvel::ledger
