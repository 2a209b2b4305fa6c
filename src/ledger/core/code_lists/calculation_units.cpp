#include "ledger/core/code_lists/calculation_units.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

store::TableDef calculation_units_table_def() {
    return store::TableBuilder("Kalk_jed")
        .autoInc("Pocitadlo")
        .integer("Cislo")
        .text("Text", 30)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Cislo", {"Cislo", "Pocitadlo"});
}

bool ensure_calculation_units_table(store::Database& db) {
    if (db.tableExists(QStringLiteral("Kalk_jed"))) return false;
    db.createTable(calculation_units_table_def());
    return true;
}

QString unit_number_fault(const QString& number) {
    return str_to_int_or_zero(number.trimmed()) == 0 ? QStringLiteral("Zadejte Číslo") : QString();
}

QString unit_text_fault(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("Zadejte Text") : QString();
}

QStringList check_unit_entry(const QString& number, const QString& text) {
    QStringList messages{unit_number_fault(number), unit_text_fault(text)};
    messages.removeAll(QString());
    return messages;
}

} // namespace morvel::ledger
