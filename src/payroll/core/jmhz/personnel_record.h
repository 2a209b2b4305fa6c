#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One field of the personnel data window: its page, label, control, attribute and kind.
struct PersonnelField {
    enum Kind { Oic, Digits, CodeList, Check, Text, Date, ReadOnly };
    int page;  // 0 basic, 1 specific, 2 foreigner
    QString label;
    QString control;
    QString id;
    Kind kind;
    QString code_list;  // for CodeList
    int length = 0;     // 0 = no limit
};
const QList<PersonnelField>& personnel_fields();

// The 24 values of an employee by attribute id ("A" for a ticked box).
using PersonnelValues = QHash<QString, QString>;
PersonnelValues read_personnel_values(store::Database& payroll, int employee);
// Every value written; an empty one (an unticked box) deletes the stored value. One transaction.
void save_personnel_values(store::Database& payroll, int employee, const PersonnelValues& values);

// The red memo's lines for the values as typed (dates as "d.m.yyyy").
QStringList check_personnel_record(const PersonnelValues& values);

} // namespace morvel::payroll
