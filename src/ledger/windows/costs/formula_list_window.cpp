#include "ledger/windows/costs/formula_list_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/costs/formula_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/key_filters.h"

#include <QAction>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString bounds(const QString& interval) {
    if (interval.trimmed().isEmpty()) return QStringLiteral("          ");
    return interval.left(3) + QLatin1Char('/') + interval.mid(3, 3) + QStringLiteral(" až ") + interval.mid(6, 3) +
           QLatin1Char('/') + interval.mid(9, 3);
}

QLineEdit* text_edit(QWidget* parent, const QString& name, int length, const QString& label) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(label);
    edit->setMaxLength(length);
    return edit;
}

} // namespace

FormulaEntryWindow::FormulaEntryWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm65"));
    auto* form = new QFormLayout(this);
    formula_ = digits_edit(this, QStringLiteral("DBEdit1"), 2, QStringLiteral("Číslo vzorce"));
    label_ = text_edit(this, QStringLiteral("DBEdit2"), 8, QStringLiteral("Pořadí"));
    text_ = text_edit(this, QStringLiteral("DBEdit3"), 30, QStringLiteral("Text"));
    form->addRow(QStringLiteral("Číslo vzorce"), formula_);
    form->addRow(QStringLiteral("Pořadí"), label_);
    form->addRow(QStringLiteral("Text"), text_);
    auto* outputs = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        outputs_[i] = digits_edit(this, QStringLiteral("DBEdit%1").arg(4 + i), 6, QStringLiteral("Výkony %1").arg(i + 1));
        outputs->addWidget(outputs_[i]);
    }
    form->addRow(QStringLiteral("Platí pro výkony v intervalu:"), outputs);
    form->addRow(QString(), new QLabel(QStringLiteral("(např. 100199 pro výkon 100 až 199)"), this));
    auto* values = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        values_[i] = digits_edit(this, QStringLiteral("DBEdit%1").arg(7 + i), 12, QStringLiteral("Hodnota %1").arg(i + 1));
        values->addWidget(values_[i]);
    }
    form->addRow(QStringLiteral("Hodnotové údaje brát z účtu:"), values);
    form->addRow(QString(), new QLabel(QStringLiteral("(např. 501001501004 pro 501/001 až 501/004)"), this));
    auto* units = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        units_[i] = digits_edit(this, QStringLiteral("DBEdit%1").arg(12 + i), 12, QStringLiteral("NJ %1").arg(i + 1));
        units->addWidget(units_[i]);
    }
    form->addRow(QStringLiteral("Údaje o naturálních jednotkách brát z účtu:"), units);
    form->addRow(QString(), new QLabel(QStringLiteral("(např. viz. hodnotové údaje)"), this));
    which_ = text_edit(this, QStringLiteral("DBEdit14"), 1, QStringLiteral("Kterou NJ brát do kalkulací"));
    connect(which_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && t != QLatin1String("1") && t != QLatin1String("2")) which_->clear();
    });
    form->addRow(QStringLiteral("Kterou NJ brát do kalkulací (1 nebo 2)"), which_);
    auto* buttons = new QHBoxLayout;
    auto* save = make_button(this, QStringLiteral("Button1"), QStringLiteral("Uložit"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    auto* back = make_button(this, QStringLiteral("Button2"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(back);
    form->addRow(buttons);
    style_form(this);
}

void FormulaEntryWindow::setLine(const FormulaLine& l) {
    setWindowTitle(window_caption(QStringLiteral("Položka do kalkulačního vzorce"), session_.firmLabel));
    formula_->setText(l.formula ? QString::number(l.formula) : QString());
    label_->setText(l.label);
    text_->setText(l.text);
    for (int i = 0; i < 3; ++i) outputs_[i]->setText(l.outputs[i]);
    for (int i = 0; i < 5; ++i) values_[i]->setText(l.values[i]);
    for (int i = 0; i < 2; ++i) units_[i]->setText(l.units[i]);
    which_->setText(l.which_unit ? QString::number(l.which_unit) : QString());
    formula_->setFocus();
}

FormulaLine FormulaEntryWindow::line() const {
    FormulaLine l;
    l.formula = formula_->text().toInt();
    l.label = label_->text();
    l.text = text_->text();
    for (int i = 0; i < 3; ++i) l.outputs[i] = outputs_[i]->text();
    for (int i = 0; i < 5; ++i) l.values[i] = values_[i]->text();
    for (int i = 0; i < 2; ++i) l.units[i] = units_[i]->text();
    l.which_unit = which_->text().toInt();
    return l;
}

FormulaListWindow::FormulaListWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm64"));
    setWindowTitle(window_caption(QStringLiteral("Aktualizace kalkulačních vzorců")));
    auto* layout = new QHBoxLayout(this);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Číslo"), QStringLiteral("Pořadí"), QStringLiteral("Text")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumWidth(grid_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    connect(grid_, &QTableWidget::currentCellChanged, this, &FormulaListWindow::showDetail);
    layout->addWidget(grid_);
    auto* right = new QVBoxLayout;
    detail_ = new QLabel(this);
    detail_->setObjectName(QStringLiteral("Panel_detail"));
    detail_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    detail_->setMinimumWidth(detail_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 44);
    detail_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    right->addWidget(detail_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = make_button(this, QStringLiteral("Button1"), QStringLiteral("Přidat"));
    edit_ = make_button(this, QStringLiteral("Button2"), QStringLiteral("Upravit"));
    remove_ = make_button(this, QStringLiteral("Button3"), QStringLiteral("Smazat"));
    auto* print = make_button(this, QStringLiteral("Button4"), QStringLiteral("Tisk"));
    auto* back = make_button(this, QStringLiteral("Button5"), QStringLiteral("Zpět"));
    connect(add, &QPushButton::clicked, this, [this] { editLine(true); });
    connect(edit_, &QPushButton::clicked, this, [this] { editLine(false); });
    connect(remove_, &QPushButton::clicked, this, [this] {
        const int row = grid_->currentRow();
        if (row < 0 || !ask_yes_no(QStringLiteral("Opravdu chcete vypustit označenou položku?"), QString())) return;
        session_.database().exec(QStringLiteral("DELETE FROM VZOREC WHERE Pocitadlo = ?"), {ids_[row]});
        reload();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        preview_cost_print(this, formula_listing_report(),
                           formula_listing_sources(lines_, read_firm_setup(session_.database()), session_.year),
                           objectName());
    });
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    for (QPushButton* b : {add, edit_, remove_, print}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    right->addLayout(buttons);
    layout->addLayout(right);
    style_form(this);
}

void FormulaListWindow::reload() {
    const int keep = grid_->currentRow();
    lines_ = read_formula_lines(session_.database());
    ids_.clear();
    store::Query q = session_.database().query(
        QStringLiteral("SELECT Pocitadlo FROM VZOREC ORDER BY Cislo_vzorce, Poradi COLLATE NOCASE, Pocitadlo"));
    while (q.next()) ids_ << q.value(0).toLongLong();
    grid_->setRowCount(int(lines_.size()));
    for (int r = 0; r < lines_.size(); ++r) {
        grid_->setItem(r, 0, read_only_cell(QString::number(lines_[r].formula), Qt::AlignRight, true));
        grid_->setItem(r, 1, read_only_cell(lines_[r].label, Qt::AlignLeft, true));
        grid_->setItem(r, 2, read_only_cell(lines_[r].text, Qt::AlignLeft, true));
    }
    fit_grid_to_contents(grid_);
    edit_->setEnabled(!lines_.isEmpty());
    remove_->setEnabled(!lines_.isEmpty());
    if (!lines_.isEmpty()) grid_->setCurrentCell(std::clamp(keep, 0, int(lines_.size()) - 1), 0);
    showDetail();
    grid_->setFocus();
}

void FormulaListWindow::showDetail() {
    const int row = grid_->currentRow();
    if (row < 0 || row >= lines_.size()) return detail_->clear();
    const FormulaLine& l = lines_[row];
    QStringList text{QStringLiteral("PLATÍ  PRO  VÝKONY  V  INTERVALU:")};
    for (int i = 0; i < 3; ++i)
        text << QStringLiteral("%1: %2 až %3").arg(i + 1).arg(l.outputs[i].left(3), l.outputs[i].mid(3, 3));
    text << QStringLiteral("HODNOTOVÉ  ÚDAJE  BRÁT  Z  ÚČTŮ:");
    for (int i = 0; i < 5; ++i) text << QStringLiteral("%1: ").arg(i + 1) + bounds(l.values[i]);
    text << QStringLiteral("ÚDAJE O NATURÁLNÍCH JEDNOTKÁCH BRÁT Z ÚČTŮ:");
    for (int i = 0; i < 2; ++i) text << QStringLiteral("%1: ").arg(i + 1) + bounds(l.units[i]);
    text << QStringLiteral("Kterou NJ brát do kalkulací? (1 nebo 2): %1").arg(l.which_unit);
    detail_->setText(text.join(QLatin1Char('\n')));
}

void FormulaListWindow::saveLine(qint64 id, const FormulaLine& l) {
    const QVariantHash values{{QStringLiteral("Cislo_vzorce"), l.formula}, {QStringLiteral("Poradi"), l.label},
                              {QStringLiteral("Text"), l.text},            {QStringLiteral("Vykony1"), l.outputs[0]},
                              {QStringLiteral("Vykony2"), l.outputs[1]},   {QStringLiteral("Vykony3"), l.outputs[2]},
                              {QStringLiteral("Hodnota1"), l.values[0]},   {QStringLiteral("Hodnota2"), l.values[1]},
                              {QStringLiteral("Hodnota3"), l.values[2]},   {QStringLiteral("Hodnota4"), l.values[3]},
                              {QStringLiteral("Hodnota5"), l.values[4]},   {QStringLiteral("NJ1"), l.units[0]},
                              {QStringLiteral("NJ2"), l.units[1]},         {QStringLiteral("Ktera_NJ"), l.which_unit}};
    store::Database& db = session_.database();
    db.transaction(
        [&] {
            if (id) db.exec(QStringLiteral("DELETE FROM VZOREC WHERE Pocitadlo = ?"), {id});
            db.insert(formulas_table_name, values);
        },
        {formulas_table_name});
    reload();
}

void FormulaListWindow::editLine(bool add) {
    const int row = grid_->currentRow();
    if (!add && row < 0) return;
    auto& entry = kept_window<FormulaEntryWindow>(this, session_);
    entry.setLine(add ? FormulaLine{} : lines_[row]);
    if (entry.exec() != QDialog::Accepted) return grid_->setFocus();
    saveLine(add ? 0 : ids_[row], entry.line());
}

void open_formula_list(QWidget* owner, LedgerSession& session) {
    auto& window = kept_window<FormulaListWindow>(owner, session);
    window.reload();
    window.exec();
}

} // namespace morvel::ledger
