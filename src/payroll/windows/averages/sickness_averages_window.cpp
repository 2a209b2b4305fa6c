#include "payroll/windows/averages/sickness_averages_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/averages/average_prints.h"
#include "payroll/core/averages/sickness_averages.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/averages/average_window_parts.h"
#include "payroll/windows/window_parts.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// Last year's module-1 columns as its own pay-list structure names them.
QList<ColumnMarkList::Line> last_year_lines(const QString& folder) {
    QList<ColumnMarkList::Line> lines;
    const QString real = resolve_path(folder);
    if (folder.isEmpty() || !QDir(real).exists()) return lines;
    store::Database db(real);
    if (!db.tableExists(QStringLiteral("Ridici"))) return lines;
    store::Query q = db.query(QStringLiteral("SELECT Sloupec, text FROM Ridici WHERE Modul = 1 ORDER BY Sloupec"));
    while (q.next()) lines.push_back({QStringLiteral("01: "), q.value(0).toInt(), q.value(1).toString()});
    return lines;
}

QString months_text(const std::array<ReferenceMonth, 12>& period, bool last_year) {
    QStringList months;
    for (const ReferenceMonth& m : period)
        if (m.last_year == last_year) months << QString::number(m.month);
    return QStringLiteral("Měsíce: ") + months.join(QStringLiteral(", "));
}

} // namespace

SicknessAveragesWindow::SicknessAveragesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm109"));
    setWindowTitle(window_caption(QStringLiteral("Průměry na nemoc")));
    set_help_topic(this, QStringLiteral("mz_prumery_na_nemoc"));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(QStringLiteral("VÝPOČET  PRŮMĚRŮ  NA  NEMOC"), this);
    heading_->setObjectName(QStringLiteral("lbNadpis"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    layout->addWidget(heading_);
    auto* monthRow = new QFormLayout;
    month_ = new QSpinBox(this);
    month_->setObjectName(QStringLiteral("scMesic"));
    month_->setRange(1, 12);
    monthRow->addRow(QStringLiteral("Průměry spočítat pro měsíc"), month_);
    layout->addLayout(monthRow);
    connect(month_, &QSpinBox::valueChanged, this, &SicknessAveragesWindow::showPeriod);

    auto* body = new QHBoxLayout;
    auto addYear = [&](QGroupBox*& group, ColumnMarkList*& list, QLabel*& months, const char* name) {
        group = new QGroupBox(this);
        auto* v = new QVBoxLayout(group);
        list = new ColumnMarkList(QLatin1String(name), QStringLiteral("Vybráno sloupců: "), group);
        v->addWidget(list, 1);
        months = new QLabel(group);
        v->addWidget(months);
        body->addWidget(group, 1);
    };
    addYear(lastYearGroup_, lastYear_, lastYearMonths_, "lbLoni");
    addYear(thisYearGroup_, thisYear_, thisYearMonths_, "lbLetos");
    auto* side = new QVBoxLayout;
    filter_ = new EmployeeFilterPanel(this);
    side->addWidget(filter_);
    auto* order = new QGroupBox(QStringLiteral("Třídění"), this);
    auto* orderLayout = new QHBoxLayout(order);
    auto* byNumber = new QRadioButton(QStringLiteral("číslem  pracovníka"), order);
    byNumber->setObjectName(QStringLiteral("rbCislem"));
    byNumber->setChecked(true);
    byName_ = new QRadioButton(QStringLiteral("abecedně"), order);
    byName_->setObjectName(QStringLiteral("rbAbecedne"));
    orderLayout->addWidget(byNumber);
    orderLayout->addWidget(byName_);
    side->addWidget(order);
    write_ = new QCheckBox(QStringLiteral("Zapsat výsledky do karet pracovníků"), this);
    write_->setObjectName(QStringLiteral("cbZapsat"));
    side->addWidget(write_);
    side->addStretch();
    body->addLayout(side);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("pbPrubeh"));
    progress_->hide();
    bottom->addWidget(progress_, 1);
    auto* plain = push(this, "btBezRozpisu", QStringLiteral("Počítej průměry BEZ rozpisu"));
    auto* detailed = push(this, "btVcetneRozpisu", QStringLiteral("Počítej průměry VČETNĚ rozpisu"));
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    bottom->addWidget(plain);
    bottom->addWidget(detailed);
    bottom->addWidget(back);
    layout->addLayout(bottom);
    connect(plain, &QPushButton::clicked, this, [this] { run(false); });
    connect(detailed, &QPushButton::clicked, this, [this] { run(true); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

std::function<void()>& SicknessAveragesWindow::openPicker() { return filter_->openPicker; }

int SicknessAveragesWindow::open(const PayrollSession& session) {
    session_ = &session;
    filter_->showAspectNames(session.settings);
    lastYearGroup_->setTitle(QStringLiteral("Rok %1").arg(session.year - 1));
    thisYearGroup_->setTitle(QStringLiteral("Rok %1").arg(session.year));
    lastYear_->setLines(last_year_lines(session.previous_year_payroll_folder), true);
    QList<ColumnMarkList::Line> lines;
    for (int module : {1, 3}) {
        const int first = session.settings.module_first_column(module), last = session.settings.module_last_column(module);
        for (int c = first; c >= 1 && c <= last; ++c)
            lines.push_back({QStringLiteral("%1: ").arg(module, 2, 10, QLatin1Char('0')), c, session.lookups.columnName(c)});
    }
    thisYear_->setLines(lines, true);
    month_->setValue(session.selected_month);
    showPeriod();
    month_->setFocus();
    return exec();
}

void SicknessAveragesWindow::showPeriod() {
    if (!session_) return;
    const auto period = sickness_reference_period(month_->value(), session_->year);
    lastYearMonths_->setText(months_text(period, true));
    thisYearMonths_->setText(months_text(period, false));
    heading_->setText(QStringLiteral("VÝPOČET  PRŮMĚRŮ  NA  NEMOC  pro  měsíc  ") + month_name(month_->value(), session_->year));
}

void SicknessAveragesWindow::run(bool breakdown) {
    if (!session_) return;
    if (month_->cleanText().trimmed().isEmpty()) {
        inform_user(QStringLiteral("Nezadali jste začátek období zpracování."));
        month_->setFocus();
        return;
    }
    const int month = month_->value();
    if (lastYear_->list()->count() > 0 && lastYear_->markedCount() == 0) {
        inform_user(QStringLiteral("Nevybrali jste žádný sloupec pro rok %1.").arg(session_->year - 1));
        return;
    }
    if (month != 1 && thisYear_->markedCount() == 0) {
        inform_user(QStringLiteral("Nevybrali jste žádný sloupec pro rok %1.").arg(session_->year));
        return;
    }
    const auto filter = filter_->filter(byName_->isChecked());
    if (!filter) return;
    SicknessAverageRequest request;
    request.chosen_month = month;
    request.year = session_->year;
    request.payroll_folder = session_->payroll_folder;
    request.last_year_payroll_folder = session_->previous_year_payroll_folder;
    const QList<int> lastColumns = lastYear_->markedPositions(), columns = thisYear_->markedPositions();
    request.last_year_columns = QSet<int>(lastColumns.begin(), lastColumns.end());
    request.columns = QSet<int>(columns.begin(), columns.end());
    request.filter = *filter;
    request.breakdown = breakdown;
    request.write_to_cards = write_->isChecked();
    const QStringList missing = missing_sickness_months(request);
    if (!missing.isEmpty() && !ask_yes_no(missing.join(QLatin1Char('\n')) + QStringLiteral("\n\nPokračovat?"),
                                          QStringLiteral("Výpočet")))
        return;

    setEnabled(false);
    progress_->show();
    std::vector<SicknessAverageRow> rows;
    try {
        rows = compute_sickness_averages(request, [this](int done, int count) {
            progress_->setMaximum(count);
            progress_->setValue(done);
            QApplication::processEvents();
        });
    } catch (const std::exception& error) {
        progress_->hide();
        setEnabled(true);
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    progress_->hide();
    setEnabled(true);
    const SicknessAveragePrint heading = sickness_average_heading(request, lastColumns, columns);
    store::Database ledger(session_->ledger_folder);
    show_report_print(this, sickness_averages_report(),
                      sickness_averages_sources(rows, heading, ledger::read_firm_setup(ledger), session_->year),
                      objectName());
}

} // namespace morvel::payroll
