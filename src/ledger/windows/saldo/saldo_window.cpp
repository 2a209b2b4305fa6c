#include "ledger/windows/saldo/saldo_window.h"

#include "ledger/windows/books/run_panel.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/open_item_table.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/saldo/ageing_window.h"
#include "ledger/windows/saldo/balancing_window.h"
#include "ledger/windows/saldo/partner_letter_window.h"
#include "ledger/windows/saldo/saldo_browse_window.h"
#include "ledger/windows/saldo/saldo_prints.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace morvel::ledger {

namespace {

QGroupBox* group_box(QWidget* parent, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    new QVBoxLayout(box);
    return box;
}

Settlement settlement_of(QRadioButton* open_with, QRadioButton* settled, QRadioButton* all) {
    if (open_with->isChecked()) return Settlement::OpenWithMatched;
    if (settled->isChecked()) return Settlement::SettledOnly;
    if (all->isChecked()) return Settlement::All;
    return Settlement::OpenWithoutMatched;
}

Directions directions_of(QRadioButton* both, QRadioButton* received) {
    if (both->isChecked()) return Directions::Both;
    return received->isChecked() ? Directions::ReceivedOnly : Directions::IssuedOnly;
}

} // namespace

SaldoWindow::SaldoWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm32"));
    setWindowTitle(window_caption(QStringLiteral("Saldokonto")));
    auto* layout = new QVBoxLayout(this);
    controls_ = new QWidget(this);
    auto* controls = new QVBoxLayout(controls_);
    controls->setContentsMargins(0, 0, 0, 0);
    auto* states = new QHBoxLayout;
    states->addWidget(currentStateGroup());
    states->addWidget(accountingStateGroup());
    controls->addLayout(states);
    controls->addWidget(limitsGroup());
    controls->addWidget(otherButtons());
    layout->addWidget(controls_);
    run_ = new RunPanel(this);
    layout->addWidget(run_);
    layout->addStretch();
    Napln_combo();
    style_form(this);
}

QRadioButton* SaldoWindow::radio(QWidget* parent, QButtonGroup* group, const char* name, const QString& text) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button);
    parent->layout()->addWidget(button);
    return button;
}

QPushButton* SaldoWindow::outputButton(QWidget* parent, const char* name, const QString& text, SaldoOutput output) {
    QPushButton* button = make_button(parent, QString::fromLatin1(name), text);
    connect(button, &QPushButton::clicked, this, [this, output] { zpracuj_vystupy(output); });
    return button;
}

QWidget* SaldoWindow::currentStateGroup() {
    QGroupBox* box = group_box(this, QStringLiteral("Aktuální stav"));
    auto* dayRow = new QHBoxLayout;
    day_ = new DateField(box);
    day_->setObjectName(QStringLiteral("DateTimePicker1"));
    day_->setDate(DateValue::today());
    auto* dayLabel = new QLabel(QStringLiteral("ke dni:"), box);
    dayLabel->setBuddy(day_);
    dayRow->addWidget(dayLabel);
    dayRow->addWidget(day_);
    dayRow->addStretch();
    static_cast<QVBoxLayout*>(box->layout())->addLayout(dayRow);

    QGroupBox* include = group_box(box, QStringLiteral("Do saldokonta zařadit"));
    auto* g1 = new QButtonGroup(include);
    rb1_ = radio(include, g1, "RadioButton1", QStringLiteral("jen fa nevyrovnané včetně vyr.položek"));
    rb2_ = radio(include, g1, "RadioButton2", QStringLiteral("jen faktury vyrovnané"));
    rb17_ = radio(include, g1, "RadioButton17", QStringLiteral("faktury vyrovnané i nevyrovnané"));
    rb19_ = radio(include, g1, "RadioButton19", QStringLiteral("jen fa nevyrovnané bez vyr.položek"));
    rb19_->setChecked(true);
    box->layout()->addWidget(include);

    auto* row = new QHBoxLayout;
    QGroupBox* way = group_box(box, QStringLiteral("Způsob zpracování"));
    auto* g2 = new QButtonGroup(way);
    rb7_ = radio(way, g2, "RadioButton7", QStringLiteral("položkově"));
    radio(way, g2, "RadioButton8", QStringLiteral("sumarizovaně"));
    rb7_->setChecked(true);
    QGroupBox* range = group_box(box, QStringLiteral("Rozsah zpracování"));
    auto* g3 = new QButtonGroup(range);
    rb11_ = radio(range, g3, "RadioButton11", QStringLiteral("faktury vydané i přijaté"));
    rb12_ = radio(range, g3, "RadioButton12", QStringLiteral("jen faktury přijaté"));
    radio(range, g3, "RadioButton13", QStringLiteral("jen faktury vydané"));
    rb11_->setChecked(true);
    row->addWidget(way);
    row->addWidget(range);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);

    auto* buttons = new QGridLayout;
    buttons->addWidget(outputButton(box, "Button2", QStringLiteral("Tisk"), SaldoOutput::CurrentPrint), 0, 0);
    currentBrowse_ = outputButton(box, "Button3", QStringLiteral("Prohlížení"), SaldoOutput::CurrentBrowse);
    buttons->addWidget(currentBrowse_, 0, 1);
    buttons->addWidget(outputButton(box, "Button11", QStringLiteral("Aktuální soupis pohledávek a dluhů"),
                                    SaldoOutput::DebtsList),
                       1, 0, 1, 2);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(buttons);
    connect(rb7_, &QRadioButton::toggled, this, &SaldoWindow::updateButtons);
    return box;
}

QWidget* SaldoWindow::accountingStateGroup() {
    QGroupBox* box = group_box(this, QStringLiteral("Účetní stav"));
    auto* monthRow = new QHBoxLayout;
    months_ = new QComboBox(box);
    months_->setObjectName(QStringLiteral("ComboBox1"));
    auto* monthLabel = new QLabel(QStringLiteral("Ke konci účetního období"), box);
    monthLabel->setBuddy(months_);
    monthRow->addWidget(monthLabel);
    monthRow->addWidget(months_);
    monthRow->addStretch();
    static_cast<QVBoxLayout*>(box->layout())->addLayout(monthRow);
    connect(months_, &QComboBox::currentIndexChanged, this, &SaldoWindow::updateButtons);

    auto* row1 = new QHBoxLayout;
    QGroupBox* include = group_box(box, QStringLiteral("Do saldokonta zařadit"));
    auto* g1 = new QButtonGroup(include);
    rb3_ = radio(include, g1, "RadioButton3", QStringLiteral("jen fa nevyrovnané včetně vyr.položek"));
    rb4_ = radio(include, g1, "RadioButton4", QStringLiteral("jen faktury vyrovnané"));
    rb18_ = radio(include, g1, "RadioButton18", QStringLiteral("faktury vyrovnané i nevyrovnané"));
    rb20_ = radio(include, g1, "RadioButton20", QStringLiteral("jen fa nevyrovnané bez vyr.položek"));
    rb20_->setChecked(true);
    QGroupBox* sort = group_box(box, QStringLiteral("Třídění"));
    auto* g4 = new QButtonGroup(sort);
    rb5_ = radio(sort, g4, "RadioButton5", QStringLiteral("SU - AU - CFA"));
    rb6_ = radio(sort, g4, "RadioButton6", QStringLiteral("SU - AU - dod/odb - CFA"));
    radio(sort, g4, "RadioButton21", QStringLiteral("SU - AU - dod/odb - 1.ř.adresy -CFA"));
    rb5_->setChecked(true);
    row1->addWidget(include);
    row1->addWidget(sort);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row1);

    auto* row2 = new QHBoxLayout;
    QGroupBox* way = group_box(box, QStringLiteral("Způsob zpracování"));
    auto* g2 = new QButtonGroup(way);
    rb9_ = radio(way, g2, "RadioButton9", QStringLiteral("položkově"));
    radio(way, g2, "RadioButton10", QStringLiteral("sumarizovaně"));
    rb9_->setChecked(true);
    QGroupBox* range = group_box(box, QStringLiteral("Rozsah zpracování"));
    auto* g3 = new QButtonGroup(range);
    rb14_ = radio(range, g3, "RadioButton14", QStringLiteral("faktury vydané i přijaté"));
    rb15_ = radio(range, g3, "RadioButton15", QStringLiteral("jen faktury přijaté"));
    radio(range, g3, "RadioButton16", QStringLiteral("jen faktury vydané"));
    rb14_->setChecked(true);
    row2->addWidget(way);
    row2->addWidget(range);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row2);
    connect(rb9_, &QRadioButton::toggled, this, &SaldoWindow::updateButtons);

    auto* buttons = new QGridLayout;
    QPushButton* report = outputButton(box, "Button4", QStringLiteral("sestava Ú"), SaldoOutput::AccountingReport);
    accountingBrowse_ = outputButton(box, "Button5", QStringLiteral("Prohlížení"), SaldoOutput::AccountingBrowse);
    QPushButton* reportA = outputButton(box, "Button8", QStringLiteral("sestava Š"), SaldoOutput::AccountingReportA);
    QPushButton* reportB = outputButton(box, "Button13", QStringLiteral("sestava Š"), SaldoOutput::AccountingReportB);
    QPushButton* list = outputButton(box, "Button12", QStringLiteral("účetní soupis pohledávek a dluhů"),
                                     SaldoOutput::AccountingList);
    buttons->addWidget(report, 0, 0);
    buttons->addWidget(accountingBrowse_, 0, 1);
    buttons->addWidget(reportA, 1, 0);
    buttons->addWidget(reportB, 1, 1);
    buttons->addWidget(list, 2, 0, 1, 2);
    static_cast<QVBoxLayout*>(box->layout())->addLayout(buttons);
    accountingOutputs_ = {report, reportA, reportB, list};
    return box;
}

QLineEdit* SaldoWindow::limitEdit(QWidget* parent, const char* name, int length, bool decimal) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(length);
    if (decimal)
        attach_decimal_filter(edit, minus_never, length, 2);
    else if (length < 30)
        attach_integer_filter(edit, minus_never, length);
    fit_edit_to_length(edit);
    return edit;
}

QWidget* SaldoWindow::limitsGroup() {
    auto* box = new QGroupBox(QStringLiteral("Další omezení"), this);
    auto* grid = new QGridLayout(box);
    const struct {
        const char *from, *to;
        const char* caption;
        int length;
        bool decimal;
    } pairs[] = {{"Edit1", "Edit2", "Číslo faktury", 12, false},
                 {"Edit3", "Edit4", "Číslo dod./odb.", 5, false},
                 {"Edit5", "Edit6", "Účtovaná částka", 15, true},
                 {"Edit7", "Edit8", "Účet SU / AU", 3, false}};
    grid->addWidget(new QLabel(QStringLiteral("Od"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), box), 0, 2);
    for (int i = 0; i < 4; ++i) {
        edits_[2 * i] = limitEdit(box, pairs[i].from, pairs[i].length, pairs[i].decimal);
        edits_[2 * i + 1] = limitEdit(box, pairs[i].to, pairs[i].length, pairs[i].decimal);
        auto* label = new QLabel(QString::fromUtf8(pairs[i].caption), box);
        label->setBuddy(edits_[2 * i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(edits_[2 * i], i + 1, 1);
        grid->addWidget(edits_[2 * i + 1], i + 1, 2);
    }
    connect(edits_[6], &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) edits_[7]->clear();
    });
    edits_[8] = limitEdit(box, "Edit9", 30, false);
    auto* addressLabel = new QLabel(QStringLiteral("Filtr pro 1. řádek adresy"), box);
    addressLabel->setBuddy(edits_[8]);
    grid->addWidget(addressLabel, 1, 3);
    grid->addWidget(edits_[8], 1, 4);
    auto* who = new QButtonGroup(box);
    rb22_ = new QRadioButton(QStringLiteral("jen u dod./odb. \"0\""), box);
    rb22_->setObjectName(QStringLiteral("RadioButton22"));
    auto* rb23 = new QRadioButton(QStringLiteral("u všech dod./odb."), box);
    rb23->setObjectName(QStringLiteral("RadioButton23"));
    who->addButton(rb22_);
    who->addButton(rb23);
    rb22_->setChecked(true);
    grid->addWidget(rb22_, 2, 4);
    grid->addWidget(rb23, 3, 4);
    QPushButton* clear = make_button(box, QStringLiteral("Button6"), QStringLiteral("Veškerá  omezení  zrušit"));
    connect(clear, &QPushButton::clicked, this, &SaldoWindow::zrusit_omezeni);
    grid->addWidget(clear, 4, 4);
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* SaldoWindow::otherButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::function<void()> actions[] = {
        [this] { kept_window<ConfirmationWindow>(this, session_).open(); },
        [this] { kept_window<ReminderWindow>(this, session_).open(); },
        [this] {
            AgeingWindow& window = kept_window<AgeingWindow>(this, session_);
            window.open_for(mesic_zuctovani(), months_->currentText());
            window.exec();
        },
        // The form's rows no longer match the journal after a balancing: it closes with it.
        [this] {
            open_balancing(this, session_);
            reject();
        }};
    int i = 0;
    for (const auto& [name, text] : {std::pair{"Button9", "Odsouhlasení  pohledávek"}, std::pair{"Button10", "Upomínky"},
                                     std::pair{"Button14", "rekapitulace podle lhůty splatnosti"},
                                     std::pair{"BitBtn1", "dorovnání salda"}}) {
        QPushButton* b = make_button(row, QString::fromLatin1(name), QString::fromUtf8(text));
        connect(b, &QPushButton::clicked, this, actions[i++]);
        layout->addWidget(b);
        if (QLatin1String(name) == QLatin1String("Button14")) accountingOutputs_ << b;
    }
    QPushButton* addresses = make_button(row, QStringLiteral("Button15"), QStringLiteral("Adresy"));
    connect(addresses, &QPushButton::clicked, this, [this] { open_address_book(this, session_); });
    layout->addWidget(addresses);
    layout->addStretch();
    QPushButton* back = make_button(row, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(back);
    return row;
}

void SaldoWindow::Napln_combo() {
    const QSignalBlocker quiet(months_);
    months_->clear();
    for (int m = 1; m <= 12; ++m) months_->addItem(month_name(m, session_.year));
    months_->setCurrentIndex(-1);
    updateButtons();
}

int SaldoWindow::mesic_zuctovani() const {
    const int i = months_->currentIndex();
    return i >= 0 && i < 12 ? i + 1 : 99;
}

void SaldoWindow::updateButtons() {
    const bool month = mesic_zuctovani() != 99;
    for (QPushButton* b : accountingOutputs_) b->setEnabled(month);
    accountingBrowse_->setEnabled(month && rb9_->isChecked());
    currentBrowse_->setEnabled(rb7_->isChecked());
}

void SaldoWindow::zrusit_omezeni() {
    for (QLineEdit* e : edits_) e->clear();
}

SaldoChoice SaldoWindow::choice(SaldoOutput output) const {
    SaldoChoice c;
    c.output = output;
    c.day = day_->date();
    c.year = session_.year;
    c.month = mesic_zuctovani();
    c.current_settlement = settlement_of(rb1_, rb2_, rb17_);
    c.accounting_settlement = settlement_of(rb3_, rb4_, rb18_);
    c.current_directions = directions_of(rb11_, rb12_);
    c.accounting_directions = directions_of(rb14_, rb15_);
    c.limits = read_saldo_limits({edits_[0]->text(), edits_[1]->text(), edits_[2]->text(), edits_[3]->text(),
                                  edits_[4]->text(), edits_[5]->text(), edits_[6]->text(), edits_[7]->text(),
                                  edits_[8]->text(), rb22_->isChecked()});
    return c;
}

void SaldoWindow::zpracuj_vystupy(SaldoOutput output) {
    if (output == SaldoOutput::DebtsList && rb11_->isChecked() && is_not_blank(edits_[6]->text())) {
        inform(QStringLiteral("Pro zvolený rozsah zpracování nelze zadávat\nomezení pro účet."));
        return;
    }
    const SaldoChoice c = choice(output);
    std::unique_ptr<WorkTable> table;
    {
        RunScope running(*run_, {controls_});
        table = build_open_item_table(session_.database(), session_.control, c, running.progress());
    }
    if (table) showOutput(output, c, table->name());
}

AccountingStatePrint SaldoWindow::accountingPrint(SaldoOutput output) const {
    AccountingStatePrint p;
    p.layout = output == SaldoOutput::AccountingReportA   ? AccountingLayout::A
               : output == SaldoOutput::AccountingReportB ? AccountingLayout::B
                                                          : AccountingLayout::U;
    p.sort = rb5_->isChecked() ? AccountingSort::Invoice : rb6_->isChecked() ? AccountingSort::Partner
                                                                             : AccountingSort::PartnerAddress;
    p.itemised = rb9_->isChecked();
    p.month = mesic_zuctovani();
    p.year = session_.year;
    p.month_text = months_->currentText();
    return p;
}

SaldoBrowseWindow& SaldoWindow::browse() {
    return kept_window<SaldoBrowseWindow>(this, session_);
}

void SaldoWindow::showOutput(SaldoOutput output, const SaldoChoice& c, const QString& table) {
    switch (output) {
    case SaldoOutput::CurrentPrint: preview_current_state(this, session_, c, table, rb7_->isChecked()); break;
    case SaldoOutput::DebtsList: preview_debts_list(this, session_, c, table, rb7_->isChecked()); break;
    case SaldoOutput::AccountingReport:
    case SaldoOutput::AccountingReportA:
    case SaldoOutput::AccountingReportB: preview_accounting_state(this, session_, c, table, accountingPrint(output)); break;
    case SaldoOutput::AccountingList: preview_accounting_list(this, session_, table, c.month, months_->currentText()); break;
    case SaldoOutput::CurrentBrowse:
    case SaldoOutput::AccountingBrowse: browse().showTable(table, restriction_text(c)); break;
    default: break;
    }
}

void SaldoWindow::reject() {
    if (run_->isVisible()) {
        run_->interrupt_button()->click();
        return;
    }
    QDialog::reject();
}

void SaldoWindow::showEvent(QShowEvent* event) {
    setWindowTitle(window_caption(QStringLiteral("Saldokonto"), session_.firmLabel));
    QDialog::showEvent(event);
}

} // namespace morvel::ledger
