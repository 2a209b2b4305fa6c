#include "ledger/windows/books/cash_book_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/books/run_panel.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/ledger_session.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/output_groups.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

CashBookWindow::CashBookWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm189"));
    setWindowTitle(window_caption(QStringLiteral("Pokladní kniha")));
    auto* layout = new QVBoxLayout(this);
    fields_ = new QWidget(this);
    fields_->setObjectName(QStringLiteral("pnParametry"));
    auto* grid = new QGridLayout(fields_);
    edOd_ = month_edit(fields_, QStringLiteral("edOd"), 2);
    edDo_ = month_edit(fields_, QStringLiteral("edDo"), 2);
    edAu_ = month_edit(fields_, QStringLiteral("edAu"), 3);
    grid->addWidget(labelled(fields_, QStringLiteral("Měsíc od-do"), edOd_), 0, 0);
    grid->addWidget(edOd_, 0, 1);
    grid->addWidget(edDo_, 0, 2);
    grid->addWidget(labelled(fields_, QStringLiteral("AU"), edAu_), 1, 0);
    grid->addWidget(edAu_, 1, 1);
    btPokracovat_ = run_button(fields_, QStringLiteral("Button7"), QStringLiteral("Pokračovat"));
    connect(btPokracovat_, &QPushButton::clicked, this, &CashBookWindow::Button7Click);
    grid->addWidget(btPokracovat_, 2, 0, 1, 3);
    grid->setColumnStretch(3, 1);
    follow_month_edits(edOd_, edDo_,
                       [this] { btPokracovat_->setEnabled(months_allow_run(edOd_->text(), edDo_->text())); });
    layout->addWidget(fields_);
    run_ = new RunPanel(this);
    layout->addWidget(run_);
    layout->addStretch();
    edOd_->setText(QString::number(QDate::currentDate().month()));
    style_form(this);
    register_output_window(this);
}

void CashBookWindow::reject() {
    if (run_->isVisible()) {
        run_->interrupt_button()->click();
        return;
    }
    QDialog::reject();
}

void CashBookWindow::Button7Click() {
    if (!months_allow_run(edOd_->text(), edDo_->text())) return;
    const int analytic = edAu_->text().trimmed().isEmpty() ? -1 : edAu_->text().toInt();
    const BookPeriod period = BookPeriod::of(session_.year, edOd_->text(), edDo_->text());
    std::optional<PreparedBook> book;
    {
        RunScope running(*run_, {fields_});
        book = cash_book(session_, period, analytic, running.progress());
    }
    if (book) preview_book(this, *book, objectName());
}

} // namespace morvel::ledger
