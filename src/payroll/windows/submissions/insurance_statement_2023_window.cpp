#include "payroll/windows/submissions/insurance_statement_2023_window.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/statement_settings_panel.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/core/xml/xml_structure.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kStatement2023Caption = QStringLiteral("Přehled o výši pojistného");

QLabel* value_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

InsuranceStatement2023Window::InsuranceStatement2023Window(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm148"));
    setWindowTitle(window_caption(kStatement2023Caption));
    set_help_topic(this, QStringLiteral("mz_pvpoj"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    panel_ = new StatementSettingsPanel(this);
    columns->addWidget(panel_, 3);

    auto* figures = new QFormLayout;
    auto* period = typed_edit(this, QStringLiteral("scObdobi"), EditType::etString, 7);
    period->setReadOnly(true);
    figures->addRow(QStringLiteral("Za období"), period);
    // The bases and premiums are crowns; the count of employees is not.
    for (const auto& [caption, name] : {std::pair{"Úhrn vyměřovacích základů", "scUhrnVymZakl"},
                                        std::pair{"Pojistné za zaměstnance", "scPojZamce"},
                                        std::pair{"Pojistné za zaměstnavatele", "scPojZamtele"}}) {
        TkvEdit* edit = optional_integer_edit(this, QLatin1String(name), 12, true);
        show_as_amount(edit, 0);
        figures->addRow(QString::fromUtf8(caption), edit);
    }
    figures->addRow(QStringLiteral("Počet zaměstnanců odečty"), optional_integer_edit(this, QStringLiteral("scKarantenaPocet"), 12));
    figures->addRow(QStringLiteral("Úhrn karanténních příspěvků"), typed_edit(this, QStringLiteral("scKarantenaSoucet"), EditType::etString, 12));
    auto* discount = new QGroupBox(QStringLiteral("Sleva na pojistném soc. poj. zamtele"), this);
    auto* discountForm = new QFormLayout(discount);
    discountRows_ = value_label(discount, "lbSlevaPocet");
    discountBase_ = value_label(discount, "lbSlevaZaklad");
    discount_ = value_label(discount, "lbSlevaSleva");
    discountForm->addRow(QStringLiteral("Počet"), discountRows_);
    discountForm->addRow(QStringLiteral("Základ"), discountBase_);
    discountForm->addRow(QStringLiteral("Sleva"), discount_);
    figures->addRow(discount);
    columns->addLayout(figures, 2);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    auto* create_button = push(this, "Button2", QStringLiteral("Vytvoř"));
    connect(create_button, &QPushButton::clicked, this, &InsuranceStatement2023Window::create);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(create_button);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(1100, sizeHint().height());
}

QString InsuranceStatement2023Window::field(const char* name) const {
    return findChild<QLineEdit*>(QLatin1String(name))->text();
}

void InsuranceStatement2023Window::open(const PayrollSession& session) {
    payroll_folder_ = session.payroll_folder;
    month_ = session.selected_month;
    year_ = session.year;
    setWindowTitle(window_caption(kStatement2023Caption, session.firm_label));
    panel_->focusFirst();
    panel_->load(read_statement_settings(payroll_folder_), QDate::currentDate());
    findChild<QLineEdit*>(QStringLiteral("scObdobi"))
        ->setText(QStringLiteral("%1/%2").arg(month_, 2, 10, QLatin1Char('0')).arg(year_));
    try {
        store::Database payroll(payroll_folder_);
        if (!payroll.tableExists(pay_list_name(month_))) {
            showFields(pvpoj2023_zeros());
            payroll_messages().inform(missing_pay_list_text(month_, year_) + QStringLiteral("\r\nBudou dosazeny nulové hodnoty."));
        } else {
            const double rate = employer_rate_2016_to_2024(month_, year_, session.settings.employer_social_rate,
                                                          session.statutory.employer_social_rate);
            showFields(pvpoj2023_fields(payroll, month_, rate));
        }
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    exec();
}

void InsuranceStatement2023Window::showFields(const Pvpoj2023Fields& f) {
    const std::pair<const char*, QString> edits[] = {{"scUhrnVymZakl", f.base},
                                                     {"scPojZamce", f.employee_premium},
                                                     {"scPojZamtele", f.employer_premium},
                                                     {"scKarantenaPocet", f.quarantine_count},
                                                     {"scKarantenaSoucet", f.quarantine_total}};
    for (const auto& [name, value] : edits) findChild<QLineEdit*>(QLatin1String(name))->setText(value);
    discountRows_->setText(f.discount_rows);
    discountBase_->setText(f.discount_base);
    discount_->setText(f.discount);
}

Pvpoj2023Fields InsuranceStatement2023Window::fields() const {
    return {field("scUhrnVymZakl"),    field("scPojZamce"),     field("scPojZamtele"),   field("scKarantenaPocet"),
            field("scKarantenaSoucet"), discountRows_->text(), discountBase_->text(), discount_->text()};
}

void InsuranceStatement2023Window::create() {
    const QString outputs = module_state().outputs_folder;
    const QDate today = QDate::currentDate();
    run_statement_step(this, [&] {
        const QByteArray bytes = pvpoj2023_document(panel_->settings(), fields(), month_, year_, today);
        const QString path = save_statement(outputs, pvpoj2023_file_name(today), bytes,
                                            {QStringLiteral("PVPOJ2023"), QStringLiteral("pvpoj2023.xsd")});
        payroll_messages().inform(QStringLiteral("Soubor byl uložen do složky %1\n%2")
                                      .arg(QDir::toNativeSeparators(outputs), QFileInfo(path).fileName()));
    });
}

void InsuranceStatement2023Window::done(int result) {
    keep_statement_settings(payroll_folder_, panel_->settings());
    QDialog::done(result);
}

} // namespace morvel::payroll
