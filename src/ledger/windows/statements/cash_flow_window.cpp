#include "ledger/windows/statements/cash_flow_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/statements/cash_flow_report.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QPushButton* cash_flow_button(QWidget* owner, const char* name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

// Ranges `first`..`last` of one character: a line per range with SU and AU from and to.
QGroupBox* range_panel(QWidget* owner, const QString& title, int first, int last,
                       std::array<QLineEdit*, cash_flow_range_fields>& su, QLabel*& words, const char* words_name) {
    auto* panel = new QGroupBox(title, owner);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Od SU"), panel), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Od AU"), panel), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Do SU"), panel), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Do AU"), panel), 0, 4);
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), panel);
    for (int k = first; k <= last; ++k) {
        auto* label = new QLabel(QStringLiteral("Rozsah %1").arg(k), panel);
        grid->addWidget(label, k - first + 1, 0);
        for (int j = 1; j <= 4; ++j) {
            auto* e = new QLineEdit(panel);
            e->setObjectName(QStringLiteral("su%1%2").arg(k).arg(j));
            e->setMaxLength(3);
            e->setValidator(digits);
            e->setFixedWidth(52);
            if (j == 1) label->setBuddy(e);
            su[(k - 1) * 4 + j - 1] = e;
            grid->addWidget(e, k - first + 1, j);
        }
    }
    words = new QLabel(panel);
    words->setObjectName(QLatin1String(words_name));
    grid->addWidget(words, last - first + 2, 0, 1, 5);
    return panel;
}

} // namespace

CashFlowWindow::CashFlowWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm113"));
    setWindowTitle(window_caption(QStringLiteral("Peněžní tok")));
    Edit1_ = new QLineEdit(this);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setMaxLength(2);
    Edit1_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this));
    Edit1_->setFixedWidth(50);
    auto* month = new QLabel(QStringLiteral("Ke konci měsíce"), this);
    month->setBuddy(Edit1_);
    btNahled_ = cash_flow_button(this, "btNahled", QStringLiteral("Náhled"));
    btNahled_->setEnabled(false);
    auto* back = cash_flow_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(Edit1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const int m = text.toInt();
        btNahled_->setEnabled(m >= 1 && m <= 12);
    });
    connect(btNahled_, &QPushButton::clicked, this, &CashFlowWindow::preview);
    connect(back, &QPushButton::clicked, this, &CashFlowWindow::reject);

    grid_ = new ListGrid(QStringLiteral("DBGrid1"), {QStringLiteral("Označení"), QStringLiteral("Popis")}, this);
    connect(grid_, &ListGrid::rowChanged, this, &CashFlowWindow::showRow);

    pnCharakter1_ = range_panel(this, QStringLiteral("Charakter 1, stav k 1.1. ke straně MD"), 1, 6, su_,
                                lbTypVypoctu1_, "lbTypVypoctu1");
    pnCharakter2_ = range_panel(this, QStringLiteral("Charakter 2, stav k 1.1. ke straně DAL"), 7, 9, su_,
                                lbTypVypoctu2_, "lbTypVypoctu2");
    for (QLineEdit* e : su_) connect(e, &QLineEdit::textEdited, this, &CashFlowWindow::markEdited);

    navigator_ = new QWidget(this);
    navigator_->setObjectName(QStringLiteral("DBNavigator1"));
    auto* post = cash_flow_button(navigator_, "btUlozit", QStringLiteral("Uložit rozsahy"));
    auto* cancel = cash_flow_button(navigator_, "btZrusit", QStringLiteral("Zrušit změny"));
    connect(post, &QPushButton::clicked, this, [this] { saveRanges(); });
    connect(cancel, &QPushButton::clicked, this, &CashFlowWindow::cancelRanges);
    auto* nav = new QHBoxLayout(navigator_);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->addWidget(post);
    nav->addWidget(cancel);
    nav->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(month);
    top->addWidget(Edit1_);
    top->addWidget(btNahled_);
    top->addStretch();
    top->addWidget(back);
    auto* panels = new QHBoxLayout;
    panels->addWidget(pnCharakter1_);
    panels->addWidget(pnCharakter2_, 0, Qt::AlignTop);
    panels->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(panels);
    layout->addWidget(navigator_);
    resize(1100, 820);
}

void CashFlowWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(QStringLiteral("Peněžní tok"), session_.firmLabel));
    refresh();
    Edit1_->setFocus();
}

void CashFlowWindow::refresh() {
    rows_ = read_cash_flow_definitions(session_.database());
    QList<QStringList> cells;
    for (const CashFlowDefinition& r : rows_) cells.append({r.oznaceni, r.description()});
    shown_ = -1;
    edited_ = false;
    grid_->setRows(cells);
    if (!rows_.isEmpty()) grid_->goToRow(0);
    showRow(grid_->currentRowIndex());
}

void CashFlowWindow::showRow(int row) {
    if (row == shown_) return;
    // Moving to another row keeps what was typed in the ranges of the row left.
    if (edited_) saveRanges();
    shown_ = row >= 0 && row < rows_.size() ? row : -1;
    loading_ = true;
    const CashFlowDefinition* r = shown_ >= 0 ? &rows_[shown_] : nullptr;
    for (int i = 0; i < cash_flow_range_fields; ++i)
        su_[i]->setText(r && r->su[i] ? QString::number(*r->su[i]) : QString());
    loading_ = false;
    edited_ = false;
    lbTypVypoctu1_->setText(r ? cash_flow_type_words(r->type1) : QString());
    lbTypVypoctu2_->setText(r ? cash_flow_type_words(r->type2) : QString());
    const bool editable = r && r->type1 < 50;
    pnCharakter1_->setEnabled(editable);
    pnCharakter2_->setEnabled(editable);
    navigator_->setVisible(editable);
}

void CashFlowWindow::markEdited() {
    if (!loading_) edited_ = true;
}

bool CashFlowWindow::saveRanges() {
    if (!edited_ || shown_ < 0) return false;
    CashFlowDefinition row = rows_[shown_];
    for (int i = 0; i < cash_flow_range_fields; ++i) {
        const QString text = su_[i]->text().trimmed();
        row.su[i] = text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
    }
    try {
        save_cash_flow_ranges(session_.database(), row);
    } catch (const std::exception& e) {
        inform_user(QString::fromUtf8(e.what()));
        return false;
    }
    rows_[shown_] = row;
    edited_ = false;
    return true;
}

void CashFlowWindow::cancelRanges() {
    const int row = shown_;
    edited_ = false;
    shown_ = -1;
    showRow(row);
}

void CashFlowWindow::reject() {
    if (edited_ && ask_yes_no(QStringLiteral("Změněné rozsahy účtů nejsou uloženy. Uložit je?"),
                              QStringLiteral("Peněžní tok")))
        saveRanges();
    edited_ = false;
    QDialog::reject();
}

void CashFlowWindow::preview() {
    const int month = Edit1_->text().toInt();
    if (month < 1 || month > 12) return;
    saveRanges();
    QList<CashFlowFigure> figures;
    show_splash(QStringLiteral("Načítám obraty účtů..."));
    try {
        figures = compute_cash_flow(session_.database(), session_.year, month);
    } catch (const std::exception& e) {
        hide_splash();
        inform_user(QString::fromUtf8(e.what()));
        return;
    }
    hide_splash();
    show_report_print(this, cash_flow_report(),
                      cash_flow_sources(figures, session_.year, month, read_firm_setup(session_.database())),
                      objectName());
    if (!rows_.isEmpty()) grid_->goToRow(0);
}

void open_cash_flow(QWidget* owner, LedgerSession& session) {
    kept_window<CashFlowWindow>(owner, session).exec();
}

} // namespace morvel::ledger
