#include "payroll/windows/jmhz/jmhz_hub_window.h"

#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/attributes_window.h"
#include "payroll/windows/jmhz/employer_registration_window.h"
#include "payroll/windows/jmhz/identifier_import_window.h"
#include "payroll/windows/jmhz/personnel_window.h"
#include "payroll/windows/jmhz/questionnaire_window.h"
#include "payroll/windows/jmhz/registration_submissions_window.h"
#include "payroll/windows/window_parts.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

JmhzHubWindow::JmhzHubWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TJmhz"));
    setWindowTitle(QStringLiteral("Jednotné měsíční hlášení (JMHZ) - Rozcestník"));
    set_help_topic(this, QStringLiteral("mz_jmhz"));
    auto* layout = new QVBoxLayout(this);
    const auto button = [&](const char* name, const QString& caption, auto action) {
        QPushButton* b = push(this, name, caption);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, [this, action] {
            try {
                action();
            } catch (const std::exception& error) {
                payroll_messages().error(QString::fromUtf8(error.what()));
            }
        });
        layout->addWidget(b);
        return b;
    };
    button("btDoregistrace", QStringLiteral("Doregistrace zaměstnavatele"),
           [this] { windows_.get<EmployerRegistrationWindow>().open(session_); });
    button("btNacteni", QStringLiteral("Načtení identifikačních údajů"),
           [this] { windows_.get<IdentifierImportWindow>().open(session_); });
    button("btDotaznik", QStringLiteral("Dotazník zaměstnance"), [this] { windows_.get<QuestionnaireWindow>().open(session_); });
    button("btPersonalistika", QStringLiteral("Personalistika"), [this] { windows_.get<PersonnelWindow>().open(session_); });
    button("btPodani", QStringLiteral("Podání Registrace zaměstnance"),
           [this] { windows_.get<RegistrationSubmissionsWindow>().open(session_); });
    button("btAtributy", QStringLiteral("Atributy"), [this] { openAttributes(); });
    QPushButton* help = button("btNapoveda", QStringLiteral("Nápověda"), [this] { show_help(QStringLiteral("mz_jmhz")); });
    layout->addSpacing(12);
    button("btZpet", QStringLiteral("Zpět"), [this] { reject(); });
    help->setFocus();
    resize(420, 380);
}

void JmhzHubWindow::open(const PayrollSession& session) {
    session_ = session;
    setWindowTitle(window_caption(QStringLiteral("Jednotné měsíční hlášení (JMHZ) - Rozcestník"), session.firm_label));
    findChild<QPushButton*>(QStringLiteral("btNapoveda"))->setFocus();
    exec();
}

void JmhzHubWindow::openAttributes() {
    if (!module_state().developer_mode) payroll_messages().inform(QStringLiteral("Pouze pro nahlížení."));
    windows_.get<AttributesWindow>().open(session_);
}

} // namespace morvel::payroll
