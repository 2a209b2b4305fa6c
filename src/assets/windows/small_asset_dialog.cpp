/*
 * Shows one small asset as a form of edits and hands the typed values back to the caller. edit()
 * fills the edits from the item, runs the dialog modally and, when it is accepted, lets typed()
 * build the new item from them. While it is open, check() follows the pieces and price edits and
 * keeps the total, the red message and the save button in step. Nothing is written to the database
 * here; storing the item is left to the caller.
 */
#include "assets/windows/small_asset_dialog.h"

#include "assets/windows/asset_form_fields.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

// Zero stands for "not given" in the whole-number fields, so it is shown as an empty edit; typed()
// turns an empty edit back into 0, and the two must stay paired.
QString whole_text(int value) { return value == 0 ? QString() : QString::number(value); }

} // namespace

SmallAssetDialog::SmallAssetDialog(const QString& firm_label, QWidget* parent) : QDialog(parent), firmLabel_(firm_label) {
    setObjectName(QStringLiteral("TForm15"));
    set_help_topic(this, QStringLiteral("ma_ddm"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    int row = 0;
    centre_ = add_form_field(form, this, QStringLiteral("edStred"), QStringLiteral("Středisko"), row++, FieldInput::Digits, 2);
    room_ = add_form_field(form, this, QStringLiteral("edMistnost"), QStringLiteral("Místnost"), row++, FieldInput::Digits, 6);
    person_ = add_form_field(form, this, QStringLiteral("edOsoba"), QStringLiteral("Odpovědná osoba"), row++, FieldInput::Digits, 6);
    group_ = add_form_field(form, this, QStringLiteral("edSkupina"), QStringLiteral("Skupina"), row++, FieldInput::Digits, 6);
    number_ = add_form_field(form, this, QStringLiteral("edCislo"), QStringLiteral("Číslo DHIM"), row++, FieldInput::Capitals, 20);
    name_ = add_form_field(form, this, QStringLiteral("edNazev"), QStringLiteral("Název"), row++, FieldInput::Text, 30);
    pieces_ = add_form_field(form, this, QStringLiteral("edKusy"), QStringLiteral("Počet kusů"), row++, FieldInput::Digits, 8);
    price_ = add_form_field(form, this, QStringLiteral("edCena"), QStringLiteral("Cena za kus"), row++, FieldInput::Decimal, 8);
    form->addWidget(new QLabel(QStringLiteral("Celkem Kč"), this), row, 0);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lbCelkem"));
    total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addWidget(total_, row++, 1);
    // Month and year share one grid row: the month leaves row as it is, and the year goes to
    // column 2 and then moves on. The SU and AU edits below do the same.
    month_ = add_form_field(form, this, QStringLiteral("edMesZar"), QStringLiteral("Měsíc a rok zařazení"), row, FieldInput::Digits, 2);
    year_ = add_form_field(form, this, QStringLiteral("edRokZar"), QStringLiteral("rok"), row++, FieldInput::Digits, 4, 2);
    keys_ = add_form_field(form, this, QStringLiteral("edKlice"), QStringLiteral("Rozlišovací klíče"), row++, FieldInput::Capitals, 100);
    su_ = add_form_field(form, this, QStringLiteral("edMajUcetSu"), QStringLiteral("Maj. účet SU/AU"), row, FieldInput::Digits, 3);
    au_ = add_form_field(form, this, QStringLiteral("edMajUcetAu"), QStringLiteral("AU"), row++, FieldInput::Digits, 3, 2);
    message_ = new QLabel(missing_pieces_text(), this);
    message_->setObjectName(QStringLiteral("lbZprava"));
    message_->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    save_ = new QPushButton(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("btUlozit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(save_);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    // reject() is virtual, so this connection also ends in the override below and its question
    // about typed values.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(pieces_, &QLineEdit::textChanged, this, &SmallAssetDialog::check);
    connect(price_, &QLineEdit::textChanged, this, &SmallAssetDialog::check);
}

// Runs on a change of pieces or price. An empty pieces edit counts as 0, which blocks saving and
// shows the message; typing 3 enables the button and hides it.
void SmallAssetDialog::check() {
    const int pieces = typed_whole(pieces_).value_or(0);
    total_->setText(amount_text(small_asset_total(pieces, typed_amount(price_))));
    save_->setEnabled(pieces != 0);
    message_->setVisible(pieces == 0);
}

// The item comes in as a copy and is overwritten field by field, so what has no edit here, such as
// its row number, passes through unchanged.
SmallAsset SmallAssetDialog::typed(SmallAsset item) const {
    item.centre = typed_whole(centre_).value_or(0);
    item.room = typed_whole(room_).value_or(0);
    item.person = typed_whole(person_).value_or(0);
    item.group = typed_whole(group_).value_or(0);
    item.number = number_->text().trimmed().toUpper();
    item.name = name_->text();
    item.pieces = typed_whole(pieces_).value_or(0);
    item.price = typed_amount(price_);
    // The total is worked out anew from the two typed values, not read back from the label, which
    // holds formatted text.
    item.total = small_asset_total(item.pieces, item.price);
    item.month = typed_whole(month_).value_or(0);
    item.year = typed_whole(year_).value_or(0);
    item.keys = keys_->text().toUpper();
    item.accountSu = typed_whole(su_).value_or(0);
    item.accountAu = typed_whole(au_).value_or(0);
    return item;
}

// Returns false and leaves the caller's item untouched when the dialog is rejected. The edits are
// refilled at each call, so one dialog object can serve many items.
bool SmallAssetDialog::edit(SmallAsset& item, bool is_new) {
    setWindowTitle(window_caption(is_new ? QStringLiteral("Nový záznam") : QStringLiteral("Oprava záznamu"), firmLabel_));
    centre_->setText(whole_text(item.centre));
    room_->setText(whole_text(item.room));
    person_->setText(whole_text(item.person));
    group_->setText(whole_text(item.group));
    number_->setText(item.number);
    name_->setText(item.name);
    pieces_->setText(whole_text(item.pieces));
    // QString::number writes a decimal point whatever the locale, so it is swapped for a comma:
    // 12.5 is shown as "12,50", and 0 as an empty edit.
    price_->setText(item.price == 0 ? QString() : QString::number(item.price, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    month_->setText(whole_text(item.month));
    year_->setText(whole_text(item.year));
    keys_->setText(item.keys);
    su_->setText(whole_text(item.accountSu));
    au_->setText(whole_text(item.accountAu));
    // textChanged is not sent when setText leaves a text as it was. A new item in a fresh dialog
    // keeps both edits empty, so without this call the save button would stay enabled with no
    // pieces.
    check();
    centre_->setFocus();
    // Must follow the last setText, so that the filled-in values are the ones the guard starts
    // from.
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    item = typed(item);
    return true;
}

// Esc and closing the window come through here as well. When the guard refuses, the base method is
// not called and exec() in edit() goes on with the edits intact.
void SmallAssetDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::assets
