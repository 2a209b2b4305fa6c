#pragma once
#include "platform/date_value.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// A line of the employee-card lists of the service program's payroll windows.
struct PayrollCardRow {
    qint64 id = 0;  // Pocitadlo
    int number = 0;
    QString surname;
    QString first_name;
    QString title;
    DateValue born;
    bool ended = false;  // pomer_do set: drawn in red
};

enum class PayrollCardOrder { Number, Surname, FirstName, BirthDate };

// How a filter text that is a whole number picks cards: that number alone, or that number and
// every card whose name holds the text.
enum class NumberFilter { NumberOnly, NumberOrName };

// The cards of Os_karty that the filter text keeps (upper-cased surname or first name holding it;
// the text goes to the query bound), in the order chosen, the counter last.
QList<PayrollCardRow> payroll_cards(store::Database& payroll, const QString& filter, PayrollCardOrder order,
                                    NumberFilter numbers);

// The row of the list to show after the list is read again: the card with that counter, else the first.
int payroll_card_row(const QList<PayrollCardRow>& cards, qint64 id);

} // namespace morvel::service
