#include "assets/windows/asset_split_dialog.h"

#include "assets/core/asset_session.h"
#include "assets/core/card/asset_card_entries.h"
#include "assets/windows/asset_form_fields.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

QLabel* value_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* split_edit(QWidget* parent, const char* name, bool amount) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (amount) {
        attach_decimal_filter(edit, minus_never, 15, 2);
        edit->setAlignment(Qt::AlignRight);
    } else {
        edit->setMaxLength(20);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            if (text == text.toUpper()) return;
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        });
    }
    return edit;
}

} // namespace

AssetSplitDialog::AssetSplitDialog(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm35"));
    setWindowTitle(session_.caption(QStringLiteral("Rozdělení dlouhodobého majetku na dvě dílčí části")));
    set_help_topic(this, QStringLiteral("ma_evidence"));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(heading_);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Před rozdělením"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Opravený původní záznam"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nově vytvořený záznam"), this), 0, 3);
    number_ = value_label(this, "Label9");
    price_label_ = value_label(this, "Label10");
    accumulated_label_ = value_label(this, "Label13");
    first_number_ = split_edit(this, "Edit1", false);
    second_number_ = split_edit(this, "Edit2", false);
    first_price_ = split_edit(this, "Edit3", true);
    first_accumulated_ = split_edit(this, "Edit4", true);
    second_price_ = value_label(this, "Label11");
    second_accumulated_ = value_label(this, "Label14");
    const char* const captions[] = {"Inventární číslo", "Vstupní cena k 1.1.", "Oprávky k 1.1."};
    QWidget* const cells[3][3] = {{number_, first_number_, second_number_},
                                  {price_label_, first_price_, second_price_},
                                  {accumulated_label_, first_accumulated_, second_accumulated_}};
    for (int r = 0; r < 3; ++r) {
        auto* caption = new QLabel(QString::fromUtf8(captions[r]), this);
        caption->setBuddy(cells[r][1]);
        grid->addWidget(caption, r + 1, 0);
        for (int c = 0; c < 3; ++c) grid->addWidget(cells[r][c], r + 1, c + 1);
    }
    layout->addLayout(grid);
    auto* note = new QLabel(QStringLiteral("Hodnotové údaje se rozdělí v poměru vstupních cen první a druhé věty. Všechny "
                                           "ostatní údaje se zapíší z původní věty do obou vět nově pořízených."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    auto* save = new QPushButton(QStringLiteral("Uložit"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    buttons->addWidget(back);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &AssetSplitDialog::save);
    connect(first_price_, &QLineEdit::textChanged, this, &AssetSplitDialog::showRest);
    connect(first_accumulated_, &QLineEdit::textChanged, this, &AssetSplitDialog::showRest);
}

void AssetSplitDialog::showRest() {
    second_price_->setText(amount_entry_text(price_ - str_to_float_or_zero(first_price_->text())));
    second_accumulated_->setText(amount_entry_text(accumulated_ - str_to_float_or_zero(first_accumulated_->text())));
}

bool AssetSplitDialog::split(qint64 row) {
    row_ = row;
    const AssetCardEntries card = read_asset_card(session_.database(), row);
    price_ = card.amount(QStringLiteral("Vstupni_cena_ucetni_11"));
    accumulated_ = card.amount(QStringLiteral("Opravky_ucetni_11"));
    const QString number = card.text(QStringLiteral("Inv_cislo"));
    heading_->setText(number + QStringLiteral(" - ") + card.text(QStringLiteral("Nazev")));
    number_->setText(number);
    price_label_->setText(amount_entry_text(price_));
    accumulated_label_->setText(amount_entry_text(accumulated_));
    first_number_->setText(number);
    second_number_->setText(number + QStringLiteral(" (1)"));
    first_price_->setText(amount_entry_text(price_));
    first_accumulated_->setText(amount_entry_text(accumulated_));
    second_price_->clear();
    second_accumulated_->clear();
    first_number_->setFocus();
    return exec() == QDialog::Accepted;
}

void AssetSplitDialog::save() {
    const AssetSplit split{first_number_->text().trimmed().toUpper(), second_number_->text().trimmed().toUpper(),
                           str_to_float_or_zero(first_price_->text()), str_to_float_or_zero(first_accumulated_->text())};
    QString refusal;
    try {
        refusal = split_asset(session_.database(), row_, split);
    } catch (const std::exception& e) {
        refusal = QStringLiteral("Položku se nepodařilo rozdělit: ") + QString::fromUtf8(e.what());
    }
    if (!refusal.isEmpty()) {
        warn_user(refusal);
        return;
    }
    accept();
}

} // namespace morvel::assets
