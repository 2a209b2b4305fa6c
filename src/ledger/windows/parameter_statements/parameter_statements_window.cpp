#include "ledger/windows/parameter_statements/parameter_statements_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/parameter_statements/parameter_table_print.h"
#include "ledger/core/parameter_statements/parameter_text.h"
#include "ledger/core/parameter_statements/statement_workbooks.h"
#include "ledger/windows/parameter_statements/parameter_check_window.h"
#include "ledger/windows/parameter_statements/parameter_dialog.h"
#include "ledger/windows/parameter_statements/statement_run_window.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/desktop_open.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QPushButton* parameter_button(QWidget* owner, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(name);
    b->setAutoDefault(true);
    return b;
}

QLabel* bold_label(QWidget* owner, const char* name, const QString& text) {
    auto* l = new QLabel(text, owner);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

QString missing_table_text(StatementLayout layout) {
    return QStringLiteral("Chybí soubor \"%1\".").arg(parameter_table_file(layout).toUpper());
}

} // namespace

ParameterStatementsWindow::ParameterStatementsWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm57"));
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů")));

    pnHospodarska_ = new QGroupBox(QStringLiteral("Hospodářská organizace"), this);
    pnHospodarska_->setObjectName(QStringLiteral("pnHospodarska"));
    auto* business = new QHBoxLayout(pnHospodarska_);
    business->addWidget(column(StatementLayout::Short, QStringLiteral("ZKRÁCENÝ  ROZSAH")));
    business->addWidget(column(StatementLayout::Full, QStringLiteral("PLNÝ  ROZSAH")));
    pnPrispevkova_ = new QGroupBox(QStringLiteral("Příspěvková organizace"), this);
    pnPrispevkova_->setObjectName(QStringLiteral("pnPrispevkova"));
    (new QHBoxLayout(pnPrispevkova_))->addWidget(column(StatementLayout::Contributory, {}));

    pnExcel_ = new QGroupBox(QStringLiteral("VÝKAZY  VE TVARU  EXCEL  BYLY  NAPOSLEDY  SESTAVENY"), this);
    pnExcel_->setObjectName(QStringLiteral("pnExcel"));
    auto* excel = new QGridLayout(pnExcel_);
    for (int i = 0; i < 4; ++i) {
        auto* made = new QLabel(pnExcel_);
        made->setObjectName(QStringLiteral("lbSestaveno%1").arg(i + 1));
        auto* show = parameter_button(pnExcel_, QStringLiteral("btZobrazit%1").arg(i + 1), QStringLiteral("zobrazit"));
        excel->addWidget(new QLabel(pnExcel_), i, 0);
        excel->addWidget(made, i, 1);
        excel->addWidget(show, i, 2);
        workbooks_.append({made, show});
        connect(show, &QPushButton::clicked, this, [this, i] {
            for (auto& [label, button] : workbooks_) button->setEnabled(false);
            shell_open(statement_workbooks(session_.ledgerFolder, session_.year).value(i).path);
            for (auto& [label, button] : workbooks_) button->setEnabled(true);
        });
    }

    // The editing state: the open table's rows over the panels above.
    pnEditace_ = new QWidget(this);
    pnEditace_->setObjectName(QStringLiteral("pnEditace"));
    pnInfo_ = new QWidget(pnEditace_);
    pnInfo_->setObjectName(QStringLiteral("pnInfo"));
    lbInfo1_ = bold_label(pnInfo_, "lbInfo1", {});
    lbInfo2_ = bold_label(pnInfo_, "lbInfo2", {});
    auto* info = new QHBoxLayout(pnInfo_);
    info->addWidget(lbInfo1_);
    info->addWidget(lbInfo2_);
    info->addStretch();
    grid_ = new ListGrid(QStringLiteral("DBGrid1"),
                         {QStringLiteral("výkaz"), QStringLiteral("označení"), QStringLiteral("t  e  x  t"),
                          QStringLiteral("řádek"), QStringLiteral("parametr pro výpočet řádku")},
                         pnEditace_);
    connect(grid_, &ListGrid::rowChanged, this, &ParameterStatementsWindow::rowChanged);
    connect(grid_, &ListGrid::rowActivated, this, [this] {
        if (btOpravit_->isEnabled()) correctCurrent();
    });
    lbSoucet_ = bold_label(pnEditace_, "lbSoucet", QStringLiteral("SOUČTOVÝ  ŘÁDEK"));
    lbNelze_ = bold_label(pnEditace_, "lbNelze", QStringLiteral("NELZE  ZADÁVAT"));
    for (QLabel* l : {lbSoucet_, lbNelze_}) l->setStyleSheet(QStringLiteral("font-weight: bold; color: red;"));
    btOpravit_ = parameter_button(pnEditace_, QStringLiteral("btOpravit"), QStringLiteral("opravit  parametr"));
    auto* search = parameter_button(pnEditace_, QStringLiteral("btHledejUcet"), QStringLiteral("hledej účet"));
    auto* print = parameter_button(pnEditace_, QStringLiteral("btTisk"), QStringLiteral("Tisk"));
    auto* done = parameter_button(pnEditace_, QStringLiteral("btKonec"), QStringLiteral("konec aktualizace"));
    connect(btOpravit_, &QPushButton::clicked, this, &ParameterStatementsWindow::correctCurrent);
    connect(print, &QPushButton::clicked, this, &ParameterStatementsWindow::printParameters);
    connect(done, &QPushButton::clicked, this, &ParameterStatementsWindow::endEditing);

    pnHledej_ = new QGroupBox(QStringLiteral("hledáme účet v parametrech"), pnEditace_);
    pnHledej_->setObjectName(QStringLiteral("pnHledej"));
    edHledej_ = new QLineEdit(pnHledej_);
    edHledej_->setObjectName(QStringLiteral("edHledej"));
    edHledej_->setMaxLength(3);
    btFiltruj_ = parameter_button(pnHledej_, QStringLiteral("btFiltruj"), QStringLiteral("hledej  ( filtruj )"));
    auto* cancel = parameter_button(pnHledej_, QStringLiteral("btZrusitFiltr"), QStringLiteral("zrušit filtr"));
    auto* searchRow = new QHBoxLayout(pnHledej_);
    auto* accountLabel = new QLabel(QStringLiteral("účet"), pnHledej_);
    accountLabel->setBuddy(edHledej_);
    searchRow->addWidget(accountLabel);
    searchRow->addWidget(edHledej_);
    searchRow->addWidget(btFiltruj_);
    searchRow->addWidget(cancel);
    connect(edHledej_, &QLineEdit::textChanged, this, [this](const QString& t) { btFiltruj_->setEnabled(is_not_blank(t)); });
    connect(search, &QPushButton::clicked, this, [this] {
        pnHledej_->show();
        edHledej_->setFocus();
    });
    connect(btFiltruj_, &QPushButton::clicked, this, &ParameterStatementsWindow::filterByAccount);
    connect(cancel, &QPushButton::clicked, this, &ParameterStatementsWindow::clearFilter);

    auto* editButtons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(btOpravit_), static_cast<QWidget*>(search), static_cast<QWidget*>(print)})
        editButtons->addWidget(w);
    editButtons->addWidget(lbSoucet_);
    editButtons->addWidget(lbNelze_);
    editButtons->addStretch();
    editButtons->addWidget(done);
    auto* edit = new QVBoxLayout(pnEditace_);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->addWidget(pnInfo_);
    edit->addWidget(grid_, 1);
    edit->addWidget(pnHledej_);
    edit->addLayout(editButtons);

    btZpet_ = parameter_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(btZpet_, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btZpet_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnHospodarska_);
    layout->addWidget(pnPrispevkova_);
    layout->addWidget(pnExcel_);
    layout->addWidget(pnEditace_, 1);
    layout->addStretch();
    layout->addLayout(bottom);
    pnEditace_->hide();
    resize(1180, 760);
}

QGroupBox* ParameterStatementsWindow::column(StatementLayout layout, const QString& title) {
    const int n = layout_digit(layout);
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QStringLiteral("pnSloupec%1").arg(n));
    Column c{layout,
             parameter_button(box, QStringLiteral("btAktualizovat%1").arg(n), QStringLiteral("aktualizovat parametry")),
             parameter_button(box, QStringLiteral("btSestavit%1").arg(n), QStringLiteral("sestavit výkaz")),
             parameter_button(box, QStringLiteral("btKontrola%1").arg(n), QStringLiteral("úplná kontrola")),
             new QLabel(missing_table_text(layout), box)};
    c.missing->setObjectName(QStringLiteral("lbChybi%1").arg(n));
    c.missing->setStyleSheet(QStringLiteral("color: red;"));
    connect(c.update, &QPushButton::clicked, this, [this, layout] { beginEditing(layout); });
    connect(c.compile, &QPushButton::clicked, this, [this, layout] { compile(layout); });
    connect(c.check, &QPushButton::clicked, this, [this, layout] { checkTable(layout); });
    auto* v = new QVBoxLayout(box);
    for (QWidget* w : {static_cast<QWidget*>(c.update), static_cast<QWidget*>(c.compile), static_cast<QWidget*>(c.check),
                       static_cast<QWidget*>(c.missing)})
        v->addWidget(w);
    columns_.append(c);
    return box;
}

void ParameterStatementsWindow::prepare() {
    const bool contributory = session_.control.organisation_type == 2;
    pnHospodarska_->setVisible(!contributory);
    pnPrispevkova_->setVisible(contributory);
    pnExcel_->setVisible(!contributory);
    for (const Column& c : columns_) {
        const bool present = parameter_table_exists(session_.database(), c.layout);
        // The short form has no table from any program of the suite: its column only tells so.
        const bool offered = c.layout != StatementLayout::Short;
        for (QPushButton* b : {c.update, c.compile, c.check}) {
            b->setVisible(offered);
            b->setEnabled(present);
        }
        c.missing->setVisible(!present);
    }
    pnEditace_->hide();
    open_.reset();
}

void ParameterStatementsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Výkazy podle parametrů"), session_.firmLabel));
    refreshWorkbooks();
}

void ParameterStatementsWindow::refreshWorkbooks() {
    const QList<StatementWorkbook> books = statement_workbooks(session_.ledgerFolder, session_.year);
    auto* excel = static_cast<QGridLayout*>(pnExcel_->layout());
    for (int i = 0; i < books.size() && i < workbooks_.size(); ++i) {
        static_cast<QLabel*>(excel->itemAtPosition(i, 0)->widget())->setText(books[i].label);
        workbooks_[i].first->setText(books[i].made);
        workbooks_[i].second->setVisible(books[i].exists);
    }
}

void ParameterStatementsWindow::beginEditing(StatementLayout layout) {
    open_ = layout;
    filter_.clear();
    lbInfo1_->setText(is_business_layout(layout) ? QStringLiteral("hospodářská organizace")
                                                 : QStringLiteral("příspěvková organizace"));
    lbInfo2_->setText(layout == StatementLayout::Short  ? QStringLiteral("zkrácený rozsah")
                      : layout == StatementLayout::Full ? QStringLiteral("plný rozsah")
                                                        : QString());
    excelShownBefore_ = pnExcel_->isVisible();
    for (QWidget* w : {pnHospodarska_, pnPrispevkova_, pnExcel_, static_cast<QWidget*>(btZpet_)}) w->hide();
    pnHledej_->hide();
    pnEditace_->show();
    refreshRows();
    grid_->setFocus();
}

void ParameterStatementsWindow::endEditing() {
    pnEditace_->hide();
    pnHledej_->hide();
    filter_.clear();
    edHledej_->clear();
    open_.reset();
    rows_.clear();
    prepare();
    pnExcel_->setVisible(excelShownBefore_);
    btZpet_->show();
    btZpet_->setFocus();
}

void ParameterStatementsWindow::refreshRows(qint64 keep_pocitadlo) {
    rows_.clear();
    QList<QStringList> cells;
    for (const ParameterRow& r : read_parameter_rows(session_.database(), *open_)) {
        if (!filter_.isEmpty() && !parameter_mentions_account(r.parametr, filter_)) continue;
        rows_.append(r);
        cells.append({r.jaky_vykaz, r.oznaceni, r.text, QString::number(r.radek), r.parametr});
    }
    grid_->setRows(cells, {false, false, false, true, false});
    int current = 0;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].pocitadlo == keep_pocitadlo) current = i;
    if (!rows_.isEmpty()) grid_->goToRow(current);
    rowChanged(rows_.isEmpty() ? -1 : current);
}

const ParameterRow* ParameterStatementsWindow::currentRow() const {
    const int i = grid_->currentRowIndex();
    return i >= 0 && i < rows_.size() ? &rows_[i] : nullptr;
}

void ParameterStatementsWindow::rowChanged(int) {
    const ParameterRow* r = currentRow();
    const bool sum = r && open_ && is_sum_row(statement_letter(r->jaky_vykaz), *open_, r->radek);
    lbSoucet_->setVisible(sum);
    lbNelze_->setVisible(sum);
    btOpravit_->setEnabled(r && !sum);
}

void ParameterStatementsWindow::correctCurrent() {
    const ParameterRow* r = currentRow();
    if (!r || !open_ || !btOpravit_->isEnabled()) return;
    const ParameterRow row = *r;
    if (!dialog_) dialog_ = new ParameterDialog(this);
    dialog_->setRow(row, *open_);
    if (dialog_->exec() == QDialog::Accepted) {
        try {
            store_parameter(session_.database(), *open_, row, dialog_->parameter());
        } catch (const std::exception& e) {
            inform_user(QString::fromUtf8(e.what()));
        }
        refreshRows(row.pocitadlo);
    }
    grid_->setFocus();
}

void ParameterStatementsWindow::filterByAccount() {
    if (!open_ || !is_not_blank(edHledej_->text())) return;
    filter_ = edHledej_->text().trimmed();
    refreshRows();
    grid_->setFocus();
}

void ParameterStatementsWindow::clearFilter() {
    filter_.clear();
    edHledej_->clear();
    pnHledej_->hide();
    if (open_) refreshRows();
    grid_->setFocus();
}

void ParameterStatementsWindow::printParameters() {
    if (!open_) return;
    show_report_print(this, parameter_table_report(),
                      parameter_table_sources(read_parameter_rows(session_.database(), *open_), *open_,
                                              read_firm_setup(session_.database()), session_.year),
                      objectName());
    grid_->setFocus();
}

void ParameterStatementsWindow::compile(StatementLayout layout) {
    const bool excel = pnExcel_->isVisible();
    pnExcel_->hide();
    const QList<ParameterRow> rows = read_parameter_rows(session_.database(), layout);
    const ParameterLoad load = load_parameter_lines(rows, layout);
    if (!load.fault.isEmpty()) {
        inform_user(parameter_load_refusal(layout, load.fault));
        pnExcel_->setVisible(excel);
        return;
    }
    if (!run_) run_ = new StatementRunWindow(session_, this);
    run_->setParameters(layout, rows, load.lines);
    run_->exec();
    if (is_business_layout(layout)) refreshWorkbooks();
    pnExcel_->setVisible(excel);
}

void ParameterStatementsWindow::checkTable(StatementLayout layout) {
    if (!check_) check_ = new ParameterCheckWindow(session_, this);
    check_->setStatementLayout(layout);
    check_->exec();
}

void ParameterStatementsWindow::reject() {
    if (pnEditace_->isVisible()) return endEditing();
    QDialog::reject();
}

void open_parameter_statements(QWidget* owner, LedgerSession& session) {
    ParameterStatementsWindow& w = kept_window<ParameterStatementsWindow>(owner, session);
    w.prepare();
    w.exec();
}

} // namespace morvel::ledger
