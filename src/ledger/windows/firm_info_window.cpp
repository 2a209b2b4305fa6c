/*
 * Fills a small form from a FirmSetup and reads it back. One table, kFields, ties each label,
 * object name and length limit to a FirmSetup member, and the constructor, setSetup and setup all
 * loop over it. The line edits are not kept as members: edit() finds them again by object name.
 * Nothing is checked or stored here; the buttons only end the dialog as accepted or rejected.
 */
#include "ledger/windows/firm_info_window.h"

#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

struct SetupField {
    const char* label;
    const char* name;
    int max_length;
    // Pointer to a member, so one loop can reach any column: setup.*field.column is setup.ico for
    // the "scIco" row.
    QString FirmSetup::*column;
};

const SetupField kFields[] = {
    {"Název", "scAdr1", 30, &FirmSetup::adr1}, {"Ulice", "scAdr2", 30, &FirmSetup::adr2},
    {"Obec", "scAdr3", 30, &FirmSetup::adr3},  {"IČO", "scIco", 8, &FirmSetup::ico},
    {"DIČ", "scDic", 14, &FirmSetup::dic},
};

QPushButton* add_button(QWidget* owner, QHBoxLayout* row, const QString& name, const QString& text,
                        const QKeySequence& key) {
    auto* button = new QPushButton(text, owner);
    button->setObjectName(name);
    button->setShortcut(key);
    // QDialog makes its push buttons auto-default, and Enter in an edit would then press one of
    // them.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

FirmInfoWindow::FirmInfoWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm15"));
    setWindowTitle(window_caption(QStringLiteral("Základní informace o firmě")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    for (const SetupField& field : kFields) {
        auto* e = new TkvEdit(this);
        e->setObjectName(QString::fromLatin1(field.name));
        e->setMaxLength(field.max_length);
        fit_edit_to_length(e);
        form->addRow(QString::fromUtf8(field.label), e);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* save =
        add_button(this, buttons, QStringLiteral("btUlozit"), QStringLiteral("Uložit"), Qt::Key_F2);
    QPushButton* back =
        add_button(this, buttons, QStringLiteral("btZpet"), QStringLiteral("Zpět"), Qt::Key_Escape);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* FirmInfoWindow::edit(const char* name) const {
    // The names in kFields are also the lookup keys: renaming "scAdr1" there means changing
    // showEvent too.
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void FirmInfoWindow::setSetup(const FirmSetup& setup) {
    for (const SetupField& field : kFields)
        edit(field.name)->setText(setup.*field.column);
}

FirmSetup FirmInfoWindow::setup() const {
    FirmSetup setup;
    for (const SetupField& field : kFields)
        setup.*field.column = edit(field.name)->text();
    return setup;
}

void FirmInfoWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
    edit("scAdr1")->setFocus();
}

} // namespace morvel::ledger
