#pragma once
#include "payroll/core/jmhz/attribute_table.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class AttributeEvaluator;

// The 50 attributes whose values an employee of a registration keeps, in their order.
const QStringList& registration_attribute_ids();

// A registration submission (table regzec) with its action and validity date.
struct RegistrationSubmission {
    int number = 0;  // pocitadlo
    QString guid;
    int action = 0;
    QDate valid_from;
    QDate filled;
    bool accepted = false;
};

// An employee of a submission (pod_zam) and one found value of it (zam_atr).
struct RegistrationMember {
    int row = 0;  // pocitadlo of pod_zam
    int number = 0;
};
struct FoundValue {
    int row = 0;
    QString id;
    QString description;
    QString value;
};

// "Akce musí být vybrána." and "Platno od musí být >= 1.4.2026." for a header that cannot be saved.
QStringList check_submission_header(const QString& action, const QDate& valid_from);

// The registration submissions of one payroll folder: the submissions, their employees and the
// values found for each, derived through the attribute functions and corrected by hand.
class RegistrationSubmissions {
public:
    RegistrationSubmissions(store::Database& payroll, AttributeEvaluator& evaluator,
                            QList<AttributeDefinition> attributes);

    QList<RegistrationSubmission> submissions();  // by action, validity date, number
    RegistrationSubmission submission(int number);  // number 0 when there is none
    // `action` is the picked key of mz_akce_regzec; ActionError when it is no whole number.
    int add_submission(const QString& action, const QDate& valid_from, const QDate& today);
    void edit_submission(int number, const QString& action, const QDate& valid_from, const QDate& today);
    // With its employees and their found values.
    void delete_submission(int number);
    void set_accepted(int number, bool accepted);

    // By employee number (the list) or in the order they were added (the file).
    QList<RegistrationMember> employees(int submission, bool in_added_order = false);
    // Appends the employees not yet in the submission, each with its found values; the count added.
    int add_employees(int submission, const QList<int>& numbers);
    void remove_employee(int employee_row);
    QList<FoundValue> found_values(int employee_row);
    // The found values made again; hand edits of this employee are lost, others keep theirs.
    void recalculate(int employee_row);
    void set_found_value(int value_row, const QString& value);

    // What the file and a new found value take: the found value, else karty, else the
    // attribute's function without a month; trimmed.
    QString attribute_value(int employee_row, int employee, const QString& id);

    const QList<AttributeDefinition>& attributes() const { return attributes_; }

private:
    void fill_found_values(int employee_row, int employee);
    void delete_employee_rows(int employee_row, bool with_row);
    store::Database& payroll_;
    AttributeEvaluator& evaluator_;
    QList<AttributeDefinition> attributes_;
};

} // namespace morvel::payroll
