#pragma once
#include <QHash>
#include <QString>

namespace morvel::payroll {

// Which attributes an employee registration carries for each action: the matrix
// mz_jmhz_povinnosti_atributu.csv of the templates folder (";" separated, a header of action codes).
// "/" leaves an attribute out, "N" and "PP" write it only with a value, any other code always.
class AttributeObligations {
public:
    // Throws FileError when the file cannot be read.
    static AttributeObligations load(const QString& path);
    static AttributeObligations from_text(const QString& text);

    // "/" when the matrix has no cell for the id and action code.
    QString obligation(int attribute_id, const QString& action_code) const;
    bool isEmpty() const { return cells_.isEmpty(); }

private:
    QHash<QString, QString> cells_;  // "<id>_<ACTION>" -> code
};

// The pseudo-ids of the matrix that stand for values the file has without an attribute.
constexpr int obligation_validity_date = 99991;  // employee@fro
constexpr int obligation_tax_state = 99995;      // taxidrezid@stat
constexpr int obligation_state_change = 99996;   // taxidrezid@statchang

// The action code of an employee: "A5" to "A8" as they are; actions 1-4 end by the type of
// employment (attribute 10239) and its detail (10502): "-10", "-SPEC" or "-OST"; other actions "".
QString regzec_action_code(int action, const QString& employment_type, const QString& detail);

// Whether an attribute under `obligation` goes into the file with `value`.
bool obligation_writes(const QString& obligation, const QString& value);

} // namespace morvel::payroll
