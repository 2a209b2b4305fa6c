#include "ledger/parameter_statements/statement_result_window.h"

#include "ledger/core/ledger_session.h"
#include "ledger/windows/list_grid.h"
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

    auto* totals = new QFormLayout;
    totals->addRow(QStringLiteral("Úhrn aktiv:"), lbAktiva_);
    totals->addRow(QStringLiteral("Úhrn pasiv:"), lbPasiva_);
    totals->addRow(QStringLiteral("Hospodářský výsledek:"), lbVysledek_);
    auto* warning = new QVBoxLayout;
    warning->addWidget(lbNesouhlasi1_);
    warning->addWidget(lbNesouhlasi2_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(back);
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
    const StatementTotals t = statement_totals(values_, context_.layout);
    lbAktiva_->setText(statement_total_text(t.assets, context_.rounding));
    lbPasiva_->setText(statement_total_text(t.liabilities, context_.rounding));
    lbVysledek_->setText(statement_total_text(t.result, context_.rounding));
    lbNesouhlasi1_->setVisible(t.disagree);
    lbNesouhlasi2_->setVisible(t.disagree);
}

void StatementResultWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů"), session_.firmLabel));
    grid_->setFocus();
}

} // namespace morvel::ledger
