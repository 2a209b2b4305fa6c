/*
 * Keeps registration submissions in three linked tables: regzec holds the submission, pod_zam its
 * employees (podani points to regzec) and zam_atr the values found for each employee (master
 * points to pod_zam). Adding an employee stores one value row for each id of
 * registration_attribute_ids(). Each value comes from attribute_value(), which is also the reader
 * for later use, so a stored row takes precedence over anything derived again. Changes that touch
 * several rows run in a transaction.
 */
#include "payroll/core/jmhz/registration_submissions.h"

#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/core/queries/employee_queries.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <QUuid>

namespace morvel::payroll {

const QStringList& registration_attribute_ids() {
    static const QStringList ids = QStringLiteral(
        "10051 10053 10054 10055 10056 10057 10059 10063 10065 10066 10067 10068 10091 10077 10078 10080 10082 "
        "10083 10113 10114 10115 10504 10102 10120 10221 10223 10227 10234 10235 10228 10238 10239 10502 10243 "
        "10249 10255 10407 10527 10528 10529 10061 10062 10519 10520 10521 10522 10523 10524 10427 10428")
                                       .split(QLatin1Char(' '));
    return ids;
}

// Both faults can come back together. The date must be valid and not before 1 April 2026, that day
// itself being accepted. Neither add_submission nor edit_submission calls this check, so a caller
// has to run it first.
QStringList check_submission_header(const QString& action, const QDate& valid_from) {
    QStringList faults;
    if (action.trimmed().isEmpty()) faults << QStringLiteral("Akce musí být vybrána.");
    if (!valid_from.isValid() || valid_from < QDate(2026, 4, 1)) faults << QStringLiteral("Platno od musí být >= 1.4.2026.");
    return faults;
}

// The database and the evaluator are held by reference and must outlive this object; the attribute
// list is its own.
RegistrationSubmissions::RegistrationSubmissions(store::Database& payroll, AttributeEvaluator& evaluator,
                                                 QList<AttributeDefinition> attributes)
    : payroll_(payroll), evaluator_(evaluator), attributes_(std::move(attributes)) {}

namespace {

RegistrationSubmission submission_of(const store::Query& q) {
    return {q.value(QStringLiteral("pocitadlo")).toInt(), q.value(QStringLiteral("guid")).toString(),
            q.value(QStringLiteral("akce")).toInt(), q.value(QStringLiteral("platno")).toDate(),
            q.value(QStringLiteral("vyplneno")).toDate(), q.value(QStringLiteral("oznaceno")).toBool()};
}

// Surrounding spaces are accepted, but an empty or non-numeric text throws, so it cannot end up
// stored as action 0.
int action_number(const QString& action) {
    bool whole = false;
    const int n = action.trimmed().toInt(&whole);
    if (!whole) throw ActionError(QStringLiteral("„%1“ není platná celočíselná hodnota.").arg(action));
    return n;
}

} // namespace

QList<RegistrationSubmission> RegistrationSubmissions::submissions() {
    QList<RegistrationSubmission> out;
    store::Query q = payroll_.query(QStringLiteral("SELECT * FROM regzec ORDER BY akce, platno, pocitadlo"));
    while (q.next()) out << submission_of(q);
    return out;
}

RegistrationSubmission RegistrationSubmissions::submission(int number) {
    store::Query q = payroll_.query(QStringLiteral("SELECT * FROM regzec WHERE pocitadlo = ?"), {number});
    return q.next() ? submission_of(q) : RegistrationSubmission{};
}

int RegistrationSubmissions::add_submission(const QString& action, const QDate& valid_from, const QDate& today) {
    // Parsed before the transaction starts, so a bad action throws with nothing written.
    const int n = action_number(action);
    int number = 0;
    payroll_.transaction([&] {
        payroll_.exec(QStringLiteral("INSERT INTO regzec (guid, akce, platno, vyplneno, oznaceno) VALUES (?, ?, ?, ?, ?)"),
                      {QUuid::createUuid().toString(QUuid::WithBraces).toUpper(), n, valid_from, today, false});
        // Read inside the same transaction as the insert. The result is the new row's number as
        // long as pocitadlo grows with each insert.
        number = payroll_.scalar(QStringLiteral("SELECT max(pocitadlo) posledni FROM regzec")).toInt();
    });
    return number;
}

// An edit also moves vyplneno to today, while the guid and the accepted mark stay as they were.
void RegistrationSubmissions::edit_submission(int number, const QString& action, const QDate& valid_from,
                                              const QDate& today) {
    payroll_.exec(QStringLiteral("UPDATE regzec SET akce = ?, platno = ?, vyplneno = ? WHERE pocitadlo = ?"),
                  {action_number(action), valid_from, today, number});
}

void RegistrationSubmissions::delete_submission(int number) {
    payroll_.transaction([&] {
        // The order runs from the values up to the submission. The subquery finds the values
        // through pod_zam, so deleting pod_zam first would leave them behind with no owner.
        payroll_.exec(QStringLiteral("DELETE FROM zam_atr WHERE master IN (SELECT pocitadlo FROM pod_zam WHERE podani = ?)"),
                      {number});
        payroll_.exec(QStringLiteral("DELETE FROM pod_zam WHERE podani = ?"), {number});
        payroll_.exec(QStringLiteral("DELETE FROM regzec WHERE pocitadlo = ?"), {number});
    });
}

void RegistrationSubmissions::set_accepted(int number, bool accepted) {
    payroll_.exec(QStringLiteral("UPDATE regzec SET oznaceno = ? WHERE pocitadlo = ?"), {accepted, number});
}

QList<RegistrationMember> RegistrationSubmissions::employees(int submission, bool in_added_order) {
    QList<RegistrationMember> out;
    // The file numbers its employees in the order of pocitadlo. In the list order pocitadlo only
    // settles rows with the same cislo.
    store::Query q = payroll_.query(QStringLiteral("SELECT pocitadlo, cislo FROM pod_zam WHERE podani = ? ORDER BY ") +
                                        (in_added_order ? QStringLiteral("pocitadlo") : QStringLiteral("cislo, pocitadlo")),
                                    {submission});
    while (q.next()) out << RegistrationMember{q.value(0).toInt(), q.value(1).toInt()};
    return out;
}

int RegistrationSubmissions::add_employees(int submission, const QList<int>& numbers) {
    int added = 0;
    for (const int number : numbers) {
        // Each employee has a transaction of its own, so those already added stay when a later one
        // throws. The return below leaves only the lambda: an employee already present is skipped
        // and not counted, and a number given twice is added once.
        payroll_.transaction([&] {
            if (payroll_.scalar(QStringLiteral("SELECT count(*) FROM pod_zam WHERE podani = ? AND cislo = ?"),
                                {submission, number})
                    .toInt() > 0)
                return;
            const int row = static_cast<int>(
                payroll_.insert(QStringLiteral("pod_zam"), {{QStringLiteral("podani"), submission}, {QStringLiteral("cislo"), number}}));
            fill_found_values(row, number);
            ++added;
        });
    }
    return added;
}

// Opens no transaction itself; both callers wrap it in theirs. Without with_row only the values
// go, and the employee keeps its row number and with it its place in the added order.
void RegistrationSubmissions::delete_employee_rows(int employee_row, bool with_row) {
    payroll_.exec(QStringLiteral("DELETE FROM zam_atr WHERE master = ?"), {employee_row});
    if (with_row) payroll_.exec(QStringLiteral("DELETE FROM pod_zam WHERE pocitadlo = ?"), {employee_row});
}

void RegistrationSubmissions::remove_employee(int employee_row) {
    payroll_.transaction([&] { delete_employee_rows(employee_row, true); });
}

QList<FoundValue> RegistrationSubmissions::found_values(int employee_row) {
    QList<FoundValue> out;
    store::Query q = payroll_.query(
        QStringLiteral("SELECT pocitadlo, id, popis, hodnota FROM zam_atr WHERE master = ? ORDER BY pocitadlo"), {employee_row});
    while (q.next())
        out << FoundValue{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return out;
}

// Expects no zam_atr rows for this employee row yet, because attribute_value() would return those
// instead of deriving afresh. A row is inserted even for an empty value, so that it can be listed
// and filled in by hand.
void RegistrationSubmissions::fill_found_values(int employee_row, int employee) {
    for (const QString& id : registration_attribute_ids()) {
        payroll_.insert(QStringLiteral("zam_atr"), {{QStringLiteral("master"), employee_row},
                                                    {QStringLiteral("cislo"), employee},
                                                    {QStringLiteral("id"), id},
                                                    {QStringLiteral("hodnota"), attribute_value(employee_row, employee, id)},
                                                    {QStringLiteral("popis"), find_attribute(attributes_, id).nazev}});
    }
}

void RegistrationSubmissions::recalculate(int employee_row) {
    const int employee =
        payroll_.scalar(QStringLiteral("SELECT cislo FROM pod_zam WHERE pocitadlo = ?"), {employee_row}).toInt();
    payroll_.transaction([&] {
        // The old values must go before the new ones are made. Otherwise attribute_value() would
        // find them, hand edits included, and the fill would add a second copy of the same values.
        delete_employee_rows(employee_row, false);
        fill_found_values(employee_row, employee);
    });
}

// Stored as typed; attribute_value() trims it on reading.
void RegistrationSubmissions::set_found_value(int value_row, const QString& value) {
    payroll_.exec(QStringLiteral("UPDATE zam_atr SET hodnota = ? WHERE pocitadlo = ?"), {value, value_row});
}

QString RegistrationSubmissions::attribute_value(int employee_row, int employee, const QString& id) {
    store::Query found =
        payroll_.query(QStringLiteral("SELECT hodnota FROM zam_atr WHERE master = ? AND id = ? ORDER BY pocitadlo"),
                       {employee_row, id});
    // A stored row wins even when its value is empty. A value cleared by hand therefore stays
    // empty instead of falling back to the stored attribute or the function; only recalculate()
    // derives it again. Should an id have several rows, the one with the lowest pocitadlo counts.
    if (found.next()) return found.value(0).toString().trimmed();
    const QString stored = employee_attribute(payroll_, employee, id);
    if (!stored.isEmpty()) return stored;
    const AttributeDefinition a = find_attribute(attributes_, id);
    // An id that the attribute table does not define has no function to evaluate and yields an
    // empty value.
    if (a.id.isEmpty()) return {};
    return evaluator_.function_value(a, std::nullopt, employee).trimmed();
}

} // namespace morvel::payroll
