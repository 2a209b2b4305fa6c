#include "livestock/windows/movement_entry_start_window.h"

#include "livestock/core/records/last_month.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock/windows/movement_entry_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace morvel::livestock {

namespace {

QListWidget* register_list(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(QFont(QStringLiteral("Monospace")));
    return list;
}

} // namespace

MovementEntryStartWindow::MovementEntryStartWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm13"));
    set_help_topic(this, QStringLiteral("zv_zadavani_pohybu"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Položky zúčtovat v měsíci"), this);
    month_ = new QLineEdit(this);
    month_->setObjectName(QStringLiteral("Edit1"));
    month_->setAlignment(Qt::AlignCenter);
    month_->setMaximumWidth(60);
    attach_integer_filter(month_, minus_never, 2);
    label->setBuddy(month_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbStav"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(month_, 0, 1);
    grid->addWidget(status_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Naposledy:"), this), 1, 0);
    last_ = new QLabel(this);
    last_->setObjectName(QStringLiteral("lbNaposledy"));
    grid->addWidget(last_, 1, 1, 1, 2);
    tracked_ = register_list(QStringLiteral("lbSledovane"), this);
    untracked_ = register_list(QStringLiteral("lbNesledovane"), this);
    grid->addWidget(new QLabel(QStringLiteral("Kategorie sledované v ÚE"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Kategorie nesledované v ÚE"), this), 2, 2);
    grid->addWidget(tracked_, 3, 0, 1, 2);
    grid->addWidget(untracked_, 3, 2);
    mixed_ = new QLabel(QStringLiteral("!!!"), this);
    mixed_->setObjectName(QStringLiteral("lbPozor"));
    mixed_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    mixed_->setToolTip(QStringLiteral("Jedna skupina zvířat má kategorie sledované i nesledované v ÚE."));
    grid->addWidget(mixed_, 4, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    proceed_ = new QPushButton(QStringLiteral("Pokračuj..."), this);
    proceed_->setObjectName(QStringLiteral("Button2"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(proceed_);
    buttons->addWidget(back);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // Enter in the month goes straight on to "Pokračuj...".
    setTabOrder(month_, proceed_);
    setTabOrder(proceed_, back);
    connect(month_, &QLineEdit::textChanged, this, &MovementEntryStartWindow::judge_month);
    connect(proceed_, &QPushButton::clicked, this, &MovementEntryStartWindow::proceed);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 520);
}

int MovementEntryStartWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Zadávání pohybů")));
    tracked_->clear();
    untracked_->clear();
    tracked_->addItems(register_category_lines(session_.lists, true));
    untracked_->addItems(register_category_lines(session_.lists, false));
    mixed_->setVisible(register_tracking_mixed(session_.lists));
    last_month_ = last_month_with_data(session_.database());
    last_->setText(last_month_text(last_month_, session_.year));
    month_->setText(QString::number(last_month_));
    judge_month();
    month_->setFocus();
    month_->selectAll();
    return exec();
}

void MovementEntryStartWindow::judge_month() {
    const EntryMonthStanding standing = entry_month_standing(month_->text(), last_month_);
    proceed_->setEnabled(standing != EntryMonthStanding::Invalid);
    status_->setText(entry_month_status(standing));
    const char* colour = "";
    switch (standing) {
    case EntryMonthStanding::Closed: colour = "red"; break;
    case EntryMonthStanding::Current: colour = "navy"; break;
    case EntryMonthStanding::Next: colour = "green"; break;
    case EntryMonthStanding::Skipped: colour = "fuchsia"; break;
    case EntryMonthStanding::Invalid: break;
    }
    status_->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
}

void MovementEntryStartWindow::proceed() {
    const int month = month_->text().toInt();
    const QString refusal = entry_month_refusal(month, last_month_, session_.year);
    if (!refusal.isEmpty()) {
        inform_user(refusal);
        month_->setFocus();
        return;
    }
    entry_month_ = month;
    proceed_->setEnabled(false);
    QApplication::processEvents();
    load_entry_stock(session_.database(), session_.lists, month, stock_, herd_numbers_);
    proceed_->setEnabled(true);
    if (!entry_) entry_ = new MovementEntryWindow(session_, this);
    entry_->openWindow(month, stock_, herd_numbers_);
    // The start window closes with the entry window.
    accept();
}

} // namespace morvel::livestock
