#include "ledger/windows/parameter_statements/parameter_dialog.h"

#include "ledger/core/parameter_statements/parameter_text.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString statement_genitive(const QString& jaky_vykaz) {
    if (jaky_vykaz.contains(QStringLiteral("ROZVAHA"))) return QStringLiteral("ROZVAHY");
    if (jaky_vykaz.contains(QStringLiteral("VÝSLEDOVKA"))) return QStringLiteral("VÝSLEDOVKY");
    if (jaky_vykaz.contains(QStringLiteral("PŘÍLOHA"))) return QStringLiteral("PŘÍLOHY");
    return {};
}

QLabel* value_label(QWidget* owner, const char* name) {
    auto* l = new QLabel(owner);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

ParameterDialog::ParameterDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm58"));
    setWindowTitle(window_caption(QStringLiteral("Oprava kódu pro sestavení rozvahy")));
    lbVykaz_ = value_label(this, "lbVykaz");
    lbRadek_ = value_label(this, "lbRadek");
    lbOznaceni_ = value_label(this, "lbOznaceni");
    lbText_ = value_label(this, "lbText");
    lbTest_ = value_label(this, "lbTest");
    edParametr_ = new QLineEdit(this);
    edParametr_->setObjectName(QStringLiteral("edParametr"));
    edParametr_->setMaxLength(parameter_text_width);
    edParametr_->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    btUlozit_ = new QPushButton(QStringLiteral("Uložit"), this);
    btUlozit_->setObjectName(QStringLiteral("btUlozit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    connect(edParametr_, &QLineEdit::textChanged, this, &ParameterDialog::test);
    connect(btUlozit_, &QPushButton::clicked, this, &QDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("řádek:"), lbRadek_);
    form->addRow(QStringLiteral("označení:"), lbOznaceni_);
    form->addRow(QStringLiteral("t e x t :"), lbText_);
    form->addRow(QStringLiteral("kód k opravě:"), edParametr_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lbTest_, 1);
    buttons->addWidget(btUlozit_);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbVykaz_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(620, 220);
}

void ParameterDialog::setRow(const ParameterRow& row, StatementLayout layout) {
    row_ = row;
    layout_ = layout;
    lbVykaz_->setText(statement_genitive(row.jaky_vykaz));
    lbRadek_->setText(QString::number(row.radek));
    lbOznaceni_->setText(row.oznaceni.trimmed());
    lbText_->setText(row.text.trimmed());
    edParametr_->setText(row.parametr);
    test();
}

QString ParameterDialog::parameter() const {
    return edParametr_->text();
}

void ParameterDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    edParametr_->setFocus();
}

void ParameterDialog::test() {
    const auto fault = parameter_syntax_fault(row_.jaky_vykaz, row_.radek, edParametr_->text(), layout_);
    lbTest_->setText(fault ? QStringLiteral("chyba na posici %1").arg(*fault) : QStringLiteral("bez chyby"));
    lbTest_->setStyleSheet(fault ? QStringLiteral("color: red") : QString());
    btUlozit_->setEnabled(!fault);
}

} // namespace morvel::ledger
