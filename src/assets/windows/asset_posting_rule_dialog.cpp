#include "assets/windows/asset_posting_rule_dialog.h"

#include "assets/windows/asset_form_fields.h"
#include "shared/core/text_format.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

QString number_text(int value) { return value == 0 ? QString() : QString::number(value); }

} // namespace

AssetPostingRuleDialog::AssetPostingRuleDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(caption);
    set_help_topic(this, QStringLiteral("ma_zuctovani"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    code_ = add_form_field(top, this, QStringLiteral("edKod"), QStringLiteral("Kód"), 0, FieldInput::Digits, 3);
    layout->addLayout(top);

    auto* grid = new QGridLayout;
    const char* const headings[] = {"SU", "AU", "Střed.", "Výkon"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(QString::fromUtf8(headings[c]), this), 0, c + 1);
    const int widths[] = {3, 3, 2, 3};
    for (int side = 0; side < 2; ++side) {
        auto* label = new QLabel(side == 0 ? QStringLiteral("MD") : QStringLiteral("DAL"), this);
        grid->addWidget(label, side + 1, 0);
        for (int c = 0; c < 4; ++c) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("edU%1").arg(side * 4 + c + 1));
            edit->setAccessibleName(label->text() + QLatin1Char(' ') + QString::fromUtf8(headings[c]));
            edit->setAlignment(Qt::AlignRight);
            // A centre or output of -1 takes the asset's own.
            attach_integer_filter(edit, c < 2 ? minus_never : minus_first_only, widths[c]);
            if (c == 0) label->setBuddy(edit);
            grid->addWidget(edit, side + 1, c + 1);
            accounts_[side * 4 + c] = edit;
        }
    }
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Zadáte-li  u  střediska  nebo  výkonu  údaj  \"-1\", budou se dosazovat "
                                                "hodnoty z kmenového souboru."),
                                 this));

    auto* value = new QGroupBox(QStringLiteral("Účtovat hodnotu"), this);
    auto* valueLayout = new QHBoxLayout(value);
    acquisition_ = new QRadioButton(QStringLiteral("Pořizovací"), value);
    acquisition_->setObjectName(QStringLiteral("rbPorizovaci"));
    net_ = new QRadioButton(QStringLiteral("Zůstatkovou"), value);
    net_->setObjectName(QStringLiteral("rbZustatkovou"));
    valueLayout->addWidget(acquisition_);
    valueLayout->addWidget(net_);
    auto* note = new QLabel(QStringLiteral("Platí jen pro zúčtování zařazovaných nebo vyřazovaných položek"), value);
    note->setWordWrap(true);
    valueLayout->addWidget(note, 1);
    layout->addWidget(value);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(save);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

bool AssetPostingRuleDialog::edit(AssetPostingRule& rule) {
    code_->setText(number_text(rule.code));
    const std::array<int, 8> values{rule.debit.su,  rule.debit.au,  rule.debit.centre,  rule.debit.output,
                                    rule.credit.su, rule.credit.au, rule.credit.centre, rule.credit.output};
    for (int i = 0; i < 8; ++i)
        accounts_[i]->setText(i % 4 == 0 && values[i] != 0 ? synthetic_account_text(values[i]) : number_text(values[i]));
    acquisition_->setChecked(rule.value != net_value);
    net_->setChecked(rule.value == net_value);
    code_->setFocus();
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    rule.code = typed_whole(code_).value_or(0);
    std::array<int, 8> typed{};
    for (int i = 0; i < 8; ++i) typed[i] = typed_whole(accounts_[i]).value_or(0);
    rule.debit = {typed[0], typed[1], typed[2], typed[3]};
    rule.credit = {typed[4], typed[5], typed[6], typed[7]};
    rule.value = net_->isChecked() ? net_value : acquisition_value;
    return true;
}

void AssetPostingRuleDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::assets
