#include "payroll/main_window/payroll_main_window.h"

#include "payroll/main_window/payroll_help_topics.h"
#include "shared/widgets/window_front.h"
#include "shared/widgets/window_titles.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/firm_folders.h"
#include "payroll/core/control/ledger_link.h"
#include "payroll/core/control/month_closings.h"
#include "payroll/core/firm/payroll_firm_opening.h"
#include "payroll/core/menu/payroll_menu.h"
#include "payroll/core/fixed/fixed_items.h"
#include "payroll/windows/jmhz/jmhz_hub_window.h"
#include "payroll/windows/averages/holiday_averages_window.h"
#include "payroll/windows/averages/sickness_averages_window.h"
#include "payroll/windows/annual_tax/annual_tax_window.h"
#include "payroll/windows/netpay/net_pay_openers.h"
#include "payroll/windows/outputs/monthly_outputs_opener.h"
#include "payroll/windows/code_lists/external_inputs_window.h"
#include "payroll/windows/code_lists/insurers_window.h"
#include "payroll/windows/code_lists/machines_window.h"
#include "payroll/windows/code_lists/posting_rules_window.h"
#include "payroll/windows/employee_picker_window.h"
#include "payroll/windows/fixed/fixed_items_window.h"
#include "payroll/windows/item_statistics/item_statistics_opener.h"
#include "payroll/windows/summary_statistics/summary_statistics_opener.h"
#include "payroll/windows/summaries/cost_centre_summary_window.h"
#include "payroll/windows/gross/gross_wage_entry_window.h"
#include "payroll/windows/calendar/working_calendar_window.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/month_closings_window.h"
#include "payroll/windows/paylist/pay_list_parameters_window.h"
#include "payroll/windows/posting/posting_run_window.h"
#include "payroll/windows/submissions/statement_openers.h"
#include "platform/drive_map.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "payroll/windows/paylist/pay_list_structure_window.h"
#include "payroll/windows/wage_settings_window.h"
#include "payroll/windows/year_end_transfer_window.h"
#include "payroll/windows/wage_sheets/credit_sheet_window.h"
#include "payroll/windows/wage_sheets/wage_sheets_window.h"
#include "payroll/windows/attendance/attendance_windows.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kNoFirmLabel = QStringLiteral("Vyber firmu --->");

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #2F6FAF;"));
    return label;
}

} // namespace

namespace {
PayrollMessages message_boxes() {
    return {
        [](const QString& text) { QMessageBox::information(raising_window(), program_title(), text); },
        [](const QString& text) { show_error_window(text); },
    };
}
} // namespace

PayrollMessages& payroll_messages() {
    static PayrollMessages messages = message_boxes();
    return messages;
}

void reset_payroll_messages() { payroll_messages() = message_boxes(); }

PayrollMainWindow::PayrollMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
    register_payroll_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("mz"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const PayrollAction& def : payroll_actions()) {
        auto* action = new QAction(def.caption, this);
        action->setObjectName(def.name);
        // Alt+J, which the help names, is its button's underlined letter: a shortcut of the command
        // as well would bind the key twice and Qt would run neither.
        // The wage settings keep N whatever else the panels show; the kit's matching could leave them
        // only an accented letter.
        if (def.name == QLatin1String("acJmhz") || def.name == QLatin1String("acNastaveniParametru"))
            action->setIconText(QStringLiteral("&") + def.caption);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, name = def.name] { runAction(name); });
        actions_.insert(def.name, action);
    }
    auto* quit = new QAction(QStringLiteral("Konec"), this);
    quit->setObjectName(QStringLiteral("acKonec"));
    quit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);
    registerHandlers();
    buildTopBand();
    buildPanels();
    QMetaObject::connectSlotsByName(this);

    centre_on_first_show(this);
    configure_module(QStringLiteral("mz"), program_path);
    session_.firm = ledger::restore_current_firm(module_state());
    // The name becomes a path: only a firm folder's name (ending in the year) is taken.
    if (!is_firm_folder_name(session_.firm)) session_.firm.clear();
    if (session_.firm.isEmpty())
        showFirmState();
    else
        openFirm();
    setFixedSize(sizeHint().expandedTo(QSize(850, 558)));
}

void PayrollMainWindow::buildTopBand() {
    header_ = new FirmHeader(QStringLiteral("Mzdy"), this);
    header_->onChange = [this] { changeFirm(); };
    header_->onListClosed = [this] {
        if (session_.firm.isEmpty()) showFirmState();
    };
    header_->onChosen = [this](const QString& firm) { openChosenFirm(firm); };
    // The month stands beside the module's name.
    auto* row = static_cast<QHBoxLayout*>(header_->layout());
    // Alt+M reaches the month from wherever the focus is among the panels' buttons.
    auto* monthLabel = new QLabel(QStringLiteral("&Měsíc"), header_);
    monthLabel->setObjectName(QStringLiteral("lbMesic"));
    monthBox_ = new QSpinBox(header_);
    monthBox_->setObjectName(QStringLiteral("scMesicMezd"));
    monthBox_->setRange(1, 12);
    monthLabel->setBuddy(monthBox_);
    row->insertSpacing(1, 24);
    row->insertWidget(2, monthLabel);
    row->insertWidget(3, monthBox_);
    layout()->addWidget(header_);
}

void PayrollMainWindow::buildPanels() {
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pnMenu"));
    background_ = add_background_picture(body, QStringLiteral("imPozadi"), [this] { return session_.has_firm(); });
    auto* grid = new QHBoxLayout(body);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setSpacing(24);
    QVBoxLayout* columns[3];
    for (int p = 0; p < 3; ++p) {
        auto* panel = new QGroupBox(body);
        panel->setObjectName(QStringLiteral("pnPanel%1").arg(p + 1));
        fill_background(panel, Qt::white);
        columns[p] = new QVBoxLayout(panel);
        grid->addWidget(panel, 1, Qt::AlignTop);
    }
    QString lastHeading;
    for (const PayrollAction& def : payroll_actions()) {
        QVBoxLayout* column = columns[def.panel];
        if (def.heading != lastHeading) {
            if (column->count() > 0) column->addSpacing(12);
            column->addWidget(heading(def.heading, body));
            lastHeading = def.heading;
        }
        column->addWidget(menu_action_button(body, actions_.value(def.name)));
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(body, 1);
}

void PayrollMainWindow::registerHandlers() {
    handlers_.insert(QStringLiteral("acNastaveniParametru"), [this] { openWageSettings(); });
    handlers_.insert(QStringLiteral("acPracovnici"), [this] {
        auto& window = windows_.get<EmployeeListWindow>();
        window.load(session_);
        window.exec();
    });
    handlers_.insert(QStringLiteral("acPracovniKalendar"), [this] {
        auto& window = windows_.get<WorkingCalendarWindow>();
        window.load(session_, false);
        window.exec();
    });
    handlers_.insert(QStringLiteral("acUzaverky"), [this] { openMonthClosings(); });
    handlers_.insert(QStringLiteral("acEvidenceDochazky"), [this] {
        if (!session_.has_firm()) return payroll_messages().inform(QStringLiteral("Nejdříve vyberte firmu."));
        windows_.get<AttendanceListWindow>().open(session_);
    });
    handlers_.insert(QStringLiteral("acRocniPrevod"), [this] { windows_.get<YearEndTransferWindow>().open(session_); });
    handlers_.insert(QStringLiteral("acVypocetVyplat"), [this] {
        if (!open_net_pay(windows_, session_, QDate::currentDate().year())) monthBox_->setFocus();
    });
    handlers_.insert(QStringLiteral("acProhlizetZakladniSoubory"), [this] { open_wage_browser(windows_, session_); });
    handlers_.insert(QStringLiteral("acZuctovaniMezd"), [this] { preparePosting(false); });
    handlers_.insert(QStringLiteral("acZuctovaniMechanizace"), [this] { preparePosting(true); });
    handlers_.insert(QStringLiteral("acPortalCssz"), [this] { openPortal(); });
    handlers_.insert(QStringLiteral("acNastaveniVL"), [this] { openPayListParameters(); });
    handlers_.insert(QStringLiteral("acFixniPolozky"), [this] { openFixedItems(); });
    handlers_.insert(QStringLiteral("acPojistovnyFondy"), [this] { windows_.get<InsurersWindow>().openList(session_); });
    handlers_.insert(QStringLiteral("acStroje"), [this] { windows_.get<MachinesWindow>().openList(session_); });
    handlers_.insert(QStringLiteral("acExterniVstup"), [this] { windows_.get<ExternalInputsWindow>().openList(session_); });
    handlers_.insert(QStringLiteral("acNastaveniUcetnihoPredpisu"), [this] { openPostingRules(); });
    handlers_.insert(QStringLiteral("acHrubeMzdyNahrady"), [this] { openGrossWages(); });
    handlers_.insert(QStringLiteral("acRocniZuctovaniDane"), [this] { windows_.get<AnnualTaxWindow>().open(session_); });
    handlers_.insert(QStringLiteral("acPrehledOVysiPojistneho"), [this] { open_insurance_statement(windows_, session_); });
    handlers_.insert(QStringLiteral("acPotvrzeni"), [this] { open_insurer_notice(windows_, session_); });
    handlers_.insert(QStringLiteral("acJmhz"), [this] { windows_.get<JmhzHubWindow>().open(session_); });
    handlers_.insert(QStringLiteral("acPrumeryNaNahrady"), [this] {
        auto& window = windows_.get<HolidayAveragesWindow>();
        window.openPicker() = [this] { showEmployeePicker(); };
        window.open(session_);
    });
    handlers_.insert(QStringLiteral("acPrumeryNaNemoc"), [this] {
        auto& window = windows_.get<SicknessAveragesWindow>();
        window.openPicker() = [this] { showEmployeePicker(); };
        window.open(session_);
    });
    handlers_.insert(QStringLiteral("acSumarniStatistika"),
                     [this] { open_summary_statistics(windows_, session_, [this] { showEmployeePicker(); }); });
    handlers_.insert(QStringLiteral("acSumarPodleStredisek"), [this] {
        auto& window = windows_.get<CostCentreSummaryWindow>();
        window.openPicker = [this] { showEmployeePicker(); };
        window.open(session_);
    });
    handlers_.insert(QStringLiteral("acPolozkovaStatistika"),
                     [this] { open_item_statistics(windows_, session_, [this] { showEmployeePicker(); }); });
    handlers_.insert(QStringLiteral("acMzdoveListySeznamyPracovniku"), [this] {
        auto& window = windows_.get<WageSheetsWindow>();
        window.openPicker = [this] { showEmployeePicker(); };
        window.open(session_);
    });
    handlers_.insert(QStringLiteral("acZapoctoveListy"), [this] {
        auto& window = windows_.get<CreditSheetWindow>();
        window.openPicker = [this] { showEmployeePicker(); };
        window.open(session_);
    });
    handlers_.insert(QStringLiteral("acZakladniMesicniChody"),
                     [this] { open_monthly_outputs(windows_, session_, [this] { showEmployeePicker(); }); });
}

QString PayrollMainWindow::firmLabelText() const { return header_->firmText(); }

void PayrollMainWindow::runAction(const QString& name) {
    const PayrollAction* def = find_payroll_action(name);
    if (!def) return;
    if (const auto refusal = payroll_firm_guard(*def, session_.firm)) {
        payroll_messages().inform(*refusal);
        return;
    }
    // Without its pay list's layout the payroll has no tables yet: the layout comes first.
    if (def->needs_firm && layoutMissing_) {
        openFirm();
        if (layoutMissing_) {
            payroll_messages().inform(payroll_without_layout_text(session_.year));
            return;
        }
    }
    try {
        if (const auto handler = handlers_.constFind(name); handler != handlers_.constEnd())
            (*handler)();
        else
            payroll_messages().inform(not_available_text());
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
}

void PayrollMainWindow::openFirm() {
    setEnabled(false);
    session_.open = false;
    show_splash(QStringLiteral("Otevírám firmu %1...").arg(session_.firm));
    const PayrollDialogue dialogue{
        [](const QString& text) { payroll_messages().inform(text); },
        [](const QString& status) {
            if (!status.isEmpty()) show_splash(status);
        },
    };
    try {
        PayrollOpening opening = open_payroll_firm(session_, dialogue);
        layoutMissing_ = opening.missing_settings;
        if (opening.missing_settings) {
            // A new firm's payroll starts with the layout of its pay list; cancelled, the firm
            // stays without settings and is offered the layout again by the next task.
            hide_splash();
            setEnabled(true);  // the kept structure window is a child: disabled with it, it takes no key
            PayrollSettingsRecord record = session_.settings;
            if (windows_.get<PayListStructureWindow>().setUp(session_.payroll_folder, record)) {
                opening = open_payroll_firm(session_, dialogue);
                layoutMissing_ = opening.missing_settings;
            }
        }
        const QPixmap picture(opening.background_picture);
        if (!picture.isNull()) background_->setPixmap(picture);
        if (opening.end_program) {
            endRequested_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
    hide_splash();
    setEnabled(true);
    showFirmState();
}

void PayrollMainWindow::showFirmState() {
    header_->setFirmText(session_.has_firm() ? session_.firm_label : kNoFirmLabel);
    const QSignalBlocker quiet(monthBox_);
    monthBox_->setValue(session_.selected_month);
}

void PayrollMainWindow::on_scMesicMezd_valueChanged(int month) {
    session_.selected_month = month;
    session_.previous_month = month - 1;
}

void PayrollMainWindow::changeFirm() {
    const QString previous = session_.firm;
    if (!session_.firm_label.isEmpty()) labelBeforeChange_ = session_.firm_label;
    const QStringList firms = ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    session_.firm.clear();
    session_.open = false;
    header_->openFirmList(firms, previous);
}

void PayrollMainWindow::openChosenFirm(const QString& firm) {
    try {
        ledger::choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
    session_ = PayrollSession{};
    session_.firm = firm;
    openFirm();
    // The windows kept from before name the firm and year they were made for.
    if (session_.has_firm()) retitle_windows(labelBeforeChange_, session_.firm_label);
}

void PayrollMainWindow::openWageSettings() {
    auto& window = windows_.get<WageSettingsWindow>();
    window.load(session_);
    if (window.exec() == QDialog::Accepted) session_ = window.session();
}

void PayrollMainWindow::openMonthClosings() {
    auto& window = windows_.get<MonthClosingsWindow>();
    window.load(session_);
    window.exec();
}

void PayrollMainWindow::preparePosting(bool machinery) {
    if (ledger_elsewhere(session_.ledger_folder, session_.main_ledger_folder)) {
        if (const QString fault = main_ledger_files_fault(session_.main_ledger_folder); !fault.isEmpty()) {
            payroll_messages().inform(fault);
            return;
        }
        copy_main_ledger_control(session_.main_ledger_folder, session_.ledger_folder);
    }
    session_.ledger_control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(session_.ledger_folder));
    if (machinery) {
        windows_.get<MachinePostingWindow>().open(session_);
        return;
    }
    const int first_open_before = session_.first_open_month;
    windows_.get<WagePostingWindow>().open(session_);
    // The month after the last one posted is the one to work on next.
    session_.first_open_month = first_open_month(session_.settings.month_posted_marks);
    session_.selected_month = proposed_month(session_.first_open_month);
    session_.previous_month = last_closed_month(session_.first_open_month);
    showFirmState();
    if (const QString moved = month_closed_by_posting_text(first_open_before, session_.first_open_month, session_.year);
        !moved.isEmpty())
        payroll_messages().inform(moved);
}

void PayrollMainWindow::openPayListParameters() {
    auto& window = windows_.get<PayListParametersWindow>();
    window.openList(session_);
    session_.settings = window.layoutSession().settings;
    session_.statutory = window.layoutSession().statutory;
    store::Database payroll(resolve_path(session_.payroll_folder));
    session_.lookups.readColumnNames(payroll);
}

void PayrollMainWindow::openFixedItems() {
    if (const QString refusal = fixed_items_unavailable(session_.settings); !refusal.isEmpty()) {
        payroll_messages().inform(refusal);
        return;
    }
    auto& window = windows_.get<FixedItemsWindow>();
    window.openPicker = [this] { showEmployeePicker(); };
    window.open(session_);
}

void PayrollMainWindow::openPostingRules() {
    auto& window = windows_.get<PostingRulesWindow>();
    window.load(session_);
    window.showTable(PostingRuleTable::GrossWages);
    window.showParameters();
    window.exec();
    // The drive letter may now name another computer's ledger.
    session_.settings = window.settings();
    session_.main_ledger_folder = main_ledger_folder(session_.ledger_folder, session_.firm, session_.settings.ledger_drive,
                                                     module_state().install_root,
                                                     DriveMap::load(module_state().morvel_ini_path()));
}

void PayrollMainWindow::openGrossWages() {
    const int month = session_.selected_month;
    if (!month_work_allowed(MonthWork::GrossWages, month, session_)) {
        monthBox_->setFocus();
        return;
    }
    session_.processed_month = month;
    auto& window = windows_.get<GrossWageEntryWindow>();
    if (!window.prepare(session_)) return;
    window.exec();
    if (const QString message = window.finish(); !message.isEmpty()) payroll_messages().inform(message);
}

void PayrollMainWindow::showEmployeePicker() { windows_.get<EmployeePickerWindow>().showCards(session_); }

void PayrollMainWindow::openPortal() {
    const QString address = read_ini_string(module_state().morvel_ini_path(), QStringLiteral("mzdy"),
                                            QStringLiteral("eportal"), QStringLiteral("https://eportal.cssz.cz"));
    shell_open(address + QStringLiteral("/web/portal/fasBridge?formID=LoadForm.fo"));
}

void PayrollMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
    monthBox_->setFocus();
}

} // namespace morvel::payroll
