#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace morvel::ledger {
struct WipSettings;
}
namespace morvel::payroll {
struct PayrollSettingsRecord;
}
namespace morvel::stock {
struct StockControlRecord;
}
namespace morvel::firebird {
class Transaction;
}

namespace morvel::service {

// A named value of the target's table `hodnoty`: an integer, a boolean or a text.
struct NamedValue {
    QString name;
    QVariant value;
    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

// The three control records as named values, in the order they are written. A value a rule
// leaves out is not written, so the target keeps what an earlier export wrote for it.
QList<NamedValue> wip_control_values(const ledger::WipSettings& record);
QList<NamedValue> payroll_control_values(const payroll::PayrollSettingsRecord& record);
QList<NamedValue> stock_control_values(const stock::StockControlRecord& record);

// The text a named value is stored as: integers in decimal, booleans "True"/"False", texts as they are.
QString named_value_text(const QVariant& value);

// "update or insert into hodnoty ... matching (nazev)" for each value, the name in lower case.
void write_named_values(firebird::Transaction& transaction, const QList<NamedValue>& values);

} // namespace morvel::service
