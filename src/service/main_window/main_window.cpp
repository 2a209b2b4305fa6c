#include "service/main_window/main_window.h"

#include "service/main_window/service_help_topics.h"
#include "platform/file_error.h"
#include "platform/store/store_error.h"
#include "service/core/firm/service_session.h"
#include "service/windows/cash_flow_window.h"
#include "service/windows/chart_window.h"
#include "service/windows/consolidation/consolidation_window.h"
#include "service/windows/maintenance/reindex_window.h"
#include "service/windows/maintenance/work_file_cleanup_window.h"
#include "service/windows/dialog_kit.h"
#include "service/windows/model_chart_window.h"
#include "service/windows/morvel9/morvel9_export_window.h"
#include "service/windows/new_firm_window.h"
#include "service/windows/employment_documents/employment_documents_window.h"
#include "service/windows/payroll_utilities/payroll_utility_windows.h"
#include "service/windows/salary_survey/isp_items_window.h"
#include "service/windows/statement_window.h"
#include "service/windows/switch_firm_window.h"
#include "service/windows/table_tools/table_browser_window.h"
#include "service/windows/table_tools/table_export_window.h"
#include "service/windows/tools/asset_windows.h"
#include "service/windows/tools/block_deletion_windows.h"
#include "service/windows/tools/journal_windows.h"
#include "service/windows/tools/ledger_file_windows.h"
#include "service/windows/tools/postal_windows.h"
#include "service/windows/tools/stock_truncation_window.h"
#include "service/windows/tools/tool_kit.h"
#include "service/core/postal/postal_orders.h"
#include "service/windows/tools/turnover_check_windows.h"
#include "shared/core/action_error.h"
#include "shared/core/firm_folders.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/message_window.h"
#include "shared/core/module_state.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::service {

// A button of a tab: its control and action names, the module folder it configures first
// (empty: none) and what it opens.
struct MainWindow::Tool {
    QString button;
    QString action;
    QString caption;
    QString configures;
    int panel = 0;
    std::function<void(MainWindow*)> open;
};

namespace {

template <typename T> std::function<void(MainWindow*)> opens(TaskWindows* windows) {
    return [windows](MainWindow*) { windows->show_modal<T>(); };
}

// The asset merge needs both asset files before its window may open.
std::function<void(MainWindow*)> asset_merge(TaskWindows* windows) {
    return [windows](MainWindow* window) {
        const QString missing = missing_asset_files_message(service_session().module_folder());
        if (missing.isEmpty())
            windows->show_modal<PartialRegisterWindow>();
        else
            tell(window, missing);
    };
}

// The salary survey works on the payroll tab's firm: its payroll folder and year.
std::function<void(MainWindow*)> salary_survey(TaskWindows* windows) {
    return [windows](MainWindow*) {
        IspItemsWindow& window = windows->get<IspItemsWindow>();
        window.open(service_session().module_folder(), firm_year(service_session().current_firm()));
        window.exec();
    };
}

// A payroll utility working on the payroll tab's firm folder.
template <typename T> std::function<void(MainWindow*)> payroll_utility(TaskWindows* windows) {
    return [windows](MainWindow*) {
        T& window = windows->get<T>();
        window.open(service_session().module_folder());
        window.exec();
    };
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TForm1"));
    register_service_help_topics(QString::fromLatin1(metaObject()->className()));
    const ModuleState& state = module_state();
    service_session() = ServiceSession(state.morvel_ini_path(), state.data_root, state.current_firm);
    set_help_topic(this, QStringLiteral("ob"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("pnHlavicka"));
    header->setStyleSheet(QStringLiteral("#pnHlavicka { background: white; }"));
    auto* module = new QLabel(QStringLiteral("Obslužné"));
    module->setObjectName(QStringLiteral("lbModul"));
    lbFirma_ = new QLabel;
    lbFirma_->setObjectName(QStringLiteral("lbFirma"));
    lbFirma_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(module);
    headerLayout->addWidget(lbFirma_, 1);

    PageControl1_ = new QTabWidget;
    PageControl1_->setUsesScrollButtons(false);  // every module tab readable at once
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->setStyleSheet(QStringLiteral("QTabBar::tab { height: 30px; min-width: 90px; }"));
    for (const ServiceTab& tab : service_tabs())
        PageControl1_->addTab(new QWidget, tab.caption);

    TaskWindows* w = &windows_;
    // clang-format off
    const QString ucet = QStringLiteral("UCET");
    build_tab(0, {
        {"SpeedButton14", "acPrepnoutFirmu", "Přepnout firmu", {}, 0, opens<SwitchFirmWindow>(w)},
        {"SpeedButton8", "acReindexace", "Reindexace datových souborů", {}, 0, opens<ReindexWindow>(w)},
        {"SpeedButton19", "acVymazaniPracovnichSouboru", "Vymazání pracovních souborů", {}, 0, opens<WorkFileCleanupWindow>(w)},
        {"SpeedButton24", {}, "Export dat", {}, 0, opens<TableExportWindow>(w)},
        {"SpeedButton17", "acZalozitNovouFirmu", "Založit novou firmu", {}, 0, opens<NewFirmWindow>(w)},
        {"SpeedButton21", {}, "Založit vzorovou osnovu", {}, 0, opens<ModelChartWindow>(w)},
        {"SpeedButton10", "acKonsolidace", "Konsolidace firem", {}, 0, opens<ConsolidationWindow>(w)},
        {"Button3", "acTabulky", "Tabulky", {}, 1, opens<TableBrowserWindow>(w)},
        {"BitBtn1", "acExportMorvel", "Export do Morvel9", {}, 1, opens<Morvel9ExportWindow>(w)},
    });
    build_tab(1, {
        {"SpeedButton30", {}, "Založit účtový rozvrh s účty", ucet, 0, opens<ChartWindow>(w)},
        {"SpeedButton37", {}, "Opravit adresu v saldokontu", ucet, 0, opens<AddressRepairWindow>(w)},
        {"SpeedButton29", {}, "Hromadná oprava účetních záznamů", ucet, 0, opens<BulkCorrectionWindow>(w)},
        {"SpeedButton31", {}, "Smazat blok záznamů", ucet, 0, opens<BlockDeletionWindow>(w)},
        {"SpeedButton43", {}, "Adresy bez pohybu", ucet, 0, opens<AddressesCheckWindow>(w)},
        {"SpeedButton41", {}, "Účty bez obratu", ucet, 0, opens<AccountsCheckWindow>(w)},
        {"SpeedButton42", {}, "Výkony bez obratu", ucet, 0, opens<OutputsCheckWindow>(w)},
        {"SpeedButton12", {}, "Parametry Rozvaha / Výsledovka", ucet, 0, opens<StatementWindow>(w)},
        {"SpeedButton28", {}, "Založení Cash Flow", ucet, 0, opens<CashFlowWindow>(w)},
        {"SpeedButton39", {}, "Textový soubor obratů účtů", ucet, 1, opens<TurnoverFileWindow>(w)},
        {"SpeedButton40", {}, "Export účetních případů", ucet, 1, opens<JournalRowsFileWindow>(w)},
        {"SpeedButton44", {}, "Změnit měsíc zúčtování", ucet, 1, opens<MonthChangeWindow>(w)},
        {"SpeedButton34", {}, "Rezortní výkazy nákladů a výnosů", ucet, 1, opens<DepartmentalStatementWindow>(w)},
    });
    const QString assets = QStringLiteral("INV_MAJ");
    build_tab(2, {
        {"SpeedButton13", {}, "Spojit dva dílčí soubory", assets, 0, asset_merge(w)},
        {"SpeedButton15", {}, "Textový soubor DM", assets, 0, opens<DmFileWindow>(w)},
        {"SpeedButton16", {}, "Zrušit daňové hodnoty", assets, 0, opens<TaxValuesWindow>(w)},
    });
    build_tab(3, {{"SpeedButton11", {}, "Zrušit pohyby", QStringLiteral("ZUDODO"), 0, opens<StockTruncationWindow>(w)}});
    const QString payroll = QStringLiteral("MZDY");
    build_tab(4, {
        {"SpeedButton5", {}, "Aktualizovat volitelná hlediska", payroll, 0, payroll_utility<OptionalAttributesWindow>(w)},
        {"SpeedButton1", {}, "Tisk základních dokumentů", payroll, 0, payroll_utility<EmploymentDocumentsWindow>(w)},
        {"SpeedButton4", {}, "Dohrání účtů do fixních položek", payroll, 0, payroll_utility<BankConnectionsWindow>(w)},
        {"Button2", "acRidiciMzdy", "Řídící soubor mzdy", payroll, 1, payroll_utility<PayListStructureWindow>(w)},
        {"SpeedButton7", {}, "Informační systém o platech", payroll, 1, salary_survey(w)},
    });
    build_tab(5, {
        {"Button22", {}, "Upravit", QStringLiteral("VURADUR"), 0, [this](MainWindow*) { open_postal_batch_window(); }},
        {"Button36", {}, "Spojit dílčí soubory", QStringLiteral("VURADUR"), 0, opens<PostalMergeWindow>(w)},
    });

    // clang-format on

    ComboBox1_ = new QComboBox(PageControl1_->widget(4));
    ComboBox1_->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1_->addItems({QStringLiteral("Mzdy do roku 2007 včetně"), QStringLiteral("Mzdy od roku 2008")});
    ComboBox1_->setCurrentIndex(1);
    static_cast<QVBoxLayout*>(PageControl1_->widget(4)->layout())->insertWidget(0, ComboBox1_);
    connect(ComboBox1_, &QComboBox::currentIndexChanged, this, [this] { PageControl1Change(4); });

    add_postal_number_field();

    QAction* close =
        add_action(this, QStringLiteral("acKonec"), QStringLiteral("Konec"), QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(PageControl1_, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Change);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(PageControl1_);
    lbFirma_->clear();
}

void MainWindow::build_tab(int index, const QList<Tool>& tools) {
    QWidget* page = PageControl1_->widget(index);
    auto* pageLayout = new QVBoxLayout(page);
    auto* panels = new QHBoxLayout;
    pageLayout->addLayout(panels);
    pageLayout->addStretch();
    QVBoxLayout* columns[2] = {new QVBoxLayout, new QVBoxLayout};
    for (QVBoxLayout* column : columns) {
        column->setAlignment(Qt::AlignTop);
        panels->addLayout(column);
    }
    for (const Tool& tool : tools) {
        auto* button = new QPushButton(tool.caption, page);
        button->setObjectName(tool.button);
        button->setMinimumWidth(260);
        columns[tool.panel]->addWidget(button);
        QObject* trigger = button;
        if (!tool.action.isEmpty()) {
            QAction* action = add_action(this, tool.action, tool.caption, QKeySequence());
            connect(button, &QPushButton::clicked, action, &QAction::trigger);
            trigger = action;
        }
        const auto run = [this, tool] { run_tool(tool); };
        if (auto* action = qobject_cast<QAction*>(trigger))
            connect(action, &QAction::triggered, this, run);
        else
            connect(button, &QPushButton::clicked, this, run);
    }
}

void MainWindow::run_tool(const Tool& tool) {
    try {
        if (!tool.configures.isEmpty() && !service_session().cti_konfiguracni_soubor(tool.configures)) {
            tell(this, no_firm_message());
            return;
        }
        tool.open(this);
    } catch (const ActionError& e) {
        show_error_window(e.message());
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    } catch (const FileError& e) {
        show_error_window(e.message());
    }
}

void MainWindow::add_postal_number_field() {
    QWidget* page = PageControl1_->widget(5);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Číslo souboru"), page);
    scPostaCisloSouboru_ = number_field(page, QStringLiteral("scPostaCisloSouboru"), 6);
    label->setBuddy(scPostaCisloSouboru_);
    row->addWidget(label);
    row->addWidget(scPostaCisloSouboru_);
    row->addStretch();
    auto* pageLayout = static_cast<QVBoxLayout*>(page->layout());
    pageLayout->insertLayout(0, row);
    pageLayout->insertWidget(2, new QLabel(QStringLiteral("Soubor \"SLcccccc.DB\" je uložen ve složce VURADUR."), page));
    auto* open = page->findChild<QPushButton*>(QStringLiteral("Button22"));
    connect(scPostaCisloSouboru_, &QLineEdit::textChanged, open,
            [open](const QString& text) { open->setEnabled(!text.trimmed().isEmpty()); });
}

void MainWindow::open_postal_batch_window() {
    const int number = scPostaCisloSouboru_->text().toInt();
    if (number == 0) {
        tell(this, QStringLiteral("Nezadali jste číslo souboru !!!"));
        scPostaCisloSouboru_->setFocus();
        return;
    }
    auto* open = PageControl1_->widget(5)->findChild<QPushButton*>(QStringLiteral("Button22"));
    open->setEnabled(false);
    PostalBatchWindow& batch = windows_.get<PostalBatchWindow>();
    batch.openBatch(number);
    batch.exec();
    open->setEnabled(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The number field is written only when it holds a number; the rates always.
    PostalSettings& postal = postal_settings();
    bool ok = false;
    const int number = scPostaCisloSouboru_->text().toInt(&ok);
    if (ok) postal.batch = number;
    guarded([&] { write_postal_fee_settings(service_session().morvel_ini(), postal); });
    QWidget::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    style_form(this);
    postal_settings() = read_postal_fee_settings(service_session().morvel_ini());
    scPostaCisloSouboru_->setText(QString::number(postal_settings().batch));
    setWindowTitle(QStringLiteral("Morvel 340"));
    const QSignalBlocker quiet(PageControl1_);
    PageControl1_->setCurrentIndex(0);
    hide_splash();
    QWidget::showEvent(event);
}

void MainWindow::PageControl1Change(int index) {
    try {
        bool no_firm = false;
        const QString label = service_session().select_tab(index, &no_firm);
        if (no_firm) tell(this, no_firm_message());
        lbFirma_->setText(label);
    } catch (const ActionError& e) {
        show_error_window(e.message());
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    }
}

} // namespace morvel::service
