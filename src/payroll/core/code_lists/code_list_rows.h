#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Rows of the payroll's small code lists (machines, external inputs, posting rules), each
// written in a transaction of its own; a failure rolls back and stops the action with the
// code lists' own message.
inline const QString save_failed_message = QStringLiteral("Při ukládání došlo k chybě. Změny nebyly uloženy");
inline const QString delete_failed_message = QStringLiteral("Při mazání záznamu došlo k chybě. Změny nebyly provedeny.");

using FieldValues = QList<std::pair<QString, QVariant>>;

// Appends a row (id 0) or rewrites the row of `id`; returns the row's id.
qint64 save_code_list_row(store::Database& db, const QString& table, qint64 id, const FieldValues& values);
void delete_code_list_row(store::Database& db, const QString& table, qint64 id);

// A typed whole number; blank is 0; any other text stops the save (ActionError, save message).
int whole_number(const QString& text);
// A typed amount with a decimal comma; nothing when blank or unreadable.
std::optional<double> typed_amount(const QString& text);

} // namespace morvel::payroll
