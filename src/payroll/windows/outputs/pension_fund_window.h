#pragma once
#include "payroll/core/outputs/pension_fund_outputs.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace morvel::payroll {

struct PayrollSession;
struct PensionFundRecord;

// "Výstupy pro penzijní fond" (TForm89): for one payroll month and one fund, the semicolon file for
// the fund (page "Soubor") and the printed list of contributions (page "Sestava"). The employer's
// and the payment's data are kept in rid_fond.idx; the fund's own data stay while the program runs.
class PensionFundWindow : public QDialog {
    Q_OBJECT
public:
    explicit PensionFundWindow(QWidget* parent = nullptr);

    // Shows the window for the month with the record's fields; afterwards the record holds the
    // edits as the clerk left them.
    void open(const PayrollSession& session, int month, PensionFundRecord& record);

    void writeFile();  // "Vytvoř"
    void printList();  // "Tisk"

    PensionFileEntries fileEntries() const;
    PensionListEntries listEntries() const;

private:
    QLineEdit* edit(const char* name) const;
    void putRecord(const PensionFundRecord& record);
    void takeRecord(PensionFundRecord& record) const;
    void refuse(const PensionEntryFault& fault);
    void setBusy(bool busy);

    const PayrollSession* session_ = nullptr;
    int month_ = 1;
    QTabWidget* pages_;
    QLabel* period_;
    QLabel* month_label_;
    QPushButton* write_;
    QPushButton* print_;
};

// Registers the hub's "Výstup pro PF": the month's pay list checked, the record read into the
// window and written back after it closes.
void register_pension_fund_output();

} // namespace morvel::payroll
