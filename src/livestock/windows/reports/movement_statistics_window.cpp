#include "livestock/windows/reports/movement_statistics_window.h"

#include "livestock/core/reports/movement_statistics.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

MovementStatisticsWindow::MovementStatisticsWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm23"));
    set_help_topic(this, QStringLiteral("zv_statistika_pohybu"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    const auto edit = [&](const QString& name, const QString& caption, int row, int column) {
        auto* label = new QLabel(caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(60);
        attach_integer_filter(e, minus_never, 2);
        label->setBuddy(e);
        fields->addWidget(label, row, column);
        fields->addWidget(e, row, column + 1);
        return e;
    };
    fields->addWidget(new QLabel(QStringLiteral("Měsíc"), this), 0, 0);
    month_from_ = edit(QStringLiteral("Edit1"), QStringLiteral("Od"), 0, 1);
    month_to_ = edit(QStringLiteral("Edit2"), QStringLiteral("Do"), 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Stáj"), this), 1, 0);
    stable_from_ = edit(QStringLiteral("Edit3"), QStringLiteral("Od"), 1, 1);
    stable_to_ = edit(QStringLiteral("Edit4"), QStringLiteral("Do"), 1, 3);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    preview_ = new QPushButton(QStringLiteral("Náhled"), this);
    preview_->setObjectName(QStringLiteral("btNahled"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(month_from_, &QLineEdit::textEdited, this, [this](const QString& text) { month_to_->setText(text); });
    connect(month_from_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int month = text.toInt();
        preview_->setEnabled(month >= 1 && month <= 12);
    });
    connect(preview_, &QPushButton::clicked, this, &MovementStatisticsWindow::preview);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    preview_->setEnabled(false);
    resize(400, 180);
}

void MovementStatisticsWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Statistika pohybů")));
    month_from_->setFocus();
    month_from_->selectAll();
    exec();
}

void MovementStatisticsWindow::preview() {
    const StatisticsPeriod period =
        statistics_period(month_from_->text(), month_to_->text(), stable_from_->text(), stable_to_->text());
    if (!period.fault.isEmpty()) {
        inform_user(period.fault);
        month_from_->setFocus();
        return;
    }
    preview_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<StatisticsLine> lines = movement_statistics(session_.database(), session_.lists, period,
                                                            session_.control.gain_movement,
                                                            session_.control.increase_movement);
    QApplication::restoreOverrideCursor();
    show_report_print(this, movement_statistics_report(livestock_print_head(session_), period),
                      movement_statistics_sources(lines, session_.lists), objectName());
    preview_->setEnabled(true);
    month_from_->setFocus();
}

} // namespace morvel::livestock
