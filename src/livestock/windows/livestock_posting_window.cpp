#include "livestock/windows/livestock_posting_window.h"

#include "livestock/core/posting/livestock_journal_posting.h"
#include "livestock/core/posting/posting_prints.h"
#include "livestock/core/posting/posting_work.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

// "sumárně" (chosen) or "položkově" in a box of its own.
QRadioButton* summed_choice(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QHBoxLayout(box);
    auto* summed = new QRadioButton(QStringLiteral("sumárně"), box);
    auto* single = new QRadioButton(QStringLiteral("položkově"), box);
    summed->setObjectName(name + QStringLiteral("Sumarne"));
    single->setObjectName(name + QStringLiteral("Polozkove"));
    auto* group = new QButtonGroup(box);
    group->addButton(summed);
    group->addButton(single);
    summed->setChecked(true);
    layout->addWidget(summed);
    layout->addWidget(single);
    grid->addWidget(box, row, 0, 1, 3);
    return summed;
}

} // namespace

LivestockPostingWindow::LivestockPostingWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm30"));
    set_help_topic(this, QStringLiteral("zv_zuctovani"));
    auto* layout = new QVBoxLayout(this);
    place_ = new QLabel(this);
    place_->setObjectName(QStringLiteral("lbUcetnictvi"));
    layout->addWidget(place_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbStav"));
    status_->setStyleSheet(QStringLiteral("color: navy"));
    layout->addWidget(status_);

    auto* fields = new QGridLayout;
    const auto field = [&](const QString& name, const QString& caption, int length, int row) {
        auto* label = new QLabel(caption, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(110);
        attach_integer_filter(edit, minus_never, length);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    month_ = field(QStringLiteral("Edit1"), QStringLiteral("Měsíc zúčtování"), 2, 0);
    document_ = field(QStringLiteral("Edit2"), QStringLiteral("Doklad"), 8, 1);
    depreciationSummed_ =
        summed_choice(fields, this, QStringLiteral("rgOdpisy"), QStringLiteral("Měsíční odpisy u HIMu účtovat"), 2);
    gainsSummed_ = summed_choice(fields, this, QStringLiteral("rgPrirustky"), QStringLiteral("Přírůstky účtovat"), 3);
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    auto* protocol = new QLabel(QStringLiteral("Protokol o chybách"), this);
    errors_ = new QListWidget(this);
    errors_->setObjectName(QStringLiteral("ListBox1"));
    protocol->setBuddy(errors_);
    layout->addWidget(protocol);
    layout->addWidget(errors_, 1);
    cannotContinue_ = new QLabel(QStringLiteral("Nelze pokračovat !!!"), this);
    cannotContinue_->setObjectName(QStringLiteral("lbNelze"));
    cannotContinue_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    layout->addWidget(cannotContinue_);

    auto* buttons = new QHBoxLayout;
    run_ = new QPushButton(QStringLiteral("Proveď"), this);
    run_->setObjectName(QStringLiteral("btProved"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addStretch();
    buttons->addWidget(run_);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    setTabOrder(month_, document_);
    setTabOrder(document_, run_);
    connect(month_, &QLineEdit::textChanged, this, &LivestockPostingWindow::judgeMonth);
    connect(run_, &QPushButton::clicked, this, &LivestockPostingWindow::run);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    judgeMonth();
    resize(640, 520);
}

void LivestockPostingWindow::openWindow() {
    const LedgerPlace place = settle_livestock_ledger({session_.ledgerFolder, session_.mainComputerFolder});
    if (!place.refusal.isEmpty()) {
        warn_user(place.refusal);
        return;
    }
    setWindowTitle(session_.caption(QStringLiteral("Zúčtování zvířat")));
    place_->setText(place.label);
    status_->clear();
    errors_->clear();
    cannotContinue_->hide();
    judgeMonth();
    month_->setFocus();
    month_->selectAll();
    exec();
}

void LivestockPostingWindow::judgeMonth() {
    const int month = month_->text().toInt();
    run_->setEnabled(month >= 1 && month <= 12);
}

QStringList LivestockPostingWindow::errorLines() const {
    QStringList lines;
    for (int i = 0; i < errors_->count(); ++i) lines << errors_->item(i)->text();
    return lines;
}

void LivestockPostingWindow::showErrors(const QStringList& lines) {
    errors_->addItems(lines);
    cannotContinue_->setVisible(!lines.isEmpty());
}

void LivestockPostingWindow::run() {
    if (document_->text().trimmed().isEmpty()) {
        inform_user(QStringLiteral("Nezadali jste číslo účetního dokladu."));
        document_->setFocus();
        return;
    }
    run_->setEnabled(false);
    cannotContinue_->hide();
    errors_->clear();
    const LivestockPostingRun posting{month_->text().toInt(), session_.year, document_->text().toLongLong()};
    const PostingMonth month{posting.month, posting.year, depreciationSummed_->isChecked(), gainsSummed_->isChecked(),
                             session_.control.gain_movement, session_.control.increase_movement};
    const PostingWork work = build_posting_work(session_.database(), session_.lists, month, [this](const QString& text) {
        status_->setText(text);
        QApplication::processEvents();
    });
    status_->clear();
    const auto finish = [this] {
        run_->setEnabled(true);
        judgeMonth();
        if (errors_->count() == 0) accept();
    };
    if (!work.ok()) {
        showErrors(work.errors);
        run_->setEnabled(true);
        return;
    }
    const LivestockPrintHead head = livestock_print_head(session_);
    show_report_print(this, working_papers_report(head, posting.month), working_papers_sources(work.rows, session_.lists),
                      objectName());
    if (!ask_yes_no(QStringLiteral("Zaúčtovat hodnoty podle předchozí sestavy?"), QStringLiteral("Zaúčtování zvířat")))
        return finish();
    const ledger::PostingResult out =
        post_livestock_month(work.rows, {session_.ledgerFolder, session_.mainComputerFolder}, posting);
    if (!out.posted()) {
        warn_user(out.message);
        return finish();
    }
    if (out.nothing_written()) {
        inform_user(ledger::nothing_to_post_text());
        return finish();
    }
    store::Database journal(resolve_path(session_.mainComputerFolder));
    show_report_print(this, livestock_document_report(head, posting.month, out.batch),
                      livestock_document_sources(journal, out.row_ids), objectName());
    finish();
}

} // namespace morvel::livestock
