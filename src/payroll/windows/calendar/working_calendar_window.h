#pragma once
#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/payroll_session.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace morvel::payroll {

class CalendarDaysWindow;

// TFRpd "Pracovní kalendář": the working calendars of the payroll folder. From the main menu it
// only edits; from the employee card it also lets the user pick one ("Vybrat").
class WorkingCalendarWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkingCalendarWindow(QWidget* parent = nullptr);

    void load(const PayrollSession& session, bool selection_allowed, qint64 current_id = 0);
    qint64 currentId() const;
    QTableWidget* grid() const { return grid_; }
    const QList<WorkingCalendar>& calendars() const { return calendars_; }
    CalendarDaysWindow& daysWindow();

    void addCalendar();
    void editCalendar();
    void copyCalendar();
    void deleteCalendar();
    // "Základní 8:00 hodin" and "Základní 7:30 hodin" of the year.
    void addBasicCalendars(int year);
    void deleteOldCalendars();
    // "Tisk": every calendar, or only the current one while "Akt. zázn." is checked.
    void printCalendars();
    QCheckBox* currentOnly() const { return currentOnly_; }

private:
    void reload(qint64 current_id);
    void updateActions();
    void editInWindow(const QString& caption, WorkingCalendar calendar, bool remember_month);

    PayrollSession session_;
    QList<WorkingCalendar> calendars_;
    QTableWidget* grid_ = nullptr;
    QPushButton* choose_ = nullptr;
    QCheckBox* currentOnly_ = nullptr;
    QList<QPushButton*> needRecords_;
    CalendarDaysWindow* days_ = nullptr;
    int lastMonth_ = 1;
};

} // namespace morvel::payroll
