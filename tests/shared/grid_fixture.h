#pragma once
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "support/temp_folder.h"

#include <QTableView>
#include <memory>

namespace morvel::test {

// A table "Polozky" (counter, name of 20 characters, small-integer quantity, money amount) in a
// temporary folder with a grid over it, sized so that it shows a screenful of rows.
struct GridFixture {
    TempFolder temp;
    store::Database db{temp.path()};
    std::unique_ptr<store::TableCursor> cursor;
    std::unique_ptr<store::TableModel> model;
    QTableView grid;

    GridFixture() {
        db.createTable(store::TableBuilder("Polozky")
                           .autoInc("Pocitadlo")
                           .text("Nazev", 20)
                           .smallInt("Mnozstvi")
                           .money("Castka")
                           .primaryIndex("Index1", {"Pocitadlo"}));
    }
    // Rows "Položka 1" … "Položka n" with quantity i % 100, all in one transaction.
    void fill(int rows) {
        db.transaction(
            [&] {
                for (int i = 1; i <= rows; ++i)
                    db.exec("INSERT INTO Polozky (Nazev, Mnozstvi, Castka) VALUES (?, ?, ?)",
                            {QString("Položka %1").arg(i), i % 100, i * 0.5});
            },
            {"Polozky"});
    }
    void open() {
        cursor = std::make_unique<store::TableCursor>(db, "Polozky");
        cursor->setIndex("Index1");
        model = std::make_unique<store::TableModel>(*cursor);
        grid.setModel(model.get());
        grid.resize(500, 300);
        grid.show();
        grid.doItemsLayout();
    }
    int current_row() const { return grid.currentIndex().row(); }
    int current_line() const { return grid.currentIndex().row() - grid.rowAt(0); }
    QString name_at(int row) const { return model->index(row, 1).data().toString(); }
    qint64 key_at(int row) const { return model->index(row, 0).data(Qt::EditRole).toLongLong(); }
};

} // namespace morvel::test
