#include "payroll/windows/submissions/statement_before_2010_window.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/submissions/form_print.h"
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/statement_settings_panel.h"
#include "payroll/windows/submissions/statement_steps.h"
#include "payroll/windows/window_parts.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/field_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kBefore2010Caption = QStringLiteral("Přehled o výši pojistného a vyplacených dávkách");
const QString kSettingsSection = QStringLiteral("Data_Form117");

struct Before2010Edit {
    const char* name;  // the edit, "sc" and the print variable
    const char* label;
    QString StatementBefore2010::*value;
    int page;           // 1 "Pojistné", 2 "Náhrada mzdy a dávky"
    bool computed_only; // a total the window keeps
    bool count = false; // persons, days or cases; the others are crowns
};

const Before2010Edit kBefore2010Edits[] = {
    {"PojistneNemocZaklad", "Nemocenské a důchodové pojištění, příspěvek na SPZ: úhrn vyměřovacích základů",
     &StatementBefore2010::sickness_base, 1, false},
    {"PojistneNemocCastka", "Úhrn pojistného", &StatementBefore2010::sickness_premium, 1, false},
    {"PojistneDuchodZaklad", "Pojistné pouze na důchodové pojištění: úhrn vyměřovacích základů",
     &StatementBefore2010::pension_base, 1, false},
    {"PojistneDuchodCastka", "Úhrn pojistného na důchodové pojištění", &StatementBefore2010::pension_premium, 1, false},
    {"PojistneCelkem", "Pojistné celkem", &StatementBefore2010::total, 1, true},
    {"PocetZamestnancuSlevy", "Úhrn slev na pojistném podle § 21a zákona: počet zaměstnanců",
     &StatementBefore2010::discounted, 1, false, true},
    {"UhrnSlev", "Výše slevy", &StatementBefore2010::discounts, 1, false},
    {"MimoradnaSleva", "Mimořádná sleva na pojistném", &StatementBefore2010::extraordinary, 1, false},
    {"RozdilPojistnehoASlevy", "Rozdíl mezi pojistným celkem a slevami na pojistném", &StatementBefore2010::difference, 1,
     true},
    {"PocetZamestnancuCelkem", "Počet zaměstnanců", &StatementBefore2010::employees, 1, false, true},
    {"NahradaNeschop", "Úhrn zúčtov. náhrad mzdy", &StatementBefore2010::compensation, 2, false},
    {"NahradaNeschopPolovina", "1/2 zúčtov. náhrad mzdy", &StatementBefore2010::compensation_half, 2, false},
    {"DavkyNemocDnu", "Nemocenské: počet proplacených dnů", &StatementBefore2010::sickness_days, 2, false, true},
    {"DavkyNemocCastka", "Nemocenské: vyplacená částka", &StatementBefore2010::sickness_amount, 2, false},
    {"DavkyOcrDnu", "Ošetřovné: počet proplacených dnů", &StatementBefore2010::care_days, 2, false, true},
    {"DavkyOcrCastka", "Ošetřovné: vyplacená částka", &StatementBefore2010::care_amount, 2, false},
    {"DavkyPpmPripadu", "Peněžitá pomoc v mateřství: počet propl. případů", &StatementBefore2010::maternity_cases, 2, false, true},
    {"DavkyPpmCastka", "Peněžitá pomoc v mateřství: vyplacená částka", &StatementBefore2010::maternity_amount, 2, false},
    {"DavkyVyrovPripadu", "Vyrovnávací příspěvek v těhotenství a mateřství (program nepočítá): počet případů",
     &StatementBefore2010::equalisation_cases, 2, false, true},
    {"DavkyVyrovCastka", "Vyrovnávací příspěvek: vyplacená částka", &StatementBefore2010::equalisation_amount, 2, false},
    {"DavkyUhrn", "Celkem úhrn vyplacených dávek", &StatementBefore2010::benefits, 2, true},
    {"PojistneKUhrade", "POJISTNÉ K ÚHRADĚ", &StatementBefore2010::to_pay, 2, true},
};

QString month_key(const char* key, int month) {
    return QStringLiteral("%1%2").arg(QLatin1String(key)).arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

StatementBefore2010Window::StatementBefore2010Window(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm117"));
    setWindowTitle(window_caption(kBefore2010Caption));
    set_help_topic(this, QStringLiteral("mz_pvpoj"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    QFormLayout* more = add_employer_page(pages_, panel_, false);
    QWidget* employer = pages_->widget(0);
    rateCode_ = new QComboBox(employer);
    rateCode_->setObjectName(QStringLiteral("scKodSazby"));
    rateCode_->addItems({QStringLiteral("1 = základní"), QStringLiteral("2 = zvýšená")});
    rateCode_->setEnabled(false);
    more->addRow(QStringLiteral("Kód sazby pojistného"), rateCode_);
    officialForm_ = new QCheckBox(QStringLiteral("Tisk do originálního formuláře"), employer);
    officialForm_->setObjectName(QStringLiteral("scFormular"));
    more->addRow(officialForm_);

    QFormLayout* forms[2];
    const QString titles[] = {QStringLiteral("Pojistné"), QStringLiteral("Náhrada mzdy a dávky")};
    for (int p = 0; p < 2; ++p) {
        auto* page = new QWidget(pages_);
        forms[p] = new QFormLayout(page);
        pages_->addTab(page, titles[p]);
    }
    for (const Before2010Edit& e : kBefore2010Edits) {
        QWidget* page = pages_->widget(e.page);
        TkvEdit* edit = optional_integer_edit(page, QStringLiteral("sc%1").arg(QLatin1String(e.name)), 12, true);
        edit->setReadOnly(e.computed_only);
        if (!e.count) show_as_amount(edit, 0);
        if (!e.computed_only) connect(edit, &QLineEdit::textChanged, this, [this] { recompute(); });
        auto* label = new QLabel(QString::fromUtf8(e.label), page);
        label->setWordWrap(true);
        label->setBuddy(edit);
        forms[e.page - 1]->addRow(label, edit);
    }
    layout->addWidget(pages_);

    auto* buttons = new QHBoxLayout;
    auto* print = push(this, "btTisk", QStringLiteral("Náhled"));
    connect(print, &QPushButton::clicked, this, &StatementBefore2010Window::preview);
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(860, 640);
}

QString StatementBefore2010Window::text(const QString& edit) const { return findChild<QLineEdit*>(edit)->text(); }

void StatementBefore2010Window::open(const PayrollSession& session) {
    session_ = &session;
    setWindowTitle(window_caption(kBefore2010Caption, session.firm_label));
    pages_->setCurrentIndex(0);
    const QString ini = statutory_file_path(session.payroll_folder);
    panel_->load(read_statement_settings(session.payroll_folder), QDate::currentDate());
    shown_ = panel_->settings();
    panel_->focusFirst();
    findChild<QLineEdit*>(QStringLiteral("scObdobi"))
        ->setText(QStringLiteral("%1/%2").arg(session.selected_month, 2, 10, QLatin1Char('0')).arg(session.year));
    rateCode_->setCurrentIndex(
        read_ini_integer(ini, QStringLiteral("Legislativa2009"), QStringLiteral("KodSazbyPojistneho"), 1) == 2 ? 1 : 0);
    officialForm_->setChecked(read_ini_bool(ini, kSettingsSection, QStringLiteral("Formular"), false));
    compute();
    exec();
}

void StatementBefore2010Window::compute() {
    const PayrollSession& s = *session_;
    const QString ini = statutory_file_path(s.payroll_folder);
    const QString cases =
        QString::number(read_ini_integer(ini, kSettingsSection, month_key("DavkyVyrovPripadu", s.selected_month), 0));
    const QString amount =
        QString::number(read_ini_integer(ini, kSettingsSection, month_key("DavkyVyrovCastka", s.selected_month), 0));
    try {
        store::Database payroll(s.payroll_folder);
        if (!payroll.tableExists(pay_list_name(s.selected_month))) {
            showFields(statement_before_2010_zeros(cases, amount));
            payroll_messages().inform(missing_pay_list_text(s.selected_month, s.year) +
                                      QStringLiteral("\r\nBudou dosazeny nulové hodnoty."));
            return;
        }
        Before2010Rules rules;
        rules.rate_code = rateCode_->currentIndex() + 1;
        rules.compensation_columns[0] = s.statutory.sickness_compensation_column;
        rules.compensation_columns[1] = s.statutory.quarantine_compensation_column;
        rules.compensation_columns[2] = s.statutory.care_compensation_column;
        rules.compensation_columns[3] = s.statutory.maternity_compensation_column;
        QStringList problems;
        showFields(statement_before_2010(payroll, s.selected_month, s.year, rules, cases, amount, problems));
        if (!problems.isEmpty()) payroll_messages().inform(problems.join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void StatementBefore2010Window::showFields(const StatementBefore2010& f) {
    filling_ = true;
    for (const Before2010Edit& e : kBefore2010Edits)
        findChild<QLineEdit*>(QStringLiteral("sc%1").arg(QLatin1String(e.name)))->setText(f.*(e.value));
    filling_ = false;
}

StatementBefore2010 StatementBefore2010Window::fields() const {
    StatementBefore2010 f;
    for (const Before2010Edit& e : kBefore2010Edits) f.*(e.value) = text(QStringLiteral("sc%1").arg(QLatin1String(e.name)));
    return f;
}

void StatementBefore2010Window::recompute() {
    if (filling_) return;
    StatementBefore2010 f = fields();
    recompute_before_2010_totals(f);
    showFields(f);
}

void StatementBefore2010Window::preview() {
    // A figure left empty would print beside totals it no longer adds up to.
    const bool filled = run_statement_step(this, [this] {
        for (const Before2010Edit& e : kBefore2010Edits) {
            const QString name = QStringLiteral("sc%1").arg(QLatin1String(e.name));
            if (!e.computed_only && text(name).trimmed().isEmpty())
                throw StatementError(named_message(QString::fromUtf8(e.label), QStringLiteral("Není zadaná hodnota.")), name);
        }
    });
    if (!filled) return;
    report::DataSources sources = form_print_sources();
    for (const char* name : {"Obdobi", "OsszKod", "OsszNazev", "DatumVyplneni", "Nazev", "Ic", "VS", "Ulice", "CP", "Obec",
                             "Psc", "Stat", "BankovniSpojeni", "Prijmeni", "Jmeno", "Telefon"})
        sources.set(QLatin1String(name), text(QStringLiteral("sc%1").arg(QLatin1String(name))));
    sources.set(QStringLiteral("KodSazby"), QString::number(rateCode_->currentIndex() + 1));
    for (const Before2010Edit& e : kBefore2010Edits)
        sources.set(QLatin1String(e.name), text(QStringLiteral("sc%1").arg(QLatin1String(e.name))));
    show_template_print(this, officialForm_->isChecked() ? QStringLiteral("mz_002_form.fr3") : QStringLiteral("mz_002_blank.fr3"),
                        sources, objectName());
}

void StatementBefore2010Window::done(int result) {
    if (session_) {
        const int month = session_->selected_month;
        bool cases_ok = false, amount_ok = false;
        const int cases = text(QStringLiteral("scDavkyVyrovPripadu")).trimmed().toInt(&cases_ok);
        const int amount = text(QStringLiteral("scDavkyVyrovCastka")).trimmed().toInt(&amount_ok);
        if (!cases_ok || !amount_ok) {
            auto* wrong = findChild<QLineEdit*>(cases_ok ? QStringLiteral("scDavkyVyrovCastka") : QStringLiteral("scDavkyVyrovPripadu"));
            payroll_messages().inform(
                message_naming_field(wrong, QStringLiteral("Vyrovnávací příspěvek musí být zadán celými čísly.")));
            pages_->setCurrentIndex(2);
            wrong->setFocus();
            return;
        }
        try {
            // Only what the user changed is written: a window only looked at writes nothing.
            const QString ini = statutory_file_path(session_->payroll_folder);
            if (panel_->settings() != shown_) write_statement_settings(session_->payroll_folder, panel_->settings(), false);
            if (officialForm_->isChecked() != read_ini_bool(ini, kSettingsSection, QStringLiteral("Formular"), false))
                write_ini_bool(ini, kSettingsSection, QStringLiteral("Formular"), officialForm_->isChecked());
            for (const auto& [key, value] : {std::pair{month_key("DavkyVyrovPripadu", month), cases},
                                             std::pair{month_key("DavkyVyrovCastka", month), amount}})
                if (value != read_ini_integer(ini, kSettingsSection, key, 0)) write_ini_integer(ini, kSettingsSection, key, value);
        } catch (const FileError& e) {
            payroll_messages().error(e.message());
        }
    }
    QDialog::done(result);
}

} // namespace morvel::payroll
