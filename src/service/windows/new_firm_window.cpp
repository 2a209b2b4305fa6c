#include "service/windows/new_firm_window.h"

#include "service/core/firm/service_session.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

TkvEdit* add_edit(QFormLayout* form, const QString& label, const QString& name, int length) {
    auto* edit = new TkvEdit;
    edit->setObjectName(name);
    if (length > 0) edit->setMaxLength(length);
    fit_edit_to_length(edit);
    auto* caption = new QLabel(label);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(caption, edit);
    return edit;
}

// The field shows what is typed in capitals, as the VAT number is stored. The typed edit puts
// keys in through setText, so the plain "edited" signal never comes.
void keep_upper_case(TkvEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

NewFirmWindow::NewFirmWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Založit novou firmu"));
    auto* form = new QFormLayout;
    scAdr1_ = add_edit(form, QStringLiteral("Název 1"), QStringLiteral("scAdr1"), 30);
    scAdr2_ = add_edit(form, QStringLiteral("Název 2"), QStringLiteral("scAdr2"), 30);
    scAdr3_ = add_edit(form, QStringLiteral("Obec a PSČ"), QStringLiteral("scAdr3"), 30);
    scIco_ = add_edit(form, QStringLiteral("IČO"), QStringLiteral("scIco"), 8);
    scIco_->setEditType(EditType::etBarCode);
    scDic_ = add_edit(form, QStringLiteral("DIČ"), QStringLiteral("scDic"), 14);
    keep_upper_case(scDic_);
    scDataRoot_ = add_edit(form, QStringLiteral("Kořenová složka"), QStringLiteral("scDataRoot"), 0);
    scDataRoot_->setEnabled(false);
    scFirma_ = add_edit(form, QStringLiteral("Složka"), QStringLiteral("scFirma"), 20);

    scChyby_ = new TkvMemo;
    scChyby_->setObjectName(QStringLiteral("scChyby"));
    scChyby_->setReadOnly(true);
    scChyby_->setStyleSheet(QStringLiteral("color: red;"));
    scChyby_->setMaximumHeight(90);

    acUlozit_ = add_action(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"),
                           QKeySequence(QStringLiteral("Ctrl+S")));
    QAction* storno =
        add_action(this, QStringLiteral("acStorno"), QStringLiteral("Storno"), QKeySequence(Qt::Key_Escape));
    connect(acUlozit_, &QAction::triggered, this, &NewFirmWindow::acUlozitExecute);
    connect(storno, &QAction::triggered, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(action_button(acUlozit_, QStringLiteral("btUlozit"), this));
    buttons->addWidget(action_button(storno, QStringLiteral("btStorno"), this));
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(scChyby_, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(bottom);

    for (TkvEdit* edit : {scAdr1_, scAdr2_, scAdr3_, scIco_, scDic_, scDataRoot_, scFirma_})
        connect(edit, &QLineEdit::textChanged, this, &NewFirmWindow::check_new_firm);
}

void NewFirmWindow::showEvent(QShowEvent* event) {
    style_form(this);
    for (TkvEdit* edit : {scAdr1_, scAdr2_, scAdr3_, scIco_, scDic_, scFirma_})
        edit->clear();
    scDataRoot_->setText(service_session().data_root());
    // The folder the firm goes into reads whole, within what a screen gives.
    scDataRoot_->setMinimumWidth(
        std::min(scDataRoot_->fontMetrics().horizontalAdvance(scDataRoot_->text()) + 24, 700));
    scAdr1_->setFocus();
    check_new_firm();
    QDialog::showEvent(event);
}

FirmAddress NewFirmWindow::address() const {
    return {scAdr1_->text(), scAdr2_->text(), scAdr3_->text(), scIco_->text(), scDic_->text()};
}

void NewFirmWindow::check_new_firm() {
    const QStringList faults = service::check_new_firm(scDataRoot_->text(), scFirma_->text(), address());
    scChyby_->setPlainText(faults.join(QLatin1Char('\n')));
    scChyby_->setVisible(!faults.isEmpty());
    scChyby_->moveCursor(QTextCursor::Start);
    acUlozit_->setEnabled(faults.isEmpty());
}

void NewFirmWindow::acUlozitExecute() {
    const QStringList faults = found_firm(scDataRoot_->text(), scFirma_->text(), address());
    if (!faults.isEmpty()) {
        scChyby_->setPlainText(faults.join(QLatin1Char('\n')));
        scChyby_->setVisible(true);
        return;
    }
    tell(this, QStringLiteral("Hotovo."));
    accept();
}

} // namespace morvel::service
