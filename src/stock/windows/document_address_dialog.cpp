/*
 * Edits the four address lines of a stock document in a modal dialog. edit() fills the fields,
 * remembers the address it was given and runs the dialog; an accepted run writes the fields back
 * into the caller's array. Cancelling goes through reject(), which compares the fields with the
 * remembered address and may keep the dialog open.
 */
#include "stock/windows/document_address_dialog.h"

#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "stock/windows/plain_button.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace morvel::stock {

DocumentAddressDialog::DocumentAddressDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm165"));
    set_help_topic(this, QStringLiteral("za_skladove_doklady"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Přijato od / Vydáno komu"), this);
    auto* boxLayout = new QVBoxLayout(box);
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new QLineEdit(box);
        lines_[i]->setObjectName(QStringLiteral("scAdr%1").arg(i + 1));
        lines_[i]->setAccessibleName(QStringLiteral("Adresa, řádek %1").arg(i + 1));
        attach_length_filter(lines_[i], 30);
        boxLayout->addWidget(lines_[i]);
    }
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    auto* save = plain_button(this, QStringLiteral("btUlozit"), QStringLiteral("Uložit (F2)"));
    auto* cancel = plain_button(this, QStringLiteral("btStorno"), QStringLiteral("Storno"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    // reject() is virtual, so the button, like Esc, reaches the override below and its question.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &QDialog::accept);
    resize(420, 220);
}

bool DocumentAddressDialog::edit(std::array<QString, 4>& address, const QString& caption) {
    setWindowTitle(caption);
    // The baseline for reject(); it is renewed on each call, so a reused dialog never compares
    // with the previous address.
    shown_ = address;
    for (int i = 0; i < 4; ++i) lines_[i]->setText(address[size_t(i)]);
    style_form(this);
    lines_[0]->setFocus();
    // A cancelled run leaves the caller's array as it was.
    if (exec() != QDialog::Accepted) return false;
    for (int i = 0; i < 4; ++i) address[size_t(i)] = lines_[i]->text();
    return true;
}

void DocumentAddressDialog::reject() {
    bool changed = false;
    for (int i = 0; i < 4; ++i) changed = changed || lines_[i]->text() != shown_[size_t(i)];
    // Returning without the base call keeps the dialog open and exec() running, with the typed
    // text intact.
    if (changed && !ask_yes_no(QStringLiteral("Adresa není uložená. Zavřít okno a změny zahodit?"), QStringLiteral("Upozornění")))
        return;
    QDialog::reject();
}

} // namespace morvel::stock
