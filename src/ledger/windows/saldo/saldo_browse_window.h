#pragma once
#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace morvel::store {
class TableCursor;
class TableModel;
}

namespace morvel::ledger {

struct LedgerSession;
class WorkTable;

// "Saldokonto - Přehled" (TForm33): the open-item work table of a run, item by item with its
// orders and the CSV export, and the summary per invoice with the workbook export.
class SaldoBrowseWindow : public QDialog {
    Q_OBJECT

public:
    explicit SaldoBrowseWindow(LedgerSession& session, QWidget* parent = nullptr);
    ~SaldoBrowseWindow() override;

    // Shows the table modally; the summary table is built on showing and dropped on closing.
    void showTable(const QString& workTable, const QString& restriction);
    // The sort box's items with the index each selects (empty: writing order).
    static QList<std::pair<QString, QString>> orders();

    // "Export CSV" and "Export XLS" into chosen files (tests call them with a path).
    void exportCsv();
    void exportWorkbook(const QString& path);
    QString workbookPath() const;

private:
    void sortChosen(int item);

    LedgerSession& session_;
    QLabel *restriction_, *count_;
    QComboBox* sort_;
    QTabWidget* pages_;
    QTableView *items_, *summary_;
    QString workTable_;
    std::unique_ptr<WorkTable> summaryTable_;
    std::unique_ptr<store::TableCursor> itemCursor_, summaryCursor_;
    std::unique_ptr<store::TableModel> itemModel_, summaryModel_;
};

} // namespace morvel::ledger
