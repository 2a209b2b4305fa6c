#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;

// "Kontrola databáze" (TForm170): counts journal rows with a blank debit or credit amount and
// sets those amounts to 0.
class DatabaseCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit DatabaseCheckWindow(LedgerSession& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void count();
    void repair();

    LedgerSession& session_;
    QLabel* count_;
    QPushButton* repairButton_;
};

} // namespace morvel::ledger
