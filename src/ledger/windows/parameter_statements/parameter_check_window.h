#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;

// "   ÚPLNÁ  KONTROLA  ZADANÝCH  PARAMETRŮ   " (TForm59): six checks of a whole parameter table,
// run each time the window opens; nothing is changed.
class ParameterCheckWindow : public QDialog {
    Q_OBJECT
public:
    explicit ParameterCheckWindow(LedgerSession& session, QWidget* parent = nullptr);
    void setStatementLayout(StatementLayout layout) { layout_ = layout; }
    void runChecks();
    void printDifferences();  // "Tisk rozdílů"
    QListWidget* list(int check) const { return lists_.value(check); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerSession& session_;
    StatementLayout layout_ = StatementLayout::Full;
    QList<QListWidget*> lists_;
    QList<QLabel*> working_;
    QPushButton *btZpet_, *btTisk_;
};

} // namespace morvel::ledger
