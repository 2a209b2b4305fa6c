#pragma once
#include "ledger/core/saldo/ageing.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvel::ledger {

struct LedgerSession;
class RunPanel;
class WorkTable;

// "rekapitulace podle lhůty splatnosti" (TForm116): the unsettled invoices at the end of the
// saldokonto's month summed by due-date bands; the marked bands are printed.
class AgeingWindow : public QDialog {
    Q_OBJECT

public:
    explicit AgeingWindow(LedgerSession& session, QWidget* parent = nullptr);
    ~AgeingWindow() override;
    // Opens for `month` (1-12) with its text ("březen 2026") in the heading, without a run.
    void open_for(int month, const QString& month_text);
    // "Zpracovat podklady".
    void Button3Click();
    // "Tisk": the invoices of the marked bands in the preview.
    void Button4Click();
    AgeingMarks marks() const;
    // The run's work table, when there is one.
    QString work_table() const;

protected:
    void reject() override;

private:
    void toggle(QListWidget* list);
    void fill(QListWidget* list, int pv, const AgeingTotals& totals);

    LedgerSession& session_;
    int month_ = 0;
    QLabel* heading_;
    QLineEdit* excluded_[3];
    QListWidget *issued_, *received_;
    QPushButton *process_, *print_;
    QWidget* controls_;
    RunPanel* run_;
    std::unique_ptr<WorkTable> table_;
};

} // namespace morvel::ledger
