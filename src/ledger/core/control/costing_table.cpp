#include "ledger/core/control/costing_table.h"

#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"

#include <QRandomGenerator>

namespace morvel::ledger {

store::TableDef costing_table_def(const QString& table_name) {
    return store::TableBuilder(table_name)
        .autoInc("Pocitadlo")
        .smallInt("Mesic_zuctovani")
        .date("Datum_zuctovani")
        .integer("Polozka")
        .smallInt("Davka")
        .integer("Doklad")
        .smallInt("Su")
        .smallInt("Au")
        .smallInt("St")
        .smallInt("Vykon")
        .integer("Kalk_jed")
        .number("Kcs_MD")
        .number("Kcs_Dal")
        .text("Text", 30)
        .number("Nj1")
        .number("Nj2")
        .text("Puvod", 21)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Vykon", "Su", "Au", "St", "Pocitadlo"})
        .index("By_Tr2", {"Vykon", "St", "Su", "Au", "Pocitadlo"})
        .index("By_Tr3", {"St", "Vykon", "Su", "Au", "Pocitadlo"})
        .index("By_Tr4", {"Vykon", "Su", "Au", "Pocitadlo"})
        .index("By_Tr5", {"St", "Su", "Au", "Pocitadlo"})
        .index("By_Tr6", {"Su", "Au", "Pocitadlo"})
        .index("By_Tr12", {"Vykon", "St", "Su", "Pocitadlo"})
        .index("By_Tr13", {"St", "Vykon", "Su", "Pocitadlo"})
        .index("By_Tr14", {"Vykon", "Su", "Pocitadlo"})
        .index("By_Tr15", {"St", "Su", "Pocitadlo"})
        .index("By_Tr16", {"Su", "Pocitadlo"})
        .index("By_Tr17", {"Kalk_jed", "Su", "Au", "Pocitadlo"});
}

QString zaloz_kalkulace(store::Database& ledger_db) {
    QString name;
    do {
        // Three digits at least: the work-file cleanup's rule finds them, and "KA12" stays a user's name.
        name = QStringLiteral("KA%1").arg(QRandomGenerator::global()->bounded(100, 999999));
    } while (ledger_db.tableExists(name));
    ledger_db.createTable(costing_table_def(name));
    return name;
}

bool chci_tu_vetu(const LedgerControlRecord& control, const store::Record& journal_row) {
    return control.is_result_account(journal_row.integer(QStringLiteral("Su")));
}

int Nacti_Kalkulace(store::TableCursor& journal, store::Database& ledger_db, const QString& work_table,
                    const LedgerControlRecord& control, const std::function<bool()>& interrupted) {
    // journal column -> work-table column
    static const QList<std::pair<QString, QString>> columns{
        {"Mesic_zuctovani", "Mesic_zuctovani"}, {"Datum_Zuctovani", "Datum_zuctovani"}, {"Pocitadlo", "Polozka"},
        {"Davka", "Davka"}, {"Doklad", "Doklad"}, {"Su", "Su"}, {"Au", "Au"}, {"St", "St"}, {"Vykon", "Vykon"},
        {"Kalk_jed", "Kalk_jed"}, {"Kcs_MD", "Kcs_MD"}, {"Kcs_Dal", "Kcs_Dal"}, {"Text", "Text"}, {"Nj1", "Nj1"},
        {"Nj2", "Nj2"}, {"Puvod", "Puvod"}};
    QStringList targets, marks;
    for (const auto& c : columns) {
        targets << c.second;
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(work_table, targets.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    ledger_db.transaction(
        [&] {
            for (bool more = journal.first(); more && !(interrupted && interrupted()); more = journal.next()) {
                const store::Record row = journal.record();
                if (!chci_tu_vetu(control, row)) continue;
                QVariantList values;
                for (const auto& c : columns) values << row.value(c.first);
                ledger_db.exec(insert, values);
            }
        },
        {work_table});
    return ledger_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(work_table)).toInt();
}

} // namespace morvel::ledger
