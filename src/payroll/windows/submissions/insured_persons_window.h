#pragma once
#include "payroll/core/submissions/insured_persons.h"

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QRadioButton;

namespace morvel::payroll {

class MonthlyOutputsWindow;
struct PayrollSession;

// "Seznam pojištěnců ZP" (TForm112): the employees of one health insurer in a month in three
// lists, the list of insured persons printed and the employer's monthly statement to the insurer.
class InsuredPersonsWindow : public QDialog {
    Q_OBJECT
public:
    explicit InsuredPersonsWindow(QWidget* parent = nullptr);

    void open(const PayrollSession& session, const InsuredChoice& choice, const QString& heading);
    // A line of list 2 or 3 chosen or left out, as a double click or Enter does.
    void toggle(int list, int row);
    void printList();
    void printStatement();
    QListWidget* list(int number) const { return lists_[number - 1]; }

private:
    void fill();
    void showCounts();
    QString field(const char* name) const;

    std::array<QListWidget*, 3> lists_{};
    std::array<QLabel*, 3> captions_{};
    QRadioButton* regular_;
    QRadioButton* corrective_;
    InsuredLists insured_;
    InsuredChoice choice_;
    QString heading_;
    QString payroll_folder_;
    QString ledger_folder_;
};

// Registers the hub's "Zobrazit" of its page "Seznam pojištěnců".
void register_insured_persons();

} // namespace morvel::payroll
