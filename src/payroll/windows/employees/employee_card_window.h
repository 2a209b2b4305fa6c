#pragma once
#include "payroll/core/employees/card_checks.h"
#include "payroll/core/employees/employee_card.h"
#include "payroll/core/payroll_session.h"
#include "shared/core/code_lists.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"

#include <QHash>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace morvel::payroll {

struct CardField;
class WorkingCalendarWindow;

// TForm7 "Pracovník": one employee card on seven pages. The entry is checked after every change;
// errors (scChyby) keep "Uložit" disabled, suggestions (scNavrhy) never do. Saving carries a changed
// number or name into the other payroll tables, all of it or nothing.
class EmployeeCardWindow : public DetailDialog {
    Q_OBJECT
public:
    explicit EmployeeCardWindow(QWidget* parent = nullptr);

    // Fills the window with the card (Pocitadlo 0: a new one) and runs the checks.
    void open(const PayrollSession& session, const CardValues& card);
    qint64 storedId() const { return storedId_; }

    QWidget* control(const QString& column) const { return controls_.value(column); }
    QStringList errors() const { return message_lines(); }
    QStringList suggestions() const;
    QTabWidget* pages() const { return pages_; }
    // The values the controls hold, over the card as it was read.
    CardValues enteredCard() const;
    void runChecks();
    // "Přepočet": the holiday entitlement of the year into "Nárok letos".
    void recomputeHoliday();
    // Takes a calendar for this year (current) or last year; refused with a message otherwise.
    bool takeCalendar(bool current, qint64 id);

protected:
    bool confirm_save() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPage(int page);
    QWidget* makeControl(const CardField& field, QWidget* parent);
    QWidget* calendarGroup(QWidget* parent);
    void connectReactions();
    void showValue(const CardField& field, const QVariant& value);
    QVariant enteredValue(const CardField& field) const;
    void fillListTexts();
    void birthNumberLeft();
    void chooseCalendar(bool current);
    void chooseInsurer();
    void showInsurerName();
    void showCalendar(bool current, qint64 id);
    CardEntry entry() const;
    QString text(const QString& column) const;

    PayrollSession session_;
    CardValues card_;
    CardIdentity shown_;
    CardCheckContext context_;
    qint64 storedId_ = 0;
    bool loading_ = false;
    std::array<qint64, 2> calendars_{};  // this year, last year
    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* suggestions_ = nullptr;
    QLabel* taxHint_ = nullptr;
    QLabel* insurerName_ = nullptr;
    std::vector<CodeEntry> insurers_;  // the firm's insurers as F4 offers them: row, then code and name
    std::array<QLineEdit*, 2> calendarEdits_{};
    QHash<QString, QWidget*> controls_;
    WorkingCalendarWindow* calendarWindow_ = nullptr;
};

} // namespace morvel::payroll
