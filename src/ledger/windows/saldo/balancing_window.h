#pragma once
#include "ledger/core/saldo/balancing/balancing_entry.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace morvel {
class DateField;
}

namespace morvel::ledger {

struct LedgerSession;

// TForm73 "Dorovnání saldokonta": the residues of the open items up to a maximum difference are
// posted away against a cost or revenue account.
class BalancingWindow : public QDialog {
    Q_OBJECT
public:
    BalancingWindow(LedgerSession& session, QWidget* parent);

    void open();
    BalancingEntry entry() const;
    // Lists the entry's faults; "Spustit" is enabled only without any.
    void check();
    // "Spustit".
    void run();

private:
    QLineEdit* edit(QWidget* parent, const char* name, int digits, const QString& label);

    LedgerSession& session_;
    std::array<QLineEdit*, 9> edits_{};  // SU, AU, difference, month, counter SU, AU, centre, output, document
    DateField* date_;
    QPlainTextEdit* errors_;
    QPushButton* start_;
};

// Opens the balancing from the saldokonto form.
void open_balancing(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
