/*
 * Two modal dialogs that correct one animal's card, one for the tax values and one for the
 * accounting data. In both, correct() copies the row into the fields, remembers that state in the
 * guard and blocks in exec(), and typed() gathers the fields back into an input struct for the
 * calculations and the write. save() passes that struct through a refusal text and a store write,
 * and closes the dialog with Accepted once the write succeeds. The accounting dialog also keeps
 * the monthly schedule as a member next to its widgets, and its check() controls whether saving is
 * enabled. The widgets are built once in the constructors, so correct() has to set everything that
 * depends on the row.
 */
#include "livestock/windows/card_data_windows.h"

#include "livestock/windows/labelled_field.h"
#include "platform/store/store_error.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <tuple>

namespace morvel::livestock {

namespace {

// Tells the refusal and puts the focus on `field`, or writes both rows; true when they were written.
bool refuse_or_write(const QString& refusal, QWidget* field, const std::function<bool()>& write) {
    // The refusal text is computed by the caller beforehand, so write is not run at all when there
    // is something to refuse. An empty string means no objection.
    if (!refusal.isEmpty()) {
        inform_user(refusal);
        field->setFocus();
        return false;
    }
    try {
        // A write can fail in two ways: returning false falls through to the general warning,
        // while a StoreError shows its own message. Both end in false, which leaves the dialog
        // open with the typed values. Other exception types are not caught here.
        if (write()) return true;
        warn_user(QStringLiteral("Závažná chyba při opravě - nepokračujte."));
    } catch (const store::StoreError& e) {
        warn_user(e.message());
    }
    return false;
}

// The animal's category and stable above a window's fields.
std::pair<QLabel*, QLabel*> add_heading(QWidget* window, QVBoxLayout* layout) {
    auto* grid = new QGridLayout;
    const auto add = [&](int row, const QString& caption, const QString& name) {
        auto* label = new QLabel(caption, window);
        auto* value = new QLabel(window);
        value->setObjectName(name);
        // The pair returned below holds the value labels, not the captions; the constructors keep
        // them so that correct() can fill them for each animal.
        label->setBuddy(value);
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        return value;
    };
    QLabel* category = add(0, QStringLiteral("Kategorie"), QStringLiteral("lbKategorie"));
    QLabel* stable = add(1, QStringLiteral("Stáj"), QStringLiteral("lbStaj"));
    layout->addLayout(grid);
    return {category, stable};
}

// The filter gets minus_never, so negative amounts cannot be typed, and 2 as its last argument for
// the decimal places. length has no default and stands before column, so a call with six arguments
// sets the length and leaves the field in column 0.
QLineEdit* decimal_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                         int length, int column = 0) {
    QLineEdit* edit = labelled_field(grid, parent, name, caption, row, column);
    attach_decimal_filter(edit, minus_never, length, 2);
    return edit;
}

QLineEdit* whole_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                       int digits, int column = 0) {
    QLineEdit* edit = labelled_field(grid, parent, name, caption, row, column);
    attach_integer_filter(edit, minus_never, digits);
    return edit;
}

// "Uložit (F2)" and "Zpět" under a window's fields.
QPushButton* add_buttons(QDialog* window, QVBoxLayout* layout, const std::function<void()>& save) {
    auto* buttons = new QHBoxLayout;
    auto* save_button = new QPushButton(QStringLiteral("Uložit (F2)"), window);
    save_button->setObjectName(QStringLiteral("btUlozit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), window);
    back->setObjectName(QStringLiteral("btZpet"));
    // With autoDefault, Enter presses whichever of the two buttons has the focus.
    for (QPushButton* b : {save_button, back}) b->setAutoDefault(true);
    buttons->addStretch();
    buttons->addWidget(save_button);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    QObject::connect(save_button, &QPushButton::clicked, window, save);
    // A shortcut on the window fires whatever the state of the button, so the enabled test is
    // repeated here. Without it F2 would still call save while the button is greyed out.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F2), window), &QShortcut::activated, window, [save_button, save] {
        if (save_button->isEnabled()) save();
    });
    QObject::connect(back, &QPushButton::clicked, window, &QDialog::reject);
    return save_button;
}

} // namespace

CardTaxWindow::CardTaxWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm54"));
    set_help_topic(this, QStringLiteral("zv_prohlizeni"));
    auto* layout = new QVBoxLayout(this);
    std::tie(category_, stable_) = add_heading(this, layout);
    auto* grid = new QGridLayout;
    price_ = decimal_field(grid, this, QStringLiteral("Edit1"), QStringLiteral("Vstupní cena daňová k 1.1."), 0, 15);
    increase_ = decimal_field(grid, this, QStringLiteral("Edit2"), QStringLiteral("Povýšení během roku"), 1, 15);
    accumulated_ = decimal_field(grid, this, QStringLiteral("Edit3"), QStringLiteral("Oprávky daňové k 1.1."), 2, 15);
    group_ = whole_field(grid, this, QStringLiteral("Edit4"), QStringLiteral("Daňová skupina"), 3, 3);
    percent_ = decimal_field(grid, this, QStringLiteral("Edit5"), QStringLiteral("Rovnoměrný odpis (%)"), 4, 7);
    year_ = whole_field(grid, this, QStringLiteral("Edit6"), QStringLiteral("Zrychlený odpis - rok"), 5, 2);
    increase_year_ = whole_field(grid, this, QStringLiteral("Edit7"), QStringLiteral("Vstupní cena byla zvýšena v roce"), 6, 4);
    // labelled_field returns just the edit, so its caption is fetched back from the grid cell. The
    // positions (0, 0) and (2, 0) must follow the rows given to price_ and accumulated_ above,
    // because the static_cast does not check what it finds there.
    price_caption_ = static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
    accumulated_caption_ = static_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget());
    grid->addWidget(new QLabel(QStringLiteral("Roční daňový odpis"), this), 7, 0);
    depreciation_ = new QLabel(this);
    depreciation_->setObjectName(QStringLiteral("lbRocniDanovyOdpis"));
    grid->addWidget(depreciation_, 7, 1);
    layout->addLayout(grid);
    layout->addStretch();
    add_buttons(this, layout, [this] { save(); });
    // editingFinished comes when a field is left or Enter is pressed, not on each keystroke, and
    // setText() does not emit it. Filling the fields in correct() therefore does not start a
    // recalculation.
    for (QLineEdit* e : {price_, increase_, accumulated_, group_, percent_, year_, increase_year_})
        connect(e, &QLineEdit::editingFinished, this, &CardTaxWindow::recompute);
    resize(520, 360);
}

// The row is held by pointer while the dialog runs, so the caller's record must stay in place
// until this returns. Cancelling returns false.
bool CardTaxWindow::correct(store::Record& row, const CardHeading& heading) {
    row_ = &row;
    setWindowTitle(session_.caption(QStringLiteral("Daňové údaje")));
    category_->setText(heading.category);
    stable_->setText(heading.stable);
    const QString year = QString::number(session_.year);
    // The captions end in the session's year, so for 2024 this one reads "Vstupní cena daňová k
    // 1.1.2024". It is set on each opening because the constructor knows just the part without the
    // year.
    price_caption_->setText(QStringLiteral("Vstupní cena daňová k 1.1.") + year);
    accumulated_caption_->setText(QStringLiteral("Oprávky daňové k 1.1.") + year);
    const CardTaxInput in = card_tax_input(row);
    price_->setText(in.entry_price);
    increase_->setText(in.increase);
    accumulated_->setText(in.accumulated);
    group_->setText(in.tax_group);
    percent_->setText(in.percent);
    year_->setText(in.which_year);
    increase_year_->setText(in.increase_year);
    // The depreciation shown at first is the one stored in the row. A computed value replaces it
    // when one of the fields is left.
    depreciation_->setText(format_grouped(row.number(QStringLiteral("Rocni_danovy_odpis"))));
    // Must come after the last setText(), since the remembered state is what reject() later
    // compares with. Taken earlier, the loaded values themselves would count as changes.
    guard_.remember();
    price_->setFocus();
    const bool saved = exec() == QDialog::Accepted;
    // Clearing the pointer makes a save() called outside a running correct() do nothing instead of
    // writing through a stale address.
    row_ = nullptr;
    return saved;
}

CardTaxInput CardTaxWindow::typed() const {
    // The values are matched to the members of CardTaxInput by position, and all of them are
    // strings. Swapping two here would still compile and would put a value in the wrong member.
    return {price_->text(),   increase_->text(), accumulated_->text(), group_->text(),
            percent_->text(), year_->text(),     increase_year_->text()};
}

void CardTaxWindow::recompute() {
    // This changes the label alone; the result is not part of typed(), so it does not travel to
    // the write in save().
    depreciation_->setText(format_grouped(card_tax_depreciation(typed())));
}

void CardTaxWindow::save() {
    if (!row_) return;
    // One snapshot serves both the refusal test and the write, so what is written is exactly what
    // was tested. The focus goes to the price after a refusal, whichever field caused it.
    const CardTaxInput in = typed();
    if (refuse_or_write(card_tax_refusal(in), price_, [&] { return save_card_tax_data(session_.database(), *row_, in); }))
        accept();
}

void CardTaxWindow::reject() {
    // "Zpět", Escape and the window's close button all arrive here, so one question to the guard
    // covers every way of cancelling. accept() does not pass through reject(), so a successful
    // save closes without asking.
    if (guard_.may_close()) QDialog::reject();
}

// Builds the same six fields for entry and for removal. The prefix keeps the object names apart:
// "edZar" gives edZarDatum and "edVyr" gives edVyrDatum.
CardAccountingWindow::MovementFields CardAccountingWindow::movement_group(QGroupBox* box, const QString& prefix) {
    auto* grid = new QGridLayout(box);
    MovementFields f;
    f.date = new DateField(box);
    f.date->setObjectName(prefix + QStringLiteral("Datum"));
    f.date->setEmptyAllowed(true);
    auto* date_label = new QLabel(QStringLiteral("Datum"), box);
    date_label->setBuddy(f.date);
    grid->addWidget(date_label, 0, 0);
    grid->addWidget(f.date, 0, 1);
    f.movement = whole_field(grid, box, prefix + QStringLiteral("Pohyb"), QStringLiteral("Pohyb"), 1, 3);
    f.document = whole_field(grid, box, prefix + QStringLiteral("Doklad"), QStringLiteral("Doklad"), 2, 9);
    f.month = whole_field(grid, box, prefix + QStringLiteral("Mesic"), QStringLiteral("Měsíc zúčtování"), 3, 3);
    f.text = labelled_field(grid, box, prefix + QStringLiteral("Text"), QStringLiteral("Text"), 4);
    f.text->setMaxLength(30);
    f.partner = whole_field(grid, box, prefix + QStringLiteral("OdkudKam"), QStringLiteral("Odkud - kam"), 5, 11);
    // The list needs QWidget as a common type for the date field and the plain edits, and the cast
    // back is unchecked. A widget added here must really be a QLineEdit. Text and partner are left
    // out, so leaving them does not start a check.
    for (QWidget* w : std::initializer_list<QWidget*>{f.date, f.movement, f.document, f.month})
        connect(static_cast<QLineEdit*>(w), &QLineEdit::editingFinished, this, &CardAccountingWindow::check);
    // Slots run in the order they were connected, so leaving the month first runs check() and then
    // recalculates the schedule.
    connect(f.month, &QLineEdit::editingFinished, this, &CardAccountingWindow::recompute);
    return f;
}

CardAccountingWindow::CardAccountingWindow(LivestockSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm60"));
    set_help_topic(this, QStringLiteral("zv_prohlizeni"));
    auto* layout = new QVBoxLayout(this);
    std::tie(category_, stable_) = add_heading(this, layout);

    auto* moves = new QHBoxLayout;
    auto* entry_box = new QGroupBox(QStringLiteral("Zařazení"), this);
    auto* removal_box = new QGroupBox(QStringLiteral("Vyřazení"), this);
    entry_ = movement_group(entry_box, QStringLiteral("edZar"));
    removal_ = movement_group(removal_box, QStringLiteral("edVyr"));
    moves->addWidget(entry_box);
    moves->addWidget(removal_box);
    layout->addLayout(moves);

    auto* middle = new QHBoxLayout;
    auto* values = new QGridLayout;
    // As many digits as movement entry takes, so a longer ear tag is never cut.
    number_ = whole_field(values, this, QStringLiteral("edInvCislo"), QStringLiteral("Inventární číslo"), 0, 13);
    accounting_group_ = whole_field(values, this, QStringLiteral("edUcetniSkupina"), QStringLiteral("Účetní skupina"), 1, 3);
    depreciation_group_ =
        whole_field(values, this, QStringLiteral("edOdpisovaSkupina"), QStringLiteral("Odpisová skupina"), 2, 3);
    classification_ = labelled_field(values, this, QStringLiteral("edSkp"), QStringLiteral("SKP"), 3);
    attach_classification_rule(classification_);
    percent_ = decimal_field(values, this, QStringLiteral("edProcento"), QStringLiteral("% účetních odpisů"), 4, 7);
    price_ = decimal_field(values, this, QStringLiteral("edVstupniCena"), QStringLiteral("Vstupní cena účetní k 1.1."), 5, 9);
    accumulated_ = decimal_field(values, this, QStringLiteral("edOpravky"), QStringLiteral("Oprávky účetní k 1.1.:"), 6, 9);
    // The rows 5 and 6 repeat those passed to decimal_field for price_ and accumulated_; moving
    // either field means changing its position here too.
    price_caption_ = static_cast<QLabel*>(values->itemAtPosition(5, 0)->widget());
    accumulated_caption_ = static_cast<QLabel*>(values->itemAtPosition(6, 0)->widget());
    middle->addLayout(values);
    schedule_box_ = new QGroupBox(QStringLiteral("Přehled měsíčních účetních odpisů"), this);
    schedule_box_->setObjectName(QStringLiteral("pnOdpisy"));
    auto* sl = new QVBoxLayout(schedule_box_);
    schedule_list_ = new QListWidget(schedule_box_);
    schedule_list_->setObjectName(QStringLiteral("lbOdpisy"));
    schedule_list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    schedule_list_->setMinimumWidth(380);
    sl->addWidget(schedule_list_);
    middle->addWidget(schedule_box_, 1);
    layout->addLayout(middle, 1);

    errors_ = new QPlainTextEdit(this);
    errors_->setObjectName(QStringLiteral("scChyby"));
    errors_->setReadOnly(true);
    errors_->setMaximumHeight(110);
    errors_->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(errors_);
    // The button is kept because check() enables and disables it, and save() reads that state.
    save_ = add_buttons(this, layout, [this] { save(); });

    for (QLineEdit* e : {number_, accounting_group_, depreciation_group_, classification_, percent_, price_})
        connect(e, &QLineEdit::editingFinished, this, &CardAccountingWindow::check);
    for (QLineEdit* e : {percent_, price_, accumulated_})
        connect(e, &QLineEdit::editingFinished, this, &CardAccountingWindow::recompute);
    resize(900, 640);
}

// assets tells whether the animal is kept with asset values. It is stored before anything else is
// read, because typed(), check() and recompute() all depend on it.
bool CardAccountingWindow::correct(store::Record& row, const CardHeading& heading, bool assets) {
    row_ = &row;
    assets_ = assets;
    setWindowTitle(session_.caption(QStringLiteral("Účetní údaje na kartě")));
    category_->setText(heading.category);
    stable_->setText(heading.stable);
    const QString year = QString::number(session_.year);
    price_caption_->setText(QStringLiteral("Vstupní cena účetní k 1.1.") + year);
    accumulated_caption_->setText(QStringLiteral("Oprávky účetní k 1.1.") + year + QLatin1Char(':'));
    const CardAccountingInput in = card_accounting_input(row, assets);
    const auto fill = [](MovementFields& f, const CardMovementInput& m) {
        f.date->setText(m.date);
        f.movement->setText(m.movement);
        f.document->setText(m.document);
        f.month->setText(m.month);
        f.text->setText(m.text);
        f.partner->setText(m.partner);
    };
    fill(entry_, in.entry);
    fill(removal_, in.removal);
    number_->setText(in.inventory_number);
    // These five fields belong to asset values, so they are filled in either case but can be
    // edited just when assets is set. The number and the price stay editable for both kinds of
    // animal.
    for (auto [edit, text] : {std::pair{accounting_group_, in.accounting_group}, std::pair{depreciation_group_, in.depreciation_group},
                              std::pair{classification_, in.classification}, std::pair{percent_, in.percent},
                              std::pair{accumulated_, in.accumulated}}) {
        edit->setText(text);
        edit->setEnabled(assets);
    }
    price_->setText(in.price);
    schedule_ = in.schedule;
    annual_ = 0;
    // The annual figure is the sum of the stored months, not a new calculation: twelve months of
    // 100 give 1200. The schedule is first recalculated when a field connected to recompute() is
    // left.
    for (double m : schedule_) annual_ += m;
    schedule_list_->clear();
    schedule_list_->addItems(card_schedule_lines(schedule_, annual_, session_.year));
    schedule_box_->setVisible(assets);
    // Filling the fields emits no editingFinished, so the check is started by hand. It replaces
    // the findings and the button state left from the previous animal, and it needs assets_ and
    // schedule_ already set because typed() reads both.
    check();
    guard_.remember();
    entry_.date->setFocus();
    const bool saved = exec() == QDialog::Accepted;
    row_ = nullptr;
    return saved;
}

CardAccountingInput CardAccountingWindow::typed() const {
    const auto movement = [](const MovementFields& f) {
        return CardMovementInput{f.date->text(),  f.movement->text(), f.document->text(),
                                 f.month->text(), f.text->text(),     f.partner->text()};
    };
    CardAccountingInput in;
    in.assets = assets_;
    in.entry = movement(entry_);
    in.removal = movement(removal_);
    in.inventory_number = number_->text();
    // Without asset values these members stay at their defaults, even if the disabled fields
    // display some text.
    if (assets_) {
        in.accounting_group = accounting_group_->text();
        in.depreciation_group = depreciation_group_->text();
        in.classification = classification_->text();
        in.percent = percent_->text();
        in.accumulated = accumulated_->text();
    }
    in.price = price_->text();
    // The schedule comes from the member, not from the list widget, which holds just formatted
    // lines.
    in.schedule = schedule_;
    return in;
}

QStringList CardAccountingWindow::scheduleLines() const {
    QStringList lines;
    for (int i = 0; i < schedule_list_->count(); ++i) lines << schedule_list_->item(i)->text();
    return lines;
}

QStringList CardAccountingWindow::findings() const {
    const QString text = errors_->toPlainText();
    // Splitting an empty string would give a list with one empty entry, so no findings must be
    // handled apart. Otherwise this reverses the join in check(): two joined lines come back as
    // two entries.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void CardAccountingWindow::recompute() {
    // For an animal without asset values the schedule loaded by correct() is left as it was.
    if (!assets_) return;
    const DepreciationSchedule schedule = card_accounting_schedule(typed());
    // Storing the result in schedule_ is what carries the new months into the next typed(), and so
    // into the save; the list below is for display.
    schedule_ = schedule.months;
    annual_ = schedule.annual;
    schedule_list_->clear();
    schedule_list_->addItems(card_schedule_lines(schedule_, annual_, session_.year));
}

void CardAccountingWindow::check() {
    // An empty result hides the red box and enables saving, while a single line is enough to block
    // it. The state holds until the next run, at opening or when a connected field is left.
    const QStringList lines = check_card_accounting(typed(), session_.lists);
    errors_->setPlainText(lines.join(QLatin1Char('\n')));
    errors_->setVisible(!lines.isEmpty());
    save_->setEnabled(lines.isEmpty());
}

void CardAccountingWindow::save() {
    // save() is public and can be called without the button, so the block set by check() is tested
    // here as well.
    if (!row_ || !save_->isEnabled()) return;
    for (DateField* d : {entry_.date, removal_.date})
        if (!d->text().trimmed().isEmpty() && d->date().isNull()) {
            inform_user(QStringLiteral("Hodnota %1 není platné datum").arg(d->text().trimmed()));
            return d->setFocus();
        }
    const CardAccountingInput in = typed();
    if (refuse_or_write(card_accounting_refusal(in), price_,
                        [&] { return save_card_accounting_data(session_.database(), *row_, in); }))
        accept();
}

void CardAccountingWindow::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::livestock
