#include "payroll/windows/month_closings_window.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/main_window/payroll_main_window.h"
#include "platform/path_resolver.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {
constexpr const char* month_captions[12] = {"Leden", "Únor",  "Březen", "Duben",    "Květen",   "Červen",
                                            "Červenec", "Srpen", "Září", "Říjen", "Listopad", "Prosinec"};
}

bool month_work_allowed(MonthWork work, int month, const PayrollSession& session) {
    const MonthVerdict verdict = month_guard(work, month, session.first_open_month, session.year, [&session] {
        return closed_months_entry_allowed(resolve_path(session.payroll_folder));
    });
    if (!verdict.message.isEmpty()) payroll_messages().inform(verdict.message);
    return verdict.allowed;
}

MonthClosingsWindow::MonthClosingsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFStavProjektu"));
    setWindowTitle(window_caption(QStringLiteral("Uzávěrky")));
    set_help_topic(this, QStringLiteral("mz_uzaverky"));
    auto* layout = new QVBoxLayout(this);
    year_ = new QLabel(this);
    year_->setObjectName(QStringLiteral("lbRok"));
    QFont big = year_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    year_->setFont(big);
    layout->addWidget(year_);
    auto* grid = new QGridLayout;
    auto* heading = new QLabel(QStringLiteral("Uzavřeno"), this);
    heading->setObjectName(QStringLiteral("lbUzavreno"));
    grid->addWidget(heading, 0, 1, Qt::AlignRight);
    for (int m = 0; m < 12; ++m) {
        grid->addWidget(new QLabel(QString::fromUtf8(month_captions[m]), this), m + 1, 0);
        marks_[m] = new QLabel(this);
        marks_[m]->setObjectName(QStringLiteral("lbMesic%1").arg(m + 1));
        marks_[m]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        marks_[m]->setMinimumWidth(marks_[m]->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 8);
        grid->addWidget(marks_[m], m + 1, 1);
    }
    grid->setHorizontalSpacing(32);
    layout->addLayout(grid);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
}

void MonthClosingsWindow::load(PayrollSession& session) {
    year_->setText(QString::number(session.year));
    session.settings = PayrollSettingsRecord::load(payroll_settings_path(session.payroll_folder));
    for (int m = 0; m < 12; ++m) marks_[m]->setText(session.settings.month_posted_marks[m].trimmed());
}

} // namespace morvel::payroll
