#include "payroll/core/queries/payroll_lookups.h"

#include "platform/store/table_cursor.h"
#include "shared/core/action_error.h"

#include <QDate>
#include <functional>

namespace morvel::payroll {

namespace {

// Every row of the table in the order of the index; nothing when the table is missing.
void each_row(store::Database& db, const QString& table, const QString& index,
              const std::function<void(const store::Record&)>& row) {
    if (!db.tableExists(table)) return;
    store::TableCursor cursor(db, table);
    cursor.setIndex(index);
    for (bool more = cursor.first(); more; more = cursor.next()) row(cursor.record());
}

// A typed number; a blank is 0, anything else that is no whole number stops the action.
int number_of(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw ActionError(QStringLiteral("\"%1\" není celé číslo.").arg(text));
    return n;
}

} // namespace

void PayrollLookups::readColumnNames(store::Database& payroll) {
    columns_.clear();
    // The first row of a column names it.
    each_row(payroll, QStringLiteral("Ridici"), QStringLiteral("By_tr1"), [this](const store::Record& r) {
        const int column = r.integer(QStringLiteral("Sloupec"));
        if (!columns_.contains(column)) columns_.insert(column, r.text(QStringLiteral("text")));
    });
}

void PayrollLookups::readInsurers(store::Database& payroll) {
    insurers_.clear();
    each_row(payroll, QStringLiteral("Zdr_poj"), QStringLiteral("By_Tr1"), [this](const store::Record& r) {
        const int number = r.integer(QStringLiteral("Cislo"));
        if (!insurers_.contains(number)) insurers_.insert(number, r.text(QStringLiteral("Nazev")));
    });
}

void PayrollLookups::readMachines(store::Database& payroll) {
    machines_.clear();
    each_row(payroll, QStringLiteral("Stroje"), QStringLiteral("By_Tr1"),
             [this](const store::Record& r) { machines_ << r.integer(QStringLiteral("Stroj")); });
}

void PayrollLookups::readOutputs(store::Database& ledger) {
    outputs_.clear();
    each_row(ledger, QStringLiteral("Vykony"), QStringLiteral("By_Vykon"), [this](const store::Record& r) {
        outputs_.append({r.integer(QStringLiteral("Vykon")), ledger::allowed_centres_of(r)});
    });
}

QString PayrollLookups::columnName(int column) const {
    return columns_.value(column, QStringLiteral("neznámý sloupec"));
}

QString PayrollLookups::insurerName(int number) const {
    return insurers_.value(number, QStringLiteral("neznámá pojišťovna"));
}

bool PayrollLookups::machineExists(int machine) const { return machines_.contains(machine); }

int PayrollLookups::outputIndex(const QString& output) const {
    const int number = number_of(output);
    for (int i = 0; i < outputs_.size(); ++i)
        if (outputs_[i].number == number) return i;
    return -1;
}

bool PayrollLookups::centreAllowed(int index, const QString& centre) const {
    if (index < 0 || index >= outputs_.size()) return false;
    const int n = number_of(centre);
    const ledger::AllowedCentres& allowed = outputs_[index].centres;
    for (int listed : allowed.listed)
        if (listed >= 0 && listed == n) return true;
    if (allowed.from == -1 || allowed.to == -1) return false;
    return allowed.from <= n && n <= allowed.to;
}

} // namespace morvel::payroll
