#include "payroll/windows/outputs/pension_fund_window.h"

#include "payroll/core/control/pension_fund_record.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/drive_map.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/task_windows.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString fund_caption = QStringLiteral("Výstupy pro penzijní fond");

// Digit-only edits refuse anything else with a beep; texts only take their length.
QLineEdit* pension_entry(QWidget* parent, const char* name, int length, bool digits) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    if (digits) attach_integer_filter(e, minus_never, length);
    fit_edit_to_length(e);
    return e;
}

// A stored path may begin with a mapped drive letter; a bare name goes into the outputs folder.
QString pension_file_path(const QString& typed) {
    const QString path = DriveMap::load(module_state().morvel_ini_path()).resolve(typed.trimmed());
    if (QDir::isAbsolutePath(path)) return path;
    return QDir(module_state().outputs_folder).filePath(path);
}

} // namespace

PensionFundWindow::PensionFundWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm89"));
    setWindowTitle(window_caption(fund_caption));
    set_help_topic(this, QStringLiteral("mz_vystupy_pro_penzijni_fond"));
    auto* layout = new QVBoxLayout(this);
    period_ = new QLabel(this);
    period_->setObjectName(QStringLiteral("lbObdobi"));
    QFont bold = period_->font();
    bold.setBold(true);
    period_->setFont(bold);
    layout->addWidget(period_);
    month_label_ = new QLabel(this);
    month_label_->setObjectName(QStringLiteral("lbMesic"));
    month_label_->hide();

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_, 1);

    auto* list = new QWidget(pages_);
    list->setObjectName(QStringLiteral("tsSestava"));
    auto* listForm = new QFormLayout(list);
    listForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    listForm->addRow(QStringLiteral("Číslo penzijního fondu"), pension_entry(list, "Edit21", 2, true));
    listForm->addRow(QStringLiteral("Název penzijního fondu"), pension_entry(list, "Edit22", 30, false));
    listForm->addRow(QStringLiteral("Variabilní symbol - příspěvek účastníci"), pension_entry(list, "Edit23", 10, true));
    listForm->addRow(QStringLiteral("Variabilní symbol - příspěvek organizace"), pension_entry(list, "Edit24", 10, true));
    print_ = push(list, "Button3", QStringLiteral("Tisk"));
    connect(print_, &QPushButton::clicked, this, &PensionFundWindow::printList);
    listForm->addRow(QString(), print_);
    pages_->addTab(list, QStringLiteral("Sestava"));

    auto* file = new QWidget(pages_);
    file->setObjectName(QStringLiteral("tsSoubor"));
    auto* fileLayout = new QVBoxLayout(file);
    auto* groups = new QHBoxLayout;
    auto* employer = new QGroupBox(QStringLiteral("Zaměstnavatel"), file);
    auto* employerForm = new QFormLayout(employer);
    employerForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    employerForm->addRow(QStringLiteral("IČ"), pension_entry(employer, "Edit1", 10, true));
    employerForm->addRow(QStringLiteral("Kód"), pension_entry(employer, "Edit2", 10, true));
    employerForm->addRow(QStringLiteral("Název"), pension_entry(employer, "Edit3", 50, false));
    groups->addWidget(employer);
    auto* fund = new QGroupBox(QStringLiteral("Penzijní fond"), file);
    auto* fundForm = new QFormLayout(fund);
    fundForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fundForm->addRow(QStringLiteral("Číslo"), pension_entry(fund, "Edit4", 2, true));
    fundForm->addRow(QStringLiteral("IČ"), pension_entry(fund, "Edit5", 10, true));
    fundForm->addRow(QStringLiteral("Název"), pension_entry(fund, "Edit6", 30, false));
    groups->addWidget(fund);
    fileLayout->addLayout(groups);
    auto* pathLabel = new QLabel(QStringLiteral("Umístění a název výstupního souboru (např. C:\\Export\\Soubor1.txt)"), file);
    QLineEdit* path = pension_entry(file, "Edit10", 30, false);
    pathLabel->setBuddy(path);
    fileLayout->addWidget(pathLabel);
    fileLayout->addWidget(path);
    auto* payment = new QGroupBox(QStringLiteral("Platba"), file);
    auto* paymentForm = new QFormLayout(payment);
    paymentForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    paymentForm->addRow(QStringLiteral("KS"), pension_entry(payment, "Edit7", 4, true));
    paymentForm->addRow(QStringLiteral("VS"), pension_entry(payment, "Edit8", 10, true));
    paymentForm->addRow(QStringLiteral("SS"), pension_entry(payment, "Edit9", 10, true));
    fileLayout->addWidget(payment);
    write_ = push(file, "Button2", QStringLiteral("Vytvoř"));
    connect(write_, &QPushButton::clicked, this, &PensionFundWindow::writeFile);
    auto* writeRow = new QHBoxLayout;
    writeRow->addWidget(write_);
    writeRow->addStretch();
    fileLayout->addLayout(writeRow);
    fileLayout->addStretch();
    pages_->addTab(file, QStringLiteral("Soubor"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

QLineEdit* PensionFundWindow::edit(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name)); }

PensionFileEntries PensionFundWindow::fileEntries() const {
    auto t = [this](const char* name) { return edit(name)->text().trimmed(); };
    return {t("Edit1"), t("Edit2"), t("Edit3"), t("Edit4"), t("Edit5"), t("Edit6"), t("Edit7"), t("Edit8"), t("Edit9"),
            t("Edit10")};
}

PensionListEntries PensionFundWindow::listEntries() const {
    auto t = [this](const char* name) { return edit(name)->text().trimmed(); };
    return {t("Edit21"), t("Edit22"), t("Edit23"), t("Edit24")};
}

namespace {
// The record's fields in its order and the edits that show them.
constexpr const char* record_edits[] = {"Edit1", "Edit2", "Edit3", "Edit7", "Edit8", "Edit9", "Edit10", "Edit23", "Edit24"};
} // namespace

void PensionFundWindow::putRecord(const PensionFundRecord& record) {
    for (size_t i = 0; i < record.fields.size(); ++i) edit(record_edits[i])->setText(record.fields[i]);
}

void PensionFundWindow::takeRecord(PensionFundRecord& record) const {
    for (size_t i = 0; i < record.fields.size(); ++i) record.fields[i] = edit(record_edits[i])->text();
}

void PensionFundWindow::open(const PayrollSession& session, int month, PensionFundRecord& record) {
    session_ = &session;
    month_ = month;
    setWindowTitle(window_caption(fund_caption, session.firm_label));
    period_->setText(QStringLiteral("za měsíc  ") + month_name(month, session.year));
    month_label_->setText(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    putRecord(record);
    pages_->setCurrentIndex(0);
    edit("Edit21")->setFocus();
    exec();
    takeRecord(record);
}

void PensionFundWindow::refuse(const PensionEntryFault& fault) {
    payroll_messages().inform(fault.message);
    QLineEdit* e = edit(fault.edit.toLatin1().constData());
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->widget(i)->isAncestorOf(e)) pages_->setCurrentIndex(i);
    e->setFocus();
}

void PensionFundWindow::setBusy(bool busy) {
    write_->setEnabled(!busy);
    print_->setEnabled(!busy);
}

void PensionFundWindow::writeFile() {
    if (!session_) return;
    const PensionFileEntries entries = fileEntries();
    if (const auto fault = pension_file_fault(entries)) {
        refuse(*fault);
        return;
    }
    setBusy(true);
    try {
        store::Database payroll(session_->payroll_folder);
        const PensionFundFile file = pension_fund_file(pension_pay_list_rows(payroll, month_), session_->settings, entries,
                                                       month_, session_->year);
        save_pension_fund_file(pension_file_path(entries.path), file);
        if (!file.birth_number_faults.isEmpty()) payroll_messages().inform(file.birth_number_faults.join(QLatin1Char('\n')));
        payroll_messages().inform(file.confirmation());
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    setBusy(false);
}

void PensionFundWindow::printList() {
    if (!session_) return;
    const PensionListEntries entries = listEntries();
    if (const auto fault = pension_list_fault(entries)) {
        refuse(*fault);
        return;
    }
    setBusy(true);
    try {
        store::Database payroll(session_->payroll_folder);
        const auto rows = pension_list_rows(pension_pay_list_rows(payroll, month_), session_->settings,
                                            entries.fund_number.toInt());
        show_report_print(this, pension_list_report(),
                          pension_list_sources(rows, entries, period_->text(), firm_of(*session_), session_->year),
                          QStringLiteral("TForm105"));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    setBusy(false);
}

namespace {

// The record goes into the window and back after it closes, also when the clerk only looked.
void pension_fund_output(MonthlyOutputsWindow& hub) {
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    if (!payroll.tableExists(pay_list_name(hub.month()))) {
        payroll_messages().inform(
            QStringLiteral("Výplatní listina za měsíc %1 nebyla nalezena.").arg(month_name(hub.month(), s.year)));
        hub.focusMonth();
        return;
    }
    const QString path = pension_fund_path(s.payroll_folder);
    PensionFundRecord record = PensionFundRecord::load_or_empty(path);
    const QByteArray shown = record.to_bytes();
    hub.windows().get<PensionFundWindow>().open(s, hub.month(), record);
    if (record.to_bytes() != shown) record.save(path);
}

} // namespace

void register_pension_fund_output() { register_hub_output(QStringLiteral("Button20"), pension_fund_output); }

} // namespace morvel::payroll
