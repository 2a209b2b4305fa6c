#include "ledger/windows/saldo/balancing_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/balancing/balancing_posting.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

QLineEdit* BalancingWindow::edit(QWidget* parent, const char* name, int digits, const QString& label) {
    QLineEdit* e = digits_edit(parent, QString::fromLatin1(name), digits, label);
    connect(e, &QLineEdit::editingFinished, this, &BalancingWindow::check);
    return e;
}

BalancingWindow::BalancingWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm73"));
    auto* layout = new QVBoxLayout(this);

    auto* choice = new QGroupBox(QStringLiteral("Výběr položek"), this);
    auto* grid = new QGridLayout(choice);
    edits_[0] = edit(choice, "Edit1", 3, QStringLiteral("Požaduji dorovnat SU"));
    edits_[1] = edit(choice, "Edit2", 3, QStringLiteral("Požaduji dorovnat AU"));
    edits_[2] = edit(choice, "Edit3", 3, QStringLiteral("Maximální diference pro dorovnání"));
    auto* accounts = new QHBoxLayout;
    accounts->addWidget(edits_[0]);
    accounts->addWidget(make_label(choice, QStringLiteral("AU"), edits_[1]));
    accounts->addWidget(edits_[1]);
    accounts->addStretch();
    grid->addWidget(make_label(choice, QStringLiteral("Požaduji dorovnat:  SU"), edits_[0]), 0, 0);
    grid->addLayout(accounts, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nezadáte-li žádný údaj, dorovnají se všechny saldokontové účty."), choice),
                    1, 0, 1, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("Nezadáte-li u SU analytický účet,  dorovnají se všechny AU zadaného SU."), choice), 2,
        0, 1, 2);
    grid->addWidget(make_label(choice, QStringLiteral("Maximální diference pro dorovnání"), edits_[2]), 3, 0);
    grid->addWidget(edits_[2], 3, 1, Qt::AlignLeft);
    layout->addWidget(choice);

    auto* posting = new QGroupBox(QStringLiteral("Dorovnání se bude účtovat"), this);
    auto* form = new QGridLayout(posting);
    edits_[3] = edit(posting, "Edit4", 2, QStringLiteral("Měsíc"));
    edits_[4] = edit(posting, "Edit5", 3, QStringLiteral("SU účtu pro dorovnání"));
    edits_[5] = edit(posting, "Edit6", 3, QStringLiteral("AU účtu pro dorovnání"));
    edits_[6] = edit(posting, "Edit7", 2, QStringLiteral("Středisko"));
    edits_[7] = edit(posting, "Edit8", 3, QStringLiteral("Výkon"));
    edits_[8] = edit(posting, "Edit9", 8, QStringLiteral("Doklad"));
    date_ = new DateField(posting);
    date_->setObjectName(QStringLiteral("DateTimePicker1"));
    date_->setDate(DateValue::today());
    connect(date_, &DateField::dateChanged, this, &BalancingWindow::check);
    auto* counter = new QHBoxLayout;
    counter->addWidget(edits_[4]);
    counter->addWidget(edits_[5]);
    counter->addStretch();
    form->addWidget(make_label(posting, QStringLiteral("Měsíc"), edits_[3]), 0, 0);
    form->addWidget(edits_[3], 0, 1, Qt::AlignLeft);
    form->addWidget(make_label(posting, QStringLiteral("SU-AU"), edits_[4]), 1, 0);
    form->addLayout(counter, 1, 1);
    form->addWidget(make_label(posting, QStringLiteral("Středisko"), edits_[6]), 2, 0);
    form->addWidget(edits_[6], 2, 1, Qt::AlignLeft);
    form->addWidget(make_label(posting, QStringLiteral("Výkon"), edits_[7]), 3, 0);
    form->addWidget(edits_[7], 3, 1, Qt::AlignLeft);
    form->addWidget(make_label(posting, QStringLiteral("Doklad"), edits_[8]), 4, 0);
    form->addWidget(edits_[8], 4, 1, Qt::AlignLeft);
    form->addWidget(make_label(posting, QStringLiteral("Zúčtováno"), date_), 5, 0);
    form->addWidget(date_, 5, 1, Qt::AlignLeft);
    layout->addWidget(posting);

    errors_ = new QPlainTextEdit(this);
    errors_->setObjectName(QStringLiteral("scChyby"));
    errors_->setAccessibleName(QStringLiteral("Chyby zadání"));
    errors_->setReadOnly(true);
    errors_->setMaximumHeight(errors_->fontMetrics().lineSpacing() * 6 + 12);
    layout->addWidget(make_label(this, QStringLiteral("Chyby zadání"), errors_));
    layout->addWidget(errors_);

    auto* buttons = new QHBoxLayout;
    start_ = make_button(this, QStringLiteral("btSpustit"), QStringLiteral("Spustit"));
    connect(start_, &QPushButton::clicked, this, &BalancingWindow::run);
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(start_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

BalancingEntry BalancingWindow::entry() const {
    return {edits_[0]->text(), edits_[1]->text(), edits_[2]->text(), edits_[3]->text(), edits_[4]->text(),
            edits_[5]->text(), edits_[6]->text(), edits_[7]->text(), edits_[8]->text(), date_->date()};
}

void BalancingWindow::check() {
    const QStringList errors = balancing_entry_errors(entry(), session_.control);
    errors_->setPlainText(errors.join(QLatin1Char('\n')));
    errors_->setEnabled(!errors.isEmpty());
    errors_->moveCursor(QTextCursor::Start);
    start_->setEnabled(errors.isEmpty());
}

void BalancingWindow::open() {
    setWindowTitle(window_caption(QStringLiteral("Dorovnání saldokonta"), session_.firmLabel));
    check();
    edits_[0]->setFocus();
    exec();
}

void BalancingWindow::run() {
    check();
    if (!start_->isEnabled()) return;
    const BalancingOutcome out =
        post_balancing(session_.database(), session_.control, BalancingRequest::from(entry(), session_.year));
    if (!out.posting.posted()) return warn_user(out.posting.message);
    if (out.rows == 0) return inform_user(no_balancing_item_text());
    inform_user(out.message());
    accept();
}

void open_balancing(QWidget* owner, LedgerSession& session) {
    kept_window<BalancingWindow>(owner, session).open();
}

} // namespace morvel::ledger
