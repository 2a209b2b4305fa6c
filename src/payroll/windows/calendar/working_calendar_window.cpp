#include "payroll/windows/calendar/working_calendar_window.h"

#include "payroll/core/prints/payroll_list_prints.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/calendar/calendar_days_window.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/keyboard_rules.h"
#include "shared/widgets/striped_rows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

WorkingCalendarWindow::WorkingCalendarWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFRpd"));
    setWindowTitle(window_caption(QStringLiteral("Pracovní kalendář")));
    set_help_topic(this, QStringLiteral("mz_pracovni_kalendare"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Rok"), QStringLiteral("Název")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 80);
    grid_->setMinimumSize(420, 300);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &WorkingCalendarWindow::editCalendar);
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption, auto slot, bool needs_records) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        if (needs_records) needRecords_ << b;
        return b;
    };
    button("btPridat", QStringLiteral("Přidat"), &WorkingCalendarWindow::addCalendar, false);
    button("btUpravit", QStringLiteral("Upravit"), &WorkingCalendarWindow::editCalendar, true);
    button("btKopirovat", QStringLiteral("Kopírovat"), &WorkingCalendarWindow::copyCalendar, true);
    button("btSmazat", QStringLiteral("Smazat"), &WorkingCalendarWindow::deleteCalendar, true);
    button("btTisk", QStringLiteral("Tisk"), &WorkingCalendarWindow::printCalendars, true);
    currentOnly_ = new QCheckBox(QStringLiteral("Akt. zázn."), this);
    currentOnly_->setObjectName(QStringLiteral("cbAktZaznam"));
    buttons->addWidget(currentOnly_);
    auto* more = new QPushButton(QStringLiteral("Další akce..."), this);
    more->setObjectName(QStringLiteral("btDalsiAkce"));
    more->setAutoDefault(false);
    auto* menu = new QMenu(more);
    menu->addAction(QStringLiteral("Smazat staré kalendáře"), this, &WorkingCalendarWindow::deleteOldCalendars)
        ->setObjectName(QStringLiteral("acSmazatStareKalendare"));
    menu->addAction(QStringLiteral("Přidat základní kalendáře"), this, [this] { addBasicCalendars(session_.year); })
        ->setObjectName(QStringLiteral("acPridatZakladni"));
    // Prepared before the year-end transfer, which carries the calendars into the next year.
    menu->addAction(QStringLiteral("Přidat základní kalendáře příštího roku"), this,
                    [this] { addBasicCalendars(session_.year + 1); })
        ->setObjectName(QStringLiteral("acPridatZakladniPristi"));
    more->setMenu(menu);
    buttons->addWidget(more);
    buttons->addStretch();
    choose_ = button("btVybrat", QStringLiteral("Vybrat"), &QDialog::accept, true);
    choose_->setToolTip(pick_keys_hint);
    button("btZpet", QStringLiteral("Zpět"), &QDialog::reject, false);
    layout->addLayout(buttons);
}

CalendarDaysWindow& WorkingCalendarWindow::daysWindow() {
    if (!days_) days_ = new CalendarDaysWindow(this);
    return *days_;
}

void WorkingCalendarWindow::load(const PayrollSession& session, bool selection_allowed, qint64 current_id) {
    session_ = session;
    choose_->setVisible(selection_allowed);
    reload(current_id);
    grid_->setFocus();
}

qint64 WorkingCalendarWindow::currentId() const {
    const int row = grid_->currentRow();
    return row >= 0 && row < calendars_.size() ? calendars_[row].id : 0;
}

void WorkingCalendarWindow::reload(qint64 current_id) {
    store::Database payroll(resolve_path(session_.payroll_folder));
    calendars_ = read_calendars(payroll);
    grid_->setRowCount(static_cast<int>(calendars_.size()));
    int current = calendars_.isEmpty() ? -1 : 0;
    for (int row = 0; row < calendars_.size(); ++row) {
        auto* year = new QTableWidgetItem(QString::number(calendars_[row].year));
        year->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, 0, year);
        grid_->setItem(row, 1, new QTableWidgetItem(calendars_[row].name));
        if (calendars_[row].id == current_id) current = row;
    }
    if (current >= 0) grid_->setCurrentCell(current, 0);
    updateActions();
}

void WorkingCalendarWindow::updateActions() {
    for (QPushButton* b : needRecords_) b->setEnabled(!calendars_.isEmpty());
}

void WorkingCalendarWindow::editInWindow(const QString& caption, WorkingCalendar calendar, bool remember_month) {
    int month = remember_month ? lastMonth_ : 1;
    if (!daysWindow().edit(caption, calendar, month)) return;
    if (remember_month) lastMonth_ = month;
    store::Database payroll(resolve_path(session_.payroll_folder));
    reload(save_calendar(payroll, calendar));
}

void WorkingCalendarWindow::printCalendars() {
    const qint64 current = currentId();
    try {
        store::Database payroll(resolve_path(session_.payroll_folder));
        show_template_print(this, QStringLiteral("mz_rpd.fr3"),
                            calendars_print_sources(payroll, currentOnly_->isChecked() ? current : 0), objectName());
    } catch (const ActionError& error) {
        payroll_messages().error(error.message());
    }
    reload(current);
    grid_->setFocus();
}

void WorkingCalendarWindow::addCalendar() {
    editInWindow(QStringLiteral("Nový záznam"), WorkingCalendar::empty(session_.year), false);
}

void WorkingCalendarWindow::editCalendar() {
    if (currentId() == 0) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    editInWindow(QStringLiteral("Oprava záznamu"), read_calendar(payroll, currentId()), true);
}

void WorkingCalendarWindow::copyCalendar() {
    if (currentId() == 0) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    WorkingCalendar copy = read_calendar(payroll, currentId());
    copy.id = 0;
    int month = lastMonth_;
    if (!daysWindow().edit(QStringLiteral("Kopie záznamu"), copy, month)) return;
    reload(save_calendar(payroll, copy));
}

void WorkingCalendarWindow::deleteCalendar() {
    if (currentId() == 0 || !ask_yes_no(QStringLiteral("Smazat vybraný záznam?"), QStringLiteral("Smazání kalendáře"))) return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    delete_calendar(payroll, currentId());
    reload(0);
}

void WorkingCalendarWindow::addBasicCalendars(int year) {
    store::Database payroll(resolve_path(session_.payroll_folder));
    add_basic_calendars(payroll, year);
    reload(currentId());
}

void WorkingCalendarWindow::deleteOldCalendars() {
    if (!ask_yes_no(QStringLiteral("Smazat kalendáře předminulého roku a starší?"), QStringLiteral("Smazat staré kalendáře")))
        return;
    store::Database payroll(resolve_path(session_.payroll_folder));
    delete_old_calendars(payroll, session_.year);
    reload(0);
}

} // namespace morvel::payroll
