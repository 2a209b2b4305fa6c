#pragma once
#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace morvel::store {
class Record;
}

namespace morvel::service {

// The basic employment documents print what the window's edits hold; nothing of them is stored.
// The edits are named as the window names them (Edit11 … Edit58).
using DocumentTexts = QHash<QString, QString>;

enum class EmploymentDocument { Contract, WorkAgreement, JobAgreement, SalaryAssessment };

// What a move in the card list puts into the edits: the employee (with the title after ", "),
// the address, the birth date, the birth number and the start of employment.
DocumentTexts card_document_texts(const store::Record& card);
// The street, ", " before the postal code when something precedes it, and the town.
QString document_address(const QString& street, const QString& postcode, const QString& town);

// The names of the five personal supplements of the payroll control record; "???" each when the
// folder has none.
std::array<QString, 5> supplement_names(const QString& payroll_folder);

// One line of the salary assessment's components: the fixed salary and the supplements above 0.
struct SalaryComponent {
    QString label;
    QString amount;  // "25 000,00 Kč"
};
QList<SalaryComponent> salary_components(const store::Record& card, const std::array<QString, 5>& names);

// A typed "," becomes "." in the date and number edits of the documents.
bool comma_becomes_point(const QString& edit_name);

} // namespace morvel::service
