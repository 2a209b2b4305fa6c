#pragma once
#include "ledger/core/parameter_statements/parameter_table.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace morvel::ledger {

class ListGrid;
class ParameterCheckWindow;
class ParameterDialog;
class StatementRunWindow;
struct LedgerSession;

// The older parameter statements (TForm57): the parameter tables of the firm's organisation type,
// their rows corrected one parameter at a time, the compilation started once every row passes.
class ParameterStatementsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ParameterStatementsWindow(LedgerSession& session, QWidget* parent = nullptr);

    // As the main window's action opens it: the panels of the organisation type, each column's
    // buttons only with its table in the ledger folder.
    void prepare();
    void beginEditing(StatementLayout layout);  // "aktualizovat parametry"
    void endEditing();                          // "konec aktualizace"
    void compile(StatementLayout layout);       // "sestavit výkaz"
    void correctCurrent();                      // "opravit  parametr"
    void filterByAccount();                     // "hledej  ( filtruj )"
    void clearFilter();                         // "zrušit filtr"
    void printParameters();                     // "Tisk"
    void checkTable(StatementLayout layout);    // "úplná kontrola"

    std::optional<StatementLayout> openLayout() const { return open_; }
    ListGrid* grid() const { return grid_; }
    ParameterDialog* parameterDialog() const { return dialog_; }
    StatementRunWindow* runWindow() const { return run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    struct Column {
        StatementLayout layout;
        QPushButton *update, *compile, *check;
        QLabel* missing;
    };
    QGroupBox* column(StatementLayout layout, const QString& title);
    void refreshRows(qint64 keep_pocitadlo = 0);
    void rowChanged(int row);
    void refreshWorkbooks();
    const ParameterRow* currentRow() const;

    LedgerSession& session_;
    QList<Column> columns_;
    QWidget *pnHospodarska_, *pnPrispevkova_, *pnExcel_, *pnEditace_, *pnInfo_, *pnHledej_;
    QLabel *lbInfo1_, *lbInfo2_, *lbSoucet_, *lbNelze_;
    QList<std::pair<QLabel*, QPushButton*>> workbooks_;
    ListGrid* grid_;
    QPushButton *btOpravit_, *btFiltruj_, *btZpet_;
    QLineEdit* edHledej_;
    ParameterDialog* dialog_ = nullptr;
    StatementRunWindow* run_ = nullptr;
    ParameterCheckWindow* check_ = nullptr;
    std::optional<StatementLayout> open_;
    QList<ParameterRow> rows_;  // the open table's rows the grid shows
    QString filter_;
    bool excelShownBefore_ = false;
};

void open_parameter_statements(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
