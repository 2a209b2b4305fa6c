#pragma once
#include "platform/store/database.h"

#include <QDialog>

#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace morvel {
class StoppableProgress;
class TkvMemo;
}

namespace morvel::service {

class QueryResultModel;

// "Tabulky" (TForm168): rows and structure of any table of any firm, statements typed in the SQL
// box. The module folder is opened for reading only; changes in the grid and statements other
// than SELECT need the unlock password ("Možnost úprav").
class TableBrowserWindow : public QDialog {
    Q_OBJECT
public:
    explicit TableBrowserWindow(QWidget* parent = nullptr);
    ~TableBrowserWindow() override;

    // Runs a statement as "Spustit" does; false when it failed (the error window told why).
    bool run_statement(const QString& sql);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void scFirmyClick();
    void scModulyClick();
    void scTabulkyClick();
    void scUpravyClick(bool ticked);
    void acRunExecute();
    void read_rows(const QString& sql);  // a SELECT's rows into the grid; throws
    void show_count();
    void open_module_folder(bool writable);
    bool write_cell(qint64 row_id, const QString& column, const QVariant& value);
    void insert_row();
    void delete_row();
    void change_password();
    QString module_path() const;

    QListWidget* scFirmy_;
    QListWidget* scModuly_;
    QListWidget* scTabulky_;
    QCheckBox* scUpravy_;
    QLabel* lbPocet_;
    QTabWidget* pages_;
    QTableView* DBGrid1_;
    QPlainTextEdit* Memo1_;
    TkvMemo* scSQL_;
    QAction* acRun_;
    QueryResultModel* rows_;
    QWidget* body_;
    StoppableProgress* progress_;
    std::optional<store::Database> db_;
    bool writable_ = false;
    QString table_;  // the table whose rows the grid shows and may change; empty for other statements
};

} // namespace morvel::service
