#include "payroll/windows/outputs/monthly_outputs_window.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/unnamed_caption.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/focus_frame.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QHash<QString, HubOutput>& hub_outputs() {
    static QHash<QString, HubOutput> outputs;
    return outputs;
}

const char* const kOutputNames[16] = {"Rozpis hrubých mezd",
                                      "Rastr pro docházku",
                                      "Daňový protokol",
                                      "Výplatní listina",
                                      "Výčetka platidel",
                                      "Schéma výplatní listiny",
                                      "Převzetí peněz",
                                      "Výplatní pásky",
                                      "Test minimálního odvodu zdravotního pojištění",
                                      "Bankovní příkazy",
                                      "Seznam pojištěnců",
                                      "Odvody",
                                      "Přehled stálých měsíčních platů",
                                      "Odpracovaná doba",
                                      "Čerpání dovolené",
                                      "Penzijní připojištění placené organizací"};

QLabel* note_label(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption, bool on) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setChecked(on);
    return c;
}

template <size_t N> int checked_index(const std::array<QRadioButton*, N>& buttons) {
    for (size_t i = 0; i < N; ++i)
        if (buttons[i]->isChecked()) return int(i);
    return 0;
}

} // namespace

void register_hub_output(const QString& button, HubOutput output) { hub_outputs().insert(button, std::move(output)); }

MonthlyOutputsWindow::MonthlyOutputsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm22"));
    setWindowTitle(window_caption(QStringLiteral("Základní měsíční chody")));
    set_help_topic(this, QStringLiteral("mz_zakladni_mesicni_chody"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    show_focus_frame(tree_);
    for (const char* name : kOutputNames) tree_->addTopLevelItem(new QTreeWidgetItem({QString::fromUtf8(name)}));
    tree_->setMinimumWidth(tree_->fontMetrics().horizontalAdvance(QString::fromUtf8(kOutputNames[8])) + 32);
    body->addWidget(tree_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(pages_, 1);
    filterPanel_ = new QGroupBox(this);
    filterPanel_->setObjectName(QStringLiteral("Panel2"));
    body->addWidget(filterPanel_);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    wait_ = new QLabel(QStringLiteral("Čekejte prosím..."), this);
    wait_->setObjectName(QStringLiteral("lbCekejte"));
    wait_->hide();
    bottom->addWidget(wait_);
    bottom->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    buildFilterPanel(filterPanel_);
    buildPages();
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) choosePage(tree_->indexOfTopLevelItem(item) + 1);
    });
    // Enter on the list opens the chosen output's page, as the keyboard user expects.
    connect(tree_, &QTreeWidget::itemActivated, this, [this] { focus_first_control(pages_->currentWidget(), this); });
}

void MonthlyOutputsWindow::buildFilterPanel(QWidget* panel) {
    auto* form = new QFormLayout(panel);
    month_ = new QSpinBox(panel);
    month_->setObjectName(QStringLiteral("scMesicChodu"));
    month_->setRange(1, 12);
    form->addRow(QStringLiteral("Měsíc"), month_);
    monthState_ = new QLabel(panel);
    monthState_->setObjectName(QStringLiteral("lbZpracovano"));
    monthState_->setWordWrap(true);
    form->addRow(monthState_);
    connect(month_, &QSpinBox::valueChanged, this, [this] { showMonthState(); });

    auto* range = new QHBoxLayout;
    range->addWidget(optional_integer_edit(panel, QStringLiteral("Edit2"), 6));
    range->addWidget(new QLabel(QStringLiteral("do"), panel));
    range->addWidget(optional_integer_edit(panel, QStringLiteral("Edit3"), 6));
    auto* list = push(panel, "SpeedButton1", QStringLiteral("Seznam..."));
    connect(list, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
        edit(QStringLiteral("Edit2"))->setFocus();
    });
    range->addWidget(list);
    form->addRow(QStringLiteral("Číslo od"), range);
    for (int k = 0; k < 10; ++k) {
        aspectNames_[k] = new QLabel(panel);
        aspectNames_[k]->setObjectName(QStringLiteral("lbVolit%1").arg(k + 1));
        form->addRow(aspectNames_[k], optional_integer_edit(panel, QStringLiteral("Edit%1").arg(11 + k), 6));
    }
    auto* all = push(panel, "BitBtn2", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, &MonthlyOutputsWindow::clearFilter);
    form->addRow(all);
    auto* sort = new QGroupBox(QStringLiteral("Třídit podle"), panel);
    auto* sortLayout = new QVBoxLayout(sort);
    byNumber_ = radio(sort, "RadioButton1", QStringLiteral("číslem pracovníka"));
    alphabetical_ = radio(sort, "RadioButton2", QStringLiteral("abecedně"));
    byNumber_->setChecked(true);
    sortLayout->addWidget(byNumber_);
    sortLayout->addWidget(alphabetical_);
    form->addRow(sort);
}

QWidget* MonthlyOutputsWindow::page(int number) { return pages_->widget(number - 1); }

QPushButton* MonthlyOutputsWindow::outputButton(QWidget* page, const char* name, const QString& caption) {
    auto* b = push(page, name, caption);
    connect(b, &QPushButton::clicked, this, [this, name] { runOutput(QLatin1String(name)); });
    page->layout()->addWidget(b);
    return b;
}

void MonthlyOutputsWindow::buildPages() {
    for (int n = 1; n <= 16; ++n) {
        auto* p = new QWidget(pages_);
        p->setObjectName(QStringLiteral("TabSheet%1").arg(n));
        auto* l = new QVBoxLayout(p);
        auto* heading = new QLabel(QString::fromUtf8(kOutputNames[n - 1]), p);
        QFont bold = heading->font();
        bold.setBold(true);
        bold.setPointSize(bold.pointSize() + 2);
        heading->setFont(bold);
        l->addWidget(heading);
        pages_->addWidget(p);
    }
    auto add = [this](int n, QWidget* w) { page(n)->layout()->addWidget(w); };

    add(1, check(page(1), "CheckBox1", QStringLiteral("Záhlaví na každé stránce"), true));
    add(1, check(page(1), "CheckBox2", QStringLiteral("Záhlaví za jménem pracovníka"), false));
    outputButton(page(1), "Button4", QStringLiteral("Základní sestava"));
    outputButton(page(1), "Button5", QStringLiteral("Podrobná sestava"));
    outputButton(page(1), "btNovaSestava", QStringLiteral("Nová sestava"));

    add(2, note_label(page(2), QStringLiteral("Tisknou se pracovníci, kterým trvá pracovní poměr")));
    outputButton(page(2), "Button21", QStringLiteral("Náhled"));

    taxChoice_ = {radio(page(3), "RadioButton11", QStringLiteral("Jen kdo má daňové hodnoty")),
                  radio(page(3), "RadioButton12", QStringLiteral("Všichni pracovníci z VL"))};
    for (auto* r : taxChoice_) add(3, r);
    outputButton(page(3), "Button6", QStringLiteral("Náhled"));

    payListChoice_ = {radio(page(4), "RadioButton9", QStringLiteral("jen kdo má \"k výplatě\"")),
                      radio(page(4), "RadioButton3", QStringLiteral("jen pracovníci s příjmem")),
                      radio(page(4), "RadioButton10", QStringLiteral("jen kdo má údaj")),
                      radio(page(4), "RadioButton4", QStringLiteral("všichni pracovníci"))};
    for (auto* r : payListChoice_) add(4, r);
    outputButton(page(4), "Button7", QStringLiteral("Náhled"));

    auto* cash = new QWidget(page(5));
    auto* cashForm = new QFormLayout(cash);
    cashForm->setContentsMargins(0, 0, 0, 0);
    auto* limit = new QHBoxLayout;
    TkvEdit* banknote_limit = optional_integer_edit(cash, QStringLiteral("Edit31"), 5);
    show_as_amount(banknote_limit, 0);
    limit->addWidget(banknote_limit);
    limit->addWidget(new QLabel(QStringLiteral("Kč."), cash));
    limit->addStretch();
    cashForm->addRow(QStringLiteral("Bankovky 5.000 Kč dávat od částky větší než"), limit);
    cashForm->addRow(note_label(cash, QStringLiteral("Ponechte prázdné pro výdej bankovek 5.000 Kč bez omezení.")));
    no2000_ = check(cash, "CheckBox9", QStringLiteral("Nedávat bankovky 2.000 Kč"), false);
    cashForm->addRow(no2000_);
    cashForm->addRow(QStringLiteral("Sumarizovat podle volitelného hlediska"),
                     optional_integer_edit(cash, QStringLiteral("Edit32"), 2));
    add(5, cash);
    outputButton(page(5), "Button11", QStringLiteral("Náhled"));

    outputButton(page(6), "Button17", QStringLiteral("Pokračovat..."));

    add(7, note_label(page(7), QStringLiteral("Tisk záloh - údaje se berou z fixních položek")));
    add(7, note_label(page(7), QStringLiteral("Tisk k výplatě - údaje se berou z výplatní listiny")));
    outputButton(page(7), "Button9", QStringLiteral("Náhled záloh"));
    outputButton(page(7), "Button10", QStringLiteral("Náhled k výplatě"));

    slipChoice_ = {radio(page(8), "RadioButton5", QStringLiteral("jen kdo má \"k výplatě\"")),
                   radio(page(8), "RadioButton6", QStringLiteral("jen kdo má příjem")),
                   radio(page(8), "RadioButton7", QStringLiteral("jen kdo má údaj")),
                   radio(page(8), "RadioButton8", QStringLiteral("všichni pracovníci"))};
    for (auto* r : slipChoice_) add(8, r);
    add(8, note_label(page(8), QStringLiteral("Na pásce požaduji uvádět tato volitelná hlediska:")));
    auto* slipAspects = new QWidget(page(8));
    auto* slipAspectRow = new QHBoxLayout(slipAspects);
    slipAspectRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        TkvEdit* aspect = optional_integer_edit(slipAspects, QStringLiteral("Edit%1").arg(51 + i), 2);
        aspect->setAccessibleName(QStringLiteral("Volitelné hledisko na pásce %1").arg(i + 1));
        slipAspectRow->addWidget(aspect);
    }
    slipAspectRow->addStretch();
    add(8, slipAspects);
    outputButton(page(8), "Button8", QStringLiteral("Náhled"));

    outputButton(page(9), "Button24", QStringLiteral("Test"));

    outputButton(page(10), "Button13", QStringLiteral("Parametry"));
    outputButton(page(10), "Button14", QStringLiteral("Pokračovat..."));

    auto* insurer = new QWidget(page(11));
    auto* insurerForm = new QFormLayout(insurer);
    insurerForm->setContentsMargins(0, 0, 0, 0);
    insurerForm->addRow(QStringLiteral("Zdrav. poj. číslo"), optional_integer_edit(insurer, QStringLiteral("Edit61"), 2));
    add(11, insurer);
    outputButton(page(11), "Button23", QStringLiteral("Zobrazit"));

    add(12, note_label(page(12), QStringLiteral("Pro všechny pracovníky.")));
    outputButton(page(12), "BitBtn1", QStringLiteral("Náhled"));

    outputButton(page(13), "Button16", QStringLiteral("Náhled"));

    add(14, check(page(14), "CheckBox4", QStringLiteral("konkrétní datum daného měsíce"), true));
    add(14, check(page(14), "CheckBox5", QStringLiteral("jiné datum"), false));
    add(14, check(page(14), "CheckBox6", QStringLiteral("nezadané datum"), false));
    outputButton(page(14), "Button12", QStringLiteral("Tabulka"));
    outputButton(page(14), "Button18", QStringLiteral("Náhled"));

    outputButton(page(15), "Button22", QStringLiteral("Náhled"));

    auto* pension = new QWidget(page(16));
    auto* pensionForm = new QFormLayout(pension);
    pensionForm->setContentsMargins(0, 0, 0, 0);
    auto* p1 = optional_integer_edit(pension, QStringLiteral("Edit41"), 1);
    p1->setText(QStringLiteral("3"));
    auto* p2 = optional_integer_edit(pension, QStringLiteral("Edit42"), 1);
    p2->setText(QStringLiteral("5"));
    pensionForm->addRow(note_label(pension, QStringLiteral("Kolik procent z hrubé mzdy může organizace zúčtovat do daňových nákladů")), p1);
    pensionForm->addRow(note_label(pension, QStringLiteral("Dolní hranice v procentech, od které pracovník zdaňuje obdržený příspěvek")), p2);
    add(16, pension);
    outputButton(page(16), "Button19", QStringLiteral("Náhled"));
    outputButton(page(16), "Button20", QStringLiteral("Výstup pro PF"));

    for (int n = 1; n <= 16; ++n) static_cast<QVBoxLayout*>(page(n)->layout())->addStretch();
}

void MonthlyOutputsWindow::prepare(PayrollSession& session, TaskWindows& windows, const AuxiliaryOptionsRecord& options) {
    session_ = &session;
    windows_ = &windows;
    for (int k = 0; k < 10; ++k) {
        aspectNames_[k]->setText(
            shown_caption(session.settings.optional_aspect_names[k], QStringLiteral("Volitelné hledisko %1").arg(k + 1)));
    }
    taxChoice_[options.tax_protocol_choice == 2 ? 1 : 0]->setChecked(true);
    payListChoice_[std::clamp<int>(options.pay_list_choice, 1, 4) - 1]->setChecked(true);
    slipChoice_[std::clamp<int>(options.payslip_choice, 1, 4) - 1]->setChecked(true);
    edit(QStringLiteral("Edit31"))->setText(options.note_5000_from.trimmed());
    no2000_->setChecked(options.no_2000_notes);
    edit(QStringLiteral("Edit32"))->setText(options.cash_aspect.trimmed());
    for (int i = 0; i < 3; ++i) edit(QStringLiteral("Edit%1").arg(51 + i))->setText(options.payslip_aspects[i].trimmed());
    month_->setValue(session.selected_month);
    showMonthState();
    tree_->setCurrentItem(tree_->topLevelItem(0));
    choosePage(1);
    month_->setFocus();
}

AuxiliaryOptionsRecord MonthlyOutputsWindow::keptOptions(AuxiliaryOptionsRecord record) const {
    record.tax_protocol_choice = std::uint8_t(checked_index(taxChoice_) + 1);
    record.pay_list_choice = std::uint8_t(checked_index(payListChoice_) + 1);
    record.payslip_choice = std::uint8_t(checked_index(slipChoice_) + 1);
    record.note_5000_from = edit(QStringLiteral("Edit31"))->text();
    record.no_2000_notes = no2000_->isChecked();
    record.cash_aspect = edit(QStringLiteral("Edit32"))->text();
    for (int i = 0; i < 3; ++i) record.payslip_aspects[i] = edit(QStringLiteral("Edit%1").arg(51 + i))->text();
    return record;
}

QLineEdit* MonthlyOutputsWindow::edit(const QString& name) const { return findChild<QLineEdit*>(name); }

int MonthlyOutputsWindow::month() const { return month_->value(); }

void MonthlyOutputsWindow::choosePage(int number) {
    pages_->setCurrentIndex(number - 1);
    filterPanel_->setVisible(number != 10 && number != 11 && number != 16);
}

void MonthlyOutputsWindow::showMonthState() {
    if (!session_) return;
    store::Database payroll(session_->payroll_folder);
    const int m = month();
    if (!payroll.tableExists(pay_list_name(m))) {
        monthState_->hide();
        return;
    }
    const QDateTime written = QFileInfo(payroll.tableFile(pay_list_name(m))).lastModified();
    monthState_->setText(QStringLiteral("Výplaty za %1 zpracovány %2")
                             .arg(month_name(m, session_->year))
                             .arg(written.toString(QStringLiteral("d.M.yyyy H:mm"))));
    monthState_->show();
}

void MonthlyOutputsWindow::clearFilter() {
    edit(QStringLiteral("Edit2"))->clear();
    edit(QStringLiteral("Edit3"))->clear();
    for (int k = 0; k < 10; ++k) edit(QStringLiteral("Edit%1").arg(11 + k))->clear();
    edit(QStringLiteral("Edit2"))->setFocus();
}

std::optional<OutputFilter> MonthlyOutputsWindow::filter() {
    OutputFilterTexts texts;
    texts.from = edit(QStringLiteral("Edit2"))->text();
    texts.to = edit(QStringLiteral("Edit3"))->text();
    for (int k = 0; k < 10; ++k) texts.aspects[k] = edit(QStringLiteral("Edit%1").arg(11 + k))->text();
    try {
        return OutputFilter::parse(texts, alphabetical_->isChecked());
    } catch (const OutputFilterError& e) {
        payroll_messages().inform(e.text);
        const QString field = e.field == 0 ? QStringLiteral("Edit2") : e.field == 1 ? QStringLiteral("Edit3")
                                                                               : QStringLiteral("Edit%1").arg(9 + e.field);
        if (QLineEdit* w = findChild<QLineEdit*>(field)) {
            if (filterPanel_->isHidden()) choosePage(pages_->currentIndex() + 1);
            w->setFocus();
        }
        return std::nullopt;
    }
}

bool MonthlyOutputsWindow::monthTablesFound() {
    store::Database payroll(session_->payroll_folder);
    const QStringList missing = missing_month_tables(payroll, month());
    if (missing.isEmpty()) return true;
    payroll_messages().inform(month_check_message(missing));
    focusMonth();
    return false;
}

void MonthlyOutputsWindow::showWait(bool shown) {
    wait_->setVisible(shown);
    if (shown) QApplication::processEvents();
}

void MonthlyOutputsWindow::focusMonth() {
    if (filterPanel_->isHidden()) filterPanel_->show();
    month_->setFocus();
}

PayeeChoice MonthlyOutputsWindow::payListChoice() const { return PayeeChoice(checked_index(payListChoice_) + 1); }
bool MonthlyOutputsWindow::taxProtocolForEveryone() const { return taxChoice_[1]->isChecked(); }

bool MonthlyOutputsWindow::optionChecked(const char* check_box) const {
    const auto* box = findChild<QCheckBox*>(QLatin1String(check_box));
    return box && box->isChecked();
}

PayeeChoice MonthlyOutputsWindow::paySlipChoice() const { return PayeeChoice(checked_index(slipChoice_) + 1); }

CashRules MonthlyOutputsWindow::cashRules() const {
    return {edit(QStringLiteral("Edit31"))->text().trimmed().toInt(), no2000_->isChecked()};
}

void MonthlyOutputsWindow::runOutput(const QString& button) {
    const auto output = hub_outputs().constFind(button);
    if (output == hub_outputs().constEnd()) {
        payroll_messages().inform(not_available_text());
        return;
    }
    try {
        (*output)(*this);
    } catch (const std::exception& error) {
        showWait(false);
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
    showWait(false);
}

} // namespace morvel::payroll
