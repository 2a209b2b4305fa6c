#pragma once
#include "ledger/core/outputs/template_trial_balance.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morvel::ledger {

struct LedgerSession;

// "Obratová předvaha" (TForm130) of the outputs group: the trial balance of a range of months and
// synthetic accounts printed through its template or exported into a workbook.
class TemplateTrialBalanceWindow : public QDialog {
    Q_OBJECT

public:
    explicit TemplateTrialBalanceWindow(LedgerSession& session, QWidget* parent = nullptr);

    TemplateTrialBalanceOptions options() const;
    void print();
    // Writes obratova_predvaha_export.xlsx into the folder box's folder; its path, or empty.
    QString export_xlsx();
    // The last computation's result.
    const TemplateTrialBalance& result() const { return result_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Computes the balance; false when the user stopped at the missing accounts.
    bool compute();

    LedgerSession& session_;
    QLineEdit *monthFrom_, *monthTo_, *suFrom_, *suTo_, *folder_;
    QButtonGroup *breakdown_, *hide_;
    QCheckBox *thousands_, *open_, *dataOnly_;
    QLabel* done_;
    QPlainTextEdit* errors_;
    TemplateTrialBalance result_;
};

} // namespace morvel::ledger
