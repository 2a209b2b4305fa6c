#include "ledger/windows/statements/statement_definition_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/statements/business_statement_report.h"
#include "ledger/core/statements/statement_model_load.h"
#include "ledger/windows/list_grid.h"
#include "shared/core/module_state.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

QPushButton* definition_button(QWidget* owner, const char* name, const QString& text) {
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(true);
    return b;
}

QLineEdit* definition_edit(QWidget* owner, const char* name, int length) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    return e;
}

QString correction_text(double value) {
    return value == 0 ? QString() : QString::number(value, 'f', 0);
}

QStringList definition_cells(const StatementRow& r) {
    const bool sum = r.type == QLatin1String("S");
    const bool rows = r.type == QLatin1String("R");
    const QString accounts = sum ? QStringLiteral("automatický součet řádků")
                             : rows && !r.accounts.trimmed().isEmpty() ? QStringLiteral("řádky ") + r.accounts
                                                                       : r.accounts;
    return {r.section, r.label, r.name, QString::number(r.line), accounts,
            sum ? QStringLiteral("automatický součet řádků") : r.corrections, correction_text(r.kor),
            correction_text(r.kor_min), r.shortened ? QStringLiteral("ANO") : QStringLiteral("...")};
}

} // namespace

StatementRowDialog::StatementRowDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm155"));
    setWindowTitle(window_caption(QStringLiteral("Úprava údajů Rozvaha, Výkaz (podniková)")));
    lbNazev_ = new QLabel(this);
    lbNazev_->setObjectName(QStringLiteral("lbNazev"));
    lbNazev_->setWordWrap(true);
    lbTyp_ = new QLabel(this);
    lbTyp_->setObjectName(QStringLiteral("lbTyp"));
    // Account lists take digits, wildcards, signs and commas only.
    const auto* list_chars = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*+,\\-]*")), this);
    scUcty_ = definition_edit(this, "scUcty", 100);
    scUcty_->setValidator(list_chars);
    lbTyp_->setBuddy(scUcty_);
    scUctyK_ = definition_edit(this, "scUctyK", 100);
    scUctyK_->setValidator(list_chars);
    lbKorekce_ = new QLabel(QStringLiteral("Korekce"), this);
    lbKorekce_->setBuddy(scUctyK_);
    const auto* whole = new QIntValidator(-999999999, 999999999, this);
    scKor_ = definition_edit(this, "scKor", 10);
    scKor_->setValidator(whole);
    scKorMin_ = definition_edit(this, "scKorMin", 10);
    scKorMin_->setValidator(whole);
    show_as_amount(scKor_, 0);
    show_as_amount(scKorMin_, 0);
    scZkraceny_ = new QCheckBox(QStringLiteral("Zkrácený rozsah pro malé organizace"), this);
    scZkraceny_->setObjectName(QStringLiteral("scZkraceny"));

    pnKor_ = new QGroupBox(QStringLiteral("Korekce zaokrouhlení u sestavy zaokrouhlené na tisíce Kč"), this);
    pnKor_->setObjectName(QStringLiteral("pnKor"));
    auto* kor = new QFormLayout(pnKor_);
    kor->addRow(QStringLiteral("Aktuální (tisíce Kč)"), scKor_);
    kor->addRow(QStringLiteral("Minulé (tisíce Kč)"), scKorMin_);

    auto* save = definition_button(this, "btUlozit", QStringLiteral("Uložit"));
    auto* cancel = definition_button(this, "btStorno", QStringLiteral("Storno"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this, &QDialog::accept);

    auto* fields = new QFormLayout;
    fields->addRow(lbTyp_, scUcty_);
    fields->addRow(lbKorekce_, scUctyK_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbNazev_);
    layout->addLayout(fields);
    layout->addWidget(pnKor_);
    layout->addWidget(scZkraceny_);
    layout->addLayout(buttons);
    setFixedSize(640, 300);
}

void StatementRowDialog::setRow(const StatementRow& row) {
    row_ = row;
    lbNazev_->setText(QStringLiteral("Sekce %1, řádek %2 - %3  %4").arg(row.section).arg(row.line).arg(row.label, row.name));
    const bool accounts = row.type != QLatin1String("R");
    lbTyp_->setText(accounts ? QStringLiteral("Účty") : QStringLiteral("Součet řádků"));
    lbTyp_->setStyleSheet(accounts ? QString() : QStringLiteral("color: green"));
    pnKor_->setVisible(accounts);
    scUctyK_->setVisible(accounts);
    lbKorekce_->setVisible(accounts);
    scUcty_->setText(row.accounts);
    scUctyK_->setText(row.corrections);
    scKor_->setText(QString::number(row.kor, 'f', 0));
    scKorMin_->setText(QString::number(row.kor_min, 'f', 0));
    scZkraceny_->setChecked(row.shortened);
}

void StatementRowDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    activateWindow();
    scUcty_->setFocus();
}

StatementRow StatementRowDialog::row() const {
    StatementRow r = row_;
    r.accounts = scUcty_->text().trimmed();
    r.corrections = scUctyK_->text().trimmed();
    r.kor = scKor_->text().trimmed().toDouble();
    r.kor_min = scKorMin_->text().trimmed().toDouble();
    r.shortened = scZkraceny_->isChecked();
    return r;
}

StatementDefinitionWindow::StatementDefinitionWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm154"));
    setWindowTitle(window_caption(QStringLiteral("Definice struktury rozvahy a výkazu zisku a ztrát (podniková)")));
    auto* kind = new QGroupBox(QStringLiteral("Výkaz"), this);
    kind->setObjectName(QStringLiteral("scTypVykazu"));
    rozvaha_ = new QRadioButton(QStringLiteral("Rozvaha"), kind);
    rozvaha_->setObjectName(QStringLiteral("rbRozvaha"));
    rozvaha_->setChecked(true);
    vykaz_ = new QRadioButton(QStringLiteral("Výkaz zisku a ztrát"), kind);
    vykaz_->setObjectName(QStringLiteral("rbVykaz"));
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(rozvaha_);
    kindRow->addWidget(vykaz_);
    scIsKor_ = new QCheckBox(QStringLiteral("Pouze řádky s korigovanou částkou zaokrouhlení na tisíce"), this);
    scIsKor_->setObjectName(QStringLiteral("scIsKor"));
    grid_ = new ListGrid(QStringLiteral("DBGrid1"),
                         {QStringLiteral("Sekce"), QStringLiteral("Označení"), QStringLiteral("Název"),
                          QStringLiteral("Řádek"), QStringLiteral("Účty"), QStringLiteral("Korekce"),
                          QStringLiteral("Kor. akt."), QStringLiteral("Kor. min."), QStringLiteral("Zkrácený")},
                         this);
    dialog_ = new StatementRowDialog(this);
    connect(rozvaha_, &QRadioButton::toggled, this, &StatementDefinitionWindow::refresh);
    connect(scIsKor_, &QCheckBox::toggled, this, &StatementDefinitionWindow::refresh);
    connect(grid_, &ListGrid::rowActivated, this, &StatementDefinitionWindow::editCurrent);

    auto* edit = definition_button(this, "btUpravit", QStringLiteral("Upravit"));
    auto* preview = definition_button(this, "btNahled", QStringLiteral("Náhled"));
    auto* control = definition_button(this, "btKontrola", QStringLiteral("Kontrola"));
    auto* model = definition_button(this, "btVzorova", QStringLiteral("Nahrání vzorové struktury"));
    auto* back = definition_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(edit, &QPushButton::clicked, this, &StatementDefinitionWindow::editCurrent);
    connect(preview, &QPushButton::clicked, this, &StatementDefinitionWindow::preview);
    connect(control, &QPushButton::clicked, this, &StatementDefinitionWindow::check);
    connect(model, &QPushButton::clicked, this, &StatementDefinitionWindow::loadModel);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &ListGrid::rowChanged, edit, [this, edit](int row) {
        edit->setEnabled(row >= 0 && row < rows_.size() && rows_[row].type != QLatin1String("S"));
    });

    auto* top = new QHBoxLayout;
    top->addWidget(kind);
    top->addWidget(scIsKor_);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {edit, preview, control, model}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(1220, 700);
}

void StatementDefinitionWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    refresh();
}

void StatementDefinitionWindow::refresh() {
    rows_ = read_statement_rows(session_.database(),
                                rozvaha_->isChecked() ? StatementKind::BalanceSheet : StatementKind::ProfitAndLoss,
                                scIsKor_->isChecked());
    QList<QStringList> cells;
    for (const StatementRow& r : rows_) cells.append(definition_cells(r));
    grid_->setRows(cells, {false, false, false, true, false, false, true, true, false});
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].type == QLatin1String("S")) grid_->setRowColour(i, Qt::gray);
        if (rows_[i].type == QLatin1String("R")) grid_->setRowColour(i, QColor(0, 128, 0));
    }
    if (!rows_.isEmpty()) grid_->goToRow(0);
    grid_->setFocus();
}

void StatementDefinitionWindow::goToKey(int key) {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return grid_->goToRow(i);
}

void StatementDefinitionWindow::editCurrent() {
    const int current = grid_->currentRowIndex();
    if (current < 0 || current >= rows_.size() || rows_[current].type == QLatin1String("S")) return;
    const int key = rows_[current].key;
    dialog_->setRow(rows_[current]);
    if (dialog_->exec() == QDialog::Accepted) {
        save_statement_row(session_.database(), dialog_->row());
        refresh();
        goToKey(key);
    }
    grid_->setFocus();
}

void StatementDefinitionWindow::check() {
    const QStringList lines = repeated_account_items(rows_);
    inform_user(lines.isEmpty() ? QStringLiteral("BEZ CHYBY") : lines.join(QLatin1Char('\n')));
    grid_->setFocus();
}

void StatementDefinitionWindow::preview() {
    const int current = grid_->currentRowIndex();
    show_template_print(this, QStringLiteral("uc_vykazy_definice.fr3"),
                        statement_definition_sources(rows_, rozvaha_->isChecked() ? rozvaha_->text() : vykaz_->text(),
                                                     read_firm_setup(session_.database())),
                        objectName());
    if (current >= 0) grid_->goToRow(current);
    grid_->setFocus();
}

void StatementDefinitionWindow::loadModel() {
    if (!ask_yes_no(QStringLiteral("Původní struktura bude přepsána. Pokračovat?"),
                    QStringLiteral("Nahrání vzorové struktury")))
        return;
    const StatementModelLoad load = load_statement_model(session_.ledgerFolder, module_state().templates_folder);
    if (!load.loaded) inform_user(load.error);
    refresh();
}

} // namespace morvel::ledger
