#pragma once
#include "ledger/core/statements/contributory_statements.h"

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Rozvaha pro příspěvkové organizace" (TFRozvaha): the fixed balance sheet filled from the
// journal as of a month, with the same month of the year before; assets and liabilities print apart.
class ContributoryBalanceWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContributoryBalanceWindow(LedgerSession& session, QWidget* parent = nullptr);

    void recompute();
    void print(const QString& side);
    const QList<ContributoryBalanceRow>& rows() const { return rows_; }
    bool hasPrevious() const { return has_previous_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerSession& session_;
    QSpinBox *scMesicBezny_, *scMesicMinuly_;
    ListGrid* grid_;
    QList<ContributoryBalanceRow> rows_;
    bool has_previous_ = false;  // is_minule_obdobi
};

// Shared by both contributory windows: the request their months make, a month box (1-12, 12 at
// first) and a button that Enter presses.
ContributoryRequest contributory_request(const LedgerSession& session, int month, int previous_month);
QSpinBox* contributory_month(QWidget* owner, const char* name);
QPushButton* contributory_button(QWidget* owner, const char* name, const QString& text);
// Says that the previous year's journal is there but could not be read; nothing when `error` is empty.
void tell_previous_year_error(const QString& error);

} // namespace morvel::ledger
