/*
 * Shows an employee's card on tabbed pages built from the card_fields table, checks it while it is
 * edited and saves it. The constructor creates a control for each table entry, files it in
 * controls_ under its column name and then connects the reactions between fields. open must come
 * before any editing: it supplies the session, the lists for the checks and the card's values,
 * with loading_ holding the reactions back. After that, edits lead to runChecks, and confirm_save
 * turns the controls back into a CardValues map and stores it. Working calendars stand outside the
 * table; their ids live in calendars_.
 */
#include "payroll/windows/employees/employee_card_window.h"

#include "ledger/core/firm/validation_lists.h"
#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/employees/card_rules.h"
#include "payroll/core/employees/minimum_base_waiver.h"
#include "payroll/core/employees/employee_list.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/calendar/working_calendar_window.h"
#include "payroll/windows/employees/card_fields.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/birth_numbers.h"
#include "platform/path_resolver.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/field_hint.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/key_filters.h"
#include "shared/core/unnamed_caption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

// The calendar is chosen by Insert or a click into its field.
QString calendar_hint() { return QStringLiteral("vyberte klávesou Insert nebo klepnutím"); }

// Label and control pairs side by side in a group of the page.
int pairs_per_row(const QString& group) {
    // Groups are recognised by their caption, so a caption changed in the field table drops back
    // to one pair per row. Each pair takes two grid columns: with three pairs, labels stand in
    // columns 0, 2 and 4 and the fourth pair opens a new row.
    if (group == QLatin1String("Průměry na nemoc") || group == QLatin1String("Benefity [Kč]")) return 3;
    if (group == QLatin1String("Volitelná hlediska") || group == QLatin1String("Průměry na dovolenou") ||
        group == QLatin1String("Slevy na dani"))
        return 2;
    return 1;
}

// Groups side by side on a page.
int group_columns(int page) { return page == 4 ? 1 : page == 0 ? 3 : 2; }

QString number_text(const QVariant& value, CardEntryKind kind) {
    // An unset column shows as blank and not as 0; typed_number turns the blank back into an unset
    // value.
    if (!value.isValid() || value.isNull()) return {};
    if (kind == CardEntryKind::Decimal) return shortest_number(value.toDouble());
    return QString::number(value.toLongLong());
}

QVariant typed_number(const QString& text, CardEntryKind kind) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (kind == CardEntryKind::Decimal) return QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return t.toLongLong();
}

} // namespace

EmployeeCardWindow::EmployeeCardWindow(QWidget* parent)
    : DetailDialog(QStringLiteral("TForm7"), QStringLiteral("Pracovník"), parent) {
    set_help_topic(this, QStringLiteral("mz_pracovnici_detail"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The tab's position doubles as the page number in CardField, so the order of card_pages and
    // the page values in the table must change together.
    for (int p = 0; p < card_pages.size(); ++p) pages_->addTab(buildPage(p), card_pages[p]);
    form()->addWidget(pages_, 0, 0);
    suggestions_ = new QPlainTextEdit(this);
    suggestions_->setObjectName(QStringLiteral("scNavrhy"));
    suggestions_->setReadOnly(true);
    suggestions_->setMaximumHeight(50);
    suggestions_->hide();
    form()->addWidget(suggestions_, 1, 0);
    // Has to follow the page building, because it looks up controls by column and uses them
    // straight away.
    connectReactions();
}

// Goes through the whole field table and keeps the entries of one page. A group box comes into
// being with its first field, so the table's order decides the order of the groups as well as that
// of the fields inside them.
QWidget* EmployeeCardWindow::buildPage(int page) {
    auto* widget = new QWidget(pages_);
    auto* grid = new QGridLayout(widget);
    QHash<QString, QGridLayout*> groups;
    QHash<QString, int> counts;
    int placed = 0;
    for (const CardField& f : card_fields()) {
        if (f.page != page) continue;
        QGridLayout* layout = groups.value(f.group);
        if (!layout) {
            auto* box = new QGroupBox(f.group, widget);
            layout = new QGridLayout(box);
            groups.insert(f.group, layout);
            // Boxes fill the page row by row. On page 0, with three side by side, the fourth box
            // has placed = 3 and lands in row 1, column 0.
            grid->addWidget(box, placed / group_columns(page), placed % group_columns(page), Qt::AlignTop);
            ++placed;
        }
        // n is the field's position within its own group; the quotient by per_row gives its row
        // and the remainder its pair.
        const int n = counts[f.group]++;
        const int per_row = pairs_per_row(f.group);
        QWidget* control = makeControl(f, layout->parentWidget());
        if (f.kind == CardEntryKind::Check) {
            // A check box carries its own caption, so it covers both the label and the control
            // column.
            layout->addWidget(control, n / per_row, (n % per_row) * 2, 1, 2);
        } else {
            auto* label = new QLabel(f.caption, layout->parentWidget());
            // The buddy link is more than a keyboard aid: fillListTexts finds the labels to rename
            // through it.
            label->setBuddy(control);
            layout->addWidget(label, n / per_row, (n % per_row) * 2);
            QWidget* placed_control = control;
            if (f.column == QLatin1String("Cislo_zdrav_poj")) {
                // The field holds the insurer's row, so its name beside it tells the row from the code.
                placed_control = new QWidget(layout->parentWidget());
                auto* row = new QHBoxLayout(placed_control);
                row->setContentsMargins(0, 0, 0, 0);
                row->addWidget(control);
                insurerName_ = new QLabel(placed_control);
                insurerName_->setObjectName(QStringLiteral("lbNazevZdrPoj"));
                row->addWidget(insurerName_, 1);
                // Lets eventFilter catch F4 in this field and open the insurer list.
                control->installEventFilter(this);
            }
            layout->addWidget(placed_control, n / per_row, (n % per_row) * 2 + 1);
        }
    }
    // Rounds up to the first free row below the groups: four boxes in three columns give (4 + 2) /
    // 3 = 2, as rows 0 and 1 are taken.
    const int next_row = (placed + group_columns(page) - 1) / group_columns(page);
    if (page == 0) {
        grid->addWidget(calendarGroup(widget), next_row, 0, 1, 2, Qt::AlignTop);
        auto* recompute = new QPushButton(QStringLiteral("Přepočet"), widget);
        recompute->setObjectName(QStringLiteral("btPrepocet"));
        recompute->setToolTip(QStringLiteral("Přepočítá stav nároku na dovolenou podle počtu týdnů dovolené nastavených v parametrech mezd."));
        connect(recompute, &QPushButton::clicked, this, &EmployeeCardWindow::recomputeHoliday);
        grid->addWidget(recompute, next_row, 2, Qt::AlignTop | Qt::AlignLeft);
    } else if (page == 1) {
        auto* note = new QLabel(QStringLiteral("Sleva na děti se zadává v údajích dětí"), widget);
        grid->addWidget(note, next_row, 0, 1, 2);
        taxHint_ = new QLabel(QStringLiteral("pro itemindex1=15 % při výdělku do 10.000 Kč srážková, pokud neuplatňuje "
                                             "odpočty, jen u DPP, jinak 15 % zálohová."),
                              widget);
        taxHint_->setObjectName(QStringLiteral("lbNapovedaDan"));
        taxHint_->setWordWrap(true);
        // Stays hidden until item 1 of Jaka_dan is selected; open and the reaction to that list
        // switch it.
        taxHint_->hide();
        grid->addWidget(taxHint_, next_row + 1, 0, 1, 3);
    } else if (page == 3) {
        auto* note = new QLabel(QStringLiteral("Školská zařízení musí v některém volitelném hledisku uvést následující "
                                               "kódování:\n1 = učitel, 2 = učitel odborného předmětu, jiný znak nebo "
                                               "prázdné = ostatní.\nTento kód má vliv na výpočet přepočteného "
                                               "evidenčního stavu pracovníka."),
                                widget);
        note->setWordWrap(true);
        grid->addWidget(note, next_row, 0, 1, 2);
    }
    // The extra widgets take at most next_row and next_row + 1, so the row after them absorbs the
    // spare height and the groups stay at the top.
    grid->setRowStretch(next_row + 2, 1);
    return widget;
}

// Picks the widget class by entry kind. showValue and enteredValue cast by the same kind, so a
// kind given another widget here must be changed in both of them too.
QWidget* EmployeeCardWindow::makeControl(const CardField& f, QWidget* parent) {
    QWidget* control = nullptr;
    switch (f.kind) {
    case CardEntryKind::Check: control = new QCheckBox(f.caption, parent); break;
    case CardEntryKind::Memo: control = new QPlainTextEdit(parent); break;
    case CardEntryKind::Choice: {
        auto* box = new QComboBox(parent);
        box->addItems(card_choice(f.column).items);
        control = box;
        break;
    }
    case CardEntryKind::Date:
    case CardEntryKind::OptionalDate: {
        auto* date = new DateField(parent);
        date->setEmptyAllowed(f.kind == CardEntryKind::OptionalDate);
        control = date;
        break;
    }
    // Text, Integer, Decimal and Shown all end up as a line edit and differ only in filter,
    // alignment and width.
    default: {
        auto* edit = new QLineEdit(parent);
        if (f.kind == CardEntryKind::Integer) attach_integer_filter(edit, minus_never, f.length);
        // Pay and tax discounts are whole crowns; the other whole numbers are codes.
        if (f.kind == CardEntryKind::Integer && (f.group == QLatin1String("Plat") || f.group == QLatin1String("Slevy na dani")))
            show_as_amount(edit, 0);
        if (f.kind == CardEntryKind::Decimal) attach_decimal_filter(edit, minus_never, f.length, 2);
        if (f.kind == CardEntryKind::Text) attach_length_filter(edit, f.length);
        // Length 0 means that no limit was given; passing it on would stop any input.
        if (f.length > 0) edit->setMaxLength(f.length);
        // Read-only blocks typing but not setText, so showValue can still fill the field.
        edit->setReadOnly(f.kind == CardEntryKind::Shown);
        if (f.kind != CardEntryKind::Text) edit->setAlignment(Qt::AlignRight);
        // Width in characters, kept between 4 and 14 for text and between 6 and 10 for the rest: a
        // text of 30 gets 14, a number of 3 gets 6. The next line adds two spare characters.
        const int chars = f.kind == CardEntryKind::Text ? std::clamp(f.length, 4, 14) : std::min(std::max(f.length, 6), 10);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2));
        control = edit;
    }
    }
    control->setObjectName(QStringLiteral("sc") + f.column);
    // The key is the bare column name, while the object name has "sc" in front; control() lookups
    // in this class use the bare one.
    controls_.insert(f.column, control);
    return control;
}

// Builds one line for each of the two calendars. Index 0 is the current year and 1 the previous
// one, and calendars_ and calendarEdits_ are indexed the same way throughout.
QWidget* EmployeeCardWindow::calendarGroup(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Pracovní kalendář"), parent);
    auto* layout = new QGridLayout(box);
    const QStringList captions{QStringLiteral("Aktuální rok"), QStringLiteral("Minulý rok")};
    for (int i = 0; i < 2; ++i) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(i == 0 ? QStringLiteral("edRpd") : QStringLiteral("edRpdMin"));
        edit->setReadOnly(true);
        // Wide enough for 26 digits or for the whole hint, whichever needs more.
        edit->setMinimumWidth(std::max(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 26,
                                       edit->fontMetrics().horizontalAdvance(calendar_hint()) + 12));
        // The field takes no typing; the filter turns a click or Insert into opening the calendar
        // choice.
        edit->installEventFilter(this);
        calendarEdits_[i] = edit;
        auto* label = new QLabel(captions[i], box);
        label->setBuddy(edit);
        auto* choose = new QPushButton(QStringLiteral("Vybrat"), box);
        choose->setObjectName(i == 0 ? QStringLiteral("btRpd") : QStringLiteral("btRpdMin"));
        connect(choose, &QPushButton::clicked, this, [this, i] { chooseCalendar(i == 0); });
        auto* clear = new QPushButton(QStringLiteral("Zrušit"), box);
        clear->setObjectName(i == 0 ? QStringLiteral("btRpdX") : QStringLiteral("btRpdMinX"));
        // Id 0 stands for "no calendar", so clearing goes through the same path as showing one.
        connect(clear, &QPushButton::clicked, this, [this, i] { showCalendar(i == 0, 0); });
        layout->addWidget(label, i, 0);
        layout->addWidget(edit, i, 1);
        layout->addWidget(choose, i, 2);
        layout->addWidget(clear, i, 3);
    }
    return box;
}

// Runs once, after all pages exist. The loop joins line edits, check boxes and lists to the
// checks; date fields are not among them and three are connected separately at the end. Columns
// named here must be present in card_fields, as their controls are used without a null test.
void EmployeeCardWindow::connectReactions() {
    for (auto it = controls_.constBegin(); it != controls_.constEnd(); ++it) {
        QWidget* c = it.value();
        if (auto* edit = qobject_cast<QLineEdit*>(c)) connect(edit, &QLineEdit::textChanged, this, &EmployeeCardWindow::runChecks);
        if (auto* check = qobject_cast<QCheckBox*>(c)) connect(check, &QCheckBox::toggled, this, &EmployeeCardWindow::runChecks);
        if (auto* box = qobject_cast<QComboBox*>(c))
            connect(box, &QComboBox::currentIndexChanged, this, &EmployeeCardWindow::runChecks);
    }
    auto* rc = qobject_cast<QLineEdit*>(control(QStringLiteral("rc")));
    rc->setToolTip(QStringLiteral("formát: RR-MM-DD/XXXX"));
    // Only leaving the field counts as finishing the birth number, so a half-typed one is not yet
    // used for the date and the sex.
    connect(rc, &QLineEdit::editingFinished, this, &EmployeeCardWindow::birthNumberLeft);
    connect(qobject_cast<QComboBox*>(control(QStringLiteral("Invalidita"))), &QComboBox::currentIndexChanged, this,
            [this](int item) {
                // While a card loads, the stored credit must stand; it is worked out anew only
                // when the disability changes afterwards.
                if (!loading_)
                    qobject_cast<QLineEdit*>(control(QStringLiteral("Odp_invalidita")))
                        ->setText(QString::number(disability_credit(item, session_.statutory)));
            });
    // The marks that waive the minimum health base pre-set its reason while none is chosen.
    const auto preset_waiver = [this] {
        auto* waiver = qobject_cast<QComboBox*>(control(minimum_base_waiver_column));
        // A reason already set is left alone. Once ticking Duchodce has set one, ticking Student
        // does not replace it, and removing the tick does not take it back.
        if (loading_ || waiver->currentIndex() != NoWaiver) return;
        waiver->setCurrentIndex(waiver_from_marks(
            qobject_cast<QCheckBox*>(control(QStringLiteral("Duchodce")))->isChecked(),
            qobject_cast<QCheckBox*>(control(QStringLiteral("Student")))->isChecked(),
            qobject_cast<QComboBox*>(control(QStringLiteral("Invalidita")))->currentIndex()));
    };
    for (const char* mark : {"Duchodce", "Student"})
        connect(qobject_cast<QCheckBox*>(control(QLatin1String(mark))), &QCheckBox::toggled, this, preset_waiver);
    connect(qobject_cast<QComboBox*>(control(QStringLiteral("Invalidita"))), &QComboBox::currentIndexChanged, this,
            preset_waiver);
    auto* insurer = qobject_cast<QLineEdit*>(control(QStringLiteral("Cislo_zdrav_poj")));
    connect(insurer, &QLineEdit::textChanged, this, &EmployeeCardWindow::showInsurerName);
    // textEdited fires for typing only, so the hint does not appear when open or the insurer list
    // fills the field; the name above follows every change.
    connect(insurer, &QLineEdit::textEdited, this, [insurer](const QString& typed) {
        if (typed.trimmed().toInt() > highest_insurer_number) show_field_hint(insurer, insurer_row_hint);
    });
    auto* fund = qobject_cast<QLineEdit*>(control(QStringLiteral("Cislo_penz_fondu")));
    // Rate and contract belong to a fund, so leaving the fund number empty clears both.
    connect(fund, &QLineEdit::editingFinished, this, [this, fund] {
        if (!fund->text().trimmed().isEmpty()) return;
        qobject_cast<QLineEdit*>(control(QStringLiteral("penz_fond_podnik_sazba")))->clear();
        qobject_cast<QLineEdit*>(control(QStringLiteral("penz_fond_podnik_smlouva")))->clear();
    });
    auto* declaration = qobject_cast<QCheckBox*>(control(QStringLiteral("Podepsal_prohlaseni")));
    auto* months = qobject_cast<QLineEdit*>(control(QStringLiteral("PROHLASENI_MESICE")));
    // clicked comes from the user's action and not from setChecked, so loading a card cannot
    // replace its stored months. A tick with no months fills in 1-12 and keeps months already
    // there; removing it clears and disables them.
    connect(declaration, &QCheckBox::clicked, this, [months](bool on) {
        if (on && months->text().trimmed().isEmpty()) months->setText(QStringLiteral("1-12"));
        if (!on) months->clear();
        months->setEnabled(on);
    });
    connect(qobject_cast<QComboBox*>(control(QStringLiteral("Jaka_dan"))), &QComboBox::currentIndexChanged, this,
            [this](int item) { taxHint_->setVisible(item == 1); });
    // These dates take part in the checks through entry(), so a change has to repeat them.
    for (const char* column : {"narozen", "pomer_od", "pomer_do"})
        connect(qobject_cast<DateField*>(control(QLatin1String(column))), &DateField::dateChanged, this,
                &EmployeeCardWindow::runChecks);
    // eventFilter offers a value in these fields when they get the focus while empty.
    for (const char* column : {"CSSZ114", "CSSZ105", "CSSZ107"}) control(QLatin1String(column))->installEventFilter(this);
}

// Handles the keys and clicks of the watched fields. Returning true ends the event there, so the
// line edit never sees the click, Insert or F4 that opened a list; what is not handled goes on to
// DetailDialog.
bool EmployeeCardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::KeyPress &&
                                                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert)) {
        for (int i = 0; i < 2; ++i)
            if (watched == calendarEdits_[i]) {
                chooseCalendar(i == 0);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4 &&
        watched == control(QStringLiteral("Cislo_zdrav_poj"))) {
        chooseInsurer();
        return true;
    }
    // Pre-fills an empty field on entry: CSSZ114 from the start of employment, CSSZ105 and CSSZ107
    // from CSSZ101. The text is selected so that typing replaces it, and a field that already has
    // content is untouched. The event is passed on, since the line edit needs its own focus
    // handling.
    if (event->type() == QEvent::FocusIn) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && edit->text().isEmpty()) {
            if (edit == control(QStringLiteral("CSSZ114")))
                edit->setText(ddmmyy_of(qobject_cast<DateField*>(control(QStringLiteral("pomer_od")))->date()));
            else if (edit == control(QStringLiteral("CSSZ105")) || edit == control(QStringLiteral("CSSZ107")))
                edit->setText(text(QStringLiteral("CSSZ101")));
            edit->selectAll();
        }
    }
    return DetailDialog::eventFilter(watched, event);
}

// Offers the list that open read into insurers_, with the typed number as the current entry. The
// text is set only when the choice differs, and the focus then returns to the field.
void EmployeeCardWindow::chooseInsurer() {
    auto* edit = qobject_cast<QLineEdit*>(control(QStringLiteral("Cislo_zdrav_poj")));
    QString description;
    const QString current = edit->text().trimmed();
    const QString chosen = pick_entry(QStringLiteral("Zdr_poj"), insurers_, current, description);
    if (chosen != current) edit->setText(chosen);
    edit->setFocus();
}

void EmployeeCardWindow::showInsurerName() {
    const QString typed = text(QStringLiteral("Cislo_zdrav_poj")).trimmed();
    const int row = typed.toInt();
    // The name stays blank for an empty entry, for a number above the highest insurer row and as
    // long as open has not supplied the lookup. Text that is not a number counts as row 0.
    insurerName_->setText(typed.isEmpty() || row > highest_insurer_number || !context_.insurer_name
                              ? QString()
                              : context_.insurer_name(row));
}

// Puts the session's rates, limits and captions into controls that were built before any session
// was known.
void EmployeeCardWindow::fillListTexts() {
    const PayrollSettingsRecord& s = session_.settings;
    const auto refill = [this](const char* column, const QStringList& items) {
        auto* box = qobject_cast<QComboBox*>(control(QLatin1String(column)));
        // Only the wording of existing items changes, so the selected index stays and no index
        // signal fires. The new texts must keep the item order of card_choice, because
        // enteredValue finds the code by position.
        for (int i = 0; i < items.size(); ++i) box->setItemText(i, items[i]);
    };
    refill("Jake_socialni", social_insurance_items(s.employee_social_rate));
    refill("Jake_zdravotni", health_insurance_items(s.employee_health_rate, s.employer_health_rate, session_.statutory.minimum_wage));
    refill("Jaka_dan", tax_items(session_.statutory.withholding_earnings_limit));
    // The settings count from 0 and the columns from 1: text 0 belongs to Os_oh_1. The label is
    // the one whose buddy is that column's control, and a numbered caption goes along for
    // shown_caption to use.
    for (int i = 0; i < 5; ++i) {
        const QString caption = s.evaluation_texts[i].trimmed();
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == control(QStringLiteral("Os_oh_%1").arg(i + 1)))
                label->setText(shown_caption(caption, QStringLiteral("Osobní ohodnocení %1").arg(i + 1)));
    }
    // The same renaming for the ten optional aspects, Volit_1 to Volit_10.
    for (int i = 0; i < 10; ++i) {
        const QString caption = s.optional_aspect_names[i].trimmed();
        for (QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == control(QStringLiteral("Volit_%1").arg(i + 1)))
                label->setText(shown_caption(caption, QStringLiteral("Hledisko %1").arg(i + 1)));
    }
}

void EmployeeCardWindow::open(const PayrollSession& session, const CardValues& card) {
    // Filling the controls fires their change signals; until this is cleared, runChecks and the
    // presets return at once and cannot judge or alter a half-loaded card.
    loading_ = true;
    session_ = session;
    card_ = card;
    storedId_ = card.value(QStringLiteral("Pocitadlo")).toLongLong();
    // Identity of the card as loaded. confirm_save compares the entered number with it and hands
    // it to save_card, so it must not follow later edits.
    shown_ = identity_of(card);
    {
        store::Database ledger(resolve_path(session.ledger_folder));
        // A ledger without the table Vykony gives an empty list. The block ends the ledger
        // object's life before the payroll database is opened.
        context_.outputs = ledger.tableExists(QStringLiteral("Vykony")) ? ledger::output_lines(ledger) : QStringList();
    }
    QHash<int, QString> insurers;
    store::Database payroll(resolve_path(session.payroll_folder));
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo, Nazev FROM Zdr_poj"));
    while (q.next()) insurers.insert(q.value(0).toInt(), q.value(1).toString());
    // The map is captured by value, since the lookup is used long after open has returned. A row
    // that is not in the table gets a fixed text.
    context_.insurer_name = [insurers](int n) { return insurers.value(n, QStringLiteral("neznámá pojišťovna")); };
    insurers_.clear();
    {
        // An older firm's table has no code column until its structure upgrade.
        const bool has_code = payroll.fieldInfo(QStringLiteral("Zdr_poj"), QStringLiteral("Kod_zp")).type != store::FieldType::None;
        // The empty literal takes the place of a missing code column, so the result has three
        // columns either way and the indexes below hold. Unlike the map above, this list for
        // picking stops at the highest insurer number.
        store::Query rows = payroll.query(
            QStringLiteral("SELECT Cislo, %1, Nazev FROM Zdr_poj WHERE Cislo <= %2 ORDER BY Cislo, Pocitadlo")
                .arg(has_code ? QStringLiteral("Kod_zp") : QStringLiteral("''"))
                .arg(highest_insurer_number));
        while (rows.next())
            insurers_.push_back({rows.value(0).toString(),
                                 (rows.value(1).toString().trimmed() + QLatin1Char(' ') + rows.value(2).toString()).trimmed()});
    }
    context_.deduction_first_column = session.settings.module_first_column(10);
    context_.deduction_last_column = session.settings.module_last_column(10);
    fillListTexts();
    // The insurer lookup must be in place by now, because setting that field runs showInsurerName.
    for (const CardField& f : card_fields()) showValue(f, card.value(f.column));
    auto* months = control(QStringLiteral("PROHLASENI_MESICE"));
    // setChecked does not emit clicked, so the reaction in connectReactions does not run here and
    // the months field has to be enabled or disabled by hand.
    months->setEnabled(qobject_cast<QCheckBox*>(control(QStringLiteral("Podepsal_prohlaseni")))->isChecked());
    // Needed as well as the reaction: when the list already stood at this item, no index change is
    // signalled.
    taxHint_->setVisible(qobject_cast<QComboBox*>(control(QStringLiteral("Jaka_dan")))->currentIndex() == 1);
    for (int i = 0; i < 2; ++i) {
        const qint64 id = card.value(i == 0 ? QStringLiteral("Id_rpd") : QStringLiteral("Id_rpd_min")).toLongLong();
        // A calendar that has since been deleted is shown as such and its id set to 0, so saving
        // does not write the dead reference back.
        if (id != 0 && !calendar_exists(payroll, id)) {
            calendars_[i] = 0;
            calendarEdits_[i]->setText(QStringLiteral("smazáno"));
        } else {
            showCalendar(i == 0, id);
        }
    }
    pages_->setCurrentIndex(0);
    control(QStringLiteral("Cislo"))->setFocus();
    // A birth number that came with the card is judged at once; for a card without one the checks
    // wait until the field has been left.
    context_.birth_number_left = !text(QStringLiteral("rc")).trimmed().isEmpty();
    // Must precede the call below, which would otherwise return without checking.
    loading_ = false;
    runChecks();
}

// Puts one column's value into its control; enteredValue is the reverse, and both must treat a
// kind alike.
void EmployeeCardWindow::showValue(const CardField& f, const QVariant& value) {
    QWidget* c = control(f.column);
    switch (f.kind) {
    case CardEntryKind::Check: qobject_cast<QCheckBox*>(c)->setChecked(value.toBool()); break;
    case CardEntryKind::Memo: qobject_cast<QPlainTextEdit*>(c)->setPlainText(value.toString()); break;
    case CardEntryKind::Date:
    case CardEntryKind::OptionalDate: qobject_cast<DateField*>(c)->setDate(DateValue::fromDate(value.toDate())); break;
    case CardEntryKind::Choice: {
        const CardChoice choice = card_choice(f.column);
        int item = -1;
        // Codes are compared as text, so a number 1 and a stored "1 " both match the code 1. If
        // two items had the same code, the later one would win.
        for (int i = 0; i < choice.codes.size(); ++i)
            if (choice.codes[i].toString() == value.toString().trimmed()) item = i;
        // A sex that matches no code is derived from the birth number in card_, not from the rc
        // field, so the order in which the fields are filled does not matter. Other lists without
        // a match fall to their first item.
        if (item < 0 && f.column == QLatin1String("CSSZ102")) item = sex_item_of_birth_number(card_.value(QStringLiteral("rc")).toString());
        qobject_cast<QComboBox*>(c)->setCurrentIndex(std::max(item, 0));
        break;
    }
    case CardEntryKind::Integer:
    case CardEntryKind::Decimal:
    case CardEntryKind::Shown: qobject_cast<QLineEdit*>(c)->setText(number_text(value, f.kind)); break;
    default: qobject_cast<QLineEdit*>(c)->setText(value.toString()); break;
    }
}

QVariant EmployeeCardWindow::enteredValue(const CardField& f) const {
    QWidget* c = control(f.column);
    switch (f.kind) {
    case CardEntryKind::Check: return qobject_cast<QCheckBox*>(c)->isChecked();
    case CardEntryKind::Memo: return qobject_cast<QPlainTextEdit*>(c)->toPlainText();
    case CardEntryKind::Date:
    case CardEntryKind::OptionalDate: {
        const DateValue date = qobject_cast<DateField*>(c)->date();
        // An empty date becomes an invalid QVariant, just as a blank number does in typed_number.
        return date.isNull() ? QVariant() : QVariant(date.date());
    }
    case CardEntryKind::Choice:
        // The selected position is looked up in the codes; value() gives an invalid QVariant when
        // nothing is selected.
        return card_choice(f.column).codes.value(qobject_cast<QComboBox*>(c)->currentIndex());
    case CardEntryKind::Integer:
    case CardEntryKind::Decimal:
    case CardEntryKind::Shown: return typed_number(qobject_cast<QLineEdit*>(c)->text(), f.kind);
    default: return qobject_cast<QLineEdit*>(c)->text();
    }
}

CardValues EmployeeCardWindow::enteredCard() const {
    // Starts from the card as loaded, so columns without a control keep their values. The
    // calendars come from the stored ids, as their fields show only a caption.
    CardValues card = card_;
    for (const CardField& f : card_fields()) card.insert(f.column, enteredValue(f));
    card.insert(QStringLiteral("Id_rpd"), calendars_[0]);
    card.insert(QStringLiteral("Id_rpd_min"), calendars_[1]);
    return card;
}

QString EmployeeCardWindow::text(const QString& column) const {
    // Only line edits have a text here; a column with another kind of control gives an empty
    // string.
    if (auto* edit = qobject_cast<QLineEdit*>(control(column))) return edit->text();
    return {};
}

// Collects what check_card judges, mostly as typed text and not as converted values: typed_number
// would turn unreadable text into 0, and the checks could no longer tell the two apart.
// enteredCard is the converted counterpart used for saving.
CardEntry EmployeeCardWindow::entry() const {
    CardEntry e;
    e.number = text(QStringLiteral("Cislo"));
    e.surname = text(QStringLiteral("Prijmeni"));
    e.first_name = text(QStringLiteral("Jmeno"));
    e.birth_number = text(QStringLiteral("rc"));
    e.birth_date = qobject_cast<DateField*>(control(QStringLiteral("narozen")))->date();
    e.salary = text(QStringLiteral("Staly_plat"));
    for (int i = 0; i < 5; ++i) e.evaluations[i] = text(QStringLiteral("Os_oh_%1").arg(i + 1));
    e.centre = text(QStringLiteral("Stredisko"));
    e.activity = text(QStringLiteral("Vykon"));
    e.weekly_hours = text(QStringLiteral("tpd"));
    e.save_column = text(QStringLiteral("Cely_plat_sporit"));
    e.employment_from = qobject_cast<DateField*>(control(QStringLiteral("pomer_od")))->date();
    e.employment_to = qobject_cast<DateField*>(control(QStringLiteral("pomer_do")))->date();
    e.insurer = text(QStringLiteral("Cislo_zdrav_poj"));
    e.pension_fund = text(QStringLiteral("Cislo_penz_fondu"));
    e.fund_rate = text(QStringLiteral("penz_fond_podnik_sazba"));
    e.fund_contract = text(QStringLiteral("penz_fond_podnik_smlouva"));
    e.taxpayer_credit = text(QStringLiteral("Odp_poplatnik"));
    e.tax_item = qobject_cast<QComboBox*>(control(QStringLiteral("Jaka_dan")))->currentIndex();
    e.pension_since = text(QStringLiteral("CSSZ112"));
    e.actual_start = text(QStringLiteral("CSSZ114"));
    e.declaration = qobject_cast<QCheckBox*>(control(QStringLiteral("Podepsal_prohlaseni")))->isChecked();
    e.declaration_months = text(QStringLiteral("PROHLASENI_MESICE"));
    return e;
}

void EmployeeCardWindow::runChecks() {
    if (loading_) return;
    // Set anew for each run, so a window left open past midnight is checked against the right day.
    context_.today = DateValue::today();
    const CardCheck check = check_card(entry(), context_);
    suggestions_->setPlainText(check.suggestions.join(QLatin1Char('\n')));
    suggestions_->setVisible(!check.suggestions.isEmpty());
    // confirm_save reads these messages back through errors(), so they decide about saving as well
    // as being shown.
    set_messages(check.errors);
}

QStringList EmployeeCardWindow::suggestions() const {
    const QString t = suggestions_->toPlainText();
    // Without the test, splitting an empty text would report one empty suggestion.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void EmployeeCardWindow::birthNumberLeft() {
    // Set before the controls below change, because their signals already run the checks.
    context_.birth_number_left = true;
    const QString rc = text(QStringLiteral("rc"));
    const DateValue born = birth_date_from_birth_number(rc);
    // A number that yields no date leaves the entered one standing. The sex is set in either case
    // and replaces a choice made by hand.
    if (!born.isNull()) qobject_cast<DateField*>(control(QStringLiteral("narozen")))->setDate(born);
    qobject_cast<QComboBox*>(control(QStringLiteral("CSSZ102")))->setCurrentIndex(sex_item_of_birth_number(rc));
    // The setters signal only real changes, so this call makes sure that the new flag takes effect
    // even when date and sex stay the same.
    runChecks();
}

void EmployeeCardWindow::recomputeHoliday() {
    // Read at each click, so a number of weeks changed in the wage settings counts without
    // reopening the card.
    const int weeks = read_wage_ini_settings(resolve_path(session_.payroll_folder)).holiday_weeks;
    // Hours and employment dates come from the controls, not from the loaded card, so unsaved
    // edits count. Blank weekly hours are taken as 0.
    const double weekly = typed_number(text(QStringLiteral("tpd")), CardEntryKind::Decimal).toDouble();
    const int hours = holiday_entitlement_hours(weekly, qobject_cast<DateField*>(control(QStringLiteral("pomer_od")))->date(),
                                                qobject_cast<DateField*>(control(QStringLiteral("pomer_do")))->date(),
                                                session_.year, weeks);
    // Changes the field only; the stored entitlement follows when the card is saved.
    qobject_cast<QLineEdit*>(control(QStringLiteral("Dovolena_narok")))->setText(QString::number(hours));
}

// Records the id and shows its caption together, so that what is displayed and what enteredCard
// saves agree. Id 0 clears the choice and needs no database.
void EmployeeCardWindow::showCalendar(bool current, qint64 id) {
    const int i = current ? 0 : 1;
    calendars_[i] = id;
    if (id == 0) {
        calendarEdits_[i]->setText(calendar_hint());
        return;
    }
    store::Database payroll(resolve_path(session_.payroll_folder));
    calendarEdits_[i]->setText(calendar_caption(read_calendar(payroll, id)));
}

bool EmployeeCardWindow::takeCalendar(bool current, qint64 id) {
    store::Database payroll(resolve_path(session_.payroll_folder));
    const WorkingCalendar calendar = read_calendar(payroll, id);
    // The calendar's year must fit its line: in a session for 2024 the first takes 2024 and the
    // second 2023. On refusal a message is shown and the earlier choice stays.
    if (calendar.year != (current ? session_.year : session_.year - 1)) {
        payroll_messages().inform(current ? QStringLiteral("Musíte vybrat kalendář aktuálního roku.")
                                          : QStringLiteral("Musíte vybrat kalendář minulého roku."));
        return false;
    }
    showCalendar(current, id);
    return true;
}

void EmployeeCardWindow::chooseCalendar(bool current) {
    // Created at the first use and kept as a child of this window; each opening loads it again
    // with the session and the calendar chosen now.
    if (!calendarWindow_) calendarWindow_ = new WorkingCalendarWindow(this);
    calendarWindow_->load(session_, true, calendars_[current ? 0 : 1]);
    // Accepting with no calendar selected gives id 0 and changes nothing; removing a calendar is
    // left to the clear button.
    if (calendarWindow_->exec() == QDialog::Accepted && calendarWindow_->currentId() != 0)
        takeCalendar(current, calendarWindow_->currentId());
}

bool EmployeeCardWindow::confirm_save() {
    // Checks once more, as some changes, such as those in memo fields, do not start a check
    // themselves, and the day may have changed.
    runChecks();
    if (!errors().isEmpty()) return false;
    const CardValues card = enteredCard();
    store::Database payroll(resolve_path(session_.payroll_folder));
    const int number = card.value(QStringLiteral("Cislo")).toInt();
    // An unchanged number is already held by this very card and would be reported as taken, so
    // only a new one is looked up. On a clash the first page is opened with the focus in the
    // number field.
    if (number != shown_.number && employee_number_taken(payroll, number)) {
        payroll_messages().inform(number_taken_text(number));
        pages_->setCurrentIndex(0);
        control(QStringLiteral("Cislo"))->setFocus();
        return false;
    }
    try {
        // Gets the identity from loading along with the new values, as the number itself may have
        // been edited. If save_card throws, storedId_ keeps its earlier value, the error text is
        // shown and false is returned.
        storedId_ = save_card(payroll, card, shown_);
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace morvel::payroll
