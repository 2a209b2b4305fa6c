#pragma once
#include "payroll/core/attendance/attendance.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace morvel {
class TkvEdit;
}

namespace morvel::payroll {

// "Zadání docházky" (TForm163): one employee's month, day by day: hours worked and an absence
// code, the note and the three sums.
class AttendanceEntryWindow : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceEntryWindow(QWidget* parent = nullptr);

    // Fills the window with the row's month of `year`; the focus goes to day 1's hours.
    void load(const AttendanceRow& row, int month, int year);
    // The window's values; throws ActionError for an hours text that is no number.
    AttendanceMonth values() const;
    // "Přepočítej".
    void recount();
    void accept() override;
    void reject() override;

    TkvEdit* hoursEdit(int day) const { return hours_[day - 1]; }
    TkvEdit* codeEdit(int day) const { return codes_[day - 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int shownDays() const { return days_; }
    void moveDay(QObject* from, int step);

    int days_ = 31;
    bool loading_ = false;
    bool changed_ = false;
    QLabel *employee_, *monthLabel_, *legend_;
    std::array<QLabel*, 31> dayLabels_{};
    std::array<QLabel*, 31> weekdays_{};
    std::array<TkvEdit*, 31> hours_{};
    std::array<TkvEdit*, 31> codes_{};
    QLineEdit* note_;
    TkvEdit *sumHours_, *sumWorked_, *sumNotWorked_;
};

// "Evidence docházky" (TForm162): the payroll's employees with their attendance of one month;
// "Upravit" edits a row, "Tisk" prints the month through mz_evidence_dochazky.
class AttendanceListWindow : public QDialog {
    Q_OBJECT
public:
    explicit AttendanceListWindow(QWidget* parent = nullptr);

    // Opens on the session's chosen month (creating Dochazka.db when missing).
    void load(const PayrollSession& session);
    int open(const PayrollSession& session);
    void reload();
    // "Upravit": the entry window over the current row; its OK saves the month.
    void edit();
    void print();

    QTableWidget* grid() const { return grid_; }
    AttendanceEntryWindow& entryWindow();
    const QList<AttendanceRow>& rows() const { return rows_; }
    int month() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();
    void showCurrentNote();

    PayrollSession session_;
    QList<AttendanceRow> rows_;
    bool absence_shown_ = false;
    QLineEdit *number_, *surname_;
    QComboBox* month_;
    QLabel* note_;
    QTableWidget* grid_;
    QPushButton* toggle_;
    AttendanceEntryWindow* entry_ = nullptr;
};

} // namespace morvel::payroll
