/*
 * Produces the work table of one saldokonto run. build_open_item_table loads the journal rows,
 * passes them through select_open_items and writes the result with write_rows; a stop is asked for
 * before the table is created, so a stopped run leaves none behind. The definition in
 * open_item_table_def serves the creation, the widths of the inserted texts and the orders built
 * later by ensure_open_item_order, so a field or order is changed there first.
 */
#include "ledger/core/saldo/open_item_table.h"

#include "ledger/core/saldo/open_item_stages.h"
#include "platform/store/database.h"

#include <QDate>

namespace morvel::ledger {

namespace {

QVariant date_or_null(DateValue d) {
    return d.isNull() ? QVariant() : QVariant(d.date());
}

// The rows go in with the table's width triggers lifted (a trigger call a row cost more than the
// insert), each text cut by the statement itself; a run that fails drops the table.
void write_rows(store::Database& db, const QString& table, const std::vector<SaldoRow>& rows, SaldoOutput output) {
    // These names, the placeholders made from them and the values bound below must agree in number
    // and order, now 24 each. A name also has to be a field of the definition, as its width is
    // taken from there. Pocitadlo is left out because the table numbers it.
    const QStringList columns =
        QStringLiteral("PV, Datum_zuctovani, Mesic_zuctovani, Rok_zuctovani, Polozka, Doklad, Su, Au, FaPl, Kcs, "
                       "Fakturovano, Zaplaceno, Cfa, Datum_vystaveni, Datum_splatnosti, Dod_odb, A1, A2, A3, A4, Md, "
                       "Dal, Text, Ico")
            .split(QStringLiteral(", "));
    const store::TableDef def = open_item_table_def();
    QStringList values;
    for (const QString& c : columns) values << store::cut_to_width(*def.field(c), QStringLiteral("?"));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    // Lifted before the transaction and put back after it; in between, the cut in the statement is
    // what holds the widths.
    db.liftWidthTriggers(table);
    const QString mine = QStringLiteral("moje ičo");
    db.transaction(
        [&] {
            // The accounting list gets a null Au, so that column says nothing for that output.
            for (const SaldoRow& r : rows)
                db.exec(sql, {r.direction(), date_or_null(r.posted), r.month, r.year, r.polozka, r.doklad, r.su,
                              output == SaldoOutput::AccountingList ? QVariant() : QVariant(r.au), r.row_type(),
                              open_item_kcs(r, output), r.invoiced(), r.paid(), r.cfa, date_or_null(r.issued),
                              date_or_null(r.due), r.partner, r.address[0], r.address[1], r.address[2], r.address[3],
                              r.md, r.dal, r.text, mine});
        },
        {table});
    db.restoreWidthTriggers(table);
}

} // namespace

// Pocitadlo closes the field list of each order and decides between equal rows. It counts up as
// rows are inserted, so ties come out in journal order.
store::TableDef open_item_table_def() {
    return store::TableBuilder(QStringLiteral("SA"))
        .autoInc("Pocitadlo")
        .text("PV", 7)
        .date("Datum_zuctovani")
        .smallInt("Mesic_zuctovani")
        .smallInt("Rok_zuctovani")
        .integer("Polozka")
        .integer("Doklad")
        .smallInt("Su")
        .smallInt("Au")
        .text("FaPl", 2)
        .number("Kcs")
        .number("Fakturovano")
        .number("Zaplaceno")
        .number("Cfa")
        .date("Datum_vystaveni")
        .date("Datum_splatnosti")
        .integer("Dod_odb")
        .text("A1", 30)
        .text("A2", 30)
        .text("A3", 30)
        .text("A4", 30)
        .number("Md")
        .number("Dal")
        .text("Text", 30)
        .text("Ico", 15)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"PV", "Dod_odb", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr2", {"Su", "Au", "Cfa", "Dod_odb", "FaPl", "Pocitadlo"})
        .index("By_Tr3", {"Su", "Au", "Dod_odb", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr4", {"Dod_odb", "Su", "Au", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr5", {"Dod_odb", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr6", {"Rok_zuctovani", "Mesic_zuctovani", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr7", {"PV", "Rok_zuctovani", "Mesic_zuctovani", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr8", {"Kcs", "Pocitadlo"})
        .index("By_Tr9", {"PV", "Kcs", "Pocitadlo"})
        .index("By_Tr10", {"PV", "Datum_zuctovani", "Pocitadlo"})
        .index("By_Tr11", {"PV", "Rok_zuctovani", "Mesic_zuctovani", "Datum_zuctovani", "Pocitadlo"})
        .index("By_Tr12", {"PV", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr13", {"PV", "Su", "Au", "Dod_odb", "Cfa", "FaPl", "Kcs", "Pocitadlo"})
        .index("By_Tr14", {"Dod_odb", "PV", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr15", {"PV", "Cfa", "Kcs", "FaPl", "Pocitadlo"})
        .index("By_Tr16", {"Su", "Au", "Dod_odb", "A1", "Cfa", "FaPl", "Pocitadlo"})
        .index("By_Tr17", {"PV", "Su", "Au", "Dod_odb", "Cfa", "Kcs", "Pocitadlo"});
}

// A payment of 300 becomes -300 in the current-state browse and stays 300 elsewhere; an invoice of
// 300 is 300 in both.
double open_item_kcs(const SaldoRow& r, SaldoOutput output) {
    return output == SaldoOutput::CurrentBrowse && !r.invoice ? -r.amount : r.amount;
}

std::vector<SaldoRow> select_open_items(std::vector<SaldoRow> rows, const SaldoChoice& choice) {
    std::vector<SaldoRow> wanted;
    for (SaldoRow& r : rows)
        if (row_wanted(r, choice)) wanted.push_back(std::move(r));
    drop_settled_invoices(wanted, choice);
    drop_matched_items(wanted, choice);
    // This stage takes no choice and cannot check the output itself, so the condition stands here.
    // It runs last and balances what the other two left.
    if (choice.output == SaldoOutput::DebtsList) drop_settled_partners(wanted);
    return wanted;
}

std::unique_ptr<WorkTable> build_open_item_table(store::Database& db, const LedgerControlRecord& control,
                                                 const SaldoChoice& choice, const RunProgress& progress) {
    auto rows = load_saldo_rows(db, control, progress);
    // No rows object means the load was stopped, while an empty vector is a valid result and
    // yields an empty table.
    if (!rows || !go_on(progress, 0, 0)) return nullptr;
    const std::vector<SaldoRow> selected = select_open_items(std::move(*rows), choice);
    if (!go_on(progress, 0, 0)) return nullptr;
    // Of the seventeen orders a print needs none and the browse one at a time.
    store::TableDef def = open_item_table_def();
    // Keeps just the first index, which is Index1 as long as it is declared ahead of the By_Tr
    // orders.
    def.indexes = def.indexes.mid(0, 1);
    auto table = std::make_unique<WorkTable>(db, def, QStringLiteral("SA"));
    write_rows(db, table->name(), selected, choice.output);
    return table;
}

void ensure_open_item_order(store::Database& db, const QString& table, const QString& index) {
    // The name is compared without regard to case; one that is not defined builds nothing.
    for (const store::IndexDef& order : open_item_table_def().indexes)
        if (order.name.compare(index, Qt::CaseInsensitive) == 0) ensure_index(db, table, order);
}

} // namespace morvel::ledger
