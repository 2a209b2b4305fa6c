#include "ledger/windows/vat/vat_row_dialog.h"

#include "ledger/windows/vat/vat_widgets.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace morvel::ledger {

VatRowDialog::VatRowDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm176"));
    setWindowTitle(window_caption(QStringLiteral("DPH - součty pro řádky")));
    scRadek_ = vat_named_edit(this, QStringLiteral("scRadek"));
    scSU_ = vat_named_edit(this, QStringLiteral("scSU"));
    scAU_ = vat_named_edit(this, QStringLiteral("scAU"));
    attach_integer_filter(scRadek_, minus_never, 3);
    attach_integer_filter(scSU_, minus_never, 3);
    scAU_->setMaxLength(3);
    for (QLineEdit* e : {scRadek_, scSU_, scAU_}) {
        fit_edit_to_length(e);
        connect(e, &QLineEdit::editingFinished, this, [this] { check(); });
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Řádek"), scRadek_);
    form->addRow(QStringLiteral("SU"), scSU_);
    form->addRow(QStringLiteral("AU"), scAU_);

    auto note = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        return l;
    };
    scChyby_ = new QPlainTextEdit(this);
    scChyby_->setObjectName(QStringLiteral("scChyby"));
    scChyby_->setReadOnly(true);
    scChyby_->setMaximumHeight(70);
    scChyby_->setVisible(false);

    auto* save = new QPushButton(QStringLiteral("Uložit (F2)"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
    cancel->setObjectName(QStringLiteral("btStorno"));
    for (QPushButton* b : {save, cancel}) b->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &VatRowDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &VatRowDialog::save);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note(QStringLiteral("Nezadáte-li AÚ, budou se brát všechny AÚ pro zvolený SÚ.\n"
                                          "AÚ lze zadávat hvězdičkovou konvencí (např. 1** = 100 až 199).")));
    layout->addWidget(note(QStringLiteral("V těchto kódech lze uvádět hodnoty vývozu z JCD.\n"
                                          "Do textu účetní položky napište JCD a za ním částku vývozu v celých "
                                          "korunách (tvar JCDxxxxx).")));
    layout->addWidget(scChyby_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    style_form(this);
}

bool VatRowDialog::check() {
    const QStringList faults = vat_row_entry_faults(scRadek_->text(), scSU_->text(), scAU_->text());
    scChyby_->setPlainText(faults.join(QLatin1Char('\n')));
    scChyby_->setVisible(!faults.isEmpty());
    scChyby_->moveCursor(QTextCursor::Start);
    return faults.isEmpty();
}

void VatRowDialog::save() {
    if (check()) {
        accept();
        return;
    }
    QMessageBox::information(this, windowTitle(), QStringLiteral("Kontrola údajů neproběhla v pořádku."));
}

void VatRowDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

std::optional<VatRowAccount> VatRowDialog::edit(const VatRowAccount& entry) {
    scRadek_->setText(QString::number(entry.row));
    scSU_->setText(QString::number(entry.su));
    scAU_->setText(entry.au);
    check();
    guard_.remember();
    scRadek_->setFocus();
    scRadek_->selectAll();
    if (exec() != QDialog::Accepted) return std::nullopt;
    VatRowAccount typed = entry;
    typed.row = scRadek_->text().toInt();
    typed.su = scSU_->text().toInt();
    typed.au = scAU_->text().trimmed();
    return typed;
}

} // namespace morvel::ledger
