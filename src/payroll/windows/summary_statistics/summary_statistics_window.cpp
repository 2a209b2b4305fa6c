#include "payroll/windows/summary_statistics/summary_statistics_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/unnamed_caption.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString summary_caption = QStringLiteral("Sumární statistika");

QLineEdit* summary_edit(QWidget* parent, const QString& name) {
    QLineEdit* e = optional_integer_edit(parent, name, 6);
    fit_edit_to_length(e);
    e->setFixedWidth(e->minimumWidth());
    return e;
}

} // namespace

SummaryStatisticsWindow::SummaryStatisticsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm52"));
    setWindowTitle(window_caption(summary_caption));
    set_help_topic(this, QStringLiteral("mz_sumarni_statistika"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* monthBox = new QGroupBox(QStringLiteral("Měsíce"), this);
    auto* monthGrid = new QGridLayout(monthBox);
    for (int m = 0; m < 12; ++m) {
        months_[size_t(m)] = new QCheckBox(month_name(m + 1, 0), monthBox);
        months_[size_t(m)]->setObjectName(QStringLiteral("CheckBox%1").arg(m + 1));
        monthGrid->addWidget(months_[size_t(m)], m % 6, m / 6);
    }
    auto* all = push(monthBox, "Button4", QStringLiteral("vše"));
    auto* none = push(monthBox, "Button6", QStringLiteral("nic"));
    connect(all, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : months_) c->setChecked(true);
    });
    connect(none, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : months_) c->setChecked(false);
    });
    monthGrid->addWidget(all, 6, 0);
    monthGrid->addWidget(none, 6, 1);
    left->addWidget(monthBox);

    auto* filter = new QGroupBox(QStringLiteral("Filtr pracovníků"), this);
    auto* filterForm = new QFormLayout(filter);
    auto* range = new QHBoxLayout;
    range->addWidget(summary_edit(filter, QStringLiteral("Edit3")));
    range->addWidget(new QLabel(QStringLiteral("do"), filter));
    range->addWidget(summary_edit(filter, QStringLiteral("Edit4")));
    auto* picker = push(filter, "SpeedButton1", QStringLiteral("..."));
    picker->setToolTip(QStringLiteral("Přehled pracovníků"));
    connect(picker, &QPushButton::clicked, this, [this] {
        if (openPicker) openPicker();
    });
    range->addWidget(picker);
    range->addStretch();
    filterForm->addRow(QStringLiteral("Číslo od"), range);
    for (int k = 0; k < 10; ++k) {
        aspectNames_[k] = new QLabel(filter);
        aspectNames_[k]->setObjectName(QStringLiteral("Label%1").arg(71 + k));
        filterForm->addRow(aspectNames_[k], summary_edit(filter, QStringLiteral("Edit%1").arg(11 + k)));
    }
    auto* clear = push(filter, "BitBtn2", QStringLiteral("Vše"));
    connect(clear, &QPushButton::clicked, this, [this] {
        for (const char* e : {"Edit3", "Edit4"}) findChild<QLineEdit*>(QLatin1String(e))->clear();
        for (int k = 0; k < 10; ++k) findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(11 + k))->clear();
        findChild<QLineEdit*>(QStringLiteral("Edit3"))->setFocus();
    });
    filterForm->addRow(clear);
    left->addWidget(filter);
    left->addStretch();
    layout->addLayout(left);

    auto* middle = new QVBoxLayout;
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* summary = new QWidget(pages_);
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(new QLabel(QStringLiteral("Mzdový sumář: každá položka výplatní listiny za poslední zvolený měsíc,\n"
                                                       "za zvolené měsíce a za všechny měsíce od ledna."), summary));
    auto* summaryPrint = push(summary, "Button9", QStringLiteral("Tisk"));
    connect(summaryPrint, &QPushButton::clicked, this, &SummaryStatisticsWindow::printSummary);
    summaryLayout->addWidget(summaryPrint, 0, Qt::AlignLeft);
    summaryLayout->addStretch();
    pages_->addTab(summary, QStringLiteral("Sumář"));

    auto* byMonth = new QWidget(pages_);
    auto* byMonthLayout = new QVBoxLayout(byMonth);
    auto* grouping = new QGroupBox(QStringLiteral("Sumarizovat podle"), byMonth);
    auto* groupingLayout = new QHBoxLayout(grouping);
    byMonths_ = new QRadioButton(QStringLiteral("Měsíců"), grouping);
    byMonths_->setObjectName(QStringLiteral("RadioButton1"));
    byMonths_->setChecked(true);
    byAspect_ = new QRadioButton(QStringLiteral("Volitelného hlediska"), grouping);
    byAspect_->setObjectName(QStringLiteral("RadioButton12"));
    aspect_ = new QSpinBox(grouping);
    aspect_->setObjectName(QStringLiteral("scVolitelne"));
    aspect_->setRange(1, 10);
    aspect_->hide();
    connect(byAspect_, &QRadioButton::toggled, aspect_, &QWidget::setVisible);
    groupingLayout->addWidget(byMonths_);
    groupingLayout->addWidget(byAspect_);
    groupingLayout->addWidget(aspect_);
    groupingLayout->addStretch();
    byMonthLayout->addWidget(grouping);
    auto* monthPrint = push(byMonth, "Button5", QStringLiteral("Tisk"));
    connect(monthPrint, &QPushButton::clicked, this, &SummaryStatisticsWindow::printStatistics);
    byMonthLayout->addWidget(monthPrint, 0, Qt::AlignLeft);
    byMonthLayout->addStretch();
    pages_->addTab(byMonth, QStringLiteral("Měsíce - volitelná hlediska"));

    auto* individual = new QWidget(pages_);
    auto* individualLayout = new QVBoxLayout(individual);
    auto* memoLabel = new QLabel(QStringLiteral("Intervaly pracovníků pro sumarizaci - každý řádek odpovídá řádku sumární "
                                                "sestavy (např.: 11-150)"), individual);
    memoLabel->setWordWrap(true);
    memo_ = new QPlainTextEdit(individual);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memoLabel->setBuddy(memo_);
    individualLayout->addWidget(memoLabel);
    individualLayout->addWidget(memo_, 1);
    auto* intervalPrint = push(individual, "Button7", QStringLiteral("Tisk"));
    connect(intervalPrint, &QPushButton::clicked, this, &SummaryStatisticsWindow::printIntervals);
    individualLayout->addWidget(intervalPrint, 0, Qt::AlignLeft);
    pages_->addTab(individual, QStringLiteral("Individuálně"));
    middle->addWidget(pages_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    middle->addLayout(bottom);
    layout->addLayout(middle, 1);

    choicePanel_ = new QWidget(this);
    auto* choiceLayout = new QVBoxLayout(choicePanel_);
    auto* listLabel = new QLabel(QStringLiteral("Vyberte modul a sloupec VL"), choicePanel_);
    listLabel->setObjectName(QStringLiteral("Label2"));
    list_ = new QListWidget(choicePanel_);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumWidth(QFontMetrics(list_->font()).horizontalAdvance(QString(34, QLatin1Char('0'))));
    list_->installEventFilter(this);
    listLabel->setBuddy(list_);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { toggle(list_->row(item)); });
    count_ = new QLabel(choicePanel_);
    count_->setObjectName(QStringLiteral("Label10"));
    auto* noItems = push(choicePanel_, "Button3", QStringLiteral("nic"));
    connect(noItems, &QPushButton::clicked, this, [this] {
        std::fill(chosen_.begin(), chosen_.end(), false);
        for (int r = 0; r < list_->count(); ++r) list_->item(r)->setText(all_[size_t(r)].entry(false, true));
        showChoice();
    });
    choiceLayout->addWidget(listLabel);
    choiceLayout->addWidget(list_, 1);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(count_);
    countRow->addStretch();
    countRow->addWidget(noItems);
    choiceLayout->addLayout(countRow);
    layout->addWidget(choicePanel_);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { choicePanel_->setVisible(page != 0); });
    style_form(this);
}

void SummaryStatisticsWindow::prepare(const PayrollSession& session) {
    session_ = &session;
    setWindowTitle(window_caption(summary_caption, session.firm_label));
    for (int k = 0; k < 10; ++k)
        aspectNames_[k]->setText(QStringLiteral("%1  %2").arg(k + 1).arg(
            shown_caption(session.settings.optional_aspect_names[k], QStringLiteral("nezadáno"))));
    all_ = extract_items(session.settings, session.lookups);
    chosen_.assign(all_.size(), false);
    list_->clear();
    for (const ExtractItem& item : all_) list_->addItem(item.entry(false, true));
    list_->setCurrentRow(0);
    memo_->clear();
    showChoice();
    pages_->setCurrentIndex(0);
    choicePanel_->hide();
    findChild<QLineEdit*>(QStringLiteral("Edit3"))->setFocus();
}

void SummaryStatisticsWindow::toggle(int row) {
    if (row < 0 || row >= int(all_.size())) return;
    chosen_[size_t(row)] = !chosen_[size_t(row)];
    list_->item(row)->setText(all_[size_t(row)].entry(chosen_[size_t(row)], true));
    showChoice();
}

void SummaryStatisticsWindow::showChoice() {
    const qsizetype n = std::count(chosen_.begin(), chosen_.end(), true);
    count_->setText(n == 0 ? QStringLiteral("Nic nevybráno") : QStringLiteral("Vybráno %1, zbývá %2").arg(n).arg(13 - n));
}

std::vector<ExtractItem> SummaryStatisticsWindow::chosenItems() const {
    std::vector<ExtractItem> chosen;
    for (size_t i = 0; i < all_.size(); ++i)
        if (chosen_[i]) chosen.push_back(all_[i]);
    return chosen;
}

std::optional<SummarySelection> SummaryStatisticsWindow::selection() {
    store::Database payroll(session_->payroll_folder);
    if (!any_pay_list(payroll)) {
        payroll_messages().inform(no_pay_lists_text);
        return std::nullopt;
    }
    OutputFilterTexts texts;
    texts.from = findChild<QLineEdit*>(QStringLiteral("Edit3"))->text();
    texts.to = findChild<QLineEdit*>(QStringLiteral("Edit4"))->text();
    for (int k = 0; k < 10; ++k) texts.aspects[size_t(k)] = findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(11 + k))->text();
    SummarySelection s;
    try {
        s.filter = OutputFilter::parse(texts);
    } catch (const OutputFilterError& e) {
        payroll_messages().inform(e.text);
        const QString edit = e.field == 0 ? QStringLiteral("Edit3") : e.field == 1 ? QStringLiteral("Edit4")
                                                                             : QStringLiteral("Edit%1").arg(9 + e.field);
        findChild<QLineEdit*>(edit)->setFocus();
        return std::nullopt;
    }
    for (int m = 0; m < 12; ++m)
        if (months_[size_t(m)]->isChecked()) s.months << m + 1;
    return s;
}

bool SummaryStatisticsWindow::missingAccepted(const QList<int>& months) {
    store::Database payroll(session_->payroll_folder);
    const QStringList missing = missing_summary_months(payroll, months);
    if (!missing.isEmpty() && !ask_yes_no(missing_pay_lists_question(missing), windowTitle())) return false;
    if (missing.size() == months.size()) {
        payroll_messages().inform(QStringLiteral("Žádný ze zvolených měsíců nemá výplatní listinu."));
        return false;
    }
    return true;
}

void SummaryStatisticsWindow::preview(const report::Report& report, const report::DataSources& sources, const QString& form) {
    show_report_preview(this, report, sources, form);
}

void SummaryStatisticsWindow::printSummary() {
    if (!session_) return;
    const std::optional<SummarySelection> s = selection();
    if (!s) return;
    if (s->months.isEmpty()) return payroll_messages().inform(QStringLiteral("Nevybrali jste žádný měsíc."));
    QList<int> year;
    for (int m = 1; m <= s->months.last(); ++m) year << m;
    if (!missingAccepted(year)) return;
    try {
        store::Database payroll(session_->payroll_folder);
        store::Database ledger(session_->ledger_folder);
        preview(wage_summary_report(),
                wage_summary_sources(wage_summary(payroll, *s), *s, session_->settings, ledger::read_firm_setup(ledger), session_->year),
                QStringLiteral("TForm88"));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void SummaryStatisticsWindow::printStatistics() {
    if (!session_) return;
    const std::optional<SummarySelection> s = selection();
    if (!s) return;
    const std::vector<ExtractItem> chosen = chosenItems();
    if (const auto fault = summary_choice_fault(int(chosen.size()), int(s->months.size())))
        return payroll_messages().inform(*fault);
    if (!missingAccepted(s->months)) return;
    const bool aspect = byAspect_->isChecked();
    try {
        store::Database payroll(session_->payroll_folder);
        store::Database ledger(session_->ledger_folder);
        const ExtractSlots codes = summary_slots(chosen);
        const SummaryStatistics statistics = summary_statistics(payroll, *s, codes, aspect ? SummaryGrouping::Aspect : SummaryGrouping::Month,
                                                                aspect_->value(), {});
        preview(summary_statistics_report(codes, int(chosen.size()), session_->lookups,
                                          aspect ? QStringLiteral("volitelné") : QStringLiteral("měsíc"),
                                          aspect ? QStringLiteral("hledisko %1").arg(aspect_->value()) : QStringLiteral("výplaty")),
                summary_statistics_sources(statistics, codes, *s, ledger::read_firm_setup(ledger), session_->year),
                QStringLiteral("TForm53"));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void SummaryStatisticsWindow::printIntervals() {
    if (!session_) return;
    const std::optional<SummarySelection> s = selection();
    if (!s) return;
    const std::vector<ExtractItem> chosen = chosenItems();
    if (const auto fault = summary_choice_fault(int(chosen.size()), int(s->months.size())))
        return payroll_messages().inform(*fault);
    QStringList lines = memo_->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return payroll_messages().inform(QStringLiteral("Nezadali jste žádný interval pro sumarizaci."));
    if (!missingAccepted(s->months)) return;
    bool faulty = false;
    for (QString& line : lines) {
        if (line.endsWith(QStringLiteral(" !!!"))) line.chop(4);
        if (!summary_interval(line)) {
            line += QStringLiteral(" !!!");
            faulty = true;
        }
    }
    if (faulty) {
        memo_->setPlainText(lines.join(QLatin1Char('\n')));
        payroll_messages().inform(QStringLiteral("Zadání intervalu pracovníků není přesné.\nChybné řádky jsou označené třemi "
                                                 "vykřičníky.\n\nOpravte zadání, jinak nelze pokračovat."));
        memo_->setFocus();
        return;
    }
    try {
        store::Database payroll(session_->payroll_folder);
        store::Database ledger(session_->ledger_folder);
        const ExtractSlots codes = summary_slots(chosen);
        const SummaryStatistics statistics = summary_statistics(payroll, *s, codes, SummaryGrouping::Interval, 0, lines);
        preview(summary_statistics_report(codes, int(chosen.size()), session_->lookups, QStringLiteral("interval"),
                                          QStringLiteral("pracovníků")),
                summary_statistics_sources(statistics, codes, *s, ledger::read_firm_setup(ledger), session_->year),
                QStringLiteral("TForm53"));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

bool SummaryStatisticsWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space chooses as a double click does.
    if (watched == list_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(list_->currentRow());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::payroll
