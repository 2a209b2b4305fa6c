/*
 * Shows a year-end tax settlement for each listed employee and lets the user correct it, enter
 * spouse and housing-interest claims and print the results. prepare() must run first: it sets the
 * session and the database that everything else reads. Selecting a row settles that employee into
 * settlement_, the state shared by the display and the store methods. An edit is compared with
 * settlement_, written to the database, copied back into settlement_ and followed by new totals,
 * without settling again. A settlement_ whose year is 0 means nobody is loaded, and the store
 * methods then do nothing. Printing works from the database, not from the labels.
 */
#include "payroll/windows/annual_tax/annual_tax_window.h"

#include "payroll/core/annual_tax/annual_tax_captions.h"
#include "payroll/core/annual_tax/annual_tax_corrections.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"
#include "shared/core/typed_entry.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace morvel::payroll {

namespace {

// The limits are eight digits either way, so an accepted entry fits an int and toInt() cannot
// overflow. Negative numbers are allowed because a correction may lower an amount. The validator
// is a child of the box, since setValidator() does not take ownership.
QLineEdit* whole_number_box(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setValidator(new QIntValidator(-99999999, 99999999, box));
    box->setMaximumWidth(110);
    return box;
}

QLabel* amount_label(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    return label;
}

} // namespace

// Builds the widgets and connections only; no data is read here. Until prepare() has opened the
// database, reloadEmployees() returns at once, so the range boxes have no effect before then.
AnnualTaxWindow::AnnualTaxWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFMZ_118"));
    setWindowTitle(window_caption(QStringLiteral("Roční zúčtování daně")));
    set_help_topic(this, QStringLiteral("mz_vypocet_dane_a_danoveho_zvyhodneni"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    grid_ = list_grid(this, "DBGrid1", {QStringLiteral("Číslo"), QStringLiteral("Jméno")});
    grid_->setMinimumWidth(300);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    // This is the path from a selection to a settlement: a move of the current cell, by mouse,
    // keyboard or setCurrentCell(), reloads the right-hand side through showEmployee().
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showEmployee(); });
    // Slot 1 must be a correctable caption, since its box is used here without a null check;
    // eventFilter() relies on the same for Enter.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { boxes_.value(1)->setFocus(); });
    left->addWidget(grid_, 1);
    auto* range = new QHBoxLayout;
    from_ = whole_number_box(this, QStringLiteral("scCisloOd"));
    to_ = whole_number_box(this, QStringLiteral("scCisloDo"));
    from_->setText(QStringLiteral("1"));
    to_->setText(QStringLiteral("99999"));
    auto* fromLabel = new QLabel(QStringLiteral("Od čísla"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("do"), this);
    toLabel->setBuddy(to_);
    auto* all = push(this, "btVsichni", QStringLiteral("Všichni"));
    for (QWidget* w : std::initializer_list<QWidget*>{fromLabel, from_, toLabel, to_, all}) range->addWidget(w);
    left->addLayout(range);
    // Both boxes reload without comparing the old range, so finishing an entry also puts the
    // selection back on the first row.
    connect(from_, &QLineEdit::editingFinished, this, &AnnualTaxWindow::reloadEmployees);
    connect(to_, &QLineEdit::editingFinished, this, &AnnualTaxWindow::reloadEmployees);
    // setText() does not send editingFinished, so the reload has to be called here after both
    // limits are reset.
    connect(all, &QPushButton::clicked, this, [this] {
        from_->setText(QStringLiteral("1"));
        to_->setText(QStringLiteral("99999"));
        reloadEmployees();
    });

    auto* print = new QGroupBox(QStringLiteral("Výpočet daně a daňového zvýhodnění"), this);
    auto* printLayout = new QVBoxLayout(print);
    forSelected_ = new QRadioButton(QStringLiteral("Pro vybraného pracovníka"), print);
    forSelected_->setObjectName(QStringLiteral("rbVybrany"));
    // Only this button is kept as a member: the two radio buttons share a parent and exclude each
    // other, so printedEmployees() can take "not checked" to mean the whole range.
    forSelected_->setChecked(true);
    auto* forRange = new QRadioButton(QStringLiteral("Pro zadaný rozsah čísel pracovníků"), print);
    forRange->setObjectName(QStringLiteral("rbRozsah"));
    doneOn_ = new QDateEdit(QDate::currentDate(), print);
    doneOn_->setObjectName(QStringLiteral("scProvedlDne"));
    doneOn_->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    auto* doneLabel = new QLabel(QStringLiteral("Provedl dne"), print);
    doneLabel->setBuddy(doneOn_);
    auto* doneRow = new QHBoxLayout;
    doneRow->addWidget(doneLabel);
    doneRow->addWidget(doneOn_);
    printLayout->addWidget(forSelected_);
    printLayout->addWidget(forRange);
    printLayout->addLayout(doneRow);
    left->addWidget(print);
    auto* buttons = new QHBoxLayout;
    auto* form = push(this, "btTiskopis", QStringLiteral("Tiskopis"));
    auto* recap = push(this, "btRekapitulace", QStringLiteral("Rekapitulace"));
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    for (QPushButton* b : {form, recap, back}) buttons->addWidget(b);
    left->addLayout(buttons);
    connect(form, &QPushButton::clicked, this, &AnnualTaxWindow::printForm);
    connect(recap, &QPushButton::clicked, this, &AnnualTaxWindow::printRecap);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(left);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    // The page gets its layout before it is handed to the scroll area, because QScrollArea does
    // not show a widget whose layout is added after setWidget().
    buildLines(page);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
    resize(1240, 900);
}

// Hidden while whole: a correction box that holds the focus stores what was typed into it as it
// loses the focus, which a window already half destroyed could not take.
AnnualTaxWindow::~AnnualTaxWindow() { hide(); }

// Creates one grid row per caption and files its widgets by slot in found_, total_ and boxes_. The
// captions must cover each slot from 1 to annual_tax_slots, because showLines() walks that whole
// range and uses the labels unchecked. The slot also ends the object names: slot 7 gives
// lbZjisteno7, lbCelkem7 and, if correctable, scRadek7.
void AnnualTaxWindow::buildLines(QWidget* page) {
    auto* lines = new QGridLayout(page);
    lines->setVerticalSpacing(2);
    lines->setColumnStretch(1, 1);
    const QString headings[] = {QStringLiteral("Řádek"), QString(), QStringLiteral("Zjištěno"), QStringLiteral("± Korekce"),
                                QStringLiteral("Celkem")};
    for (int c = 0; c < 5; ++c) {
        auto* h = new QLabel(QStringLiteral("<b>%1</b>").arg(headings[c]), page);
        lines->addWidget(h, 0, c, c >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    }
    int row = 1;
    for (const AnnualTaxCaption& c : annual_tax_captions()) {
        auto* number = new QLabel(c.line, page);
        auto* caption = new QLabel(c.caption, page);
        caption->setWordWrap(true);
        found_.insert(c.slot, amount_label(page, QStringLiteral("lbZjisteno%1").arg(c.slot)));
        total_.insert(c.slot, amount_label(page, QStringLiteral("lbCelkem%1").arg(c.slot)));
        lines->addWidget(number, row, 0);
        lines->addWidget(caption, row, 1);
        lines->addWidget(found_[c.slot], row, 2);
        lines->addWidget(total_[c.slot], row, 4);
        // A line that cannot be corrected leaves column 3 empty and has no entry in boxes_, so
        // code that looks up a box by slot may only ask for correctable ones.
        if (c.correctable) {
            QLineEdit* box = whole_number_box(page, QStringLiteral("scRadek%1").arg(c.slot));
            show_as_amount(box, 0);
            caption->setBuddy(box);
            boxes_.insert(c.slot, box);
            lines->addWidget(box, row, 3);
            // The lambda takes its own copy of the slot, so each box still reports its own line
            // after the loop has moved on.
            const int slot = c.slot;
            connect(box, &QLineEdit::editingFinished, this, [this, slot] { storeCorrection(slot); });
            // The filter is what lets eventFilter() see the focus arrive in the box that needs the
            // hint.
            box->installEventFilter(this);
        }
        ++row;
    }
    auto* spouse = new QGridLayout;
    spouseIncome_ = whole_number_box(page, QStringLiteral("scPrijemManzela"));
    show_as_amount(spouseIncome_, 0);
    auto* spouseLabel = new QLabel(QStringLiteral("Roční příjem manžela (manželky)"), page);
    spouseLabel->setBuddy(spouseIncome_);
    spouseZtpp_ = new QCheckBox(QStringLiteral("Manžel (manželka) je držitelem průkazu ZTP/P"), page);
    spouseZtpp_->setObjectName(QStringLiteral("cbManzelZtpp"));
    spouseMonths_ = whole_number_box(page, QStringLiteral("scManzelMesice"));
    // Replaces the wide validator that whole_number_box() installed with a month count from 0 to
    // 12.
    spouseMonths_->setValidator(new QIntValidator(0, 12, spouseMonths_));
    auto* monthsLabel = new QLabel(QStringLiteral("Počet měsíců, na jejichž počátku manžel(ka) žil(a) ve společné "
                                                  "domácnosti a pečoval(a) o dítě do 3 let"),
                                   page);
    monthsLabel->setWordWrap(true);
    monthsLabel->setBuddy(spouseMonths_);
    childBirth_ = new QLineEdit(page);
    childBirth_->setObjectName(QStringLiteral("scNarozeniDitete"));
    childBirth_->setMaximumWidth(110);
    childBirth_->setPlaceholderText(QStringLiteral("d.m.rrrr"));
    auto* birthLabel = new QLabel(QStringLiteral("nebo datum narození dítěte"), page);
    birthLabel->setBuddy(childBirth_);
    spouse->addWidget(spouseLabel, 0, 0);
    spouse->addWidget(spouseIncome_, 0, 1);
    spouse->addWidget(spouseZtpp_, 0, 2, 1, 2);
    spouse->addWidget(monthsLabel, 1, 0);
    spouse->addWidget(spouseMonths_, 1, 1);
    spouse->addWidget(birthLabel, 1, 2);
    spouse->addWidget(childBirth_, 1, 3);
    interestMonths_ = whole_number_box(page, QStringLiteral("scUrokyMesice"));
    interestMonths_->setValidator(new QIntValidator(0, 12, interestMonths_));
    auto* interestLabel = new QLabel(QStringLiteral("Počet měsíců placení úroků z úvěru na bydlení"), page);
    interestLabel->setBuddy(interestMonths_);
    interestBefore2021_ = new QCheckBox(QStringLiteral("Bytová potřeba pořízena před 1. 1. 2021"), page);
    interestBefore2021_->setObjectName(QStringLiteral("cbUrokyPred2021"));
    spouse->addWidget(interestLabel, 2, 0);
    spouse->addWidget(interestMonths_, 2, 1);
    spouse->addWidget(interestBefore2021_, 2, 2, 1, 2);
    spouse->setColumnStretch(0, 1);
    lines->addLayout(spouse, row++, 0, 1, 5);
    // Text boxes store when editing ends, checkboxes on each toggle. A toggle is also sent when
    // code changes the state, which is why showEmployee() blocks the checkboxes while it fills
    // them.
    connect(spouseIncome_, &QLineEdit::editingFinished, this, &AnnualTaxWindow::storeSpouse);
    connect(spouseMonths_, &QLineEdit::editingFinished, this, &AnnualTaxWindow::storeSpouse);
    connect(spouseZtpp_, &QCheckBox::toggled, this, &AnnualTaxWindow::storeSpouse);
    connect(childBirth_, &QLineEdit::editingFinished, this, &AnnualTaxWindow::takeChildBirth);
    connect(interestMonths_, &QLineEdit::editingFinished, this, &AnnualTaxWindow::storeInterest);
    connect(interestBefore2021_, &QCheckBox::toggled, this, &AnnualTaxWindow::storeInterest);
    hint_ = new QLabel(QStringLiteral("Zadejte částku maximálně do výše minimální mzdy na každé dítě."), page);
    hint_->setObjectName(QStringLiteral("lbNapoveda"));
    hint_->hide();
    lines->addWidget(hint_, row++, 0, 1, 5);
    notice_ = new QLabel(page);
    notice_->setObjectName(QStringLiteral("lbUpozorneni"));
    notice_->setStyleSheet(QStringLiteral("color: #a00000"));
    lines->addWidget(notice_, row++, 0, 1, 5);
}

// Returns true only when there is at least one employee to show; otherwise the user has already
// been told why. The session is kept by pointer and must outlive the window's use of it. Only an
// ActionError is turned into a message here; other exceptions pass to the caller.
bool AnnualTaxWindow::prepare(PayrollSession& session) {
    session_ = &session;
    try {
        // The result is dropped. Standing first in the try block, the call lets an ActionError for
        // the year stop the preparation before the database is opened.
        annual_tax_amounts(session.year);
        db_ = std::make_unique<store::Database>(session.payroll_folder);
        prepare_annual_corrections(*db_, session.year);
    } catch (const ActionError& e) {
        payroll_messages().inform(e.message());
        return false;
    }
    setWindowTitle(window_caption(QStringLiteral("Roční zúčtování daně"), session.firm_label));
    // The range is widened again on each opening, so a narrow range left from last time cannot
    // make the list look empty and bring up the message below.
    from_->setText(QStringLiteral("1"));
    to_->setText(QStringLiteral("99999"));
    // Needs session_ and db_ already set: it reads the employees from the database, and
    // showEmployee() then takes the year and the statutory data from the session.
    reloadEmployees();
    if (employees_.empty()) {
        payroll_messages().inform(QStringLiteral("Není žádný pracovník se zaškrtnutým ročním zúčtováním.\n"
                                                 "Zaškrtněte pole \"Roční zúčtování\", které najdete na kartě "
                                                 "odpovídajícího pracovníka."));
        return false;
    }
    grid_->setFocus();
    return true;
}

// Runs modally, so the call returns once the window is closed, or at once when prepare() refuses.
void AnnualTaxWindow::open(PayrollSession& session) {
    if (prepare(session)) exec();
}

// Reads the employees in the number range, refills the grid in the same order as employees_ and
// settles the first one. The shared order matters, because a grid row is used directly as an index
// into employees_.
void AnnualTaxWindow::reloadEmployees() {
    if (!db_) return;
    // An empty limit means an open end: an empty first box with 250 in the second lists numbers 1
    // to 250.
    const int from = from_->text().isEmpty() ? 1 : from_->text().toInt();
    const int to = to_->text().isEmpty() ? 99999 : to_->text().toInt();
    employees_ = annual_tax_employees(*db_, from, to);
    QList<QStringList> rows;
    for (const AnnualTaxEmployee& e : employees_) rows << QStringList{QString::number(e.number), e.full_name};
    {
        // Keeps currentCellChanged from running showEmployee() on a half-filled grid. The block
        // ends before the first row is selected.
        const QSignalBlocker quiet(grid_);
        set_grid_rows(grid_, rows, {0});
    }
    if (!employees_.empty()) grid_->setCurrentCell(0, 0);
    // Called directly as well, because setCurrentCell() sends no signal when the cell is already
    // current, and an empty list selects nothing but must still clear the old employee's figures.
    showEmployee();
}

// Settles the current employee and fills all entry boxes and labels from the result. With no valid
// row, or after an error, the fresh AnnualSettlement stays in place, so the previous employee's
// figures are not left on show.
void AnnualTaxWindow::showEmployee() {
    const int row = grid_->currentRow();
    // Reset before the attempt, so that a failed settlement cannot leave the previous employee's
    // data to be edited under the new row.
    settlement_ = AnnualSettlement{};
    if (db_ && row >= 0 && row < static_cast<int>(employees_.size())) {
        const AnnualTaxEmployee& e = employees_[static_cast<size_t>(row)];
        try {
            settlement_ = settle_annual_tax(*db_, session_->year, e.number, e.card, session_->statutory);
        } catch (const std::exception& error) {
            payroll_messages().error(QString::fromUtf8(error.what()));
        }
    }
    {
        // Without these blocks setChecked() would call the store methods halfway through: the
        // spouse's months box would still hold the previous employee's number, and it would be
        // stored for the new one. The text boxes need no block, as setText() does not send
        // editingFinished.
        const QSignalBlocker quiet(spouseZtpp_);
        const QSignalBlocker quietToo(interestBefore2021_);
        spouseIncome_->setText(QString::number(settlement_.spouse.income));
        spouseZtpp_->setChecked(settlement_.spouse.ztpp);
        spouseMonths_->setText(QString::number(settlement_.spouse.months));
        // The birth date is not part of the stored claim, only the months worked out from it, so
        // there is nothing to show again.
        childBirth_->clear();
        interestMonths_->setText(QString::number(settlement_.interest.months));
        interestBefore2021_->setChecked(settlement_.interest.need_before_2021);
    }
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        it.value()->setText(QString::number(settlement_.lines.correction[it.key()]));
    showLines();
}

// Redraws the found and total columns and the notice from settlement_; it is called after a
// settlement is loaded and after each stored change. The correction boxes are left alone, since
// they already hold what the user typed.
void AnnualTaxWindow::showLines() {
    for (int n = 1; n <= annual_tax_slots; ++n) {
        found_[n]->setText(format_grouped(settlement_.lines.found[n]));
        total_[n]->setText(format_grouped(settlement_.lines.total[n]));
    }
    QString notice;
    // A year without pay lists takes precedence over withheld months, and with neither the notice
    // is emptied. Withheld months 2 and 5 appear as "(2,5)".
    if (settlement_.year != 0 && !settlement_.has_pay_lists)
        notice = QStringLiteral("V roce %1 není žádná výplatní listina; zjištěné částky jsou nulové.").arg(settlement_.year);
    else if (!settlement_.sums.withholding_months.isEmpty()) {
        QStringList months;
        for (int m : settlement_.sums.withholding_months) months << QString::number(m);
        notice = QStringLiteral("Měsíce zdaněné srážkovou daní (%1) do zúčtování nevstupují.").arg(months.join(QLatin1Char(',')));
    }
    notice_->setText(notice);
}

// The slot must have a caption, as the label is used without a null check.
QString AnnualTaxWindow::foundText(int slot) const { return found_.value(slot)->text(); }
QString AnnualTaxWindow::totalText(int slot) const { return total_.value(slot)->text(); }
QString AnnualTaxWindow::notice() const { return notice_->text(); }

// Stores one line's correction for the current employee. With 500 already stored, finishing the
// box at 500 writes nothing, while 700 is saved, copied into settlement_ and carried into the
// totals.
void AnnualTaxWindow::storeCorrection(int slot) {
    // Comes before the early return, so the hint goes away even when the value did not change.
    hint_->hide();
    QLineEdit* box = boxes_.value(slot);
    if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0"));
    const int value = box->text().toInt();
    if (settlement_.year == 0 || settlement_.lines.correction[slot] == value) return;
    // A loaded settlement belongs to the current row, because showEmployee() runs again when the
    // row changes; the index is therefore valid here.
    const AnnualTaxEmployee& e = employees_[static_cast<size_t>(grid_->currentRow())];
    // The database is written first, so if the call throws, settlement_ keeps the old value and a
    // repeated entry is not mistaken for an unchanged one.
    store_annual_correction(*db_, settlement_.year, e.card, slot, value);
    settlement_.lines.correction[slot] = value;
    recompute_annual_totals(settlement_);
    showLines();
}

// A shortcut for the months box: the typed date is turned into a number of months for the settled
// year, which replaces whatever stood there. An empty box leaves the months as they are, and an
// invalid date changes nothing and takes the focus back.
void AnnualTaxWindow::takeChildBirth() {
    const QString text = childBirth_->text().trimmed();
    if (text.isEmpty() || settlement_.year == 0) return;
    const QDate birth = typed_date(text, QDate::currentDate());
    if (!birth.isValid()) {
        payroll_messages().inform(QStringLiteral("Datum narození dítěte \"%1\" není platné datum (d.m.rrrr).").arg(text));
        childBirth_->setFocus();
        return;
    }
    childBirth_->setText(date_text(birth));
    spouseMonths_->setText(QString::number(months_with_child_under_three(birth, settlement_.year)));
    // setText() on the months box does not trigger its own store, so the claim is stored from
    // here.
    storeSpouse();
}

// Serves the income box, the months box, the checkbox and takeChildBirth(), so it reads all three
// values together and stores them as one claim. Empty text reads as 0, and the months are limited
// to 0 to 12 because setText() bypasses the validator.
void AnnualTaxWindow::storeSpouse() {
    if (settlement_.year == 0) return;
    const SpouseClaim spouse{spouseIncome_->text().toInt(), spouseZtpp_->isChecked(),
                             std::clamp(spouseMonths_->text().toInt(), 0, 12)};
    if (spouse.income == settlement_.spouse.income && spouse.ztpp == settlement_.spouse.ztpp &&
        spouse.months == settlement_.spouse.months)
        return;
    store_spouse_claim(*db_, settlement_.year, employees_[static_cast<size_t>(grid_->currentRow())].card, spouse);
    settlement_.spouse = spouse;
    recompute_annual_totals(settlement_);
    showLines();
}

// Works like storeSpouse() for the housing-interest claim, with the two values stored together.
void AnnualTaxWindow::storeInterest() {
    if (settlement_.year == 0) return;
    // Unlike the spouse's months, an empty count here means the full year: ticking the checkbox
    // with the box empty stores 12 months. A typed 0 stays 0.
    if (interestMonths_->text().trimmed().isEmpty()) interestMonths_->setText(QStringLiteral("12"));
    const HousingInterestClaim interest{std::clamp(interestMonths_->text().toInt(), 0, 12),
                                        interestBefore2021_->isChecked()};
    if (interest.months == settlement_.interest.months &&
        interest.need_before_2021 == settlement_.interest.need_before_2021)
        return;
    store_interest_claim(*db_, settlement_.year, employees_[static_cast<size_t>(grid_->currentRow())].card, interest);
    settlement_.interest = interest;
    recompute_annual_totals(settlement_);
    showLines();
}

void AnnualTaxWindow::keyPressEvent(QKeyEvent* event) {
    // Esc from the lines goes back to the list; from the list it closes the window.
    if (event->key() == Qt::Key_Escape && !grid_->hasFocus()) {
        // Moving the focus ends the editing of the box that held it, so an accepted entry is
        // stored on the way back to the list.
        grid_->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches the list and the correction boxes: Enter in the list jumps to the first line's box, and
// the focus entering the placement credit box shows the hint.
bool AnnualTaxWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == grid_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            boxes_.value(1)->setFocus();
            // Swallows the key, so that neither the table nor the dialog also acts on Enter.
            return true;
        }
    }
    // Showing the hint does not consume the event; the box must still receive its focus.
    // storeCorrection() hides the hint again.
    if (event->type() == QEvent::FocusIn && watched == boxes_.value(slot::PlacementCredit)) hint_->show();
    return QDialog::eventFilter(watched, event);
}

// Gives the whole listed range or just the current employee, depending on the radio buttons. With
// no current row the single choice yields an empty list rather than an invalid index.
std::vector<AnnualTaxEmployee> AnnualTaxWindow::printedEmployees() const {
    if (!forSelected_->isChecked()) return employees_;
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(employees_.size())) return {};
    return {employees_[static_cast<size_t>(row)]};
}

// Hands over the database, the year and the chosen employees rather than settlement_, so the form
// reflects corrections that have been stored, not text still being typed.
void AnnualTaxWindow::printForm() {
    if (!db_) return;
    show_template_print(this, QStringLiteral("mz_vypocet_dane_a_danoveho_zvyhodneni_rozsah.fr3"),
                        annual_tax_form_sources(*db_, session_->year, printedEmployees(), session_->statutory,
                                                doneOn_->date()),
                        objectName());
}

// Takes all listed employees whichever radio button is set; only the number range narrows the
// recap.
void AnnualTaxWindow::printRecap() {
    if (!db_) return;
    show_template_print(this, QStringLiteral("mz_rekapitulace_dane_a_danoveho_zvyhodneni.fr3"),
                        annual_tax_recap_sources(*db_, session_->year, employees_, session_->statutory, doneOn_->date()),
                        objectName());
}

} // namespace morvel::payroll
