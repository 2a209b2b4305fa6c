/*
 * Turns a semicolon-separated matrix into a lookup of which attribute is written for which action.
 * regzec_action_code picks the column for one employee, obligation() reads the cell under
 * "<id>_<ACTION>", and obligation_writes() decides from that cell and the value. Header codes,
 * cells and the looked-up action are all upper-cased, so the case in the file does not matter.
 */
#include "payroll/core/jmhz/registration_obligations.h"

#include "platform/file_error.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace morvel::payroll {

AttributeObligations AttributeObligations::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return from_text(text);
}

// With the header "id;A1-OST;A5" the row "10053;n;" stores only "10053_A1-OST" -> "N". The blank
// cell stores nothing and so reads back as "/". Cells beyond the header are ignored, and a
// repeated id overwrites earlier codes where its cells are filled.
AttributeObligations AttributeObligations::from_text(const QString& text) {
    AttributeObligations m;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty()) return m;
    QStringList actions;
    for (const QString& name : lines.first().split(QLatin1Char(';'))) actions << name.trimmed().toUpper();
    for (qsizetype l = 1; l < lines.size(); ++l) {
        if (lines.at(l).trimmed().isEmpty()) continue;
        const QStringList cells = lines.at(l).split(QLatin1Char(';'));
        const QString id = cells.first().trimmed();
        for (qsizetype c = 1; c < cells.size() && c < actions.size(); ++c) {
            const QString code = cells.at(c).trimmed().toUpper();
            if (!code.isEmpty()) m.cells_.insert(id + QLatin1Char('_') + actions.at(c), code);
        }
    }
    return m;
}

QString AttributeObligations::obligation(int attribute_id, const QString& action_code) const {
    return cells_.value(QString::number(attribute_id) + QLatin1Char('_') + action_code.toUpper(), QStringLiteral("/"));
}

QString regzec_action_code(int action, const QString& employment_type, const QString& detail) {
    if (action >= 5 && action <= 8) return QStringLiteral("A%1").arg(action);
    if (action < 1 || action > 4) return {};
    const QString type = employment_type.trimmed().toUpper();
    bool whole = false;
    // A detail that is no whole number counts as 1. For action 1 and type "3" the detail "2" gives
    // "A1-SPEC", while "1" or an empty one gives "A1-OST"; type "10" gives "A1-10" whatever the
    // detail.
    int detail_number = detail.trimmed().toInt(&whole);
    if (!whole) detail_number = 1;
    static const QStringList special{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                     QStringLiteral("14"), QStringLiteral("M")};
    static const QStringList single_digits{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                           QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    QString ending = QStringLiteral("-OST");
    if (type == QLatin1String("10"))
        ending = QStringLiteral("-10");
    else if (special.contains(type) || (single_digits.contains(type) && detail_number == 2))
        ending = QStringLiteral("-SPEC");
    return QStringLiteral("A%1").arg(action) + ending;
}

bool obligation_writes(const QString& obligation, const QString& value) {
    if (obligation == QLatin1String("/")) return false;
    return !value.trimmed().isEmpty() || (obligation != QLatin1String("N") && obligation != QLatin1String("PP"));
}

} // namespace morvel::payroll
