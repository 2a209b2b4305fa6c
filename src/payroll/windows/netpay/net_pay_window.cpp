#include "payroll/windows/netpay/net_pay_window.h"

#include "payroll/core/netpay/chain_context.h"
#include "payroll/windows/netpay/pay_list_viewer.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/stoppable_progress.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QLabel* named_label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

NetPayWindow::NetPayWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm21"));
    setWindowTitle(window_caption(QStringLiteral("Výpočet výplat")));
    set_help_topic(this, QStringLiteral("mz_vypocet_vyplat"));
    auto* layout = new QVBoxLayout(this);
    monthLabel_ = named_label(QStringLiteral("lbMesic"), {}, this);
    QFont big = monthLabel_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    monthLabel_->setFont(big);
    layout->addWidget(monthLabel_);
    auto* days = new QHBoxLayout;
    days->addWidget(named_label(QStringLiteral("lbPracovniDny"), QStringLiteral("Počet pracovních dní včetně svátků:"), this));
    workingDays_ = named_label(QStringLiteral("lbPocetDni"), {}, this);
    days->addWidget(workingDays_);
    days->addStretch();
    layout->addLayout(days);
    negativeAllowed_ =
        named_label(QStringLiteral("lbZaporne"), QStringLiteral("Povolují se záporné výplaty"), this);
    layout->addWidget(negativeAllowed_);

    auto* run = new QHBoxLayout;
    runButton_ = button(QStringLiteral("Button2"), QStringLiteral("Zpracuj výplaty"), this);
    connect(runButton_, &QPushButton::clicked, this, &NetPayWindow::runComputation);
    run->addWidget(runButton_);
    negativeButton_ = button(QStringLiteral("BitBtn1"), QStringLiteral("Prohlížet záporné výplaty"), this);
    connect(negativeButton_, &QPushButton::clicked, this, &NetPayWindow::showNegativePays);
    run->addWidget(negativeButton_);
    run->addStretch();
    layout->addLayout(run);
    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);

    cannotContinue_ = named_label(QStringLiteral("lbNelze"), QStringLiteral("Nelze pokračovat"), this);
    QPalette red = cannotContinue_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    cannotContinue_->setPalette(red);
    cannotContinue_->setFont(big);
    layout->addWidget(cannotContinue_);
    errors_ = new QListWidget(this);
    errors_->setObjectName(QStringLiteral("scChyby"));
    errors_->setWordWrap(true);
    layout->addWidget(errors_, 10);

    results_ = new QGroupBox(this);
    results_->setObjectName(QStringLiteral("pnVysledky"));
    heading_ = named_label(QStringLiteral("lbNadpis"), {}, results_);
    auto* grid = new QGridLayout(results_);
    grid->addWidget(heading_, 0, 0, 1, 3);
    const char* captions[] = {"Hrubé mzdy:", "Sociální dávky:", "Naturální mzda:", "Sociální pojištění:",
                              "Zdravotní pojištění:"};
    int row = 1;
    for (int i = 0; i < 5; ++i) {
        if (i == 3) grid->addWidget(named_label(QStringLiteral("lbOrganizace"), QStringLiteral("ORGANIZACE BUDE PLATIT:"),
                                                results_),
                                    row++, 0, 1, 3);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), results_), row, 0);
        totals_[i] = named_label(QStringLiteral("lbCastka%1").arg(i + 1), {}, results_);
        totals_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals_[i]->setMinimumWidth(totals_[i]->fontMetrics().horizontalAdvance(QStringLiteral("999 999 999,99")) + 8);
        grid->addWidget(totals_[i], row, 1);
        grid->addWidget(new QLabel(QStringLiteral("Kč"), results_), row++, 2);
    }
    layout->addWidget(results_);
    layout->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* back = button(QStringLiteral("btZpet"), QStringLiteral("Zpět"), this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);
    resize(720, 560);
}

void NetPayWindow::prepare(const PayrollSession& session) {
    session_ = &session;
    result_ = {};
    const int month = session.processed_month;
    monthLabel_->setText(month_name(month, session.year));
    heading_->setText(QStringLiteral("Základní mzdové hodnoty  -  %1").arg(month_name(month, session.year)));
    workingDays_->setText(
        QString::number(weekdays_between(session.year, month, 1, QDate(session.year, month, 1).daysInMonth())));
    store::Database payroll(session.payroll_folder);
    negativeAllowed_->setVisible(negative_pays_allowed(payroll));
    negativeButton_->setVisible(payroll.tableExists(negative_pays_table));
    runButton_->setVisible(true);
    runButton_->setEnabled(true);
    cannotContinue_->hide();
    errors_->clear();
    errors_->hide();
    results_->hide();
}

void NetPayWindow::runComputation() {
    if (!session_) return;
    runButton_->setEnabled(false);
    negativeButton_->hide();
    NetPayRequest request;
    request.year = session_->year;
    request.month = session_->processed_month;
    request.settings = session_->settings;
    request.statutory = session_->statutory;
    request.grant_credits = [](const QString& question) { return ask_yes_no(question, QStringLiteral("Slevy na dani")); };
    progress_->start();
    request.progress = progress_->progress();
    try {
        store::Database payroll(session_->payroll_folder);
        result_ = compute_net_pay(payroll, request);
    } catch (...) {
        progress_->finish();
        runButton_->hide();
        throw;
    }
    progress_->finish();
    runButton_->hide();
    if (result_.outcome == NetPayResult::Outcome::Interrupted) {
        reject();
        return;
    }
    showResult();
}

void NetPayWindow::showResult() {
    if (result_.errors.isEmpty()) {
        const double amounts[] = {result_.totals.gross_wages, result_.totals.social_benefits, result_.totals.in_kind,
                                  result_.employer_social, result_.employer_health};
        for (int i = 0; i < 5; ++i) totals_[i]->setText(format_grouped(amounts[i]));
        results_->show();
        // What to check stands above the totals; the pay list is complete all the same.
        if (!result_.warnings.isEmpty()) {
            errors_->addItems(result_.warnings);
            errors_->show();
        }
        return;
    }
    errors_->addItems(result_.errors);
    errors_->show();
    cannotContinue_->show();
    negativeButton_->setVisible(result_.outcome == NetPayResult::Outcome::NegativePays);
}

void NetPayWindow::showNegativePays() {
    store::Database payroll(session_->payroll_folder);
    PayListViewer viewer(this);
    viewer.showTable(payroll, negative_pays_table, session_->firm_label);
    viewer.exec();
}

} // namespace morvel::payroll
