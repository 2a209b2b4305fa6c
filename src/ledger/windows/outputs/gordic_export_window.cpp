#include "ledger/windows/outputs/gordic_export_window.h"

#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/main_window/ledger_messages.h"
#include "platform/drive_map.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/output_groups.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

const QString paths_section = QStringLiteral("Cesty");
const QString paths_key = QStringLiteral("Export");
const QString gordic_section = QStringLiteral("Gordic56Gg");
const QString processing_key = QStringLiteral("ICO_zpracovatele");
const QString accounting_key = QStringLiteral("ICO_uctujici");
// The receiving authority's address is a setting of its own; it has no built-in value.
const QString address_key = QStringLiteral("Adresa");

const QStringList identifier_items{
    QStringLiteral("0 připojí doklad k existujícímu dokladu"),
    QStringLiteral("1 připojí doklad k existujícímu dokladu"),
    QStringLiteral("2 přepíše existující doklad se stejnou licencí"),
    QStringLiteral("3 přepíše existující doklad bez ohledu na licenci"),
    QStringLiteral("4 vymaže kompletní měsíční data"),
    QStringLiteral("5 vymaže kompletní měsíční data a po vstupu přepočte stavy"),
    QStringLiteral("6 vymaže data podle měsíce a druhu dokladu"),
    QStringLiteral("7 vymaže data podle měsíce a druhu dokladu a po vstupu přepočte stavy")};

QString morvel_ini() { return module_state().morvel_ini_path(); }

QSpinBox* export_month_box(QWidget* parent, const char* name, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 12);
    box->setValue(value);
    return box;
}

// A button that does what its action does and is enabled with it.
QPushButton* action_push_button(QWidget* parent, QAction* action, const QString& name) {
    QPushButton* button = make_button(parent, name, action->text());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    button->setEnabled(action->isEnabled());
    return button;
}

void timed_note(const QString& text) { show_message_window(text, 2, style_colour::info, Qt::black); }

} // namespace

GordicExportWindow::GordicExportWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm179gordic"));
    setWindowTitle(QStringLiteral("Gordic 56Gg"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("scCesta"));
    folder_->setMinimumWidth(360);
    form->addRow(QStringLiteral("Složka a soubor"), folder_);
    file_ = new QLabel(QStringLiteral("zatím nevytvořen"), this);
    file_->setObjectName(QStringLiteral("lbSoubor"));
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString(), file_);
    processing_ = new QLineEdit(this);
    processing_->setObjectName(QStringLiteral("scIcoZpracovatele"));
    form->addRow(QStringLiteral("IČO zpracovatele"), processing_);
    accounting_ = new QLineEdit(this);
    accounting_->setObjectName(QStringLiteral("scIcoUctujici"));
    form->addRow(QStringLiteral("IČO účtující organizace"), accounting_);
    identifier_ = new QComboBox(this);
    identifier_->setObjectName(QStringLiteral("scIdentifikatorVstupu"));
    identifier_->addItems(identifier_items);
    form->addRow(QStringLiteral("Identifikátor vstupu"), identifier_);
    monthFrom_ = export_month_box(this, "scMesOd", 1);
    monthTo_ = export_month_box(this, "scMesDo", 12);
    auto* months = new QHBoxLayout;
    months->addWidget(monthFrom_);
    auto* dash = new QLabel(QStringLiteral("až"), this);
    dash->setBuddy(monthTo_);
    months->addWidget(dash);
    months->addWidget(monthTo_);
    months->addStretch();
    auto* periodLabel = new QLabel(QStringLiteral("Běžné období"), this);
    periodLabel->setBuddy(monthFrom_);
    form->addRow(periodLabel, months);
    opening_ = new QCheckBox(QStringLiteral("Zahrnout počáteční stavy"), this);
    opening_->setObjectName(QStringLiteral("scPS"));
    opening_->setChecked(true);
    form->addRow(QString(), opening_);
    layout->addLayout(form);

    export_ = new QAction(QStringLiteral("Vytvoř soubor"), this);
    export_->setObjectName(QStringLiteral("acExport"));
    connect(export_, &QAction::triggered, this, &GordicExportWindow::exportFile);
    turnovers_ = new QAction(QStringLiteral("Kontrolní obraty"), this);
    turnovers_->setObjectName(QStringLiteral("acZobrazitObraty"));
    connect(turnovers_, &QAction::triggered, this, &GordicExportWindow::showTurnovers);
    copy_ = new QAction(QStringLiteral("Kopírovat"), this);
    copy_->setObjectName(QStringLiteral("acCopyToClipboard"));
    connect(copy_, &QAction::triggered, this, &GordicExportWindow::copySubject);
    addActions({export_, turnovers_, copy_});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(action_push_button(this, export_, QStringLiteral("btVytvorSoubor")));
    buttons->addWidget(action_push_button(this, turnovers_, QStringLiteral("btKontrolniObraty")));
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* mail = new QFormLayout;
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("scAdresa"));
    mail->addRow(QStringLiteral("Odešlete na adresu"), address_);
    subject_ = new QLineEdit(this);
    subject_->setObjectName(QStringLiteral("scPredmet"));
    subject_->setMinimumWidth(360);
    auto* subjectRow = new QHBoxLayout;
    subjectRow->addWidget(subject_, 1);
    subjectRow->addWidget(action_push_button(this, copy_, QStringLiteral("btKopirovat")));
    auto* subjectLabel = new QLabel(QStringLiteral("S předmětem zprávy"), this);
    subjectLabel->setBuddy(subject_);
    mail->addRow(subjectLabel, subjectRow);
    layout->addLayout(mail);
    layout->addStretch();

    // What the check turnovers show belongs to the last export as it was asked for.
    for (QLineEdit* e : {processing_, accounting_}) connect(e, &QLineEdit::textChanged, this, &GordicExportWindow::exportChanged);
    connect(identifier_, &QComboBox::currentIndexChanged, this, &GordicExportWindow::exportChanged);
    for (QSpinBox* b : {monthFrom_, monthTo_}) connect(b, &QSpinBox::valueChanged, this, &GordicExportWindow::exportChanged);
    connect(opening_, &QCheckBox::toggled, this, &GordicExportWindow::exportChanged);
    style_form(this);
    register_output_window(this);
}

void GordicExportWindow::exportChanged() { turnovers_->setEnabled(false); }

void GordicExportWindow::readSettings() {
    QString firm_ico;
    if (session_.isOpen()) firm_ico = read_firm_setup(session_.database()).ico.trimmed();
    folder_->setText(read_ini_string(morvel_ini(), paths_section, paths_key, QDir::home().filePath(QStringLiteral("MorvelExport"))));
    processing_->setText(read_ini_string(morvel_ini(), gordic_section, processing_key, firm_ico));
    accounting_->setText(read_ini_string(morvel_ini(), gordic_section, accounting_key, firm_ico));
    address_->setText(read_ini_string(morvel_ini(), gordic_section, address_key, QString()));
}

void GordicExportWindow::writeSettings() const {
    write_ini_string(morvel_ini(), paths_section, paths_key, folder_->text());
    write_ini_string(morvel_ini(), gordic_section, processing_key, processing_->text());
    write_ini_string(morvel_ini(), gordic_section, accounting_key, accounting_->text());
    write_ini_string(morvel_ini(), gordic_section, address_key, address_->text());
}

void GordicExportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowTitle(window_caption(QStringLiteral("Vstup do programu UCR (formát Gordic 56Gg)"), session_.firmLabel));
    readSettings();
    subject_->clear();
    for (QWidget* w : {static_cast<QWidget*>(address_), static_cast<QWidget*>(subject_)}) w->setEnabled(false);
    copy_->setEnabled(false);
    turnovers_->setEnabled(false);
    identifier_->setCurrentIndex(0);
    monthFrom_->setFocus();
}

void GordicExportWindow::hideEvent(QHideEvent* event) {
    try {
        writeSettings();
    } catch (const std::exception& e) {
        report_error(QString::fromUtf8(e.what()));
    }
    QDialog::hideEvent(event);
}

GordicEntries GordicExportWindow::entries() const {
    GordicEntries e;
    e.processing_ico = processing_->text();
    e.accounting_ico = accounting_->text();
    e.input_identifier = identifier_->currentText().isEmpty() ? QLatin1Char('0') : identifier_->currentText().at(0);
    e.month_from = monthFrom_->value();
    e.month_to = monthTo_->value();
    e.opening_balances = opening_->isChecked();
    return e;
}

void GordicExportWindow::exportFile() {
    if (!session_.isOpen()) return;
    const QDateTime now = QDateTime::currentDateTime();
    try {
        GordicExport exported = gordic_export(session_.database(), session_.year, entries(), now.date());
        const QString name = gordic_file_name(now);
        const QString folder = DriveMap::load(morvel_ini()).resolve(folder_->text().trimmed());
        path_ = save_gordic_export(folder, name, exported);
        exported_ = std::move(exported);
        file_->setText(name);
    } catch (const std::exception& e) {
        report_error(QString::fromUtf8(e.what()));
        return;
    }
    subject_->setText(gordic_subject(monthFrom_->value(), session_.year, now, read_firm_setup(session_.database()).ico));
    address_->setEnabled(true);
    subject_->setEnabled(true);
    copy_->setEnabled(true);
    timed_note(QStringLiteral("Byl vytvořen soubor     ") + file_->text());
    turnovers_->setEnabled(true);
}

void GordicExportWindow::showTurnovers() {
    show_template_print(this, gordic_turnovers_template, gordic_turnover_sources(exported_.turnovers, session_.firm, session_.year),
                        objectName());
}

void GordicExportWindow::copySubject() {
    QGuiApplication::clipboard()->setText(subject_->text());
    subject_->setCursorPosition(0);
    timed_note(QStringLiteral("Text byl zkopírován do schránky."));
}

} // namespace morvel::ledger
