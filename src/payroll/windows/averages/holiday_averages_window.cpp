#include "payroll/windows/averages/holiday_averages_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/averages/average_prints.h"
#include "payroll/core/averages/holiday_averages.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/averages/average_window_parts.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/kv_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

QSpinBox* month_box(QWidget* parent, const char* name, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 12);
    box->setValue(value);
    return box;
}

QRadioButton* choice(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

} // namespace

HolidayAveragesWindow::HolidayAveragesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm55"));
    setWindowTitle(window_caption(QStringLiteral("Průměry na náhrady")));
    set_help_topic(this, QStringLiteral("mz_prumery_na_nahrady"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcObdobi"));
    auto* months = new QWidget(pages_);
    auto* monthForm = new QFormLayout(months);
    from_ = month_box(months, "scMesicOd", 1);
    to_ = month_box(months, "scMesicDo", 12);
    monthForm->addRow(QStringLiteral("Měsíc od"), from_);
    monthForm->addRow(QStringLiteral("do"), to_);
    pages_->addTab(months, QStringLiteral("Měsíce"));
    auto* quarters = new QWidget(pages_);
    auto* quarterForm = new QFormLayout(quarters);
    quarter_ = new QComboBox(quarters);
    quarter_->setObjectName(QStringLiteral("cbCtvrtleti"));
    quarterForm->addRow(QStringLiteral("Čtvrtletí"), quarter_);
    pages_->addTab(quarters, QStringLiteral("Čtvrtletí"));
    hide_all_tabs(pages_);  // the write check box alone chooses the page
    left->addWidget(pages_);
    connect(quarter_, &QComboBox::activated, this, [this](int index) { chooseQuarter(index + 1); });

    filter_ = new EmployeeFilterPanel(this);
    left->addWidget(filter_);

    auto* method = new QGroupBox(QStringLiteral("Způsob výpočtu denního průměru"), this);
    auto* methodLayout = new QVBoxLayout(method);
    fromDays_ = choice(method, "rbZPracovnichDni", QStringLiteral("z pracovních dní"));
    fromHours_ = choice(method, "rbZHodinoveho", QStringLiteral("hodinový průměr krát denní pracovní"));
    fromHours_->setChecked(true);
    methodLayout->addWidget(fromDays_);
    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(fromHours_);
    hours_ = typed_edit(method, QStringLiteral("edHodinDenne"), EditType::etFloat, 5);
    hoursRow->addWidget(hours_);
    hoursRow->addWidget(new QLabel(QStringLiteral("hodin"), method));
    methodLayout->addLayout(hoursRow);
    left->addWidget(method);

    auto* order = new QGroupBox(QStringLiteral("Třídění"), this);
    auto* orderLayout = new QHBoxLayout(order);
    byNumber_ = choice(order, "rbCislem", QStringLiteral("číslem  pracovníka"));
    byName_ = choice(order, "rbAbecedne", QStringLiteral("abecedně"));
    byNumber_->setChecked(true);
    orderLayout->addWidget(byNumber_);
    orderLayout->addWidget(byName_);
    left->addWidget(order);
    left->addStretch();

    auto* columnGroup = new QGroupBox(QStringLiteral("Sloupce hrubé mzdy do základu"), this);
    auto* columnLayout = new QVBoxLayout(columnGroup);
    columns_ = new ColumnMarkList(QStringLiteral("lbSloupce"), QStringLiteral("Sloupců hrubé: "), columnGroup);
    columnLayout->addWidget(columns_);
    right->addWidget(columnGroup, 1);

    auto* part = new QGroupBox(QStringLiteral("Poměrná část dříve vyplacené položky"), this);
    auto* partLayout = new QVBoxLayout(part);
    partLayout->addWidget(new QLabel(QStringLiteral("Měsíc Sloupec Čitatel/Jmenovatel Složka s daty"), part));
    auto* sample = new QLabel(QStringLiteral("mm ss 01/02 /data/FIRMA25/Mzdy"), part);
    sample->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    partLayout->addWidget(sample);
    memo_ = new QPlainTextEdit(part);
    memo_->setObjectName(QStringLiteral("mmPomernaCast"));
    memo_->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    memo_->setTabChangesFocus(true);
    memo_->setFixedHeight(memo_->fontMetrics().lineSpacing() * 4 + 12);
    partLayout->addWidget(memo_);
    partLayout->addWidget(new QLabel(QStringLiteral("Sloupec VL v minulém roce nemusí být shodný se sloupcem v běžném roce."), part));
    right->addWidget(part);

    auto* fundRow = new QFormLayout;
    fund_ = optional_integer_edit(this, QStringLiteral("edKalendarniFond"), 2);
    fundRow->addRow(QStringLiteral("Kalendářní fond pracovních dní"), fund_);
    right->addLayout(fundRow);
    write_ = new QCheckBox(QStringLiteral("Vypočtené průměry se zapíší do karet pracovníků"), this);
    write_->setObjectName(QStringLiteral("cbZapsat"));
    right->addWidget(write_);
    connect(write_, &QCheckBox::clicked, this, &HolidayAveragesWindow::showWritePage);

    auto* bottom = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("pbPrubeh"));
    progress_->hide();
    bottom->addWidget(progress_, 1);
    recompute_ = push(this, "btPrepocitat", QStringLiteral("Přepočítat"));
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    bottom->addWidget(recompute_);
    bottom->addWidget(back);
    layout->addLayout(bottom);
    connect(recompute_, &QPushButton::clicked, this, &HolidayAveragesWindow::run);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

std::function<void()>& HolidayAveragesWindow::openPicker() { return filter_->openPicker; }

int HolidayAveragesWindow::open(const PayrollSession& session) {
    session_ = &session;
    filter_->showAspectNames(session.settings);
    quarter_->clear();
    for (int q = 1; q <= 4; ++q) quarter_->addItem(QStringLiteral("%1. čtvrtletí %2").arg(q).arg(session.year));
    QList<ColumnMarkList::Line> lines;
    const int first = session.settings.module_first_column(1), last = session.settings.module_last_column(1);
    for (int c = first; c >= 1 && c <= last; ++c) lines.push_back({QString(), c, session.lookups.columnName(c)});
    columns_->setLines(lines, false);
    write_->setChecked(false);
    showWritePage();
    return exec();
}

void HolidayAveragesWindow::chooseQuarter(int quarter) {
    quarter_->setCurrentIndex(quarter - 1);
    from_->setValue(quarter * 3 - 2);
    to_->setValue(quarter * 3);
}

// Writing goes into a quarter: the quarter's page is shown and its months taken.
void HolidayAveragesWindow::showWritePage() {
    chooseQuarter(offered_quarter(QDate::currentDate(), session_ ? session_->year : 0));
    if (write_->isChecked()) {
        pages_->setCurrentIndex(1);
        filter_->from()->setFocus();
    } else {
        pages_->setCurrentIndex(0);
        from_->setFocus();
    }
}

bool HolidayAveragesWindow::entryChecked() {
    if (from_->cleanText().trimmed().isEmpty()) {
        inform_user(QStringLiteral("Nezadali jste začátek období zpracování."));
        from_->setFocus();
        return false;
    }
    if (to_->cleanText().trimmed().isEmpty()) {
        inform_user(QStringLiteral("Nezadali jste konec období zpracování."));
        to_->setFocus();
        return false;
    }
    if (columns_->markedCount() == 0) {
        inform_user(QStringLiteral("Nevybrali jste žádný sloupec."));
        columns_->list()->setFocus();
        return false;
    }
    const QString bad = proportional_line_errors(memo_->toPlainText().split(QLatin1Char('\n')));
    if (!bad.isEmpty()) {
        inform_user(bad.trimmed());
        memo_->setFocus();
        return false;
    }
    return true;
}

void HolidayAveragesWindow::run() {
    if (!session_ || !entryChecked()) return;
    const auto filter = filter_->filter(byName_->isChecked());
    if (!filter) return;
    HolidayAverageRequest request;
    request.month_from = from_->value();
    request.month_to = to_->value();
    request.payroll_folder = session_->payroll_folder;
    const QList<int> marked = columns_->markedPositions();
    request.columns = QSet<int>(marked.begin(), marked.end());
    const QString memo = memo_->toPlainText();
    request.proportional_lines = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
    if (!fund_->text().trimmed().isEmpty()) request.calendar_fund = fund_->text().trimmed().toInt();
    request.daily_from_hours = fromHours_->isChecked();
    if (const double h = parse_amount(hours_->text()); !hours_->text().trimmed().isEmpty() && h > 0) request.hours_per_day = h;
    request.filter = *filter;
    request.write_to_cards = write_->isChecked();
    request.quarter = quarter_->currentIndex() + 1;

    const QStringList missing = missing_holiday_pay_lists(request);
    if (!missing.isEmpty() && !ask_yes_no(missing.join(QLatin1Char('\n')) + QStringLiteral("\nPokračovat?"), windowTitle()))
        return;

    recompute_->setEnabled(false);
    progress_->show();
    std::vector<HolidayAverageRow> rows;
    try {
        rows = compute_holiday_averages(request, [this](int done, int count) {
            progress_->setMaximum(count);
            progress_->setValue(done);
            QApplication::processEvents();
        });
    } catch (const std::exception& error) {
        progress_->hide();
        recompute_->setEnabled(true);
        const auto* action = dynamic_cast<const ActionError*>(&error);
        if (action)
            inform_user(action->message());
        else
            payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    progress_->hide();
    recompute_->setEnabled(true);

    HolidayAveragePrint heading;
    heading.title = holiday_average_title(request.month_from, request.month_to, session_->year);
    heading.restriction = average_restriction(request.filter);
    heading.columns = base_columns_text(marked);
    heading.proportional_part = proportional_part_text(request.proportional_lines);
    using W = HolidayAveragePrint::Written;
    heading.written = !request.write_to_cards ? W::None : request.daily_from_hours ? W::DailyFromHourly : W::Daily;
    store::Database ledger(session_->ledger_folder);
    show_report_print(this, holiday_averages_report(),
                      holiday_averages_sources(rows, heading, ledger::read_firm_setup(ledger), session_->year),
                      objectName());
}

} // namespace morvel::payroll
