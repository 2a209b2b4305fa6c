/*
 * Asks for the limits by which items are marked for payment in one go. The constructor puts nine
 * entries into one array, and limits() copies their texts unparsed into a MarkingLimits at the
 * same indexes. mark() accepts the window only when marking_fault finds nothing to object to, so a
 * caller should read limits() after an accepted exec().
 */
#include "invoicing/windows/payments/bulk_marking_dialog.h"

#include "invoicing/windows/received/received_fields.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

BulkMarkingDialog::BulkMarkingDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm29"));
    setWindowTitle(window_caption(QStringLiteral("Hromadné označení")));
    set_help_topic(this, QStringLiteral("fa_bankovni_prikazy"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    using E = MarkingLimits::Entry;
    entries_[E::OrderFrom] = digits_edit(this, "edPorOd", 6);
    entries_[E::OrderTo] = digits_edit(this, "edPorDo", 6);
    entries_[E::DueFrom] = digits_edit(this, "edSplOd", 6);
    entries_[E::DueTo] = digits_edit(this, "edSplDo", 6);
    entries_[E::RemainderFrom] = amount_edit(this, "edZbyvaOd", true, 18);
    entries_[E::RemainderTo] = amount_edit(this, "edZbyvaDo", true, 18);
    entries_[E::SupplierFrom] = digits_edit(this, "edDodOd", 6);
    entries_[E::SupplierTo] = digits_edit(this, "edDodDo", 6);
    entries_[E::PayAtMost] = amount_edit(this, "edUhradit", false, 6);
    const QString rows[] = {QStringLiteral("Pořadové číslo"), QStringLiteral("Datum splatnosti"),
                            QStringLiteral("Zbývá k úhradě"), QStringLiteral("Číslo dodavatele")};
    for (int row = 0; row < 4; ++row) {
        // Row r takes its pair from indexes 2r and 2r + 1, so row 2 puts entries 4 and 5 beside
        // the remainder label. MarkingLimits::Entry therefore has to keep its from/to pairs in the
        // order of the row labels.
        add_labelled(grid, row, 0, rows[row] + QStringLiteral(" od"), entries_[size_t(2 * row)]);
        add_labelled(grid, row, 2, QStringLiteral("do"), entries_[size_t(2 * row + 1)]);
    }
    add_labelled(grid, 4, 0, QStringLiteral("Uhradit nejvýše Kč"), entries_[E::PayAtMost]);
    grid->addWidget(new QLabel(QStringLiteral("Datumy zadávejte ve tvaru DDMMRR"), this), 5, 0, 1, 4);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // A button in a QDialog is auto-default unless told otherwise, and Enter in an entry would
        // then click one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* mark = button("btOznacit", QStringLiteral("Označit položky"));
    QPushButton* all = button("btVse", QStringLiteral("Vše"));
    buttons->addStretch(1);
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"));
    layout->addLayout(buttons);
    connect(mark, &QPushButton::clicked, this, &BulkMarkingDialog::mark);
    connect(all, &QPushButton::clicked, this, &BulkMarkingDialog::clear);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
}

MarkingLimits BulkMarkingDialog::limits() const {
    MarkingLimits l;
    for (size_t i = 0; i < entries_.size(); ++i) l.entries[i] = entries_[i]->text();
    return l;
}

void BulkMarkingDialog::mark() {
    if (const std::optional<MarkingFault> fault = marking_fault(limits())) {
        inform_user(fault->message);
        // The fault carries an index into the same array, so the cursor lands in the refused
        // entry; the window stays open with the texts as typed.
        entries_[fault->entry]->setFocus();
        return;
    }
    accept();
}

void BulkMarkingDialog::clear() {
    // Empties the limits but does not accept, so the marking still has to be started with the
    // other button.
    for (QLineEdit* e : entries_) e->clear();
    entries_[0]->setFocus();
}

} // namespace morvel::invoicing
