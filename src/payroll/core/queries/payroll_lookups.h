#pragma once
#include "ledger/core/code_lists/allowed_centres.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The names and numbers the payroll windows look up often, read whole from their tables and
// kept until read again: column names (Ridici), insurers (Zdr_poj), machines (Stroje) and the
// ledger's outputs with their allowed cost centres (Vykony). A missing table gives an empty list.
class PayrollLookups {
public:
    void readColumnNames(store::Database& payroll);
    void readInsurers(store::Database& payroll);
    void readMachines(store::Database& payroll);
    void readOutputs(store::Database& ledger);

    // The column's name; "neznámý sloupec" for a column without a row.
    QString columnName(int column) const;
    // The insurer's or fund's name; "neznámá pojišťovna" for a number without a row.
    QString insurerName(int number) const;
    bool machineExists(int machine) const;
    // The output's place in the list, or -1 when the ledger has no such output; a blank text is 0.
    int outputIndex(const QString& output) const;
    // True when the output at `index` allows the cost centre (blank = 0): one of its ten listed
    // centres, or inside its interval. An interval with only one end set allows nothing, as the
    // ledger never stores such a one.
    bool centreAllowed(int index, const QString& centre) const;

    const QMap<int, QString>& columnNames() const { return columns_; }
    const QMap<int, QString>& insurers() const { return insurers_; }

private:
    struct Output {
        int number;
        ledger::AllowedCentres centres;
    };
    QMap<int, QString> columns_;
    QMap<int, QString> insurers_;
    QVector<int> machines_;
    QVector<Output> outputs_;
};

} // namespace morvel::payroll
