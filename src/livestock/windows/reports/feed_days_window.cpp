/*
 * Takes a single month and prints one of three reports from it: a monthly summary, a yearly
 * summary or the daily stock. Typing in the month field runs judgeMonth, which opens or closes all
 * three buttons together. Each print method then reads the month again, loads tables with
 * feed_day_tables and passes them to its own report and sources functions. The scope given to
 * feed_day_tables is what separates the yearly report's data from that of the other two.
 */
#include "livestock/windows/reports/feed_days_window.h"

#include "livestock/core/reports/feed_days.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

FeedDaysWindow::FeedDaysWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm37"));
    set_help_topic(this, QStringLiteral("zv_krmne_dny"));
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Měsíc"), this);
    month_ = new QLineEdit(this);
    month_->setObjectName(QStringLiteral("Edit1"));
    month_->setMaximumWidth(60);
    attach_integer_filter(month_, minus_never, 2);
    label->setBuddy(month_);
    line->addWidget(label);
    line->addWidget(month_);
    line->addStretch();
    layout->addLayout(line);
    // Stacks the buttons below the month line in the order of the calls.
    const auto button = [this, layout](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        layout->addWidget(b);
        return b;
    };
    summary_ = button(QStringLiteral("Button3"), QStringLiteral("Sumární statistika"));
    yearly_ = button(QStringLiteral("Button4"), QStringLiteral("Sumární statistika roční"));
    daily_ = button(QStringLiteral("Button5"), QStringLiteral("Denní stavy zvířat"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    layout->addWidget(back, 0, Qt::AlignRight);
    connect(month_, &QLineEdit::textChanged, this, &FeedDaysWindow::judgeMonth);
    connect(summary_, &QPushButton::clicked, this, &FeedDaysWindow::printSummary);
    connect(yearly_, &QPushButton::clicked, this, &FeedDaysWindow::printYearly);
    connect(daily_, &QPushButton::clicked, this, &FeedDaysWindow::printDaily);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Brings the buttons in line with the empty month field, so they start disabled; textChanged
    // reports only later edits.
    judgeMonth();
    resize(360, 240);
}

// Blocks in exec until the window is closed. A month left from an earlier opening stays in the
// field, selected, so that typing replaces it.
void FeedDaysWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Krmné dny")));
    judgeMonth();
    month_->setFocus();
    month_->selectAll();
    exec();
}

// An empty field converts to 0 and falls outside 1 to 12. The yearly button follows the same rule,
// since its query and sources need a month too.
void FeedDaysWindow::judgeMonth() {
    const int month = month_->text().toInt();
    for (QPushButton* b : {summary_, yearly_, daily_}) b->setEnabled(month >= 1 && month <= 12);
}

// Expects a month from 1 to 12, which the enabled button ensures. It loads the same ByDate tables
// as printDaily; the two differ only in the report and sources built from them.
void FeedDaysWindow::printSummary() {
    const int month = month_->text().toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto tables = feed_day_tables(session_.database(), session_.year, month, FeedDayScope::ByDate);
    QApplication::restoreOverrideCursor();
    show_report_print(this, feed_days_summary_report(livestock_print_head(session_), month),
                      feed_days_summary_sources(tables, session_.lists, month, session_.year), objectName());
    month_->setFocus();
}

void FeedDaysWindow::printYearly() {
    const int month = month_->text().toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // BookedUpTo replaces the ByDate scope of the other reports. The month still goes to the query
    // and the sources, though the report function itself doesn't receive it.
    const auto tables = feed_day_tables(session_.database(), session_.year, month, FeedDayScope::BookedUpTo);
    QApplication::restoreOverrideCursor();
    show_report_print(this, feed_days_yearly_report(livestock_print_head(session_)),
                      feed_days_yearly_sources(tables, session_.lists, month, session_.year), objectName());
    month_->setFocus();
}

void FeedDaysWindow::printDaily() {
    const int month = month_->text().toInt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto tables = feed_day_tables(session_.database(), session_.year, month, FeedDayScope::ByDate);
    // Ends the wait cursor before the report is shown, so that it covers only the loading of the
    // tables.
    QApplication::restoreOverrideCursor();
    show_report_print(this, daily_stock_report(livestock_print_head(session_), month),
                      daily_stock_sources(tables, session_.lists, month, session_.year), objectName());
    month_->setFocus();
}

} // namespace morvel::livestock
