/*
 * Fills employee cards with identifiers from a semicolon-separated list and stores them as
 * employee attributes. The rows are read from the cards, changed in memory by the list's text, and
 * reach the database only through save_identifiers, so an import can be looked at or dropped
 * before it is saved.
 */
#include "payroll/core/jmhz/identifier_import.h"

#include "payroll/core/queries/employee_queries.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "shared/core/code_lists.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace morvel::payroll {

QList<IdentifierRow> identifier_rows(store::Database& payroll) {
    QList<IdentifierRow> rows;
    // The values are fetched by position below, so the order of the selected columns must stay in
    // step with the indexes 0 to 4.
    store::Query q = payroll.query(QStringLiteral(
        "SELECT Cislo, Prijmeni, Jmeno, rc, Cssz_druh_cinnosti FROM os_karty ORDER BY prijmeni, jmeno, cssz_druh_cinnosti"));
    while (q.next()) {
        IdentifierRow r;
        r.number = q.value(0).toInt();
        r.full_name = q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        r.birth_number = q.value(3).toString();
        r.activity = q.value(4).toString();
        r.activity_text = code_description(QStringLiteral("druh_cinnosti"), r.activity);
        rows << r;
    }
    // A second pass, so the attribute queries start only after the card query has been read to its
    // end.
    for (IdentifierRow& r : rows) {
        r.employment_id = employee_attribute(payroll, r.number, QStringLiteral("10228"));
        r.oic = employee_attribute(payroll, r.number, QStringLiteral("10051"));
    }
    return rows;
}

int apply_identifier_csv(QList<IdentifierRow>& rows, const QString& text) {
    int changed = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype l = 1; l < lines.size(); ++l) {
        if (lines.at(l).trimmed().isEmpty()) continue;
        const QStringList fields = lines.at(l).split(QLatin1Char(';'));
        if (fields.size() < 10) continue;
        QString birth_number = fields.at(0).trimmed();
        // The cards hold the slash and the list does not: "1234567890" becomes "123456/7890". Six
        // characters or fewer stay as they are.
        if (birth_number.size() > 6) birth_number.insert(6, QLatin1Char('/'));
        const QString activity = fields.at(5).trimmed();
        const QString employment_id = fields.at(8).trimmed();
        // As the last field needed, this may end in the carriage return of a Windows line;
        // trimming removes it.
        const QString oic = fields.at(9).trimmed();
        if (birth_number.isEmpty() || activity.isEmpty() || employment_id.isEmpty() || oic.isEmpty()) continue;
        for (IdentifierRow& r : rows) {
            if (r.birth_number.compare(birth_number, Qt::CaseInsensitive) != 0 ||
                r.activity.compare(activity, Qt::CaseInsensitive) != 0)
                continue;
            r.employment_id = employment_id;
            r.oic = oic;
            ++changed;
            // One line serves one row, the first that matches in the list's order.
            break;
        }
    }
    return changed;
}

QString read_identifier_csv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    const auto bom = QStringConverter::encodingForData(bytes);
    // The mark at the start of the bytes selects the encoding; without one they are read as UTF-8.
    QStringDecoder decode(bom.value_or(QStringConverter::Utf8));
    QString text = decode(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// All rows are stored in one transaction. A blank identifier is skipped, so a card the list did
// not mention keeps its stored value.
void save_identifiers(store::Database& payroll, const QList<IdentifierRow>& rows) {
    payroll.transaction([&] {
        for (const IdentifierRow& r : rows) {
            if (!r.oic.trimmed().isEmpty()) set_employee_attribute(payroll, r.number, QStringLiteral("10051"), r.oic.trimmed());
            if (!r.employment_id.trimmed().isEmpty())
                set_employee_attribute(payroll, r.number, QStringLiteral("10228"), r.employment_id.trimmed());
        }
    });
}

} // namespace morvel::payroll
