#pragma once
#include "ledger/core/statements/contributory_statements.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace morvel::ledger {

class ListGrid;
struct LedgerSession;

// "Oprava údajů výkazu příspěvkové organizace" (TFVykazDet): the four amounts of one item row.
class ContributoryIncomeRowDialog : public QDialog {
    Q_OBJECT
public:
    explicit ContributoryIncomeRowDialog(QWidget* parent = nullptr);
    void setRow(const ContributoryIncomeRow& row);
    // The row with the typed amounts; false (and a message) when an amount is not a number.
    bool readRow(ContributoryIncomeRow& row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    QLineEdit *scHlavni_, *scHosp_, *scHlavniMinule_, *scHospMinule_;
};

// "Výkaz zisků a ztrát pro příspěvkové organizace" (TFVykaz): the fixed income statement split
// into main and economic activity by cost centre, with hand corrections of single items.
class ContributoryIncomeWindow : public QDialog {
    Q_OBJECT
public:
    explicit ContributoryIncomeWindow(LedgerSession& session, QWidget* parent = nullptr);

    void recompute();
    void editCurrent();
    void print();
    const QList<ContributoryIncomeRow>& rows() const { return rows_; }
    ListGrid* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void showRows(int current);

    LedgerSession& session_;
    QLineEdit* scStrediska_;
    QSpinBox *scMesicBezny_, *scMesicMinuly_;
    QPushButton* btUpravit_;
    ListGrid* grid_;
    ContributoryIncomeRowDialog* dialog_;
    QList<ContributoryIncomeRow> rows_;
    bool has_previous_ = false;  // is_minule_obdobi
    bool corrected_ = false;     // hand corrections since the last computation
};

} // namespace morvel::ledger
