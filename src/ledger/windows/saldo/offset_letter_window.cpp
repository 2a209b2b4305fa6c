#include "ledger/windows/saldo/offset_letter_window.h"

#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/offsets/offset_letter_print.h"
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/windows/saldo/letter_lines_panel.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

OffsetLetterWindow::OffsetLetterWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm88"));
    auto* layout = new QVBoxLayout(this);
    lines_ = new LetterLinesPanel(LetterKind::Offset, this);
    layout->addWidget(lines_);
    auto* placeRow = new QHBoxLayout;
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("edMisto"));
    place_->setMaxLength(30);
    fit_edit_to_length(place_);
    auto* label = new QLabel(QStringLiteral("V ... dne ..."), this);
    label->setBuddy(place_);
    placeRow->addWidget(label);
    placeRow->addWidget(place_);
    placeRow->addStretch();
    layout->addLayout(placeRow);
    auto* buttons = new QHBoxLayout;
    auto* print = make_button(this, QStringLiteral("btTisk"), QStringLiteral("Tisk"));
    connect(print, &QPushButton::clicked, this, &OffsetLetterWindow::print);
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void OffsetLetterWindow::open(const std::vector<OffsetItem>& receivables, const std::vector<OffsetItem>& payables,
                              const AddressLines& addressee) {
    setWindowTitle(window_caption(QStringLiteral("Text dopisu pro zápočet"), session_.firmLabel));
    lines_->loadFor(session_.ledgerFolder);
    receivables_ = receivables;
    payables_ = payables;
    addressee_ = addressee;
    place_->setFocus();
    exec();
}

void OffsetLetterWindow::print() {
    if (is_blank(place_->text())) {
        inform_user(QStringLiteral("Nezadali jste udaj \"V Praze dne ...\""));
        place_->setFocus();
        return;
    }
    const LetterFrame frame{sender_address(PartnerAddresses(session_.database())), lines_->lines(), place_->text()};
    preview_book(parentWidget() ? parentWidget() : this,
                 {offset_letter_report(), offset_letter_sources(receivables_, payables_, addressee_, frame)},
                 objectName());
    lines_->save();
    accept();
}

} // namespace morvel::ledger
