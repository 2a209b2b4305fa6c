#include "payroll/main_window/payroll_main_window.h"

#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "payroll/core/control/ledger_link.h"
#include "payroll/core/control/month_closings.h"
#include "payroll/core/firm/payroll_firm_opening.h"
#include "payroll/core/menu/payroll_menu.h"
#include "payroll/windows/month_closings_window.h"
#include "payroll/windows/wage_settings_window.h"
#include "shared/core/desktop_open.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/widgets/firm_background.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kNoFirmLabel = QStringLiteral("Vyber firmu --->");

void fill(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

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
        [](const QString& text) { QMessageBox::information(QApplication::activeWindow(), program_title(), text); },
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
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("mz"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const PayrollAction& def : payroll_actions()) {
        auto* action = new QAction(def.caption, this);
        action->setObjectName(def.name);
        if (def.name == QLatin1String("acJmhz")) action->setShortcut(QKeySequence(QStringLiteral("Alt+J")));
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

    configure_module(QStringLiteral("mz"), program_path);
    session_.firm = ledger::restore_current_firm(module_state());
    if (session_.firm.isEmpty())
        showFirmState();
    else
        openFirm();
    setFixedSize(sizeHint().expandedTo(QSize(850, 558)));
}

void PayrollMainWindow::buildTopBand() {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnHlava"));
    top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fill(top, Qt::white);
    auto* row = new QHBoxLayout(top);
    auto* module = new QLabel(QStringLiteral("Mzdy"), top);
    module->setObjectName(QStringLiteral("lbModul"));
    QFont big = module->font();
    big.setPointSize(26);
    module->setFont(big);
    module->setStyleSheet(QStringLiteral("color: #4FA3E0;"));
    row->addWidget(module);
    row->addSpacing(24);
    auto* monthLabel = new QLabel(QStringLiteral("Měsíc"), top);
    monthLabel->setObjectName(QStringLiteral("lbMesic"));
    row->addWidget(monthLabel);
    monthBox_ = new QSpinBox(top);
    monthBox_->setObjectName(QStringLiteral("scMesicMezd"));
    monthBox_->setRange(1, 12);
    monthLabel->setBuddy(monthBox_);
    row->addWidget(monthBox_);
    row->addStretch();
    firmLabel_ = new QLabel(top);
    firmLabel_->setObjectName(QStringLiteral("lbFirma"));
    firmLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(firmLabel_);
    firmList_ = new QComboBox(top);
    firmList_->setObjectName(QStringLiteral("ComboBox1"));
    firmList_->setMaxVisibleItems(30);
    firmList_->setMinimumWidth(260);
    firmList_->hide();
    firmList_->view()->window()->installEventFilter(this);
    row->addWidget(firmList_);
    changeButton_ = new QPushButton(QStringLiteral("Změnit"), top);
    changeButton_->setObjectName(QStringLiteral("btZmenit"));
    row->addWidget(changeButton_);
    layout()->addWidget(top);
}

void PayrollMainWindow::buildPanels() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    body_->installEventFilter(this);
    background_ = new QLabel(body_);
    background_->setObjectName(QStringLiteral("imPozadi"));
    background_->setScaledContents(true);
    background_->setToolTip(QStringLiteral("Poklepáním si změníš obrázek pozadí"));
    background_->installEventFilter(this);
    fill(background_, QColor(0xD5, 0xE3, 0xFD));
    background_->lower();
    auto* grid = new QHBoxLayout(body_);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setSpacing(24);
    QVBoxLayout* columns[3];
    for (int p = 0; p < 3; ++p) {
        auto* panel = new QGroupBox(body_);
        panel->setObjectName(QStringLiteral("pnPanel%1").arg(p + 1));
        fill(panel, Qt::white);
        columns[p] = new QVBoxLayout(panel);
        grid->addWidget(panel, 1, Qt::AlignTop);
    }
    QString lastHeading;
    for (const PayrollAction& def : payroll_actions()) {
        QVBoxLayout* column = columns[def.panel];
        if (def.heading != lastHeading) {
            if (column->count() > 0) column->addSpacing(12);
            column->addWidget(heading(def.heading, body_));
            lastHeading = def.heading;
        }
        auto* button = new QToolButton(body_);
        button->setObjectName(QStringLiteral("bt") + def.name.mid(2));
        button->setDefaultAction(actions_.value(def.name));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(26);
        column->addWidget(button);
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
}

void PayrollMainWindow::registerHandlers() {
    handlers_.insert(QStringLiteral("acNastaveniParametru"), [this] { openWageSettings(); });
    handlers_.insert(QStringLiteral("acUzaverky"), [this] { openMonthClosings(); });
    handlers_.insert(QStringLiteral("acZuctovaniMezd"), [this] { preparePosting(false); });
    handlers_.insert(QStringLiteral("acZuctovaniMechanizace"), [this] { preparePosting(true); });
    handlers_.insert(QStringLiteral("acPortalCssz"), [this] { openPortal(); });
}

QString PayrollMainWindow::firmLabelText() const { return firmLabel_->text(); }

void PayrollMainWindow::runAction(const QString& name) {
    const PayrollAction* def = find_payroll_action(name);
    if (!def) return;
    if (const auto refusal = payroll_firm_guard(*def, session_.firm)) {
        payroll_messages().inform(*refusal);
        return;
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
        const PayrollOpening opening = open_payroll_firm(session_, dialogue);
        if (opening.missing_settings)
            payroll_messages().inform(QStringLiteral("Mzdy firmy %1 nemají nastavení (soubor rid_mzdy.idx).\n"
                                                     "Založení struktury výplatní listiny zatím není k dispozici.")
                                          .arg(session_.firm));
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
    firmLabel_->setText(session_.has_firm() ? session_.firm_label : kNoFirmLabel);
    const QSignalBlocker quiet(monthBox_);
    monthBox_->setValue(session_.selected_month);
}

void PayrollMainWindow::on_scMesicMezd_valueChanged(int month) {
    session_.selected_month = month;
    session_.previous_month = month - 1;
}

void PayrollMainWindow::on_btZmenit_clicked() {
    firmList_->clear();
    changeButton_->setEnabled(false);
    const QString previous = session_.firm;
    for (const QString& firm : ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); }))
        firmList_->addItem(ledger::firm_display_name(firm), firm);
    firmList_->setCurrentIndex(firmList_->findData(previous, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    session_.firm.clear();
    session_.open = false;
    firmLabel_->hide();
    firmList_->show();
    firmList_->showPopup();
}

void PayrollMainWindow::closeFirmList() {
    firmList_->hide();
    firmLabel_->show();
    changeButton_->setEnabled(true);
    if (session_.firm.isEmpty()) showFirmState();
}

void PayrollMainWindow::on_ComboBox1_activated(int index) {
    firmList_->hidePopup();
    closeFirmList();
    const QString firm = firmList_->itemData(index).toString();
    if (firm.isEmpty()) return;
    try {
        ledger::choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
    session_ = PayrollSession{};
    session_.firm = firm;
    openFirm();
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
    payroll_messages().inform(ledger_place_label(session_.ledger_folder, session_.main_ledger_folder, machinery) +
                              QStringLiteral("\n\n") + not_available_text());
}

void PayrollMainWindow::openPortal() {
    const QString address = read_ini_string(module_state().morvel_ini_path(), QStringLiteral("mzdy"),
                                            QStringLiteral("eportal"), QStringLiteral("https://eportal.cssz.cz"));
    shell_open(address + QStringLiteral("/web/portal/fasBridge?formID=LoadForm.fo"));
}

void PayrollMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
    monthBox_->setFocus();
    if (!centred_ && screen()) {
        move(screen()->availableGeometry().center() - rect().center());
        centred_ = true;
    }
}

bool PayrollMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == firmList_->view()->window() && event->type() == QEvent::Hide) {
        // A choice arrives right after the list closes; without one the list is left with no firm.
        QTimer::singleShot(0, this, [this] {
            if (firmList_->isVisible()) closeFirmList();
        });
    }
    if (watched == body_ && event->type() == QEvent::Resize) background_->setGeometry(body_->rect());
    if (watched == background_ && event->type() == QEvent::MouseButtonDblClick && session_.has_firm()) {
        choose_firm_background(background_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvel::payroll
