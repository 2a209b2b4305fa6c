#include "ledger/windows/saldo/receivables_books_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/receivables_book.h"
#include "ledger/main_window/ledger_messages.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

ReceivablesBooksWindow::ReceivablesBooksWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm127"));
    setWindowTitle(window_caption(QStringLiteral("Pohledávky a závazky")));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    cfaOd_ = month_edit(this, QStringLiteral("scCfaOd"), 13);
    cfaDo_ = month_edit(this, QStringLiteral("scCfaDo"), 13);
    dodOdbOd_ = month_edit(this, QStringLiteral("scDodOdbOd"), 6);
    dodOdbDo_ = month_edit(this, QStringLiteral("scDodOdbDo"), 6);
    mesicOd_ = month_edit(this, QStringLiteral("scMesicZuctovaniOd"), 2);
    mesicDo_ = month_edit(this, QStringLiteral("scMesicZuctovaniDo"), 2);
    su_ = month_edit(this, QStringLiteral("scSU"), 3);
    grid->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 2);
    const struct {
        const char* caption;
        QLineEdit *from, *to;
    } rows[] = {{"Číslo faktury", cfaOd_, cfaDo_},
                {"Číslo dodavatele/odběratele", dodOdbOd_, dodOdbDo_},
                {"Faktury zúčtované v měsíci", mesicOd_, mesicDo_},
                {"Účet SU", su_, nullptr}};
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(labelled(this, QString::fromUtf8(r.caption), r.from), row, 0);
        grid->addWidget(r.from, row, 1);
        if (r.to) grid->addWidget(r.to, row, 2);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    QPushButton* receivables = make_button(this, QStringLiteral("btKnihaPohledavek"), QStringLiteral("Kniha pohledávek"));
    QPushButton* payables = make_button(this, QStringLiteral("btKnihaZavazku"), QStringLiteral("Kniha závazků"));
    QPushButton* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(receivables, &QPushButton::clicked, this, [this] { startBook(BookSide::Receivables); });
    connect(payables, &QPushButton::clicked, this, [this] { startBook(BookSide::Payables); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(receivables);
    buttons->addWidget(payables);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    layout->addStretch();
    style_form(this);
}

void ReceivablesBooksWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    cfaOd_->setFocus();
}

void ReceivablesBooksWindow::startBook(BookSide side) {
    const BookLimits limits = read_book_limits({cfaOd_->text(), cfaDo_->text(), dodOdbOd_->text(), dodOdbDo_->text(),
                                                mesicOd_->text(), mesicDo_->text(), su_->text()});
    if (const QString refused = book_account_error(side, session_.control, limits.su); !refused.isEmpty()) {
        inform(refused);
        su_->setFocus();
        return;
    }
    if (const QString warning = book_month_warning(limits); !warning.isEmpty()) inform(warning);
    const QList<BookLine> lines = book_lines(session_.database(), session_.control, session_.year, side, limits);
    BookHeading heading;
    heading.firm = read_firm_setup(session_.database());
    heading.title = book_title(side);
    heading.period = book_restriction(side, limits);
    heading.year = session_.year;
    preview_book(this, PreparedBook{book_report(side), saldo_print_sources(book_print_lines(lines), heading)},
                 objectName());
}

} // namespace morvel::ledger
