#pragma once
#include "payroll/core/calendar/working_calendar.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace morvel::payroll {

// TFRpdDet: the day funds of one calendar, a month at a time. Enter in a day can carry the value
// last typed into the next day, so that a few keys fill a month.
class CalendarDaysWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalendarDaysWindow(QWidget* parent = nullptr);

    // Shows the calendar on `month`; true when "Uložit" closed it, `calendar` and `month` then
    // hold what the user left.
    bool edit(const QString& caption, WorkingCalendar& calendar, int& month);
    void prepare(const QString& caption, const WorkingCalendar& calendar, int month);
    WorkingCalendar calendar() const { return calendar_; }
    int month() const;

    QLineEdit* dayEdit(int day) const { return days_[day - 1]; }
    QString yearTotal() const;
    QString monthTotal() const;
    // Enter in the day's edit, as the key does.
    void enterInDay(int day);
    void showMonth();
    bool trySave();

private:
    void storeDay(int day);
    void recomputeTotals();
    int shownYear() const;

    WorkingCalendar calendar_;
    int year_ = 0;
    QString lastValue_;
    QLineEdit* name_ = nullptr;
    QLineEdit* year_edit_ = nullptr;
    QComboBox* months_ = nullptr;
    std::array<QLabel*, 31> weekdays_{};
    std::array<QLineEdit*, 31> days_{};
    QLabel* yearSum_ = nullptr;
    QLabel* monthSum_ = nullptr;
    QCheckBox* carry_ = nullptr;
    QCheckBox* overwriteFree_ = nullptr;
    QCheckBox* overwriteFilled_ = nullptr;
};

} // namespace morvel::payroll
