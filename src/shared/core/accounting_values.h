#pragma once
#include <QList>
#include <QString>

#include <utility>

namespace morvel {

// The firm's named settings `Hodnoty.db` in its ledger folder: VAT rates, the background
// picture and a few texts. Each call opens the table, does one thing and lets it go, so every
// program of the suite sees what another wrote. `ledger_folder` defaults to the current firm's.
QString accounting_values_folder();
void create_accounting_values_table(const QString& ledger_folder = QString());
QString read_accounting_value(const QString& name, const QString& default_value,
                              const QString& ledger_folder = QString());
// Sets the named value or appends it. A VAT rate ("dphs1".."dphs3") that is not a number is
// refused with ActionError and nothing is stored.
void write_accounting_value(const QString& name, const QString& value, const QString& ledger_folder = QString());
// Several values in one write: all of them are stored or, when one is refused, none.
void write_accounting_values(const QList<std::pair<QString, QString>>& values,
                             const QString& ledger_folder = QString());
// What a window shows read with `shown_default` and gives back on closing: only the values that
// read otherwise now are written, so a window closed unchanged writes nothing.
void write_changed_accounting_values(const QList<std::pair<QString, QString>>& values, const QString& shown_default,
                                     const QString& ledger_folder = QString());

} // namespace morvel
