#include "ledger/windows/saldo/vat_number_saldo_window.h"

#include "ledger/windows/books/month_edits.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/vat_number_saldo.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/output_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QLineEdit* amount_edit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(20);
    attach_decimal_filter(edit, minus_first_only, 20, 2);
    fit_edit_to_length(edit);
    return edit;
}

QLineEdit* accounts_edit(QWidget* parent, const QString& name, const QString& value) {
    auto* edit = new QLineEdit(value, parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("321,325,326,379")));
    return edit;
}

} // namespace

VatNumberSaldoWindow::VatNumberSaldoWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm197"));
    setWindowTitle(window_caption(QStringLiteral("Saldokonto podle DIČ")));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    mesicOd_ = month_edit(this, QStringLiteral("scMesicOd"), 2);
    mesicDo_ = month_edit(this, QStringLiteral("scMesicDo"), 2);
    mesicOd_->setText(QStringLiteral("1"));
    mesicDo_->setText(QStringLiteral("12"));
    odbDod_ = new QComboBox(this);
    odbDod_->setObjectName(QStringLiteral("scOdbDod"));
    odbDod_->addItems({QStringLiteral("Dodavatelů"), QStringLiteral("Odběratelů")});
    dod_ = accounts_edit(this, QStringLiteral("scDod"), QStringLiteral("321"));
    odb_ = accounts_edit(this, QStringLiteral("scOdb"), QStringLiteral("311"));
    castkaOd_ = amount_edit(this, QStringLiteral("scCastkaOd"));
    castkaDo_ = amount_edit(this, QStringLiteral("scCastkaDo"));
    trideni_ = new QComboBox(this);
    trideni_->setObjectName(QStringLiteral("scTrideni"));
    trideni_->addItems({QStringLiteral("DIČ"), QStringLiteral("Součtu sestupně"), QStringLiteral("Součtu vzestupně"),
                        QStringLiteral("Názvu firmy")});
    skrytNuly_ = new QCheckBox(QStringLiteral("Skrýt nulové součty"), this);
    skrytNuly_->setObjectName(QStringLiteral("scSkrytNuly"));

    grid->addWidget(labelled(this, QStringLiteral("Měsíc od-do"), mesicOd_), 0, 0);
    grid->addWidget(mesicOd_, 0, 1);
    grid->addWidget(mesicDo_, 0, 2);
    grid->addWidget(labelled(this, QStringLiteral("Typ saldokonta"), odbDod_), 1, 0);
    grid->addWidget(odbDod_, 1, 1, 1, 2);
    grid->addWidget(labelled(this, QStringLiteral("Účty oddělené čárkami"), dod_), 2, 0);
    grid->addWidget(labelled(this, QStringLiteral("dodavatelé"), dod_), 2, 1);
    grid->addWidget(dod_, 2, 2);
    grid->addWidget(labelled(this, QStringLiteral("odběratelé"), odb_), 3, 1);
    grid->addWidget(odb_, 3, 2);
    grid->addWidget(labelled(this, QStringLiteral("Částka od - do"), castkaOd_), 4, 0);
    grid->addWidget(castkaOd_, 4, 1);
    grid->addWidget(castkaDo_, 4, 2);
    grid->addWidget(labelled(this, QStringLiteral("Třídění podle"), trideni_), 5, 0);
    grid->addWidget(trideni_, 5, 1, 1, 2);
    grid->addWidget(skrytNuly_, 6, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    QPushButton* preview = make_button(this, QStringLiteral("btNahled"), QStringLiteral("Náhled"));
    connect(preview, &QPushButton::clicked, this, &VatNumberSaldoWindow::acNahled);
    layout->addWidget(preview, 0, Qt::AlignLeft);
    layout->addStretch();
    style_form(this);
    register_output_window(this);
}

VatSaldoInput VatNumberSaldoWindow::input() const {
    VatSaldoInput in;
    in.month_from = mesicOd_->text();
    in.month_to = mesicDo_->text();
    in.suppliers = odbDod_->currentIndex() == 0;
    in.supplier_accounts = dod_->text();
    in.customer_accounts = odb_->text();
    in.amount_from = castkaOd_->text();
    in.amount_to = castkaDo_->text();
    in.order = VatSaldoOrder(std::max(0, trideni_->currentIndex()));
    in.hide_zero = skrytNuly_->isChecked();
    return in;
}

void VatNumberSaldoWindow::acNahled() {
    const VatSaldoResult result = vat_number_saldo(session_.database(), session_.year, input());
    show_template_print(this, vat_number_saldo_template, vat_number_saldo_sources(result, session_.year), objectName());
}

} // namespace morvel::ledger
