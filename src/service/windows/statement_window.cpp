#include "service/windows/statement_window.h"

#include "service/core/firm/service_session.h"
#include "service/core/statements/statement_definitions.h"
#include "service/core/tables/definition_tables.h"
#include "service/windows/dialog_kit.h"
#include "shared/widgets/form_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

namespace morvel::service {

StatementWindow::StatementWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm4"));
    setWindowTitle(QStringLiteral("Založení základních souborů pro rozvahu a výkaz zisku"));
    new QHBoxLayout(this);
    QPushButton* business = add_button(this, QStringLiteral("Button3"), QStringLiteral("Hospodářská"));
    QPushButton* contributory = add_button(this, QStringLiteral("Button2"), QStringLiteral("Příspěvková"));
    layout()->addWidget(add_back_button(this));
    connect(business, &QPushButton::clicked, this, [this] { create(business_statement_file_name()); });
    connect(contributory, &QPushButton::clicked, this,
            [this] { create(contributory_statement_file_name()); });
}

void StatementWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
}

void StatementWindow::create(const QString& file_name) {
    if (may_replace_ledger_table(file_name, statement_exists_question(file_name))) {
        QApplication::processEvents();
        create_statement_table(service_session().ledger_folder(), file_name);
        tell(this, statement_created_message());
    }
    accept();
}

} // namespace morvel::service
