/*
 * Turns the typed limits for inventory cards and for movements into two separate selections and
 * opens a browse over what each one matches. Both buttons follow the same path: the fields become
 * a limits object, the load copies matching rows from the session's database into memory, and a
 * modal browse window takes those rows over. The load is synchronous, so its progress callback
 * lets Qt handle events, and a press of the stop button sets stopped_, which the load reads
 * through a second callback. loading() must bracket each load, and an interrupted one opens
 * nothing.
 */
#include "livestock/windows/browsing_window.h"

#include "livestock/windows/card_browse_window.h"
#include "livestock/windows/movement_browse_window.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::livestock {

namespace {

// A blank field yields the bound the caller passes, so it does not narrow the selection: an empty
// upper category gives 999, while "12" gives 12. Text that is not a number would become 0, which
// is why the fields carry an integer filter.
qint64 number_or(const QLineEdit* edit, qint64 blank) {
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? blank : text.toLongLong();
}

// A row of "Od" / "Do" fields under its caption.
void add_range(QGridLayout* grid, int row, const QString& caption, QLineEdit* from, QLineEdit* to, QWidget* parent) {
    // The row takes grid columns 0 to 4. The caption and "Od" both have the first field as buddy,
    // "Do" has the second. DateField goes through here too, so it has to remain a QLineEdit.
    auto* label = new QLabel(caption, parent);
    label->setBuddy(from);
    auto* from_label = new QLabel(QStringLiteral("Od"), parent);
    from_label->setBuddy(from);
    auto* to_label = new QLabel(QStringLiteral("Do"), parent);
    to_label->setBuddy(to);
    grid->addWidget(label, row, 0);
    grid->addWidget(from_label, row, 1);
    grid->addWidget(from, row, 2);
    grid->addWidget(to_label, row, 3);
    grid->addWidget(to, row, 4);
}

} // namespace

// The length goes to the integer filter and also picks the width: 2 or 3 digits give 60 pixels, 8
// or 13 give 130. A field starts as a child of the dialog and moves to the group box once that
// box's grid takes it in.
QLineEdit* BrowsingWindow::number_field(const QString& name, int length) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    attach_integer_filter(edit, minus_never, length);
    edit->setMaximumWidth(length > 4 ? 130 : 60);
    return edit;
}

BrowsingWindow::BrowsingWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm17"));
    set_help_topic(this, QStringLiteral("zv_prohlizeni"));
    auto* layout = new QVBoxLayout(this);

    auto* cards = new QGroupBox(QStringLiteral("Inventární karty"), this);
    auto* cg = new QGridLayout(cards);
    period_ = number_field(QStringLiteral("Edit1"), 2);
    auto* period_label = new QLabel(QStringLiteral("Pouze zvířata, která byla v evidenci ke konci účetního období"), cards);
    period_label->setBuddy(period_);
    cg->addWidget(period_label, 0, 0, 1, 2);
    cg->addWidget(period_, 0, 2);
    day_ = new DateField(cards);
    day_->setObjectName(QStringLiteral("DateEdit1"));
    day_->setEmptyAllowed(true);
    auto* day_label = new QLabel(QStringLiteral("Pouze zvířata, která byla v evidenci ke dni"), cards);
    day_label->setBuddy(day_);
    cg->addWidget(day_label, 1, 0, 1, 2);
    cg->addWidget(day_, 1, 2);
    category_from_ = number_field(QStringLiteral("Edit2"), 3);
    category_to_ = number_field(QStringLiteral("Edit3"), 3);
    add_range(cg, 2, QStringLiteral("Číslo karty"), category_from_, category_to_, cards);
    entry_movement_ = number_field(QStringLiteral("Edit4"), 2);
    auto* entry_label = new QLabel(QStringLiteral("Zvířata zařazená pohybem číslo"), cards);
    entry_label->setBuddy(entry_movement_);
    cg->addWidget(entry_label, 3, 0, 1, 2);
    cg->addWidget(entry_movement_, 3, 2);
    removal_movement_ = number_field(QStringLiteral("Edit5"), 2);
    auto* removal_label = new QLabel(QStringLiteral("Zvířata vyřazená pohybem číslo"), cards);
    removal_label->setBuddy(removal_movement_);
    cg->addWidget(removal_label, 4, 0, 1, 2);
    cg->addWidget(removal_movement_, 4, 2);
    entry_doc_from_ = number_field(QStringLiteral("Edit6"), 8);
    entry_doc_to_ = number_field(QStringLiteral("Edit7"), 8);
    add_range(cg, 5, QStringLiteral("Zvířata zařazená dokladem číslo"), entry_doc_from_, entry_doc_to_, cards);
    removal_doc_from_ = number_field(QStringLiteral("Edit8"), 8);
    removal_doc_to_ = number_field(QStringLiteral("Edit9"), 8);
    add_range(cg, 6, QStringLiteral("Zvířata vyřazená dokladem číslo"), removal_doc_from_, removal_doc_to_, cards);
    number_from_ = number_field(QStringLiteral("Edit10"), 13);
    number_to_ = number_field(QStringLiteral("Edit11"), 13);
    add_range(cg, 7, QStringLiteral("Inventární číslo"), number_from_, number_to_, cards);
    cards_ = new QPushButton(QStringLiteral("Zobrazit inventární karty"), cards);
    cards_->setObjectName(QStringLiteral("Button4"));
    cg->addWidget(cards_, 8, 0, 1, 5, Qt::AlignRight);
    layout->addWidget(cards);

    auto* moves = new QGroupBox(QStringLiteral("Pohyby"), this);
    auto* mg = new QGridLayout(moves);
    month_from_ = number_field(QStringLiteral("Edit12"), 2);
    month_to_ = number_field(QStringLiteral("Edit13"), 2);
    add_range(mg, 0, QStringLiteral("Účetní období"), month_from_, month_to_, moves);
    date_from_ = new DateField(moves);
    date_from_->setObjectName(QStringLiteral("DateEdit2"));
    // Both dates may stay empty, because anyMovementLimit() takes an empty text as no limit set.
    date_from_->setEmptyAllowed(true);
    date_to_ = new DateField(moves);
    date_to_->setObjectName(QStringLiteral("DateEdit3"));
    date_to_->setEmptyAllowed(true);
    add_range(mg, 1, QStringLiteral("Datum"), date_from_, date_to_, moves);
    mcat_from_ = number_field(QStringLiteral("Edit14"), 3);
    mcat_to_ = number_field(QStringLiteral("Edit15"), 3);
    add_range(mg, 2, QStringLiteral("Kategorie"), mcat_from_, mcat_to_, moves);
    movement_from_ = number_field(QStringLiteral("Edit16"), 2);
    movement_to_ = number_field(QStringLiteral("Edit17"), 2);
    add_range(mg, 3, QStringLiteral("Pohyb"), movement_from_, movement_to_, moves);
    doc_from_ = number_field(QStringLiteral("Edit18"), 8);
    doc_to_ = number_field(QStringLiteral("Edit19"), 8);
    add_range(mg, 4, QStringLiteral("Doklad"), doc_from_, doc_to_, moves);
    movements_ = new QPushButton(QStringLiteral("Zobrazit pohyby"), moves);
    movements_->setObjectName(QStringLiteral("Button3"));
    mg->addWidget(movements_, 5, 0, 1, 5, Qt::AlignRight);
    layout->addWidget(moves);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar and the stop button stay hidden until loading(true) shows them.
    progress_->hide();
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    stop_ = new QPushButton(QStringLiteral("Přerušit"), this);
    stop_->setObjectName(QStringLiteral("Button2"));
    stop_->hide();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    buttons->addWidget(stop_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    // Buttons in a dialog are auto-default unless told otherwise, so without this Enter in a limit
    // field would press one of them.
    for (QPushButton* b : {cards_, movements_, stop_, back}) b->setAutoDefault(false);

    connect(cards_, &QPushButton::clicked, this, &BrowsingWindow::showCards);
    connect(movements_, &QPushButton::clicked, this, &BrowsingWindow::showMovements);
    // This only raises the flag. The running load notices it when it next calls the callback that
    // returns stopped_.
    connect(stop_, &QPushButton::clicked, this, [this] { stopped_ = true; });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

int BrowsingWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Prohlížení inventárních karet a pohybů")));
    // Cleared before the modal loop, so that recordsChanged() tells about this opening of the
    // window alone.
    records_changed_ = false;
    period_->setFocus();
    return exec();
}

// Each blank field gets a fallback, so one typed bound is enough: a category from 5 with nothing
// in the upper field selects 5 to 999. The upper fallbacks are all nines as long as their field,
// 3, 8 or 13 digits, and must grow with it if a field is lengthened.
CardLimits BrowsingWindow::cardLimits() const {
    CardLimits l;
    l.period = int(number_or(period_, 0));
    l.day = day_->date();
    l.category_from = int(number_or(category_from_, 1));
    l.category_to = int(number_or(category_to_, 999));
    l.entry_movement = int(number_or(entry_movement_, 0));
    l.removal_movement = int(number_or(removal_movement_, 0));
    l.entry_document_from = number_or(entry_doc_from_, 0);
    l.entry_document_to = number_or(entry_doc_to_, 99999999);
    l.removal_document_from = number_or(removal_doc_from_, 0);
    l.removal_document_to = number_or(removal_doc_to_, 99999999);
    // Thirteen digits do not fit an int, but a double holds whole numbers of that size exactly, so
    // the conversion loses nothing.
    l.number_from = double(number_or(number_from_, 0));
    l.number_to = double(number_or(number_to_, 9999999999999LL));
    return l;
}

// Works like cardLimits() with its own fallbacks: blank months span 1 to 12, and a blank lower
// document starts at 1, where the cards start at 0.
MovementLimits BrowsingWindow::movementLimits() const {
    MovementLimits l;
    l.month_from = int(number_or(month_from_, 1));
    l.month_to = int(number_or(month_to_, 12));
    l.date_from = date_from_->date();
    l.date_to = date_to_->date();
    l.category_from = int(number_or(mcat_from_, 1));
    l.category_to = int(number_or(mcat_to_, 999));
    l.movement_from = int(number_or(movement_from_, 1));
    l.movement_to = int(number_or(movement_to_, 99));
    l.document_from = number_or(doc_from_, 1);
    l.document_to = number_or(doc_to_, 99999999);
    return l;
}

// Looks at the texts and not at movementLimits(), because the fallbacks hide the difference:
// months typed as 1 and 12 count as a limit here, yet give the same numbers as two blank fields.
bool BrowsingWindow::anyMovementLimit() const {
    for (const QLineEdit* e : {month_from_, month_to_, mcat_from_, mcat_to_, movement_from_, movement_to_, doc_from_, doc_to_})
        if (!e->text().trimmed().isEmpty()) return true;
    return !date_from_->text().trimmed().isEmpty() || !date_to_->text().trimmed().isEmpty();
}

// Called with true before a load and false after it. The two display buttons are disabled
// meanwhile, because the progress callback processes events and a click on them would otherwise
// start a second load inside the first.
void BrowsingWindow::loading(bool on) {
    // Reset on both calls, so an earlier press cannot stop the next load. For the same reason the
    // caller learns of an interruption from its own variable and not from stopped_.
    stopped_ = false;
    progress_->setVisible(on);
    progress_->setValue(0);
    stop_->setVisible(on);
    cards_->setEnabled(!on);
    movements_->setEnabled(!on);
    if (on) stop_->setFocus();
}

void BrowsingWindow::showCards() {
    // Read once before the load: the limit fields stay enabled while events are processed, and the
    // description shown later must match the rows that were selected.
    const CardLimits limits = cardLimits();
    loading(true);
    bool interrupted = false;
    QList<store::Record> rows = load_cards(
        session_.database(), limits, [this] { return stopped_; }, &interrupted,
        [this](int done, int total) {
            progress_->setMaximum(total);
            progress_->setValue(done);
            // Without this call the click on the stop button would not be delivered during the
            // load, and the bar would not be repainted.
            QApplication::processEvents();
        });
    loading(false);
    if (interrupted) return;
    // Made on the first display and kept as a child of this window, so later displays reuse it.
    if (!card_browse_) card_browse_ = new CardBrowseWindow(session_, this);
    card_browse_->openBrowse(std::move(rows), card_limits_description(limits));
    cards_->setFocus();
}

void BrowsingWindow::showMovements() {
    const MovementLimits limits = movementLimits();
    // Limits that are refused stop here, before any loading. Field 1 sends the cursor to the upper
    // month, any other value to the lower one.
    const LimitRefusal refusal = check_movement_limits(limits);
    if (!refusal.message.isEmpty()) {
        inform_user(refusal.message);
        (refusal.field == 1 ? month_to_ : month_from_)->setFocus();
        return;
    }
    loading(true);
    bool interrupted = false;
    QList<MovementRow> rows = load_movements(
        session_.database(), session_.lists, session_.control, limits, [this] { return stopped_; }, &interrupted,
        [this](int done, int total) {
            progress_->setMaximum(total);
            progress_->setValue(done);
            QApplication::processEvents();
        });
    loading(false);
    if (interrupted) return;
    sort_as_written(rows);
    if (!movement_browse_) movement_browse_ = new MovementBrowseWindow(session_, this);
    movement_browse_->openBrowse(std::move(rows), movement_limits_description(limits), anyMovementLimit());
    // The flag accumulates: once one browse has changed records, a later browse without changes
    // does not clear it. Only openWindow() does.
    records_changed_ = records_changed_ || movement_browse_->changed();
    movements_->setFocus();
}

} // namespace morvel::livestock
