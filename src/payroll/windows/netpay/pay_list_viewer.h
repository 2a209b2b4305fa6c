#pragma once
#include <QDialog>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

class RowsGrid;

// "Prohlížíme výplatní listiny" (TForm66): a pay-list table's rows in a read-only grid, here the
// negative pays of a failed computation; "Zpět" (Esc) closes.
class PayListViewer : public QDialog {
    Q_OBJECT
public:
    explicit PayListViewer(QWidget* parent = nullptr);

    // The table's rows by employee, module, column and their order; the caption is the firm label.
    void showTable(store::Database& payroll, const QString& table, const QString& firm_label);
    RowsGrid* grid() const { return grid_; }

private:
    RowsGrid* grid_;
};

} // namespace morvel::payroll
