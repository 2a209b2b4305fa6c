#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// What the card completion edits on an employee card: the eleven values of Udaj_pro_ISP and the
// seventeen survey items typed over the computed ones (AA0750 … AA0744).
struct CardSurveyValues {
    QStringList values;             // eleven, as the window shows them
    QHash<QString, QString> items;  // by code
};

// The card of that counter; empty values when there is none.
CardSurveyValues read_card_survey_values(store::Database& payroll, qint64 id);
// Writes the values into the card of that counter in one statement; throws ActionError when the
// card is gone meanwhile, so nothing lands on another card.
void save_card_survey_values(store::Database& payroll, qint64 id, const CardSurveyValues& values);

} // namespace morvel::service
