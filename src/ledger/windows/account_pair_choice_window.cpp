#include "ledger/windows/account_pair_choice_window.h"

#include "ledger/windows/ledger_windows.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

AccountPairChoiceWindow::AccountPairChoiceWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm83"));
    setWindowTitle(window_caption(QStringLiteral("Výběr souvztažnosti")));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Do účetního předpisu dosadit souvztažnosti číslo"), this));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    number_->setMaximumWidth(60);
    attach_integer_filter(number_, 0, 3);
    row->addWidget(number_);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    dosadit_ = new QPushButton(QStringLiteral("Dosadit"), this);
    dosadit_->setObjectName(QStringLiteral("btDosadit"));
    dosadit_->setDefault(true);
    dosadit_->setEnabled(false);
    auto* browse = new QPushButton(QStringLiteral("Prohlížet"), this);
    browse->setObjectName(QStringLiteral("btProhlizet"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(dosadit_);
    buttons->addWidget(browse);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);

    connect(number_, &QLineEdit::textChanged, this,
            [this](const QString& text) { dosadit_->setEnabled(!text.trimmed().isEmpty()); });
    connect(dosadit_, &QPushButton::clicked, this, [this] {
        chosen_ = number_->text().trimmed().toInt();
        accept();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString picked = pick_account_pair_template(this, session_);
        if (picked.isEmpty()) {
            number_->setFocus();
            return;
        }
        chosen_ = picked.toInt();
        accept();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

std::optional<int> AccountPairChoiceWindow::choose() {
    chosen_.reset();
    number_->setFocus();
    number_->selectAll();
    exec();
    return chosen_;
}

} // namespace morvel::ledger
