#pragma once
#include "ledger/core/statements/statement_table.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Úprava údajů Rozvaha, Výkaz (podniková)" (TForm155): the account lists, rounding corrections
// and the shortened-statement mark of one row.
class StatementRowDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatementRowDialog(QWidget* parent = nullptr);
    void setRow(const StatementRow& row);
    StatementRow row() const;  // the row with the edited values; a blank correction is 0

protected:
    void showEvent(QShowEvent* event) override;

private:
    StatementRow row_;
    QLabel *lbNazev_, *lbTyp_, *lbKorekce_;
    QLineEdit *scUcty_, *scUctyK_, *scKor_, *scKorMin_;
    QCheckBox* scZkraceny_;
    QWidget* pnKor_;
};

// "Definice struktury rozvahy a výkazu zisku a ztrát (podniková)" (TForm154).
class StatementDefinitionWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatementDefinitionWindow(LedgerSession& session, QWidget* parent = nullptr);

    void refresh();
    void editCurrent();
    void check();
    void preview();
    void loadModel();
    ListGrid* grid() const { return grid_; }
    StatementRowDialog* rowDialog() const { return dialog_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void goToKey(int key);

    LedgerSession& session_;
    QRadioButton *rozvaha_, *vykaz_;
    QCheckBox* scIsKor_;
    ListGrid* grid_;
    StatementRowDialog* dialog_;
    QList<StatementRow> rows_;
};

} // namespace morvel::ledger
