#include "payroll/core/code_lists/code_list_rows.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

#include <QStringList>

namespace morvel::payroll {

qint64 save_code_list_row(store::Database& db, const QString& table, qint64 id, const FieldValues& values) {
    QStringList names, marks;
    QVariantList params;
    for (const auto& [name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
        params << value;
    }
    try {
        db.transaction([&] {
            if (id == 0) {
                db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                        params);
                id = db.lastInsertId();
            } else {
                if (db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Pocitadlo = ?").arg(table, names.join(QStringLiteral(" = ?, "))),
                            params + QVariantList{id}) == 0)
                    throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
            }
        });
    } catch (const ActionError&) {
        throw;
    } catch (const std::exception&) {
        throw ActionError(save_failed_message);
    }
    return id;
}

void delete_code_list_row(store::Database& db, const QString& table, qint64 id) {
    try {
        db.transaction([&] { db.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(table), {id}); });
    } catch (const std::exception&) {
        throw ActionError(delete_failed_message);
    }
}

int whole_number(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok) throw ActionError(save_failed_message);
    return n;
}

std::optional<double> typed_amount(const QString& text) {
    const QString t = text.trimmed().remove(QLatin1Char(' '));
    if (t.isEmpty() || !is_float_text(t)) return std::nullopt;
    return str_to_float_or_zero(t);
}

} // namespace morvel::payroll
