#include "payroll/windows/paylist/pay_list_parameters_window.h"

#include "payroll/core/paylist/column_parameters.h"
#include "payroll/core/paylist/pay_list_layout.h"
#include "payroll/core/prints/payroll_list_prints.h"
#include "payroll/windows/paylist/column_change_window.h"
#include "payroll/windows/paylist/column_parameters_window.h"
#include "shared/core/payroll_helpers.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/program_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::payroll {

PayListParametersWindow::PayListParametersWindow(QWidget* parent)
    : PayrollListWindow(QStringLiteral("TForm3"), QStringLiteral("Parametry výplatní listiny"), QStringLiteral("Ridici"),
                        QStringLiteral("By_tr1"), parent) {
    set_help_topic(this, QStringLiteral("mz_struktura_vyplatni_listiny"));
    addPreviewAction();
    auto* side = new QVBoxLayout;
    auto* summary = new QGroupBox(QStringLiteral("Rozsah sloupců"), this);
    auto* grid = new QGridLayout(summary);
    grid->setVerticalSpacing(1);
    for (int m = 1; m <= pay_list_module_count; ++m) {
        grid->addWidget(new QLabel(QString::number(m), summary), m - 1, 0, Qt::AlignRight);
        grid->addWidget(new QLabel(wage_item_name(m), summary), m - 1, 1);
        layout_[m - 1] = new QLabel(summary);
        layout_[m - 1]->setObjectName(QStringLiteral("lbModul%1").arg(m));
        layout_[m - 1]->setMinimumWidth(layout_[m - 1]->fontMetrics().horizontalAdvance(QStringLiteral("99 až 99")) + 4);
        grid->addWidget(layout_[m - 1], m - 1, 2, Qt::AlignRight);
    }
    side->addWidget(summary);
    detail_ = new QGroupBox(QStringLiteral("Parametry sloupce"), this);
    detail_->setObjectName(QStringLiteral("gbDetail"));
    auto* detailLayout = new QVBoxLayout(detail_);
    detailText_ = new QLabel(detail_);
    detailText_->setObjectName(QStringLiteral("lbDetail"));
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    detailText_->setFont(mono);
    detailLayout->addWidget(detailText_);
    side->addWidget(detail_);
    markers_ = new QGroupBox(QStringLiteral("Kdekoliv v názvu zadejte"), this);
    markers_->setObjectName(QStringLiteral("gbZnacky"));
    auto* markerLayout = new QVBoxLayout(markers_);
    markerLayout->addWidget(new QLabel(QStringLiteral("*DIS* pro odesílání údajů do České spořitelny\n"
                                                      "*PF* pro výstupy pro penzijní fond\n"
                                                      "--- pro zadávání záporné hodnoty"),
                                       markers_));
    side->addWidget(markers_);
    side->addStretch();
    body()->addLayout(side);
}

void PayListParametersWindow::showEvent(QShowEvent* event) {
    PayrollListWindow::showEvent(event);
    watchCurrentRow();
    showLayout();
    showDetail();
}

// Each opening gives the grid a new model and with it a new selection.
void PayListParametersWindow::watchCurrentRow() {
    disconnect(rowChange_);
    rowChange_ = connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetail(); });
}

QList<store::TableModel::Column> PayListParametersWindow::columns() const {
    return {number_column(QStringLiteral("Modul"), QStringLiteral("Modul")),
            {QStringLiteral("Modul"), QStringLiteral("Modul slovy"), [](const QVariant& v) { return wage_item_name(v.toInt()); }},
            number_column(QStringLiteral("Sloupec"), QStringLiteral("Sloupec")),
            {QStringLiteral("text"), QStringLiteral("Text"), {}}};
}

void PayListParametersWindow::update_actions() {
    PayrollListWindow::update_actions();
    if (QAction* a = action(QStringLiteral("acSmazat"))) a->setEnabled(true);
}

void PayListParametersWindow::showLayout() {
    for (int m = 1; m <= pay_list_module_count; ++m) layout_[m - 1]->setText(module_columns_text(session().settings, m));
}

QString PayListParametersWindow::layoutText() const {
    QStringList lines;
    for (const QLabel* l : layout_) lines << l->text();
    return lines.join(QLatin1Char('|'));
}

QString PayListParametersWindow::detailText() const { return detailText_->text(); }

void PayListParametersWindow::showDetail() {
    const qint64 id = model() ? current_key(*model(), grid()) : 0;
    const ColumnParameters p = id ? read_column_parameters(database(), id) : ColumnParameters{};
    markers_->setVisible(p.module == 10);
    detail_->setVisible(has_entry_parameters(p.module));
    if (!has_entry_parameters(p.module)) return;
    QStringList lines;
    for (int v = 0; v < 4; ++v) {
        const ColumnValue& value = p.values[v];
        const bool used = !value.title.trimmed().isEmpty();
        auto shown = [&](const QString& text) { return used ? text : QStringLiteral("..."); };
        lines << QStringLiteral("%1 %2  předř. %3  min %4  max %5  stand. %6")
                     .arg(v + 1)
                     .arg(value.title, -15)
                     .arg(shown(value.prefill), 3)
                     .arg(shown(value.min), 7)
                     .arg(shown(value.max), 7)
                     .arg(used ? format_grouped(str_to_float_or_zero(value.standard)) : QStringLiteral("..."), 10);
    }
    lines << QStringLiteral("Varianta  výpočtu: ") + computation_display(p.computation) << days_text(p.days)
          << hours_text(p.hours);
    auto yes = [](bool b) { return b ? QStringLiteral("ANO") : QStringLiteral("ne"); };
    lines << QStringLiteral("datum: %1   středisko: %2   výkon: %3   stroj: %4")
                 .arg(yes(p.date), yes(p.centre), yes(p.output), yes(p.machine));
    detailText_->setText(lines.join(QLatin1Char('\n')));
}

ColumnParametersWindow& PayListParametersWindow::columnWindow() {
    auto* w = findChild<ColumnParametersWindow*>();
    return w ? *w : *new ColumnParametersWindow(this);
}

void PayListParametersWindow::edit() {
    const qint64 id = current_key(*model(), grid());
    if (id == 0) return;
    ColumnParameters p = read_column_parameters(database(), id);
    if (!columnWindow().edit(session().firm_label, p)) {
        grid()->setFocus();
        return;
    }
    changeAndLocate([&] {
        save_column_parameters(database(), p);
        return p.id;
    });
    showDetail();
}

ColumnChangeWindow& PayListParametersWindow::columnChangeWindow() {
    auto* w = findChild<ColumnChangeWindow*>();
    return w ? *w : *new ColumnChangeWindow(this);
}

void PayListParametersWindow::add() { changeColumns(true); }
void PayListParametersWindow::remove() { changeColumns(false); }

void PayListParametersWindow::changeColumns(bool adding) {
    ColumnParameters current;
    if (!adding && model())
        if (const qint64 id = current_key(*model(), grid())) current = read_column_parameters(database(), id);
    columnChangeWindow().open(adding ? ColumnChangeWindow::Mode::Add : ColumnChangeWindow::Mode::Remove,
                              changeable_session(), current.module, current.column);
    // The change replaced Ridici: read it afresh.
    load(session());
    watchCurrentRow();
    showLayout();
    showDetail();
    grid()->setFocus();
}

void PayListParametersWindow::print() {
    printKeepingRow([this] {
        show_template_print(this, QStringLiteral("mz_ridici.fr3"),
                            pay_list_columns_print_sources(database(), session().year), objectName());
    });
}

} // namespace morvel::payroll
