#include "ledger/parameter_statements/statement_result_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/core/parameter_statements/statement_correction.h"
#include "ledger/core/parameter_statements/statement_lines_print.h"
#include "ledger/parameter_statements/statement_correction_dialog.h"
#include "ledger/windows/list_grid.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QLabel* result_label(QWidget* owner, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, owner);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

StatementResultWindow::StatementResultWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm61"));
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů")));
    auto* title = result_label(this, "lbNadpis", QStringLiteral("ROZVAHA  -  VÝKAZ  ZISKU  A  ZTRÁTY"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    lbVykaz_ = result_label(this, "lbVykaz");
    grid_ = new ListGrid(QStringLiteral("DBGrid1"), {QStringLiteral("strana"), QStringLiteral("text")}, this);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(8);
    grid_->setFont(mono);
    grid_->horizontalHeader()->setStretchLastSection(true);
    lbAktiva_ = result_label(this, "lbAktiva");
    lbPasiva_ = result_label(this, "lbPasiva");
    lbVysledek_ = result_label(this, "lbVysledek");
    lbNesouhlasi1_ = result_label(this, "lbNesouhlasi1", QStringLiteral("Nesouhlasi"));
    lbNesouhlasi2_ = result_label(this, "lbNesouhlasi2", QStringLiteral("aktiva a pasiva !!!"));
    for (QLabel* l : {lbNesouhlasi1_, lbNesouhlasi2_}) l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    back->setAutoDefault(true);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* print = new QPushButton(QStringLiteral("Tisk"), this);
    print->setObjectName(QStringLiteral("btTisk"));
    print->setAutoDefault(true);
    connect(print, &QPushButton::clicked, this, &StatementResultWindow::print);
    btOpravit_ = new QPushButton(QStringLiteral("Opravit"), this);
    btOpravit_->setObjectName(QStringLiteral("btOpravit"));
    btOpravit_->setAutoDefault(true);
    connect(btOpravit_, &QPushButton::clicked, this, &StatementResultWindow::correctCurrent);
    connect(grid_, &ListGrid::rowChanged, this, [this](int row) {
        btOpravit_->setEnabled(row >= 0 && row < int(lines_.size()) && lines_[size_t(row)].values);
    });
    connect(grid_, &ListGrid::rowActivated, this, [this] {
        if (btOpravit_->isEnabled()) correctCurrent();
    });

    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Úhrn aktiv:"), lbAktiva_);
    totals->addRow(QStringLiteral("Úhrn pasiv:"), lbPasiva_);
    totals->addRow(QStringLiteral("Hospodářský výsledek:"), lbVysledek_);
    auto* warning = new QVBoxLayout;
    warning->addWidget(lbNesouhlasi1_);
    warning->addWidget(lbNesouhlasi2_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(back);
    bottom->addWidget(print);
    bottom->addWidget(btOpravit_);
    bottom->addSpacing(24);
    bottom->addLayout(totals);
    bottom->addLayout(warning);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lbVykaz_);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    resize(1240, 900);
}

void StatementResultWindow::setStatements(StatementLayout layout, const QList<ParameterRow>& rows,
                                          const StatementValues& values, const StatementLinesContext& context) {
    rows_ = rows;
    values_ = values;
    context_ = context;
    context_.layout = layout;
    lbVykaz_->setText(layout_caption(layout));
    rebuild();
}

void StatementResultWindow::rebuild() {
    lines_ = statement_text_lines(rows_, values_, context_);
    QList<QStringList> cells;
    for (const StatementTextLine& l : lines_) cells.append({l.page, l.text});
    grid_->setRows(cells);
    if (!lines_.empty()) grid_->goToRow(0);
    btOpravit_->setEnabled(!lines_.empty() && lines_.front().values);
    const StatementTotals t = statement_totals(values_, context_.layout);
    lbAktiva_->setText(statement_total_text(t.assets, context_.rounding));
    lbPasiva_->setText(statement_total_text(t.liabilities, context_.rounding));
    lbVysledek_->setText(statement_total_text(t.result, context_.rounding));
    lbNesouhlasi1_->setVisible(t.disagree);
    lbNesouhlasi2_->setVisible(t.disagree);
}

void StatementResultWindow::correctCurrent() {
    const int current = grid_->currentRowIndex();
    if (current < 0 || current >= int(lines_.size())) return;
    const auto correction = correction_of(lines_[size_t(current)], context_.layout);
    if (!correction) return;
    if (!correction_) correction_ = new StatementCorrectionDialog(this);
    correction_->setCorrection(*correction, values_, rounding_decimals(context_.rounding));
    if (correction_->exec() == QDialog::Accepted) {
        if (const auto typed = correction_->typed()) {
            apply_correction(values_, context_.layout, *correction, *typed);
            rebuild();
            grid_->goToRow(current);
        }
    }
    grid_->setFocus();
}

void StatementResultWindow::print() {
    show_report_print(this, statement_lines_report(), statement_lines_sources(lines_, context_.layout), objectName());
    grid_->setFocus();
}

void StatementResultWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů"), session_.firmLabel));
    grid_->setFocus();
}

} // namespace morvel::ledger
