#include "shared/core/accounting_values.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/module_state.h"
#include "shared/core/vat_rates.h"

namespace morvel {

namespace {

const QString kTable = QStringLiteral("Hodnoty");

store::Database open_folder(const QString& ledger_folder) {
    return store::Database(ledger_folder.isEmpty() ? accounting_values_folder() : resolve_path(ledger_folder));
}

} // namespace

QString accounting_values_folder() {
    return resolve_path(module_state().firm_folder() + QStringLiteral("/Ucet"));
}

void create_accounting_values_table(const QString& ledger_folder) {
    store::Database db = open_folder(ledger_folder);
    if (db.tableExists(kTable)) return;
    db.createTable(store::TableBuilder(kTable)
                       .autoInc(QStringLiteral("Pocitadlo"))
                       .text(QStringLiteral("Nazev"), 50)
                       .text(QStringLiteral("Hodnota"), 255)
                       .primaryIndex(QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")})
                       .uniqueIndex(QStringLiteral("By_Nazev"), {QStringLiteral("Nazev")}));
}

QString read_accounting_value(const QString& name, const QString& default_value, const QString& ledger_folder) {
    store::Database db = open_folder(ledger_folder);
    const QVariant value = db.scalar(
        QStringLiteral("SELECT Hodnota FROM Hodnoty WHERE Nazev = ? COLLATE CS_CI ORDER BY Pocitadlo LIMIT 1"), {name});
    return value.isValid() ? value.toString() : default_value;
}

void write_accounting_value(const QString& name, const QString& value, const QString& ledger_folder) {
    write_accounting_values({{name, value}}, ledger_folder);
}

void write_accounting_values(const QList<std::pair<QString, QString>>& values, const QString& ledger_folder) {
    for (const auto& [name, value] : values)
        if (is_vat_rate_name(name) && !parse_vat_rate(value))
            throw ActionError(QStringLiteral("Sazba DPH \"%1\" není číslo, nebyla uložena.").arg(value));
    store::Database db = open_folder(ledger_folder);
    db.transaction(
        [&] {
            for (const auto& [name, value] : values) {
                const int changed = db.exec(
                    QStringLiteral("UPDATE Hodnoty SET Hodnota = ? WHERE Pocitadlo = "
                                   "(SELECT MIN(Pocitadlo) FROM Hodnoty WHERE Nazev = ? COLLATE CS_CI)"),
                    {value, name});
                if (changed == 0)
                    db.exec(QStringLiteral("INSERT INTO Hodnoty (Nazev, Hodnota) VALUES (?, ?)"), {name, value});
            }
        },
        {kTable});
}

void write_changed_accounting_values(const QList<std::pair<QString, QString>>& values, const QString& shown_default,
                                     const QString& ledger_folder) {
    QList<std::pair<QString, QString>> changed;
    for (const auto& [name, value] : values)
        if (read_accounting_value(name, shown_default, ledger_folder) != value) changed.append({name, value});
    if (!changed.isEmpty()) write_accounting_values(changed, ledger_folder);
}

} // namespace morvel
