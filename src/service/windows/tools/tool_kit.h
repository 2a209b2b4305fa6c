#pragma once
#include "ledger/core/run_progress.h"
#include "platform/store/database.h"
#include "platform/store/table_model.h"

#include <QDialog>
#include <QTableView>
#include <functional>
#include <memory>

class QFormLayout;
class QLineEdit;
class QProgressBar;
class QLabel;
class QPushButton;

namespace morvel::service {

// The pieces the service program's utility windows are made of.

// A digits-only field of at most `digits` characters.
QLineEdit* number_field(QWidget* parent, const QString& name, int digits);
// A plain text field.
QLineEdit* text_field(QWidget* parent, const QString& name, int max_length = 0);
// A hidden progress bar along the bottom of a window.
QProgressBar* run_bar(QWidget* parent);
// The callback of a run that moves `bar` and lets window messages through.
ledger::RunProgress bar_progress(QProgressBar* bar);
// Runs `work`, showing a database or file error in the program's error window; false then.
bool guarded(const std::function<void()>& work);
// Lays out a window of one run: its description, the run bar and the run's button beside "Zpět";
// gives the button.
QPushButton* lay_out_single_run(QDialog* window, const QString& form, const QString& caption, const QString& text,
                                const QString& button_name, const QString& button_caption, QProgressBar** bar);
// A bold heading label.
QLabel* heading(const QString& text, QWidget* parent);

// A read-only grid over one table of a folder in the order of its primary index: a connection
// and a cursor of its own, so that dropping the grid closes the table for other connections.
class TableGrid : public QTableView {
    Q_OBJECT
public:
    TableGrid(const QString& name, QWidget* parent = nullptr);
    ~TableGrid() override;

    // Opens `table` of `folder` with the columns (field, title); the last row is made current.
    void open(const QString& folder, const QString& table, const QList<store::TableModel::Column>& columns,
              const QString& index = QStringLiteral("Index1"));
    void close();
    bool isOpen() const { return model_ != nullptr; }
    void reload();
    // `Pocitadlo` of the current row; 0 when none.
    qint64 currentCounter() const;
    void goToCounter(qint64 counter);
    void goToLast();
    store::Database* database() const { return db_.get(); }
    // Rows the grid draws in red.
    void setRedRows(std::function<bool(qint64 counter)> red) { red_ = std::move(red); viewport()->update(); }
    bool isRed(int row) const;

private:
    std::unique_ptr<store::Database> db_;
    std::unique_ptr<store::TableCursor> cursor_;
    store::TableModel* model_ = nullptr;
    std::function<bool(qint64)> red_;
};

// The journal's columns as the ledger utility grids show them.
QList<store::TableModel::Column> journal_grid_columns(const QString& counter_title);

} // namespace morvel::service
