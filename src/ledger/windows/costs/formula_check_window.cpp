#include "ledger/windows/costs/formula_check_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/costs/formula_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

void fill(QListWidget* list, const QStringList& faults) {
    list->clear();
    if (faults.isEmpty())
        list->addItems({QString(), QString(), QString(38, QLatin1Char(' ')) + QStringLiteral("BEZ  CHYBY")});
    else
        list->addItems(faults);
}

} // namespace

FormulaCheckWindow::FormulaCheckWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm67"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("KONTROLA  KALKULAČNÍCH  VZORCŮ"), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Kontrola kalkulačních vzorců (soubor \"VZOREC.DB\")."), this));
    lineFaults_ = new QListWidget(this);
    lineFaults_->setObjectName(QStringLiteral("ListBox1"));
    lineFaults_->setAccessibleName(QStringLiteral("Kontrola kalkulačních vzorců"));
    layout->addWidget(lineFaults_);
    layout->addWidget(new QLabel(QStringLiteral("Kontrola výkonů v zúčtovaných položkách, vazba na kalkulační vzorec."), this));
    outputFaults_ = new QListWidget(this);
    outputFaults_->setObjectName(QStringLiteral("ListBox2"));
    outputFaults_->setAccessibleName(QStringLiteral("Kontrola výkonů v zúčtovaných položkách"));
    layout->addWidget(outputFaults_);
    for (QListWidget* list : {lineFaults_, outputFaults_}) {
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 80);
    }
    auto* buttons = new QHBoxLayout;
    print_ = make_button(this, QStringLiteral("Button2"), QStringLiteral("Tisk"));
    connect(print_, &QPushButton::clicked, this, [this] {
        auto lines = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("radek")});
        for (const QString& line : formula_check_print_lines(check_)) lines->add_row({line});
        report::ReportBuilder b(QStringLiteral("TForm67"), QStringLiteral("chyby v kalkulačním vzorci"));
        b.margins(15, 10, 10, 10).master(QStringLiteral("radky"));
        b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans Mono"), 9});
        b.detail(4.2).field(QStringLiteral("radek"), 0, 0, 185, 4.2);
        report::DataSources s;
        s.add(QStringLiteral("radky"), lines);
        preview_cost_print(this, b.build(), s, objectName());
    });
    auto* back = make_button(this, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, [this] {
        if (!check_.clean()) inform_user(formula_check_stop_text());
        reject();
    });
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void FormulaCheckWindow::showCheck(const FormulaCheck& check) {
    setWindowTitle(window_caption(QStringLiteral("Kontrola kalkulačních vzorců"), session_.firmLabel));
    check_ = check;
    fill(lineFaults_, check.line_faults);
    fill(outputFaults_, check.output_faults);
    print_->setEnabled(!check.clean());
}

bool check_formulas_before_run(QWidget* owner, LedgerSession& session, const QList<FormulaLine>& lines,
                               const QList<CalculationRow>& base) {
    const FormulaCheck check = check_formulas(lines, base);
    if (check.clean()) return true;
    auto& window = kept_window<FormulaCheckWindow>(owner, session);
    window.showCheck(check);
    window.exec();
    return false;
}

void show_formula_check(QWidget* owner, LedgerSession& session, const QList<FormulaLine>& lines,
                        const QList<CalculationRow>& base) {
    auto& window = kept_window<FormulaCheckWindow>(owner, session);
    window.showCheck(check_formulas(lines, base));
    window.exec();
}

} // namespace morvel::ledger
