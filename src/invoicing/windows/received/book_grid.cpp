/*
 * Shows records of received invoices in a read-only table whose columns come from one static list.
 * show_rows() keeps a copy of the records in the order of the table rows, so a row index serves
 * for both. The methods that find or report the current row rely on that match and read the
 * counter from the records, as it has no column of its own.
 */
#include "invoicing/windows/received/book_grid.h"

#include "invoicing/core/received/received_book.h"
#include "shared/core/text_format.h"
#include "shared/widgets/striped_rows.h"

#include <QHeaderView>
#include <cmath>

namespace morvel::invoicing {

namespace {

// Picks both the text form in shown() and the alignment in show_rows().
enum class Show { Text, Integer, Amount, Date, Block };

struct Column {
    const char* field;
    const char* title;
    Show show;
};

// The order here is the order on screen, and a new entry is enough to add a column. Field names
// must match those in the records, and show_rows() looks for "Zbyva" by name. Payment dates are
// shown as Text, unlike the dates of delivery and maturity.
const Column columns[] = {
    {"Por_cislo", "poř.č.", Show::Integer},        {"Rok", "rok", Show::Integer},
    {"Cfa", "číslo faktury", Show::Integer},       {"Datum_doruceni", "doručena", Show::Date},
    {"Datum_splatnosti", "splatná", Show::Date},   {"Fakturovano", "fakturováno Kč", Show::Amount},
    {"Zbyva", "zbývá uhradit", Show::Amount},      {"blok", "blokováno", Show::Block},
    {"Za_co", "za co", Show::Text},                {"Dodavatel", "dodav.", Show::Integer},
    {"Adr1", "1. řádek adresy", Show::Text},       {"Adr4", "4. řádek adresy", Show::Text},
    {"Ucet", "bankovní účet", Show::Text},         {"Kod_banky", "kód banky", Show::Integer},
    {"Variabilni", "variabilní s.", Show::Text},   {"Konstantni", "konst.", Show::Integer},
    {"specificky", "specifický", Show::Text},      {"Mesic_zuctovani", "měs.zúčt.", Show::Integer},
    {"Ucetni_doklad", "úč. doklad", Show::Integer}, {"SU", "SU", Show::Integer},
    {"AU", "AU", Show::Integer},                   {"st", "stř.", Show::Integer},
    {"Zapl1_datum", "PL 1: datum", Show::Text},    {"Zapl1_Kcs", "PL 1: Kč", Show::Amount},
    {"Zapl2_datum", "PL 2: datum", Show::Text},    {"Zapl2_Kcs", "PL 2: Kč", Show::Amount},
    {"Zapl3_datum", "PL 3: datum", Show::Text},    {"Zapl3_Kcs", "PL 3: Kč", Show::Amount},
    {"Zapl4_datum", "PL 4: datum", Show::Text},    {"Zapl4_Kcs", "PL 4: Kč", Show::Amount},
    {"Zapl5_datum", "PL 5: datum", Show::Text},    {"Zapl5_Kcs", "PL 5: Kč", Show::Amount},
    {"Adr2", "2. řádek adresy", Show::Text},       {"Adr3", "3. řádek adresy", Show::Text},
};

// A null field gives an empty cell in any column, so an amount that was never entered does not
// look like zero.
QString shown(const store::Record& r, const Column& c) {
    const QString field = QString::fromLatin1(c.field);
    if (r.isNull(field)) return {};
    switch (c.show) {
    // The cast drops any fraction, so 12.0 is shown as 12.
    case Show::Integer: return QString::number(qint64(r.number(field)));
    case Show::Amount: return format_grouped(r.number(field));
    case Show::Date: return r.date(field).toText();
    // Only blocked invoices get a word; the others stay blank.
    case Show::Block: return r.logical(field) ? QStringLiteral("     ano") : QString();
    case Show::Text: break;
    }
    return r.text(field);
}

} // namespace

BookGrid::BookGrid(const QString& name, bool whole_row_red, QWidget* parent)
    : QTableWidget(parent), whole_row_red_(whole_row_red) {
    setObjectName(name);
    setColumnCount(int(std::size(columns)));
    QStringList titles;
    // The titles hold Czech letters, so they are decoded as UTF-8, while the plain field names
    // need just Latin-1.
    for (const Column& c : columns) titles << QString::fromUtf8(c.title);
    setHorizontalHeaderLabels(titles);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new StripedRowDelegate(this));
}

// The records are stored before the row count changes, so a handler of a current-cell signal
// raised meanwhile already reads the new ones.
void BookGrid::show_rows(const QList<store::Record>& rows) {
    rows_ = rows;
    setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        // The tolerance absorbs rounding: 0.0004 counts as settled. The absolute value makes an
        // overpayment of 50, a remainder of -50, red as well.
        const bool unpaid = std::fabs(rows[i].number("Zbyva")) >= 0.001;
        for (int c = 0; c < int(std::size(columns)); ++c) {
            auto* item = new QTableWidgetItem(shown(rows[i], columns[c]));
            if (columns[c].show == Show::Amount || columns[c].show == Show::Integer)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (unpaid && (whole_row_red_ || qstrcmp(columns[c].field, "Zbyva") == 0)) item->setForeground(Qt::red);
            // The table takes ownership of the item and deletes the one it replaces.
            setItem(i, c, item);
        }
    }
    resizeColumnsToContents();
}

// The current row is -1 when nothing is current, which ends in 0 here; BookWindow::remove() takes
// 0 as nothing to delete.
qint64 BookGrid::current_id() const {
    const int row = currentRow();
    return row >= 0 && row < rows_.size() ? qint64(rows_[row].number("Pocitadlo")) : 0;
}

// Falls back to the first row when the counter is gone, for example deleted or filtered out. An
// empty table is left alone.
void BookGrid::go_to(qint64 id) {
    for (int i = 0; i < rows_.size(); ++i)
        if (qint64(rows_[i].number("Pocitadlo")) == id) {
            setCurrentCell(i, 0);
            return;
        }
    if (!rows_.isEmpty()) setCurrentCell(0, 0);
}

void BookGrid::go_to_last() {
    if (!rows_.isEmpty()) setCurrentCell(int(rows_.size()) - 1, 0);
}

} // namespace morvel::invoicing
