#include "ledger/windows/saldo/offset_amount_window.h"

#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/saldo/offsets/offset_items.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString amount_edit_text(double x) {
    return format_fixed_comma(0, 2, x);
}

} // namespace

OffsetAmountWindow::OffsetAmountWindow(const QString& firm_label, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm87"));
    setWindowTitle(window_caption(QStringLiteral("Změna částky zápočtu"), firm_label));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("ZMĚŇTE  KORUNY"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    difference_ = new QLabel(this);
    difference_->setObjectName(QStringLiteral("lbRozdil"));
    layout->addWidget(difference_);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edCastka"));
    edit_->setAccessibleName(QStringLiteral("Částka"));
    edit_->setMaxLength(15);
    attach_decimal_filter(edit_, minus_never, 15, 2);
    fit_edit_to_length(edit_);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Částka"), this);
    label->setBuddy(edit_);
    row->addWidget(label);
    row->addWidget(edit_);
    row->addStretch();
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    level_ = make_button(this, QStringLiteral("btDorovnat"), QStringLiteral("Dorovnat"));
    connect(level_, &QPushButton::clicked, this, [this] {
        if (const auto levelled = offset_amount_levelled(opening_, difference_value_))
            edit_->setText(amount_edit_text(*levelled));
    });
    auto* save = make_button(this, QStringLiteral("btUlozit"), QStringLiteral("Uložit"));
    connect(save, &QPushButton::clicked, this, &OffsetAmountWindow::save);
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &OffsetAmountWindow::reject);
    buttons->addWidget(level_);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

double OffsetAmountWindow::ask(double amount, double difference) {
    opening_ = amount;
    difference_value_ = difference;
    difference_->setText(QStringLiteral("Rozdíl: ") + shortest_decimal_text(difference).replace(QLatin1Char('.'), QLatin1Char(',')));
    edit_->setText(amount_edit_text(amount));
    level_->setEnabled(offset_amount_levelled(amount, difference).has_value());
    edit_->setFocus();
    edit_->selectAll();
    if (exec() != QDialog::Accepted) return opening_;
    return parse_amount(edit_->text());
}

void OffsetAmountWindow::save() {
    if (!is_float_text(edit_->text())) {
        inform_user(QStringLiteral("Zadejte částku."));
        edit_->setFocus();
        return;
    }
    if (!offset_amount_allowed(opening_, parse_amount(edit_->text()))) {
        inform_user(offset_amount_too_high_text());
        edit_->setText(amount_edit_text(opening_));
        return;
    }
    accept();
}

// The frame's button and Esc end here: the amount the line had stays.
void OffsetAmountWindow::reject() {
    edit_->setText(amount_edit_text(opening_));
    QDialog::reject();
}

} // namespace morvel::ledger
