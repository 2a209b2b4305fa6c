#include "service/windows/payroll_utilities/payroll_utility_windows.h"

#include "shared/core/typed_account_check.h"
#include "platform/file_error.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "service/core/payroll_utilities/bank_connection_fill.h"
#include "service/core/payroll_utilities/optional_attributes_refresh.h"
#include "service/core/payroll_utilities/paylist_structure.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

TkvEdit* number_edit(const QString& name, int length, int digits) {
    auto* edit = new TkvEdit;
    edit->setObjectName(name);
    edit->setMaxLength(length);
    if (digits > 0) attach_integer_filter(edit, minus_never, digits);
    return edit;
}

void let_messages_through() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

OptionalAttributesWindow::OptionalAttributesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm41"));
    setWindowTitle(QStringLiteral("Dohrání volitelných hledisek"));
    auto* text = new QLabel(QStringLiteral("Aktualizovat volitelná hlediska: jména a volitelná hlediska z osobních karet se "
                                           "zapíší do všech hrubých mezd a výplatních listin roku."));
    text->setWordWrap(true);
    lbTabulka_ = new QLabel;
    lbTabulka_->setObjectName(QStringLiteral("lbTabulka"));
    ProgressBar1_ = new QProgressBar;
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->hide();
    Button2_ = new QPushButton(QStringLiteral("Dohraj"));
    Button2_->setObjectName(QStringLiteral("Button2"));
    connect(Button2_, &QPushButton::clicked, this, &OptionalAttributesWindow::run);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2_);
    buttons->addWidget(add_back_button(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(lbTabulka_);
    layout->addWidget(ProgressBar1_);
    layout->addLayout(buttons);
    resize(520, 180);
}

void OptionalAttributesWindow::showEvent(QShowEvent* event) {
    style_form(this);
    Button2_->setEnabled(true);
    QDialog::showEvent(event);
}

void OptionalAttributesWindow::run() {
    if (!ask_yes_no(QStringLiteral("Tato akce je nevratná. Opravdu chcete pokračovat?"), QStringLiteral("Důležité upozornění")))
        return;
    Button2_->setEnabled(false);  // until the window is shown again
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    try {
        refresh_optional_attributes(
            folder_, [this](const QString& table) { lbTabulka_->setText(table); },
            [this](int done, int total) {
                ProgressBar1_->setMaximum(total);
                ProgressBar1_->setValue(done);
                let_messages_through();
            });
    } catch (const store::StoreError& e) {
        ProgressBar1_->hide();
        show_error_window(e.message());
        return;
    }
    ProgressBar1_->hide();
    lbTabulka_->clear();
    tell(this, QStringLiteral("Hotovo."));
}

BankConnectionsWindow::BankConnectionsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm44"));
    setWindowTitle(QStringLiteral("Hromadné dohrání bankovních spojení do fixních položek"));
    struct Entry {
        const char* label;
        int length;
        int digits;
    };
    const Entry entries[] = {{"Číslo pracovníka od", 6, 7}, {"do", 6, 7},          {"Sloupec VL", 2, 3},
                             {"Účet", 20, 0},               {"Kód banky", 4, 5},    {"Variabilní symbol", 10, 0},
                             {"Konstantní symbol", 4, 5},   {"Specifický symbol", 10, 0}};
    auto* form = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        TkvEdit* edit = number_edit(QStringLiteral("Edit%1").arg(i + 1), entries[i].length, entries[i].digits);
        auto* label = new QLabel(QString::fromUtf8(entries[i].label));
        label->setBuddy(edit);
        form->addWidget(label, i, 0);
        form->addWidget(edit, i, 1);
        edits_ << edit;
    }
    auto* choice = new QGroupBox(QStringLiteral("Dohrát"));
    RadioButton1_ = new QRadioButton(QStringLiteral("Všem pracovníkům"));
    RadioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2_ = new QRadioButton(QStringLiteral("Jen těm, kteří dosud žádné nemají"));
    RadioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1_->setChecked(true);
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(RadioButton1_);
    choiceLayout->addWidget(RadioButton2_);
    ProgressBar1_ = new QProgressBar;
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->hide();
    Button2_ = new QPushButton(QStringLiteral("Start"));
    Button2_->setObjectName(QStringLiteral("Button2"));
    connect(Button2_, &QPushButton::clicked, this, &BankConnectionsWindow::run);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2_);
    buttons->addWidget(add_back_button(this));
    auto* heading = new QLabel(QStringLiteral("Bankovní spojení požaduji doplnit u pracovníků"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(choice);
    layout->addWidget(ProgressBar1_);
    layout->addLayout(buttons);
}

void BankConnectionsWindow::showEvent(QShowEvent* event) {
    style_form(this);
    QDialog::showEvent(event);
}

void BankConnectionsWindow::run() {
    BankConnectionFill fill;
    QString* texts[] = {&fill.employee_from, &fill.employee_to, &fill.column, &fill.account, &fill.bank_code,
                        &fill.variable_symbol, &fill.constant_symbol, &fill.specific_symbol};
    for (int i = 0; i < 8; ++i) *texts[i] = edits_[i]->text();
    fill.only_without_connection = RadioButton2_->isChecked();
    const BankFillFault fault = bank_fill_fault(fill);
    if (!fault.message.isEmpty()) {
        tell(this, fault.message);
        const int entry[] = {2, 3, 4, 5, 6};
        edits_[entry[fault.entry]]->setFocus();
        return;
    }
    if (!typed_account_kept(fill.account, QStringLiteral("Účet"))) {
        edits_[3]->setFocus();
        return;
    }
    Button2_->setEnabled(false);
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->show();
    let_messages_through();
    try {
        store::Database db(folder_);
        fill_bank_connections(db, fill);
    } catch (const store::StoreError& e) {
        ProgressBar1_->hide();
        Button2_->setEnabled(true);
        show_error_window(e.message());
        return;
    }
    ProgressBar1_->hide();
    tell(this, bank_fill_done_text);
    Button2_->setEnabled(true);
}

PayListStructureWindow::PayListStructureWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm81"));
    setWindowTitle(QStringLiteral("Struktura výplatní listiny"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Modul")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Popis modulu")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rozsah sloupců")), 0, 2, 1, 3);
    for (int i = 0; i < kPayListStructureBytes; ++i) edits_ << nullptr;
    int row = 1;
    for (const PayListModule& m : paylist_modules()) {
        grid->addWidget(new QLabel(QString::number(m.module)), row, 0);
        auto* description = new QLabel(m.description);
        grid->addWidget(description, row, 1);
        const bool range = m.last_byte != m.first_byte;
        const QString name = QStringLiteral("m%1").arg(m.module);
        TkvEdit* first = number_edit(range ? name + QLatin1Char('a') : name, 2, 2);
        first->setAlignment(Qt::AlignRight);
        first->setMaximumWidth(50);
        first->setSwitchAmong(SwitchAmong::saBoth);
        description->setBuddy(first);
        grid->addWidget(first, row, 2);
        edits_[m.first_byte] = first;
        if (range) {
            grid->addWidget(new QLabel(QStringLiteral("až")), row, 3);
            TkvEdit* last = number_edit(name + QLatin1Char('b'), 2, 2);
            last->setAlignment(Qt::AlignRight);
            last->setMaximumWidth(50);
            last->setSwitchAmong(SwitchAmong::saBoth);
            grid->addWidget(last, row, 4);
            edits_[m.last_byte] = last;
        }
        ++row;
    }
    QAction* save = add_action(this, QStringLiteral("acUlozit"), QStringLiteral("Uložit"), QKeySequence());
    connect(save, &QAction::triggered, this, &PayListStructureWindow::save);
    QAction* cancel = add_action(this, QStringLiteral("acStorno"), QStringLiteral("Storno"), QKeySequence(Qt::Key_Escape));
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(action_button(save, QStringLiteral("btUlozit"), this));
    buttons->addWidget(action_button(cancel, QStringLiteral("btStorno"), this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void PayListStructureWindow::open(const QString& payroll_folder) {
    folder_ = payroll_folder;
    const PayListStructure structure = read_paylist_structure(payroll_folder);
    for (int i = 0; i < kPayListStructureBytes; ++i) edits_[i]->setText(QString::number(structure[static_cast<size_t>(i)]));
    guard_.remember();
}

void PayListStructureWindow::reject() {
    if (guard_.may_close()) QDialog::reject();
}

void PayListStructureWindow::showEvent(QShowEvent* event) {
    style_form(this);
    edits_.first()->setFocus();
    QDialog::showEvent(event);
}

void PayListStructureWindow::save() {
    PayListStructure structure{};
    for (int i = 0; i < kPayListStructureBytes; ++i) {
        bool ok = false;
        structure[static_cast<size_t>(i)] = edits_[i]->text().trimmed().toInt(&ok);
        if (!ok) {
            tell(this, QStringLiteral("„%1“ není celé číslo.").arg(edits_[i]->text()));
            edits_[i]->setFocus();
            return;
        }
    }
    try {
        save_paylist_structure(folder_, structure);
    } catch (const FileError& e) {
        show_error_window(e.message());
        return;
    }
    guard_.remember();
    accept();
}

} // namespace morvel::service
