#pragma once
#include "ledger/core/control/overhead_settings.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace morvel::ledger {

struct LedgerSession;

// TForm49 "ZÁKLADNÍ  PARAMETRY  PRO  ROZPUŠTĚNÍ  REŽIÍ": the overhead rows, accounts, base lists
// and ratio numbers; "Zpracovat" saves them and runs the distribution.
class OverheadSettingsWindow : public QDialog {
    Q_OBJECT

public:
    OverheadSettingsWindow(LedgerSession& session, QWidget* parent);

    // Reads rid_rez1.idx (made when missing) and rid_rez2.idx into the window.
    void load();
    OverheadSettings settings() const;
    QStringList baseLines() const;
    // "Zpracovat": the refusals, else saves and runs.
    void process();

private:
    void refreshProcess();

    LedgerSession& session_;
    QTableWidget* rows_;
    QTableWidget* outputs_;
    QLineEdit* internalCosts_;
    QLineEdit* internalRevenues_;
    std::array<QLineEdit*, 6> consumption_{};
    std::array<QLineEdit*, 10> only_{};
    std::array<QLineEdit*, 10> excluded_{};
    QPlainTextEdit* memo_;
    QPushButton* process_;
};

void open_overhead_distribution(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
