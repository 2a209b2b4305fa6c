#include "service/windows/tools/turnover_check_windows.h"

#include "platform/store/database.h"
#include "service/core/firm/service_session.h"
#include "service/core/ledger_files/turnover_checks.h"
#include "service/windows/tools/tool_kit.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

TurnoverCheckWindow::TurnoverCheckWindow(QWidget* parent, const QString& form, const QString& caption,
                                         const QStringList& headings)
    : QDialog(parent) {
    setObjectName(form);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    for (int i = 0; i < headings.size(); ++i) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(headings.at(i), this);
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        label->setBuddy(list);
        column->addWidget(label);
        column->addWidget(list, 1);
        lists->addLayout(column);
        lists_ << list;
    }
    layout->addLayout(lists, 1);
    lbPocet_ = new QLabel(this);
    lbPocet_->setObjectName(QStringLiteral("lbPocet"));
    lbPocet_->hide();
    layout->addWidget(lbPocet_);
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button3_ = new QPushButton(QStringLiteral("Start"), this);
    Button3_->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(Button3_);
    buttons->addStretch();
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    connect(Button3_, &QPushButton::clicked, this, [this] { start(); });
    resize(headings.size() > 1 ? 900 : 560, 560);
}

void TurnoverCheckWindow::showEvent(QShowEvent* event) {
    style_form(this);
    for (QListWidget* list : lists_) list->clear();
    lbPocet_->hide();
    QDialog::showEvent(event);
    Button3_->setFocus();
}

void TurnoverCheckWindow::start() {
    for (QListWidget* list : lists_) list->clear();
    lbPocet_->hide();
    Button3_->setEnabled(false);
    QString count;
    const bool done = guarded([&] { count = run(lists_); });
    bar_->hide();
    Button3_->setEnabled(true);
    if (!done) return;
    lbPocet_->setText(count);
    lbPocet_->show();
}

AccountsCheckWindow::AccountsCheckWindow(QWidget* parent)
    : TurnoverCheckWindow(parent, QStringLiteral("TForm17"), QStringLiteral("Účty bez obratu"),
                          {QStringLiteral("Účty bez obratu"), QStringLiteral("Střediska bez obratu")}) {}

QString AccountsCheckWindow::run(QList<QListWidget*>& lists) {
    store::Database db(service_session().ledger_folder());
    const UnusedEntries found = accounts_without_turnover(db, bar_progress(bar()));
    lists[0]->addItems(found.entries);
    lists[1]->addItems(found.centres);
    return accounts_count_text(found.entries.size());
}

OutputsCheckWindow::OutputsCheckWindow(QWidget* parent)
    : TurnoverCheckWindow(parent, QStringLiteral("TForm18"), QStringLiteral("Výkony bez obratu"),
                          {QStringLiteral("Výkony bez obratu"), QStringLiteral("Střediska bez obratu")}) {}

QString OutputsCheckWindow::run(QList<QListWidget*>& lists) {
    store::Database db(service_session().ledger_folder());
    const UnusedEntries found = outputs_without_turnover(db, bar_progress(bar()));
    lists[0]->addItems(found.entries);
    lists[1]->addItems(found.centres);
    return outputs_count_text(found.entries.size());
}

AddressesCheckWindow::AddressesCheckWindow(QWidget* parent)
    : TurnoverCheckWindow(parent, QStringLiteral("TForm48"), QStringLiteral("Adresy bez pohybu"),
                          {QStringLiteral("Adresy, které nemají pohyb")}) {}

QString AddressesCheckWindow::run(QList<QListWidget*>& lists) {
    store::Database db(service_session().ledger_folder());
    const QStringList found = addresses_without_movement(db, bar_progress(bar()));
    lists[0]->addItems(found);
    return addresses_count_text(found.size());
}

} // namespace morvel::service
