#include "ledger/windows/statements/contributory_income_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/statements/contributory_statement_report.h"
#include "ledger/windows/ledger_windows.h"
#include "ledger/windows/statements/contributory_balance_window.h"
#include "ledger/windows/list_grid.h"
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
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

namespace morvel::ledger {

namespace {

const QString income_title = QStringLiteral("Výkaz zisků a ztrát pro příspěvkové organizace");

QString income_level(int n) {
    return n ? QString::number(n) : QString();
}

QLineEdit* income_amount_edit(QWidget* owner, const char* name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*([,.][0-9]{0,4})?")), e));
    return e;
}

QString income_amount_text(double v) {
    return format_grouped(v);
}

bool read_income_amount(const QLineEdit* e, double& value) {
    QString t = e->text().trimmed().remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) t = QStringLiteral("0");
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

} // namespace

ContributoryIncomeRowDialog::ContributoryIncomeRowDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFVykazDet"));
    setWindowTitle(window_caption(QStringLiteral("Oprava údajů výkazu příspěvkové organizace")));
    scHlavni_ = income_amount_edit(this, "scHlavni");
    scHosp_ = income_amount_edit(this, "scHosp");
    scHlavniMinule_ = income_amount_edit(this, "scHlavniMinule");
    scHospMinule_ = income_amount_edit(this, "scHospMinule");
    const auto period = [this](const QString& title, QLineEdit* main, QLineEdit* economic) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        auto* m = new QLabel(QStringLiteral("Hlavní"), box);
        m->setBuddy(main);
        auto* h = new QLabel(QStringLiteral("Hospodářská"), box);
        h->setBuddy(economic);
        grid->addWidget(m, 0, 0);
        grid->addWidget(h, 0, 1);
        grid->addWidget(main, 1, 0);
        grid->addWidget(economic, 1, 1);
        return box;
    };
    auto* save = contributory_button(this, "btUlozit", QStringLiteral("Uložit"));
    auto* back = contributory_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(save, &QPushButton::clicked, this, &ContributoryIncomeRowDialog::accept);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period(QStringLiteral("Aktuální období"), scHlavni_, scHosp_));
    layout->addWidget(period(QStringLiteral("Minulé období"), scHlavniMinule_, scHospMinule_));
    layout->addLayout(buttons);
    setFixedSize(420, 260);
}

void ContributoryIncomeRowDialog::setRow(const ContributoryIncomeRow& row) {
    scHlavni_->setText(income_amount_text(row.hlavni));
    scHosp_->setText(income_amount_text(row.hosp));
    scHlavniMinule_->setText(income_amount_text(row.hlavni_min));
    scHospMinule_->setText(income_amount_text(row.hosp_min));
}

bool ContributoryIncomeRowDialog::readRow(ContributoryIncomeRow& row) const {
    double v[4];
    const QLineEdit* edits[4] = {scHlavni_, scHosp_, scHlavniMinule_, scHospMinule_};
    for (int i = 0; i < 4; ++i)
        if (!read_income_amount(edits[i], v[i])) return false;
    row.hlavni = v[0], row.hosp = v[1], row.hlavni_min = v[2], row.hosp_min = v[3];
    return true;
}

void ContributoryIncomeRowDialog::accept() {
    ContributoryIncomeRow probe;
    if (!readRow(probe)) {
        inform_user(QStringLiteral("Částka musí být číslo, například 1 234,50."));
        return;
    }
    QDialog::accept();
}

void ContributoryIncomeRowDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    activateWindow();
    scHlavni_->setFocus();
    scHlavni_->selectAll();
}

ContributoryIncomeWindow::ContributoryIncomeWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TFVykaz"));
    setWindowTitle(window_caption(income_title));
    scStrediska_ = new QLineEdit(this);
    scStrediska_->setObjectName(QStringLiteral("scStrediska"));
    scStrediska_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9, ]*")), this));
    auto* centres = new QLabel(QStringLiteral("Střediska hlavní činnosti (oddělená čárkou)"), this);
    centres->setBuddy(scStrediska_);
    scMesicBezny_ = contributory_month(this, "scMesicBezny");
    scMesicMinuly_ = contributory_month(this, "scMesicMinuly");
    auto* current = new QLabel(QStringLiteral("K měsíci běžného období"), this);
    current->setBuddy(scMesicBezny_);
    auto* previous = new QLabel(QStringLiteral("minulého období"), this);
    previous->setBuddy(scMesicMinuly_);
    auto* recompute = contributory_button(this, "btPrepocitat", QStringLiteral("Přepočítat"));
    btUpravit_ = contributory_button(this, "btUpravit", QStringLiteral("Upravit"));
    auto* print_button = contributory_button(this, "btTisk", QStringLiteral("Tisk"));
    auto* back = contributory_button(this, "btZpet", QStringLiteral("Zpět"));
    connect(recompute, &QPushButton::clicked, this, &ContributoryIncomeWindow::recompute);
    connect(btUpravit_, &QPushButton::clicked, this, &ContributoryIncomeWindow::editCurrent);
    connect(print_button, &QPushButton::clicked, this, &ContributoryIncomeWindow::print);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    grid_ = new ListGrid(QStringLiteral("grVykaz"),
                         {QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("Název"),
                          QStringLiteral("Účet"), QStringLiteral("Hlavní"), QStringLiteral("Hospodářská"),
                          QStringLiteral("Hlavní minulé"), QStringLiteral("Hospodářská minulé")},
                         this);
    connect(grid_, &ListGrid::rowActivated, this, &ContributoryIncomeWindow::editCurrent);
    connect(grid_, &ListGrid::rowChanged, this, [this](int row) {
        btUpravit_->setEnabled(row >= 0 && row < rows_.size() && rows_[row].item);
    });
    dialog_ = new ContributoryIncomeRowDialog(this);

    auto* centresRow = new QHBoxLayout;
    centresRow->addWidget(centres);
    centresRow->addWidget(scStrediska_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(current);
    top->addWidget(scMesicBezny_);
    top->addWidget(previous);
    top->addWidget(scMesicMinuly_);
    top->addWidget(recompute);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btUpravit_);
    buttons->addWidget(print_button);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(centresRow);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(1200, 760);
}

void ContributoryIncomeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    style_form(this);
    setWindowTitle(window_caption(income_title, session_.firmLabel));
    recompute();
    scStrediska_->setFocus();
}

void ContributoryIncomeWindow::recompute() {
    ContributoryStatement<ContributoryIncomeRow> result;
    try {
        ContributoryRequest request = contributory_request(session_, scMesicBezny_->value(), scMesicMinuly_->value());
        request.main_centres = parse_main_centres(scStrediska_->text());
        result = compute_contributory_income(session_.database(), request);
    } catch (const std::invalid_argument& e) {
        inform_user(QString::fromUtf8(e.what()));
        scStrediska_->setFocus();
        return;
    } catch (const std::exception& e) {
        inform_user(QString::fromUtf8(e.what()));
        return;
    }
    rows_ = result.rows;
    has_previous_ = result.has_previous;
    corrected_ = false;
    tell_previous_year_error(result.previous_error);
    showRows(0);
}

void ContributoryIncomeWindow::showRows(int current) {
    QList<QStringList> cells;
    for (const ContributoryIncomeRow& r : rows_)
        cells.append({r.section, income_level(r.group), income_level(r.item), r.name, r.account, format_grouped(r.hlavni),
                      format_grouped(r.hosp), format_grouped(r.hlavni_min), format_grouped(r.hosp_min)});
    grid_->setRows(cells, {false, false, false, false, false, true, true, true, true});
    for (int i = 0; i < rows_.size(); ++i)
        if (!rows_[i].item) grid_->setRowColour(i, QColor(0, 0, 128));
    if (!rows_.isEmpty()) grid_->goToRow(std::clamp(current, 0, int(rows_.size()) - 1));
    btUpravit_->setEnabled(grid_->currentRowIndex() >= 0 && rows_[grid_->currentRowIndex()].item);
}

void ContributoryIncomeWindow::editCurrent() {
    const int current = grid_->currentRowIndex();
    if (current >= 0 && current < rows_.size() && rows_[current].item) {
        dialog_->setRow(rows_[current]);
        if (dialog_->exec() == QDialog::Accepted && dialog_->readRow(rows_[current])) {
            // The journal is not read again: the sums and results follow the corrected item.
            sum_contributory_income(rows_);
            corrected_ = true;
            showRows(current);
        }
    }
    grid_->setFocus();
}

void ContributoryIncomeWindow::reject() {
    // Corrections live only in the window: closing it loses them.
    if (corrected_ && !ask_yes_no(QStringLiteral("Ruční opravy výkazu se zavřením okna ztratí. Zavřít okno?"),
                                  income_title))
        return;
    corrected_ = false;
    QDialog::reject();
}

void ContributoryIncomeWindow::print() {
    show_template_print(this, QStringLiteral("uc_vykaz.fr3"),
                        contributory_income_sources(rows_, read_firm_setup(session_.database()), session_.year,
                                                    scMesicBezny_->value()),
                        objectName());
}

void open_contributory_income(QWidget* owner, LedgerSession& session) {
    kept_window<ContributoryIncomeWindow>(owner, session).exec();
}

} // namespace morvel::ledger
