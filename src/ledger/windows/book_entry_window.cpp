#include "ledger/windows/book_entry_window.h"

#include "shared/widgets/account_edit_check.h"
#include "ledger/core/entry/entry_text_rules.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QLineEdit* field(QWidget* owner, QFormLayout* form, const QString& name, const QString& caption,
                 int max_length, bool digits) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(name);
    if (digits)
        attach_integer_filter(e, minus_never, max_length);
    else
        e->setMaxLength(max_length);
    form->addRow(caption, e);
    return e;
}

} // namespace

BookEntryWindow::BookEntryWindow(const QString& invoicing_folder, int accounting_year, QWidget* parent)
    : QDialog(parent), folder_(invoicing_folder), year_(accounting_year) {
    setObjectName(QStringLiteral("TForm118"));
    auto* layout = new QVBoxLayout(this);
    cbBlokovat_ = new QCheckBox(QStringLiteral("Blokovat pro úhradu"), this);
    cbBlokovat_->setObjectName(QStringLiteral("cbBlokovat"));
    layout->addWidget(cbBlokovat_);
    auto* form = new QFormLayout;
    edKniha_ = field(this, form, QStringLiteral("edKniha"), QStringLiteral("Kniha"), 1, true);
    edPoradi_ = field(this, form, QStringLiteral("edPoradi"), QStringLiteral("Pořadí"), 6, true);
    edRok_ = field(this, form, QStringLiteral("edRok"), QStringLiteral("Rok"), 4, true);
    edZaCo_ = field(this, form, QStringLiteral("edZaCo"), QStringLiteral("Za co"), 30, false);
    lbFaktura_ = new QLabel(this);
    lbDodavatel_ = new QLabel(this);
    form->addRow(QStringLiteral("Faktura"), lbFaktura_);
    form->addRow(QStringLiteral("Dodavatel"), lbDodavatel_);
    edUcet_ = field(this, form, QStringLiteral("edUcet"), QStringLiteral("Účet"), 20, false);
    edKodBanky_ = field(this, form, QStringLiteral("edKodBanky"), QStringLiteral("Kód banky"), 4, true);
    edVS_ = field(this, form, QStringLiteral("edVS"), QStringLiteral("VS"), 10, false);
    edKS_ = field(this, form, QStringLiteral("edKS"), QStringLiteral("KS"), 4, true);
    edSS_ = field(this, form, QStringLiteral("edSS"), QStringLiteral("SS"), 10, false);
    layout->addLayout(form);
    lbChyby_ = new QListWidget(this);
    lbChyby_->setObjectName(QStringLiteral("lbChyby"));
    layout->addWidget(lbChyby_);
    auto* buttons = new QHBoxLayout;
    btZapsat_ = new QPushButton(QStringLiteral("Zapsat"), this);
    btZapsat_->setObjectName(QStringLiteral("btZapsat"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(btZapsat_);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {edPoradi_, edRok_, edUcet_, edKodBanky_, edVS_, edKS_})
        connect(e, &QLineEdit::editingFinished, this, &BookEntryWindow::check);
    connect(edKniha_, &QLineEdit::editingFinished, this, [this] {
        order_number();
        check();
    });
    for (QLineEdit* e : {edKniha_, edPoradi_, edRok_, edZaCo_, edUcet_, edKodBanky_, edVS_, edKS_, edSS_})
        connect(e, &QLineEdit::returnPressed, this, [this, e] { focusNextChild(); });
    QMetaObject::connectSlotsByName(this);
    style_form(this);
}

void BookEntryWindow::setEntry(const BookEntry& entry, const QString& firm_label) {
    base_ = entry;
    written_id_ = 0;
    setWindowTitle(window_caption(QStringLiteral("Zápis do knihy přijatých faktur"), firm_label));
    edZaCo_->setText(entry.what_for);
    lbFaktura_->setText(QStringLiteral("%1   %2 Kč   doručeno %3   splatno %4")
                            .arg(entry.invoice, format_grouped(cell_number(entry.amount)),
                                 entry.delivered.toText(), entry.due.toText()));
    lbDodavatel_->setText(entry.supplier + QLatin1Char(' ') +
                          QStringList(entry.address.begin(), entry.address.end()).join(QStringLiteral(", ")));
    edUcet_->setText(entry.bank_account);
    edKodBanky_->setText(entry.bank_code);
    edVS_->setText(entry.variable);
    edKS_->setText(entry.constant);
    edSS_->setText(entry.specific);
    order_number();
    check();
    (edKniha_->text().isEmpty() ? edKniha_ : edUcet_)->setFocus();
}

BookEntry BookEntryWindow::entry() const {
    BookEntry e = base_;
    e.book = edKniha_->text();
    e.order = edPoradi_->text();
    e.year = edRok_->text();
    e.what_for = edZaCo_->text();
    e.bank_account = edUcet_->text();
    e.bank_code = edKodBanky_->text();
    e.variable = edVS_->text();
    e.constant = edKS_->text();
    e.specific = edSS_->text();
    e.blocked = cbBlokovat_->isChecked();
    return e;
}

void BookEntryWindow::order_number() {
    BookEntry e = entry();
    next_order_number(folder_, e);
    edPoradi_->setText(e.order);
    edRok_->setText(e.year);
}

void BookEntryWindow::check() {
    const QStringList faults = book_entry_faults(entry(), year_);
    lbChyby_->clear();
    lbChyby_->addItems(faults);
    lbChyby_->setVisible(!faults.isEmpty());
    btZapsat_->setEnabled(faults.isEmpty());
}

void BookEntryWindow::on_btZapsat_clicked() {
    check();
    if (!btZapsat_->isEnabled()) return;
    if (!typed_account_kept(edUcet_, QStringLiteral("Účet dodavatele"))) return;
    const BookWrite out = write_book_row(folder_, entry());
    if (!out.written()) {
        QMessageBox::warning(this, QStringLiteral("Upozornění"), out.message);
        edKniha_->setFocus();
        return;
    }
    written_id_ = out.row_id;
    accept();
}

} // namespace morvel::ledger
