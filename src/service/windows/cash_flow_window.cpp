#include "service/windows/cash_flow_window.h"

#include "service/firm/service_session.h"
#include "service/logic/cash_flow_definition.h"
#include "service/tables/definition_tables.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

namespace morvel::service {

CashFlowWindow::CashFlowWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm20"));
    setWindowTitle(QStringLiteral("Založení základního souboru"));
    new QHBoxLayout(this);
    QPushButton* create = add_button(this, QStringLiteral("Button2"), QStringLiteral("Založit"));
    layout()->addWidget(add_back_button(this));
    connect(create, &QPushButton::clicked, this, &CashFlowWindow::Button2Click);
}

void CashFlowWindow::showEvent(QShowEvent* event) {
    style_form(this);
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
