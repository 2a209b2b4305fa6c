#include "service/windows/cash_flow_window.h"

#include "service/core/firm/service_session.h"
#include "service/core/statements/cash_flow_definition.h"
#include "service/core/tables/definition_tables.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>

namespace morvel::service {

CashFlowWindow::CashFlowWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(QStringLiteral("Peněžní tok - založení definice"));
    auto* layout = new QVBoxLayout(this);
    what_ = new QLabel(this);
    what_->setObjectName(QStringLiteral("lbPopis"));
    what_->setWordWrap(true);
    what_->setMinimumWidth(what_->fontMetrics().averageCharWidth() * 60);
    layout->addWidget(what_);
    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buttons);
    auto* create = new QPushButton(QStringLiteral("Založit"), buttons);
    create->setObjectName(QStringLiteral("Button2"));
    row->addWidget(create);
    row->addStretch();
    row->addWidget(add_back_button(this));
    connect(create, &QPushButton::clicked, this, &CashFlowWindow::Button2Click);
}

void CashFlowWindow::showEvent(QShowEvent* event) {
    style_form(this);
    const QString firm = service_session().current_firm();
    what_->setText(QStringLiteral("Založí v účetnictví firmy %1 soubor %2 se 45 řádky přehledu o peněžních tocích: "
                                  "jejich texty, rozsahy účtů a způsob výpočtu. Z něj účetnictví tiskne sestavu "
                                  "„Peněžní tok“.\n\nExistující soubor se přepíše jen po potvrzení.")
                       .arg(firm.isEmpty() ? QStringLiteral("(žádná)") : firm.toUpper(), cash_flow_layout().fileName));
    QDialog::showEvent(event);
}

void CashFlowWindow::Button2Click() {
    if (may_replace_ledger_table(cash_flow_layout().fileName, cash_flow_exists_question())) {
        QApplication::processEvents();
        create_cash_flow_table(service_session().ledger_folder());
    }
    accept();
}

} // namespace morvel::service
