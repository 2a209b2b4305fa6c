#pragma once
#include "ledger/core/browse/selection_prints.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
} // namespace morvel::store

namespace morvel::ledger {

struct LedgerSession;

// "Výběr z účetních položek" (TForm43): the rows the filter copied into its work table, in the
// order the list "Třídění" names, printed narrow or wide and exported into a workbook.
class SelectionListWindow : public QDialog {
    Q_OBJECT
public:
    explicit SelectionListWindow(LedgerSession& session, QWidget* parent = nullptr);
    ~SelectionListWindow() override;

    // Shows the work table modally; the table is left alone when the window closes.
    void showSelection(const QString& workTable, const SelectionHeading& heading);

    // Where the export goes once written; by default the desktop opens it.
    std::function<void(const QString& path)> openWorkbook;
    // Runs while the window is shown (tests act through it); by default nothing.
    std::function<void(SelectionListWindow&)> whileShown;

    QTableView* grid() const { return grid_; }
    store::TableCursor* rows() const { return cursor_.get(); }

private:
    void sortChosen(int item);
    // The work table in the order of list item `item`, standing on row `current` when given.
    void openRows(int item, qint64 current);
    void print(bool wide);
    void exportWorkbook();

    LedgerSession& session_;
    SelectionHeading heading_;
    QString workTable_;
    std::unique_ptr<store::TableCursor> cursor_;
    std::unique_ptr<store::TableModel> model_;
    QComboBox* sortList_;
    QTableView* grid_;
    QPushButton* exportButton_;
    QLabel* counter_;
    QLabel* description_;
};

} // namespace morvel::ledger
