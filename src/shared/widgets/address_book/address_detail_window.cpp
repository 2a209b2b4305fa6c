#include "shared/widgets/address_book/address_detail_window.h"

#include "shared/core/address_book/address_entry.h"
#include "shared/core/address_book/register_transfer.h"
#include "shared/widgets/address_book/register_window.h"
#include "shared/core/company_numbers.h"
#include "shared/core/desktop_open.h"
#include "shared/widgets/kv_edit.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace morvel {

namespace {

struct AddressFieldDef {
    const char* name;
    EditType kind;
    int max_length;
    QString AddressEntry::*member;
};

const AddressFieldDef fields[] = {
    {"scIco", EditType::etBarCode, 8, &AddressEntry::ico},
    {"scRadek1", EditType::etString, 30, &AddressEntry::radek1},
    {"scRadek2", EditType::etString, 30, &AddressEntry::radek2},
    {"scRadek3", EditType::etString, 30, &AddressEntry::radek3},
    {"scPsc", EditType::etString, 6, &AddressEntry::psc},
    {"scRadek4", EditType::etString, 30, &AddressEntry::radek4},
    {"scDic", EditType::etString, 15, &AddressEntry::dic},
    {"scBankovniUcet", EditType::etString, 20, &AddressEntry::bankovni_ucet},
    {"scKodBanky", EditType::etInteger, 4, &AddressEntry::kod_banky},
    {"scCislo", EditType::etInteger, 6, &AddressEntry::cislo},
    {"scZkracenyNazev", EditType::etString, 50, &AddressEntry::zkraceny_nazev},
    {"scSuOd", EditType::etInteger, 3, &AddressEntry::su_od},
    {"scAuOd", EditType::etInteger, 3, &AddressEntry::au_od},
    {"scStOd", EditType::etInteger, 2, &AddressEntry::st_od},
    {"scSudo", EditType::etInteger, 3, &AddressEntry::su_do},
    {"scAuDo", EditType::etInteger, 3, &AddressEntry::au_do},
    {"scStDo", EditType::etInteger, 2, &AddressEntry::st_do},
};

QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

} // namespace

AddressDetailWindow::AddressDetailWindow(QWidget* parent)
    : DetailDialog(QStringLiteral("TFAdresyDet"), QStringLiteral("Adresa detail"), parent) {
    for (const AddressFieldDef& def : fields) {
        auto* e = new TkvEdit(this);
        e->setObjectName(QLatin1String(def.name));
        e->setEditType(def.kind);
        e->setMaxLength(def.max_length);
        // A number is named for its message: its labels do not name it alone.
        for (const AddressNumberField& number : address_number_fields())
            if (number.member == def.member) e->setAccessibleName(QString::fromUtf8(number.caption));
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!filling_) check_address_entry();
        });
    }
    edit("scCislo")->setNegative(true);

    QGridLayout* g = form();
    g->addWidget(label(this, QStringLiteral("IČO")), 0, 0);
    place(edit("scIco"), 0, 1);
    ares_ = new QAction(QStringLiteral("ARES"), this);
    ares_->setObjectName(QStringLiteral("acAres"));
    connect(ares_, &QAction::triggered, this, &AddressDetailWindow::ares);
    auto* ares_button = new QPushButton(ares_->text(), this);
    ares_button->setObjectName(QStringLiteral("btAres"));
    connect(ares_button, &QPushButton::clicked, ares_, &QAction::trigger);
    connect(ares_, &QAction::changed, ares_button,
            [this, ares_button] { ares_button->setEnabled(ares_->isEnabled()); });
    auto* registry_button = new QPushButton(QStringLiteral("Registry"), this);
    registry_button->setObjectName(QStringLiteral("btRegistry"));
    connect(registry_button, &QPushButton::clicked, this, &AddressDetailWindow::registry);
    g->addWidget(ares_button, 0, 2);
    g->addWidget(registry_button, 0, 3);
    const std::pair<const char*, const char*> lines[] = {
        {"Název", "scRadek1"}, {"Dodatek", "scRadek2"}, {"Ulice", "scRadek3"}};
    int row = 1;
    for (const auto& [text, name] : lines) {
        g->addWidget(label(this, QString::fromUtf8(text)), row, 0);
        g->addWidget(edit(name), row++, 1, 1, 3);
    }
    g->addWidget(label(this, QStringLiteral("PSČ, Obec")), row, 0);
    place(edit("scPsc"), row, 1);
    g->addWidget(edit("scRadek4"), row++, 2, 1, 2);
    g->addWidget(label(this, QStringLiteral("DIČ")), row, 0);
    place(edit("scDic"), row++, 1);
    g->addWidget(label(this, QStringLiteral("Účet")), row, 0);
    g->addWidget(edit("scBankovniUcet"), row, 1, 1, 2);
    place(edit("scKodBanky"), row++, 3);
    g->addWidget(label(this, QStringLiteral("Číslo")), row, 0);
    place(edit("scCislo"), row, 1);
    g->addWidget(label(this, QStringLiteral("-1 pro vlastní adresu")), row++, 2, 1, 2);
    g->addWidget(label(this, QStringLiteral("Zkrác. název")), row, 0);
    g->addWidget(edit("scZkracenyNazev"), row++, 1, 1, 3);
    g->addWidget(label(this, QStringLiteral("SU")), row, 1);
    g->addWidget(label(this, QStringLiteral("AU")), row, 2);
    g->addWidget(label(this, QStringLiteral("Stř.")), row++, 3);
    g->addWidget(label(this, QStringLiteral("Saldokonto odběratelů se účtuje na")), row, 0);
    place(edit("scSuOd"), row, 1);
    place(edit("scAuOd"), row, 2);
    place(edit("scStOd"), row++, 3);
    g->addWidget(label(this, QStringLiteral("Saldokonto dodavatelů se účtuje na")), row, 0);
    place(edit("scSudo"), row, 1);
    place(edit("scAuDo"), row, 2);
    place(edit("scStDo"), row, 3);

    connect(edit("scIco"), &QLineEdit::textChanged, this,
            [this](const QString& text) { ares_->setEnabled(is_valid_ico(text)); });
    connect(edit("scRadek1"), &QLineEdit::editingFinished, this, [this] {
        if (edit("scZkracenyNazev")->text().trimmed().isEmpty())
            edit("scZkracenyNazev")->setText(edit("scRadek1")->text());
    });
    ares_->setEnabled(false);
}

TkvEdit* AddressDetailWindow::edit(const char* name) const {
    return findChild<TkvEdit*>(QLatin1String(name));
}

void AddressDetailWindow::place(TkvEdit* e, int row, int column) {
    form()->addWidget(e, row, column);
}

void AddressDetailWindow::set_entry(store::Database& db, const AddressEntry& entry,
                                    std::optional<qint64> editing) {
    db_ = &db;
    editing_ = editing;
    filling_ = true;
    // Focus first on the IČO, so that showing the window again does not leave "Název" anew.
    edit("scIco")->setFocus();
    for (const AddressFieldDef& def : fields)
        edit(def.name)->setText(entry.*def.member);
    filling_ = false;
    ares_->setEnabled(is_valid_ico(entry.ico));
    check_address_entry();
}

AddressEntry AddressDetailWindow::entry() const {
    AddressEntry e;
    for (const AddressFieldDef& def : fields)
        e.*def.member = edit(def.name)->text();
    return e;
}

void AddressDetailWindow::check_address_entry() {
    if (db_) set_messages(morvel::check_address_entry(*db_, entry(), editing_));
}

void AddressDetailWindow::ares() {
    if (!register_window_) register_window_ = new RegisterWindow(this);
    register_window_->set_ico(edit("scIco")->text());
    if (register_window_->exec() != QDialog::Accepted || !register_window_->subject_found()) return;
    AddressLines lines{edit("scRadek1")->text(), edit("scRadek2")->text(), edit("scRadek3")->text(),
                       edit("scRadek4")->text(), edit("scPsc")->text(),    edit("scDic")->text()};
    lines = transfer_register_values(register_window_->found(), register_window_->choice(), lines);
    edit("scRadek1")->setText(lines.name);
    edit("scRadek2")->setText(lines.addition);
    edit("scRadek3")->setText(lines.street);
    edit("scRadek4")->setText(lines.town);
    edit("scPsc")->setText(lines.postcode);
    edit("scDic")->setText(lines.dic);
}

void AddressDetailWindow::registry() {
    shell_open(register_web_url(register_settings(), edit("scIco")->text()));
}

void AddressDetailWindow::showEvent(QShowEvent* event) {
    DetailDialog::showEvent(event);
    edit("scIco")->setFocus();
}

} // namespace morvel
