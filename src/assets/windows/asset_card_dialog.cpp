/*
 * Edits one asset card in line edits that are kept in a map by column name. entries() gathers them
 * into a card and show() puts a card back. A typed key can recompute the months, then the tax, and
 * then check the card, which fills the problem list and enables or disables saving. Recomputations
 * work on a copy of the card and write back with setText, which does not emit textEdited, so they
 * start no further round. edit() loads a card and runs the dialog; save() writes it and accepts
 * only after the write has succeeded.
 */
#include "assets/windows/asset_card_dialog.h"

#include "assets/core/asset_session.h"
#include "assets/core/card/asset_card_checks.h"
#include "assets/core/card/asset_card_entries.h"
#include "assets/core/depreciation/tax_rate_hint.h"
#include "assets/windows/asset_form_fields.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/paste_guard.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

// The recomputations a key typed into a field starts, after the checks.
enum Steps { checks_only = 0, accounting = 1, tax = 2, hint = 4 };

// One row describes a field: column is its key in fields_, and steps is a bit set of the
// recomputations that typing starts. For example, tax | hint is 6, and 6 & accounting is 0, so the
// months are left alone.
struct CardField {
    const char* column;
    const char* caption;
    FieldInput input;
    int max_length;
    int steps;
};

// The order of the rows is the order on screen, eleven to a column, so "Vykon" as the twelfth
// opens the second column. "Mesic_vyrazeni" only runs the checks while it is typed; its
// recomputation waits until the field is left, in disposalLeft.
const CardField general_fields[] = {
    {"Inv_cislo", "Inv. číslo", FieldInput::Capitals, 15, checks_only},
    {"Nazev", "Název", FieldInput::Text, 60, checks_only},
    {"Skp", "SKP", FieldInput::Text, 8, checks_only},
    {"CZ_C", "CZ-CPA/CZ-CC", FieldInput::Text, 8, checks_only},
    {"Vstupni_cena_ucetni_11", "Vstupní cena při zařazení:", FieldInput::Decimal, 15, accounting},
    {"Opravky_ucetni_11", "Oprávky ke dni zařazení:", FieldInput::Decimal, 15, accounting},
    {"zbytkova_hodnota", "Zbytková hodnota", FieldInput::Decimal, 15, accounting},
    {"Ucetni_procento", "Roční % účetních odpisů", FieldInput::Decimal, 5, accounting | tax},
    {"Ucetni_skupina", "Účetní skupina", FieldInput::Digits, 2, checks_only},
    {"Odpisova_skupina", "Odpisová skupina", FieldInput::Digits, 2, checks_only},
    {"Stredisko", "Středisko", FieldInput::Digits, 2, checks_only},
    {"Vykon", "Výkon", FieldInput::Digits, 3, checks_only},
    {"Mistnost", "Místnost", FieldInput::Digits, 6, checks_only},
    {"Stroj", "Číslo stroje", FieldInput::Digits, 6, checks_only},
    {"maj_ucet_su", "Majetkový účet SU", FieldInput::Digits, 3, checks_only},
    {"maj_ucet_au", "AU", FieldInput::Digits, 3, checks_only},
    {"Mesic_zarazeni", "Zařazen: měsíc", FieldInput::Digits, 2, accounting},
    {"Rok_zarazeni", "Zařazen: rok", FieldInput::Digits, 4, tax | hint},
    {"Kod_zarazeni", "Zařazen: kód", FieldInput::Digits, 3, checks_only},
    {"Mesic_vyrazeni", "Vyřazen: měsíc", FieldInput::Digits, 2, checks_only},
    {"Kod_vyrazeni", "Vyřazen: kód", FieldInput::Digits, 3, checks_only},
};

// These stand one below another in the tax box. None has the accounting bit, so typing here
// recomputes the tax but does not overwrite the months.
const CardField tax_fields[] = {
    {"Vstupni_cena_danova_11", "Vstupní cena při zařazení:", FieldInput::Decimal, 15, tax},
    {"Povyseni", "Povýšení během roku:", FieldInput::Decimal, 15, tax | hint},
    {"Opravky_danove_11", "Oprávky ke dni zařazení:", FieldInput::Decimal, 15, tax},
    {"Danova_skupina", "Daňová skupina", FieldInput::Digits, 2, tax | hint},
    {"Danove_procento", "% rovnoměrného odpisu", FieldInput::Decimal, 6, tax | hint},
    {"Ktery_rok", "Rok zrychleného odpisu", FieldInput::Digits, 2, tax | hint},
    {"Rok_zvyseni_vstupni_ceny", "Vstupní cena zvýšena v roce", FieldInput::Digits, 4, tax | hint},
};

// The captions that name the date the prices and accumulated depreciation are given at.
const char* const dated_columns[] = {"Vstupni_cena_ucetni_11", "Opravky_ucetni_11", "Vstupni_cena_danova_11",
                                     "Opravky_danove_11"};

// A text added here appears only if the constructor also installs a HintOnFocus for that column;
// other columns give an empty string.
QString field_hint(const QString& column) {
    if (column == QLatin1String("Nazev"))
        return QStringLiteral("Zadáte-li kdekoliv v názvu tři vykřičníky (!!!), pak se odpisy ani jiné hodnoty "
                              "nepočítají, ale platí údaje Vámi zadané.");
    if (column == QLatin1String("Danova_skupina")) return QStringLiteral("Pro odpisovou skupinu \"1a\" zadejte hodnotu 11.");
    if (column == QLatin1String("Danove_procento"))
        return QStringLiteral("Zadáte-li do procenta rovnoměrného odpisu hodnotu 99 pro odpisovou skupinu 0, bude daňový "
                              "odpis u této věty roven součtu účetních odpisů.");
    if (column == QLatin1String("radek1"))
        return QStringLiteral("Zadáte-li na tomto řádku VKLAD RRRR (kde RRRR je rok zařazení), pak se v roce zařazení "
                              "počítá poloviční daňový odpis ze základní odpisové sazby v dalších letech.");
    return {};
}

// A typed comma in a classification code is its dot.
void attach_classification_filter(QLineEdit* edit) {
    install_char_guard(edit, [](QChar& key, const QString& text) { filter_classification_key(key, text); });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.contains(QLatin1Char(','))) return;
        // setText moves the cursor to the end, so its place is kept and restored. One character
        // replaces one, so the position still fits: "12,3" with the cursor at 3 becomes "12.3"
        // with the cursor at 3.
        const int at = edit->cursorPosition();
        edit->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
        edit->setCursorPosition(at);
    });
}

// Shows the field's hint while the field has the focus.
class HintOnFocus : public QObject {
public:
    HintOnFocus(QLabel* label, QString text, QObject* parent) : QObject(parent), label_(label), text_(std::move(text)) {}
    // Returning false lets the edit handle the focus event as usual. When focus moves between two
    // such fields, the old one clears the label before the new one fills it.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) label_->setText(text_);
        if (event->type() == QEvent::FocusOut) label_->clear();
        return false;
    }

private:
    QLabel* label_;
    QString text_;
};

QString caption_of(const CardField& f) { return QString::fromUtf8(f.caption); }

// Wide enough for what the field takes, up to an amount of ten digits.
void fit_width(QLineEdit* edit, int max_length) {
    // The width is measured with zeros in the field's own font, from 3 to 12 of them: a length of
    // 2 is widened to 3, and one of 60 is cut to 12.
    const int digits = qBound(3, max_length, 12);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 14);
}

} // namespace

AssetCardDialog::AssetCardDialog(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm3"));
    set_help_topic(this, QStringLiteral("ma_karta"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Karta dlouhodobého majetku"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(heading);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    const auto connect_steps = [this](QLineEdit* edit, int steps) {
        // The tax follows the months it may be taken from, and the checks run last, so that the
        // list judges the card as it now stands.
        connect(edit, &QLineEdit::textEdited, this, [this, steps] {
            // The months also feed the tax, so the accounting bit alone runs both recomputations.
            // The hint bit needs no call of its own, because recomputeTax ends by refreshing the
            // hint.
            if (steps & accounting) recomputeAccounting();
            if (steps & (accounting | tax | hint)) recomputeTax();
            check();
        });
    };
    auto* general = new QGridLayout;
    top->addLayout(general);
    int at = 0;
    for (const CardField& f : general_fields) {
        const QString column = QString::fromLatin1(f.column);
        // Caption and edit take a grid column each, hence the step of 2. The integer division
        // comes first: at = 10 gives row 10, column 0, and at = 11 gives row 0, column 2.
        const int row = at % 11, column_pair = at / 11 * 2;
        QLineEdit* edit = add_form_field(general, this, column, caption_of(f), row, f.input, f.max_length, column_pair);
        // Attached before connect_steps: slots run in the order of connection, so the checks
        // already see the dot in place of the comma.
        if (column == QLatin1String("Skp") || column == QLatin1String("CZ_C")) attach_classification_filter(edit);
        fit_width(edit, f.max_length);
        fields_.insert(column, edit);
        connect_steps(edit, f.steps);
        ++at;
    }
    // Must follow the loop, where fit_width sets a smaller minimum on the same edit.
    field(QStringLiteral("Nazev"))->setMinimumWidth(260);

    auto* taxBox = new QGroupBox(QStringLiteral("Daňové hodnoty"), this);
    auto* taxGrid = new QGridLayout(taxBox);
    tracked_ = new QCheckBox(QStringLiteral("Sledovat daňové hodnoty"), taxBox);
    tracked_->setObjectName(QStringLiteral("cbSledovatDanove"));
    taxGrid->addWidget(tracked_, 0, 0, 1, 2);
    int taxRow = 1;
    for (const CardField& f : tax_fields) {
        const QString column = QString::fromLatin1(f.column);
        QLineEdit* edit = add_form_field(taxGrid, taxBox, column, caption_of(f), taxRow++, f.input, f.max_length);
        fit_width(edit, f.max_length);
        fields_.insert(column, edit);
        connect_steps(edit, f.steps);
    }
    taxGrid->addWidget(new QLabel(QStringLiteral("Roční daňový odpis:"), taxBox), taxRow, 0);
    taxAmount_ = new QLabel(taxBox);
    taxAmount_->setObjectName(QStringLiteral("lbRocniDanovyOdpis"));
    taxAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    taxGrid->addWidget(taxAmount_, taxRow++, 1);
    rateHint_ = new QLabel(taxBox);
    rateHint_->setObjectName(QStringLiteral("lbNapovedaSazby"));
    taxGrid->addWidget(rateHint_, taxRow, 1);
    top->addWidget(taxBox);
    // The captions are found through their buddy edits, so both field tables must be built by now.
    // They are kept for setCaptions, which rewords them each time a card is opened.
    for (const char* name : dated_columns) {
        const QString column = QString::fromLatin1(name);
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == field(column)) startCaptions_.insert(column, label);
    }

    auto* problemsBox = new QVBoxLayout;
    problemsBox->addWidget(new QLabel(QStringLiteral("Chybí nebo je chybné:"), this));
    problems_ = new QListWidget(this);
    problems_->setObjectName(QStringLiteral("lbChyby"));
    problems_->setFocusPolicy(Qt::NoFocus);
    problems_->setStyleSheet(QStringLiteral("color: red"));
    problems_->setMinimumWidth(240);
    problemsBox->addWidget(problems_);
    top->addLayout(problemsBox);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* monthsBox = new QGroupBox(QStringLiteral("Měsíce"), this);
    auto* months = new QGridLayout(monthsBox);
    months->addWidget(new QLabel(QStringLiteral("Vst. cena ke konci měsíce"), monthsBox), 0, 1);
    months->addWidget(new QLabel(QStringLiteral("Účetní odpis v měsíci"), monthsBox), 0, 2);
    for (int m = 1; m <= 12; ++m) {
        months->addWidget(new QLabel(QStringLiteral("%1.").arg(m), monthsBox), m, 0);
        for (int kind = 0; kind < 2; ++kind) {
            const QString column = kind == 0 ? month_price_column(m) : month_depreciation_column(m);
            auto* edit = new QLineEdit(monthsBox);
            edit->setObjectName(column);
            edit->setAlignment(Qt::AlignRight);
            attach_decimal_filter(edit, minus_never, 15, 2);
            fit_width(edit, 10);
            months->addWidget(edit, m, kind + 1);
            fields_.insert(column, edit);
            // A typed price first goes through monthPriceTyped, which may alter other months. A
            // typed depreciation deliberately skips recomputeAccounting, since that writes all the
            // months again and could replace the typed amount.
            connect(edit, &QLineEdit::textEdited, this, [this, m, kind] {
                if (kind == 0) monthPriceTyped(m);
                recomputeTax();
                check();
            });
        }
    }
    bottom->addWidget(monthsBox);
    auto* notesBox = new QGroupBox(QStringLiteral("Poznámky na kartě"), this);
    auto* notes = new QVBoxLayout(notesBox);
    for (int n = 1; n <= 12; ++n) {
        const QString column = QStringLiteral("radek%1").arg(n);
        auto* edit = new QLineEdit(notesBox);
        edit->setObjectName(column);
        edit->setMaxLength(80);
        edit->setAccessibleName(QStringLiteral("Poznámka, řádek %1").arg(n));
        notes->addWidget(edit);
        fields_.insert(column, edit);
        // Only the first note line can change the tax, through its "VKLAD" entry; the other eleven
        // are plain text and start nothing.
        if (n == 1) connect_steps(edit, tax);
    }
    bottom->addWidget(notesBox, 1);

    fieldHint_ = new QLabel(this);
    fieldHint_->setObjectName(QStringLiteral("lbNapovedaPole"));
    fieldHint_->setWordWrap(true);
    fieldHint_->setMinimumHeight(36);
    layout->addWidget(fieldHint_);
    // The fields must exist before this point. Each filter is a child of its edit and is deleted
    // along with it.
    for (const QString& column : {QStringLiteral("Nazev"), QStringLiteral("Danova_skupina"),
                                 QStringLiteral("Danove_procento"), QStringLiteral("radek1")})
        field(column)->installEventFilter(new HintOnFocus(fieldHint_, field_hint(column), field(column)));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    save_ = new QPushButton(QStringLiteral("Uložit"), this);
    save_->setObjectName(QStringLiteral("btUlozit"));
    buttons->addWidget(back);
    buttons->addWidget(save_);
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(save_, &QPushButton::clicked, this, &AssetCardDialog::save);
    // Three exclamation marks in the name switch the calculation off, so leaving the field
    // recomputes everything. While the name is being typed, only the checks run.
    connect(field(QStringLiteral("Nazev")), &QLineEdit::editingFinished, this, [this] {
        recomputeAccounting();
        recomputeTax();
        check();
    });
    // Acting on leaving the field, not on each key, keeps the "1" of a half-typed "12" from
    // already locking the months.
    connect(field(QStringLiteral("Mesic_vyrazeni")), &QLineEdit::editingFinished, this, &AssetCardDialog::disposalLeft);
    // clicked comes only from the user, so the setChecked in edit() does not run the slot; toggled
    // would.
    connect(tracked_, &QCheckBox::clicked, this, &AssetCardDialog::taxTrackingToggled);
}

// The yearly tax depreciation has no edit of its own, so it is added from storedTax_; without that
// line it would be missing from the card that is checked and saved.
AssetCardEntries AssetCardDialog::entries() const {
    AssetCardEntries card;
    for (auto it = fields_.begin(); it != fields_.end(); ++it) card.setText(it.key(), it.value()->text());
    card.setText(QStringLiteral("Rocni_danovy_odpis"), storedTax_);
    return card;
}

// Loading starts no recomputation, as setText does not emit textEdited: the stored amounts stay as
// they are until the user edits something.
void AssetCardDialog::show(const AssetCardEntries& card) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) it.value()->setText(card.text(it.key()));
    storedTax_ = card.text(QStringLiteral("Rocni_danovy_odpis"));
}

// Only the 24 month edits are written, so a general or tax field that is being typed into keeps
// its text and cursor.
void AssetCardDialog::showMonths(const AssetCardEntries& card) {
    for (int m = 1; m <= 12; ++m)
        for (const QString& column : {month_price_column(m), month_depreciation_column(m)})
            field(column)->setText(card.text(column));
}

// Gives the lines of the last check(), without judging the card again.
QStringList AssetCardDialog::problems() const {
    QStringList lines;
    for (int i = 0; i < problems_->count(); ++i) lines << problems_->item(i)->text();
    return lines;
}

// save() does not repeat these checks; the disabled button is what holds back a card with
// problems. A new handler that changes a checked field must therefore end with a call of check().
void AssetCardDialog::check() {
    const AssetCardRules rules{session_.year, correction_, session_.control.taxValues, session_.outputLines};
    const QStringList lines = asset_card_problems(entries(), rules);
    problems_->clear();
    problems_->addItems(lines);
    save_->setEnabled(lines.isEmpty());
}

void AssetCardDialog::recomputeAccounting() {
    AssetCardEntries card = entries();
    recompute_card_accounting(card, session_.year);
    showMonths(card);
}

// The "xxx" only hides the amount: recomputeTax goes on filling storedTax_ while tax tracking is
// off.
void AssetCardDialog::showTaxAmount(const AssetCardEntries& card) {
    taxAmount_->setText(session_.control.taxValues
                            ? amount_text(card.amount(QStringLiteral("Rocni_danovy_odpis"))) + QStringLiteral(" Kč")
                            : QStringLiteral("xxx"));
}

void AssetCardDialog::recomputeTax() {
    AssetCardEntries card = entries();
    recompute_card_tax(card, session_.year);
    // Stored before showHint, which gathers the card anew through entries() and so picks up this
    // value.
    storedTax_ = card.text(QStringLiteral("Rocni_danovy_odpis"));
    showTaxAmount(card);
    showHint();
}

void AssetCardDialog::showHint() {
    const QString text = card_tax_rate_hint(entries(), session_.year, session_.control.taxValues);
    rateHint_->setText(text);
    rateHint_->setVisible(!text.isEmpty());
}

void AssetCardDialog::lockMonths(const std::array<bool, 12>& locked) {
    // Months count from 1 and the array from 0, so locked[0] governs both January edits.
    for (int m = 1; m <= 12; ++m)
        for (const QString& column : {month_price_column(m), month_depreciation_column(m)})
            field(column)->setEnabled(!locked[m - 1]);
}

void AssetCardDialog::monthPriceTyped(int month) {
    AssetCardEntries card = entries();
    // Taken before the card is recalculated and put back afterwards, so a half-typed "12," is not
    // reformatted while the user is still writing.
    const QString typed = card.text(month_price_column(month));
    enter_card_month_price(card, month, session_.year);
    card.setText(month_price_column(month), typed);  // the edit keeps what is being typed
    showMonths(card);
}

// Runs when the disposal month is left. Text other than spaces counts as a disposal: "5" locks the
// price and depreciation of all twelve months, not just those after May. With the field emptied,
// the months open again and the disposal code is cleared, since it has no meaning without a month.
void AssetCardDialog::disposalLeft() {
    recomputeAccounting();
    recomputeTax();
    check();
    const bool disposed = field(QStringLiteral("Mesic_vyrazeni"))->text().trimmed().isEmpty() == false;
    std::array<bool, 12> locked{};
    locked.fill(disposed);
    lockMonths(locked);
    if (!disposed) field(QStringLiteral("Kod_vyrazeni"))->clear();
}

// The choice is kept in the session's control record, not in the card, so the next card opened
// starts with the same setting. The checks run again because their rules include it.
void AssetCardDialog::taxTrackingToggled(bool tracked) {
    session_.control.taxValues = tracked;
    if (tracked) {
        recomputeTax();
    } else {
        taxAmount_->setText(QStringLiteral("xxx"));
        rateHint_->hide();
    }
    check();
}

// Call it after show(), because the date is worked out from the fields. The prefix of the column
// name picks the wording: "Vstupni_cena_danova_11" gets the price caption, "Opravky_danove_11" the
// one for accumulated depreciation. A new card names the placing instead of a date.
void AssetCardDialog::setCaptions() {
    setWindowTitle(session_.caption((correction_ ? QStringLiteral("[oprava položky] ") : QStringLiteral("[nová položka] "))
                                    + QStringLiteral("Karta dlouhodobého majetku")));
    const QString date = card_start_date(entries(), session_.year);
    for (auto it = startCaptions_.begin(); it != startCaptions_.end(); ++it) {
        const bool price = it.key().startsWith(QLatin1String("Vstupni"));
        if (!correction_)
            it.value()->setText(price ? QStringLiteral("Vstupní cena při zařazení:") : QStringLiteral("Oprávky ke dni zařazení:"));
        else
            it.value()->setText((price ? QStringLiteral("Vstupní cena k ") : QStringLiteral("Oprávky k ")) + date);
    }
}

// An empty row opens a new card, a given one corrects that record. Returns true only after a
// successful save, with row set to the saved record; when the user goes back, row is left
// unchanged.
bool AssetCardDialog::edit(std::optional<qint64>& row) {
    correction_ = row.has_value();
    row_ = row;
    const AssetCardEntries card = correction_ ? read_asset_card(session_.database(), *row) : new_asset_card(session_.year);
    show(card);
    setCaptions();
    // On a new card the placing year stays as new_asset_card gave it and the disposal fields are
    // closed; on a correction the accounting entry price is closed instead.
    field(QStringLiteral("Rok_zarazeni"))->setEnabled(correction_);
    field(QStringLiteral("Vstupni_cena_ucetni_11"))->setEnabled(!correction_);
    for (const char* column : {"Mesic_vyrazeni", "Kod_vyrazeni", "Rok_zvyseni_vstupni_ceny"})
        field(QString::fromLatin1(column))->setEnabled(correction_);
    // Follows the card as loaded, which sets the locks afresh, since the dialog may have shown
    // another card before.
    lockMonths(locked_card_months(card, session_.year, correction_));
    tracked_->setChecked(session_.control.taxValues);
    showTaxAmount(card);
    check();
    showHint();
    field(QStringLiteral("Inv_cislo"))->setFocus();
    // Comes after the fields are filled, so that loading the card does not count as an edit when
    // reject() asks the guard.
    guard_.remember();
    if (exec() != QDialog::Accepted) return false;
    row = row_;
    return true;
}

void AssetCardDialog::save() {
    const AssetCardEntries card = entries();
    // A value here names the month in which the card is over-depreciated. This is refused
    // outright, with no question, and the dialog stays open for correction.
    if (const std::optional<int> month = card_over_depreciated_month(card, session_.year)) {
        warn_user(over_depreciation_message(*month));
        return;
    }
    // A rate above the law's gives a tax depreciation the act does not allow: saved only when meant.
    const QString above_law =
        session_.control.taxValues ? tax_rate_above_law_question(card_tax_basis(card, session_.year)) : QString();
    // With tax tracking off the text is empty and nothing is asked. The answer "no" leaves the
    // card unsaved and puts the cursor on the rate to be changed.
    if (!above_law.isEmpty() && !ask_yes_no(above_law, QStringLiteral("Daňová sazba"))) {
        field(QStringLiteral("Danove_procento"))->setFocus();
        return;
    }
    try {
        // row_ goes in empty for a new card and comes back as the saved record. If the call
        // throws, row_ keeps its old value and the entries stay on screen, so the user can try
        // again.
        row_ = save_asset_card(session_.database(), card, row_);
    } catch (const std::exception& e) {
        warn_user(QStringLiteral("Záznam se nepodařilo uložit: ") + QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

// The Back button, Escape and the window's close button all arrive here, because reject is virtual
// and QDialog calls it for them. A successful save uses accept() and does not ask the guard.
void AssetCardDialog::reject() {
    if (guard_.may_close()) QDialog::reject();
}

} // namespace morvel::assets
