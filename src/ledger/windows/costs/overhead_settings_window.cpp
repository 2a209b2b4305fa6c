#include "ledger/windows/costs/overhead_settings_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/costs/overhead_plan.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "ledger/windows/costs/overhead_run_window.h"
#include "platform/path_resolver.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QString path_in(const LedgerSession& s, const QString& name) {
    const QString found = find_entry(s.ledgerFolder, name);
    return found.isEmpty() ? s.ledgerFolder + QLatin1Char('/') + name : found;
}

QStringList numbered(int count, const QString& prefix, const QString& suffix) {
    QStringList titles;
    for (int i = 1; i <= count; ++i) titles << prefix + QString::number(i) + suffix;
    return titles;
}

} // namespace

OverheadSettingsWindow::OverheadSettingsWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm49"));
    setWindowTitle(window_caption(QStringLiteral("Základní parametry pro rozpuštění režií")));
    auto* layout = new QVBoxLayout(this);

    rows_ = settings_grid(this, QStringLiteral("StringGrid1"), OverheadSettings::rows,
                          {QStringLiteral("název režie"), QStringLiteral("výkon"), QStringLiteral("rozp.OD"),
                           QStringLiteral("rozp. DO"), QStringLiteral("podle stř?"), QStringLiteral("AU režie"),
                           QStringLiteral("N / P")},
                          numbered(OverheadSettings::rows, QStringLiteral("režie č. "), QStringLiteral(":")),
                          {20, 3, 3, 3, 3, 3, 1}, {1, 2, 3, 5});
    rows_->setColumnWidth(0, rows_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    rows_->setMinimumHeight(rows_->verticalHeader()->defaultSectionSize() * 16 + 8);
    connect(rows_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int c = item->column();
        if (c == 4 || c == 6) {
            QString t = item->text().toUpper();
            if (c == 4 && (t == QLatin1String("A") || t == QLatin1String("AN"))) t = QStringLiteral("ANO");
            if (c == 4 && t == QLatin1String("N")) t = QStringLiteral("NE");
            if (t != item->text()) item->setText(t);
        }
        refreshProcess();
    });

    auto* top = new QHBoxLayout;
    top->addWidget(rows_, 3);
    auto* right = new QVBoxLayout;
    auto* accounts = new QGridLayout;
    internalCosts_ = digits_edit(this, QStringLiteral("Edit1"), 3, QStringLiteral("SU vnitropod. nákladů:"));
    internalRevenues_ = digits_edit(this, QStringLiteral("Edit2"), 3, QStringLiteral("SU vnitropod. výnosů:"));
    accounts->addWidget(new QLabel(QStringLiteral("SU vnitropod. nákladů:"), this), 0, 0);
    accounts->addWidget(internalCosts_, 0, 1);
    accounts->addWidget(new QLabel(QStringLiteral("SU vnitropod. výnosů:"), this), 1, 0);
    accounts->addWidget(internalRevenues_, 1, 1);
    right->addLayout(accounts);
    auto* own = new QGroupBox(QStringLiteral("Spotřeba vlastních výrobků se sleduje na účtech"), this);
    auto* ownGrid = new QGridLayout(own);
    const QStringList ownLabels{QStringLiteral("SU:"), QStringLiteral("AU od:"), QStringLiteral("AU do:")};
    for (int i = 0; i < 6; ++i) {
        consumption_[i] = digits_edit(own, QStringLiteral("Edit%1").arg(23 + i), 3,
                                      QStringLiteral("%1. volba ").arg(i / 3 + 1) + ownLabels[i % 3]);
        if (i % 3 == 0) ownGrid->addWidget(new QLabel(QStringLiteral("%1. volba:").arg(i / 3 + 1), own), i / 3, 0);
        ownGrid->addWidget(new QLabel(ownLabels[i % 3], own), i / 3, 1 + (i % 3) * 2);
        ownGrid->addWidget(consumption_[i], i / 3, 2 + (i % 3) * 2);
    }
    right->addWidget(own);
    const auto account_list = [&](const QString& title, std::array<QLineEdit*, 10>& edits, int first) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 10; ++i) {
            edits[i] = digits_edit(box, QStringLiteral("Edit%1").arg(first + i), 3, title + QStringLiteral(" %1").arg(i + 1));
            grid->addWidget(edits[i], i / 5, i % 5);
            connect(edits[i], &QLineEdit::textChanged, this, [this] { refreshProcess(); });
        }
        auto* note = new QLabel(QStringLiteral("Toto omezení neplatí, je-li základna zadaná\npoměrným číslem."), box);
        grid->addWidget(note, 2, 0, 1, 5);
        right->addWidget(box);
    };
    account_list(QStringLiteral("DO ZÁKLADNY ZAHRNOUT JEN ÚČTY"), only_, 13);
    account_list(QStringLiteral("DO ZÁKLADNY NEZAHRNOVAT ÚČTY"), excluded_, 3);
    top->addLayout(right, 2);
    layout->addLayout(top);

    auto* bottom = new QHBoxLayout;
    auto* outputsBox = new QGroupBox(QStringLiteral("REŽIE NEROZPOUŠTĚT NA VÝKONY"), this);
    auto* outputsLayout = new QVBoxLayout(outputsBox);
    outputs_ = settings_grid(outputsBox, QStringLiteral("StringGrid2"), 10, numbered(10, {}, QStringLiteral(".")),
                             numbered(10, {}, QStringLiteral(".")), {3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    outputs_->setMinimumHeight(outputs_->verticalHeader()->defaultSectionSize() * 11 + 8);
    outputsLayout->addWidget(outputs_);
    bottom->addWidget(outputsBox, 3);
    auto* memoBox = new QGroupBox(QStringLiteral("Základna poměrnými čísly (řádek-výkon-středisko-základna)"), this);
    auto* memoLayout = new QVBoxLayout(memoBox);
    memo_ = new QPlainTextEdit(memoBox);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setAccessibleName(QStringLiteral("Základna poměrnými čísly"));
    memo_->setTabChangesFocus(true);
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { refreshProcess(); });
    memoLayout->addWidget(memo_);
    memoLayout->addWidget(new QLabel(QStringLiteral("příklad:  02-140-10-1280"), memoBox));
    auto* clear = make_button(memoBox, QStringLiteral("Button3"), QStringLiteral("základnu zrušit"));
    connect(clear, &QPushButton::clicked, memo_, &QPlainTextEdit::clear);
    memoLayout->addWidget(clear);
    memoLayout->addWidget(new QLabel(QStringLiteral("vzor:  režie RV  961  100  199  ANO  912  N"), memoBox));
    bottom->addWidget(memoBox, 2);
    layout->addLayout(bottom);

    auto* buttons = new QHBoxLayout;
    process_ = make_button(this, QStringLiteral("Button2"), QStringLiteral("Zpracovat"));
    connect(process_, &QPushButton::clicked, this, &OverheadSettingsWindow::process);
    auto* back = make_button(this, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    connect(internalCosts_, &QLineEdit::textChanged, this, [this] { refreshProcess(); });
    connect(internalRevenues_, &QLineEdit::textChanged, this, [this] { refreshProcess(); });
    buttons->addWidget(process_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void OverheadSettingsWindow::load() {
    const QString path = path_in(session_, overhead_settings_file_name);
    if (!QFileInfo::exists(path)) zaloz_ridici_soubor_pro_rezie_1(path);
    const OverheadSettings s = OverheadSettings::load(path);
    for (int r = 0; r < OverheadSettings::rows; ++r) {
        const QString cells[] = {s.names[r], s.outputs[r], s.from_outputs[r], s.to_outputs[r],
                                 s.by_centre[r], s.analytic[r], s.n_p[r]};
        for (int c = 0; c < 7; ++c) set_cell_text(rows_, r, c, cells[c].trimmed());
    }
    internalCosts_->setText(s.internal_costs_account.trimmed());
    internalRevenues_->setText(s.internal_revenues_account.trimmed());
    for (int i = 0; i < 6; ++i) consumption_[i]->setText(s.own_consumption[i].trimmed());
    for (int i = 0; i < 10; ++i) {
        only_[i]->setText(s.base_only[i].trimmed());
        excluded_[i]->setText(s.base_excluded[i].trimmed());
    }
    set_grid_texts(outputs_, QStringList(s.no_overhead_outputs.begin(), s.no_overhead_outputs.end()));
    memo_->setPlainText(precti_ridici_soubor_pro_rezie_2(path_in(session_, overhead_base_lines_file_name)).join(QLatin1Char('\n')));
    rows_->setCurrentCell(0, 0);
    rows_->setFocus();
    refreshProcess();
}

OverheadSettings OverheadSettingsWindow::settings() const {
    OverheadSettings s;
    for (int r = 0; r < OverheadSettings::rows; ++r) {
        s.names[r] = cell_text(rows_, r, 0);
        s.outputs[r] = cell_text(rows_, r, 1);
        s.from_outputs[r] = cell_text(rows_, r, 2);
        s.to_outputs[r] = cell_text(rows_, r, 3);
        s.by_centre[r] = cell_text(rows_, r, 4);
        s.analytic[r] = cell_text(rows_, r, 5);
        s.n_p[r] = cell_text(rows_, r, 6);
    }
    s.internal_costs_account = internalCosts_->text();
    s.internal_revenues_account = internalRevenues_->text();
    for (int i = 0; i < 6; ++i) s.own_consumption[i] = consumption_[i]->text();
    for (int i = 0; i < 10; ++i) {
        s.base_only[i] = only_[i]->text();
        s.base_excluded[i] = excluded_[i]->text();
    }
    const QStringList outputs = grid_texts(outputs_);
    for (int i = 0; i < 100; ++i) s.no_overhead_outputs[i] = outputs.value(i);
    clear_unnamed_rows(s);
    return s;
}

QStringList OverheadSettingsWindow::baseLines() const {
    QStringList lines;
    for (const QString& line : memo_->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

void OverheadSettingsWindow::refreshProcess() {
    process_->setEnabled(overhead_settings_complete(settings(), baseLines()));
}

void OverheadSettingsWindow::process() {
    const OverheadSettings s = settings();
    const QStringList lines = baseLines();
    const QStringList faults = overhead_settings_faults(s, lines);
    if (!faults.isEmpty()) {
        for (const QString& fault : faults) warn_user(fault);
        return;
    }
    zapis_ridici_soubor_pro_rezie_1(path_in(session_, overhead_settings_file_name), s);
    zapis_ridici_soubor_pro_rezie_2(path_in(session_, overhead_base_lines_file_name), lines);
    auto& run = kept_window<OverheadRunWindow>(this, session_);
    run.start(OverheadPlan::from(s, lines));
    accept();
}

void open_overhead_distribution(QWidget* owner, LedgerSession& session) {
    auto& window = kept_window<OverheadSettingsWindow>(owner, session);
    window.load();
    window.exec();
}

} // namespace morvel::ledger
