/*
 * Shows three pages of a month's payroll data and reloads them from the database on demand.
 * showAll stores the session and resets the three spin boxes, then calls filter, which turns the
 * boxes into a BrowserFilter and runs one statement per page. Until showAll has run there is no
 * session, and filtering, printing and the all button do nothing. Printing runs a query of its own
 * and does not take its rows from the grid.
 */
#include "payroll/windows/netpay/wage_browser_window.h"

#include "payroll/core/netpay/wage_browser_queries.h"
#include "payroll/windows/netpay/rows_grid.h"
#include "payroll/windows/netpay/wage_browser_print.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QSpinBox* spin(const QString& name, int from, int to, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(from, to);
    box->setGroupSeparatorShown(false);
    return box;
}

QPushButton* browser_button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Keeps Enter in a spin box from pressing a button, as push buttons in a QDialog are
    // auto-default otherwise.
    b->setAutoDefault(false);
    return b;
}

// A page whose statement cannot run (its table missing) stays empty without a message.
void show_page(RowsGrid* grid, store::Database& payroll, const BrowserStatement& statement, const QStringList& captions) {
    // Emptied first, so a blank statement leaves no rows of the previous filter on the page.
    grid->clearRows();
    if (statement.sql.isEmpty()) return;
    try {
        store::Query q = payroll.query(statement.sql, statement.params);
        grid->showRows(q, captions);
    } catch (const std::exception&) {
        // Each page is guarded on its own: filter goes on to the next page when this one fails.
        grid->clearRows();
    }
}

} // namespace

WageBrowserWindow::WageBrowserWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm133"));
    setWindowTitle(window_caption(QStringLiteral("Prohlížení mezd")));
    set_help_topic(this, QStringLiteral("mz_prohlizeni_mezd"));
    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    // The lower bound 0 stands for no restriction by employee or module; the month has no such
    // value and runs from 1 to 12.
    employee_ = spin(QStringLiteral("scCisloPracovnika"), 0, 999999999, this);
    module_ = spin(QStringLiteral("scModul"), 0, 999, this);
    month_ = spin(QStringLiteral("scMesicProhlizeni"), 1, 12, this);
    const std::pair<const char*, QSpinBox*> fields[] = {{"Pracovník", employee_}, {"Modul", module_}, {"Měsíc", month_}};
    for (const auto& [caption, box] : fields) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        filterRow->addWidget(label);
        filterRow->addWidget(box);
        filterRow->addSpacing(12);
    }
    auto* filterButton = browser_button(QStringLiteral("btFiltrovat"), QStringLiteral("Filtrovat"), this);
    connect(filterButton, &QPushButton::clicked, this, &WageBrowserWindow::filter);
    auto* allButton = browser_button(QStringLiteral("btVse"), QStringLiteral("Vše"), this);
    connect(allButton, &QPushButton::clicked, this, [this] {
        if (session_) showAll(*session_);
    });
    filterRow->addWidget(filterButton);
    filterRow->addWidget(allButton);
    filterRow->addStretch();
    layout->addLayout(filterRow);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    gross_ = new RowsGrid(QStringLiteral("grHrube"), pages_);
    payList_ = new RowsGrid(QStringLiteral("grListin"), pages_);
    blocked_ = new RowsGrid(QStringLiteral("grBlok"), pages_);
    pages_->addTab(gross_, QStringLiteral("Hrubé mzdy"));
    pages_->addTab(payList_, QStringLiteral("Výplatní listiny"));
    pages_->addTab(blocked_, QStringLiteral("Údaje pro blokování"));
    layout->addWidget(pages_, 1);

    auto* bottom = new QHBoxLayout;
    printButton_ = browser_button(QStringLiteral("btTisk"), QStringLiteral("Tisk"), this);
    connect(printButton_, &QPushButton::clicked, this, &WageBrowserWindow::print);
    bottom->addWidget(printButton_);
    bottom->addStretch();
    auto* back = browser_button(QStringLiteral("btZpet"), QStringLiteral("Zpět"), this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);
    // Page 1 is the pay list, by the order of the addTab calls above, which count from 0. Moving a
    // tab means changing this number, or the print button would be enabled on another page.
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int page) { printButton_->setEnabled(page == 1); });
    // Page 0 is already current and the signal was connected after the tabs were added, so the
    // first state is set by hand.
    printButton_->setEnabled(false);
    resize(1222, 760);
}

void WageBrowserWindow::showAll(const PayrollSession& session) {
    // Only the address is kept: the session must outlive the window's use of it, as filter and
    // print read it later.
    session_ = &session;
    // Setting a box reloads nothing, as no valueChanged is connected; the closing filter() call
    // loads the pages once for all three changes.
    month_->setValue(session.selected_month);
    employee_->setValue(0);
    module_->setValue(0);
    filter();
}

void WageBrowserWindow::filter() {
    if (!session_) return;
    store::Database payroll(session_->payroll_folder);
    const BrowserFilter f{employee_->value(), module_->value(), month_->value()};
    show_page(gross_, payroll, gross_wages_statement(f), gross_wage_captions());
    show_page(payList_, payroll, pay_list_statement(f), pay_list_captions());
    // A card's note holds its address and numbers in one line: the column shows it whole.
    payList_->resizeColumnToContents(int(pay_list_columns().indexOf(QStringLiteral("Poznamka"))));
    show_page(blocked_, payroll, blocked_values_statement(f), blocked_value_captions());
}

void WageBrowserWindow::print() {
    if (!session_) return;
    // The boxes are read now, so a value changed since the last filtering counts in the print.
    print_pay_list_browse(this, *session_, {employee_->value(), module_->value(), month_->value()});
    payList_->setFocus();
}

} // namespace morvel::payroll
