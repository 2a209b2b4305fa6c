#pragma once
#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// "Pohyby na účtu" of the main menu (TForm103), the older account-movement output: the chart of
// accounts, the account and months of the print, cost centres together or each apart, the order
// within a month, and the monthly turnovers of the account under the cursor.
class AccountMovementWindow : public QDialog {
    Q_OBJECT

public:
    explicit AccountMovementWindow(LedgerSession& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    void print();
    void monthly_turnovers();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    void apply_quick_filter();
    void follow_cursor();

    LedgerSession& session_;
    QTableWidget* grid_;
    QLineEdit *su_, *au_, *monthFrom_, *monthTo_, *quick_;
    QButtonGroup *centres_, *sort_;
    QPushButton* print_;
    struct Account {
        int su, au;
        QString name;
    };
    QList<Account> accounts_;
};

// "Měsíční obraty" (TForm115): the account's balance at 1 January and the twelve months'
// turnovers and balances, computed again each time the window becomes active.
class MonthlyTurnoversWindow : public QDialog {
    Q_OBJECT

public:
    MonthlyTurnoversWindow(LedgerSession& session, int su, int au, const QString& title, QWidget* parent);
    QPlainTextEdit* list() const { return list_; }
    void recompute();

protected:
    bool event(QEvent* event) override;

private:
    LedgerSession& session_;
    int su_, au_;
    QPlainTextEdit* list_;
    QPushButton* back_;
};

} // namespace morvel::ledger
