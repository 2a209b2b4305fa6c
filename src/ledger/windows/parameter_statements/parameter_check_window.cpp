#include "ledger/windows/parameter_statements/parameter_check_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/core/parameter_statements/parameter_check.h"
#include "platform/report/text_lines_report.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace morvel::ledger {

ParameterCheckWindow::ParameterCheckWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm59"));
    setWindowTitle(window_caption(QStringLiteral("Úplná kontrola parametrů")));
    auto* heading = new QLabel(QStringLiteral("   ÚPLNÁ  KONTROLA  ZADANÝCH  PARAMETRŮ   "), this);
    heading->setObjectName(QStringLiteral("lbNadpis"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    auto* grid = new QGridLayout;
    const QStringList headings = parameter_check_headings();
    for (int i = 0; i < headings.size(); ++i) {
        auto* title = new QLabel(headings[i], this);
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto* working = new QLabel(QStringLiteral("Zde pracuji - nerušit."), this);
        working->setStyleSheet(QStringLiteral("color: red;"));
        working->hide();
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        list->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
        title->setBuddy(list);
        auto* top = new QHBoxLayout;
        top->addWidget(title);
        top->addWidget(working);
        top->addStretch();
        grid->addLayout(top, (i / 2) * 2, i % 2);
        grid->addWidget(list, (i / 2) * 2 + 1, i % 2);
        lists_ << list;
        working_ << working;
    }
    btZpet_ = new QPushButton(QStringLiteral("Zpět"), this);
    btZpet_->setObjectName(QStringLiteral("btZpet"));
    btTisk_ = new QPushButton(QStringLiteral("Tisk rozdílů"), this);
    btTisk_->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {btZpet_, btTisk_}) b->setAutoDefault(true);
    connect(btZpet_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btTisk_, &QPushButton::clicked, this, &ParameterCheckWindow::printDifferences);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btTisk_);
    buttons->addStretch();
    buttons->addWidget(btZpet_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(1180, 820);
}

void ParameterCheckWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Úplná kontrola parametrů"), session_.firmLabel));
    QTimer::singleShot(0, this, &ParameterCheckWindow::runChecks);
}

void ParameterCheckWindow::runChecks() {
    btZpet_->hide();
    btTisk_->hide();
    for (QListWidget* l : lists_) l->clear();
    const ParameterCheck check = check_parameter_table(read_parameter_rows(session_.database(), layout_), layout_,
                                                       chart_accounts(session_.database()));
    for (int i = 0; i < lists_.size(); ++i) {
        working_[i]->show();
        working_[i]->repaint();
        lists_[i]->addItems(check.findings[size_t(i)]);
        working_[i]->hide();
    }
    btZpet_->show();
    btTisk_->show();
    btZpet_->setFocus();
}

void ParameterCheckWindow::printDifferences() {
    ParameterCheck shown;
    for (int i = 0; i < lists_.size(); ++i)
        for (int row = 0; row < lists_[i]->count(); ++row) shown.findings[size_t(i)] << lists_[i]->item(row)->text();
    show_report_print(this, report::text_lines_report(QStringLiteral("qrDiference"), QStringLiteral("diference zadaných parametrů")),
                      report::text_lines_sources(parameter_check_print_lines(shown)), objectName());
    accept();
}

} // namespace morvel::ledger
