#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

namespace morvel::ledger {

struct LedgerSession;
class RunPanel;

// "Pokladní kniha" (TForm189): the months and the analytic account of the cash book.
class CashBookWindow : public QDialog {
    Q_OBJECT

public:
    explicit CashBookWindow(LedgerSession& session, QWidget* parent = nullptr);

    // "Pokračovat": builds the book and shows it in the preview.
    void Button7Click();

protected:
    void reject() override;

private:
    LedgerSession& session_;
    QWidget* fields_;
    QLineEdit *edOd_, *edDo_, *edAu_;
    QPushButton* btPokracovat_;
    RunPanel* run_;
};

} // namespace morvel::ledger
