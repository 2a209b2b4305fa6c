#include "payroll/windows/documents/employee_list_documents.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/file_error.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

ledger::FirmSetup firm_of(const PayrollSession& session) {
    store::Database ledger(session.ledger_folder);
    return ledger::read_firm_setup(ledger);
}

QPlainTextEdit* memo(QWidget* parent, const char* name, int height = 60) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setTabChangesFocus(true);
    m->setFixedHeight(height);
    return m;
}

QList<int> listed_or_current(const EmployeeDocumentSource& source, int employee) {
    return source.employees ? source.employees() : QList<int>{employee};
}

} // namespace

WorkAgreementWindow::WorkAgreementWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm135"), QStringLiteral("Dohoda o provedení práce"), std::move(source),
                             parent) {
    set_help_topic(this, QStringLiteral("mz_dokumenty_pracovnika"));
    auto* note = new QLabel(QStringLiteral("Pokud rozsah práce v daném roce nepřevýší 300 hodin, lze uzavřít Dohodu o provedení "
                                           "práce (DPP).\nDohoda o provedení práce se automaticky předvyplní osobními údaji "
                                           "vybraného zaměstnance a fixních položek."),
                            this);
    note->setWordWrap(true);
    body()->addWidget(note);
    auto* form = new QFormLayout;
    represented_ = new QLineEdit(this);
    represented_->setObjectName(QStringLiteral("scZastoupeny"));
    represented_->setMaxLength(100);
    work_ = memo(this, "scPrace");
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("scMistoVykonu"));
    place_->setMaxLength(100);
    duration_ = memo(this, "scDelkaTrvani");
    fill_duration_ = push(this, "btPredvyplnitDelku", QStringLiteral("Předvyplnit"));
    hours_ = new QSpinBox(this);
    hours_->setObjectName(QStringLiteral("scRozsahPrace"));
    hours_->setRange(0, 9999);
    hours_->setSuffix(QStringLiteral(" hod."));
    terms_ = memo(this, "scDalsiUjednani");
    fill_terms_ = push(this, "btPredvyplnitUjednani", QStringLiteral("Předvyplnit"));
    reward_ = new QLineEdit(this);
    reward_->setObjectName(QStringLiteral("scOdmena"));
    reward_->setValidator(new QDoubleValidator(0, 99999999, 2, reward_));
    account_ = new QLineEdit(this);
    account_->setObjectName(QStringLiteral("scUcet"));
    account_->setMaxLength(40);
    signed_at_ = new QLineEdit(this);
    signed_at_->setObjectName(QStringLiteral("scPodepsanoKde"));
    signed_at_->setMaxLength(60);
    signed_on_ = new QDateEdit(this);
    signed_on_->setObjectName(QStringLiteral("scPodepsanoDne"));
    signed_on_->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    signed_on_->setDate(QDate::currentDate());
    const auto with_fill = [this](QWidget* field, QPushButton* fill) {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field, 1);
        layout->addWidget(fill, 0, Qt::AlignTop);
        return row;
    };
    form->addRow(QStringLiteral("Zastoupený"), represented_);
    form->addRow(QStringLiteral("Práce"), work_);
    form->addRow(QStringLiteral("Místo výkonu práce"), place_);
    form->addRow(QStringLiteral("Délka trvání dohody"), with_fill(duration_, fill_duration_));
    form->addRow(QStringLiteral("Rozsah práce"), hours_);
    form->addRow(QStringLiteral("Další ujednání"), with_fill(terms_, fill_terms_));
    form->addRow(QStringLiteral("Výše odměny (Kč/hod)"), reward_);
    form->addRow(QStringLiteral("Poslat na účet"), account_);
    form->addRow(QStringLiteral("Podepsáno v"), signed_at_);
    form->addRow(QStringLiteral("Dne"), signed_on_);
    body()->addLayout(form);
    auto* hint = new QLabel(QStringLiteral("Pole umožňuje html příkazy, např. <b>zde bude tučné písmo</b>."), this);
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    body()->addWidget(hint);
    faults_ = new QLabel(this);
    faults_->setObjectName(QStringLiteral("scChyby"));
    faults_->setStyleSheet(QStringLiteral("color: red"));
    body()->addWidget(faults_);

    connect(fill_duration_, &QPushButton::clicked, this, [this] { duration_->setPlainText(work_agreement_duration_text); });
    connect(fill_terms_, &QPushButton::clicked, this, [this] { terms_->setPlainText(work_agreement_terms_text); });
    for (QLineEdit* e : {represented_, place_, reward_, account_, signed_at_})
        connect(e, &QLineEdit::textChanged, this, &WorkAgreementWindow::check);
    for (QPlainTextEdit* m : {work_, duration_, terms_}) connect(m, &QPlainTextEdit::textChanged, this, &WorkAgreementWindow::check);
    connect(hours_, &QSpinBox::valueChanged, this, &WorkAgreementWindow::check);
}

QString WorkAgreementWindow::dataIni() const {
    return resolve_path(source().session().firm_folder + QStringLiteral("/Data.ini"));
}

void WorkAgreementWindow::showEvent(QShowEvent* event) {
    EmployeeDocumentWindow::showEvent(event);
    WorkAgreement a;
    read_remembered_agreement(dataIni(), a);
    if (source().fixed_item)
        if (const std::optional<FixedItem> item = source().fixed_item()) fill_from_fixed_item(a, *item);
    represented_->setText(a.represented);
    work_->setPlainText(a.work);
    place_->setText(a.place);
    duration_->setPlainText(a.duration);
    hours_->setValue(a.hours);
    terms_->setPlainText(a.terms);
    signed_at_->setText(a.signed_at);
    reward_->setText(a.reward > 0 ? QString::number(a.reward) : QString());
    account_->setText(a.account);
    check();
}

WorkAgreement WorkAgreementWindow::entered() const {
    WorkAgreement a;
    a.represented = represented_->text();
    a.work = work_->toPlainText();
    a.place = place_->text();
    a.duration = duration_->toPlainText();
    a.hours = hours_->value();
    a.terms = terms_->toPlainText();
    a.signed_at = signed_at_->text();
    a.reward = QLocale::c().toDouble(QString(reward_->text()).replace(QLatin1Char(','), QLatin1Char('.')));
    a.account = account_->text();
    a.signed_on = signed_on_->date();
    return a;
}

QStringList WorkAgreementWindow::faults() const { return work_agreement_faults(entered()); }

void WorkAgreementWindow::check() {
    const QStringList found = faults();
    faults_->setText(found.join(QLatin1Char('\n')));
    faults_->setVisible(!found.isEmpty());
    previewButton()->setEnabled(found.isEmpty());
    fill_duration_->setVisible(duration_->toPlainText().trimmed().isEmpty());
    fill_terms_->setVisible(terms_->toPlainText().trimmed().isEmpty());
}

QString WorkAgreementWindow::templateName() const { return QStringLiteral("mz_dohoda_provedeni_prace.fr3"); }

bool WorkAgreementWindow::readyToPreview() {
    if (!faults().isEmpty()) return false;
    try {
        remember_agreement(dataIni(), entered());
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
    }
    return template_found(QStringLiteral("mz_dohoda_provedeni_prace.mrt"));
}

report::DataSources WorkAgreementWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    return work_agreement_sources(payroll, employee, entered(), firm_of(session));
}

EmploymentConfirmationWindow::EmploymentConfirmationWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm180"), QStringLiteral("Potvrzení o zaměstnání"), std::move(source), parent) {
    auto* note = new QLabel(QStringLiteral("Potvrzení o zaměstnání vybraného pracovníka."), this);
    body()->addWidget(note);
}

QString EmploymentConfirmationWindow::templateName() const { return QStringLiteral("mz_potvrzeni_01.fr3"); }

report::DataSources EmploymentConfirmationWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    return employee_cards_sources(payroll, QStringLiteral("karty_pracovniku"), {employee}, session.year, firm_of(session));
}

EmployeeCardPrintWindow::EmployeeCardPrintWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm179"), QStringLiteral("Karta pracovníka"), std::move(source), parent) {
    all_ = new QCheckBox(QStringLiteral("Všechny záznamy"), this);
    all_->setObjectName(QStringLiteral("cbVse"));
    body()->addWidget(all_);
}

QString EmployeeCardPrintWindow::templateName() const { return QStringLiteral("mz_karta_pracovnika.fr3"); }

report::DataSources EmployeeCardPrintWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    const QList<int> numbers = all_->isChecked() ? listed_or_current(source(), employee) : QList<int>{employee};
    return employee_cards_sources(payroll, QStringLiteral("karty_pracovniku"), numbers, session.year, firm_of(session));
}

NameListWindow::NameListWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm183"), QStringLiteral("Jmenný seznam pracovníků"), std::move(source), parent) {
    body()->addWidget(new QLabel(QStringLiteral("Pracovníci seznamu, jak jsou vybraní filtrem a seřazení."), this));
}

QString NameListWindow::templateName() const { return QStringLiteral("mz_jmenny_seznam_pracovniku.fr3"); }

report::DataSources NameListWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    return employee_cards_sources(payroll, QStringLiteral("Form183"), listed_or_current(source(), employee), session.year,
                                  firm_of(session));
}

SignatureListWindow::SignatureListWindow(EmployeeDocumentSource source, QWidget* parent)
    : EmployeeDocumentWindow(QStringLiteral("TForm184"), QStringLiteral("Podpisová listina"), std::move(source), parent) {
    auto* form = new QFormLayout;
    heading_ = new QLineEdit(this);
    heading_->setObjectName(QStringLiteral("scNadpis"));
    heading_->setMaxLength(100);
    text_ = memo(this, "scText", 90);
    form->addRow(QStringLiteral("Nadpis"), heading_);
    form->addRow(QStringLiteral("Uvozující text"), text_);
    body()->addLayout(form);
}

QString SignatureListWindow::templateName() const { return QStringLiteral("mz_podpisova_listina.fr3"); }

report::DataSources SignatureListWindow::sources(const PayrollSession& session, int employee) {
    store::Database payroll(session.payroll_folder);
    return signature_list_sources(payroll, listed_or_current(source(), employee), session.year, heading_->text(),
                                  text_->toPlainText(), firm_of(session));
}

EmployeeExportWindow::EmployeeExportWindow(EmployeeDocumentSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("TForm181"));
    setWindowTitle(QStringLiteral("Pracovníci - Export"));
    set_help_topic(this, QStringLiteral("mz_dokumenty_pracovnika"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("<b>Pracovníci - Export</b>"), this);
    layout->addWidget(heading);
    auto* note = new QLabel(QStringLiteral("Seznam pracovníků, jak ho ukazuje okno Pracovníci, se zapíše do souboru CSV "
                                           "(pole oddělená středníkem, texty v uvozovkách)."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* run = push(this, "btExport", QStringLiteral("Export"));
    buttons->addStretch();
    buttons->addWidget(run);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &EmployeeExportWindow::exportList);
}

QString EmployeeExportWindow::exportList() {
    QTableView* grid = source_.grid ? source_.grid() : nullptr;
    if (!grid) return {};
    try {
        const QString path = export_grid_to_csv(grid, QDir::home().filePath(QStringLiteral("Temp/Seznam pracovníků.csv")),
                                                QLatin1Char(';'), QLatin1Char('"'), true, QString());
        if (!path.isEmpty()) payroll_messages().inform(QStringLiteral("Export seznamu pracovníků proběhl v pořádku."));
        return path;
    } catch (const FileError& e) {
        payroll_messages().error(e.message());
        return {};
    }
}

} // namespace morvel::payroll
