/*
 * Shows animal records in a read-only grid and lets the user fill in four values of one animal at
 * a time. The window keeps the records in a list whose index equals the grid row, so both must be
 * filled together. Activating a row or pressing the correction button opens one reused dialog,
 * which only collects the values and checks the dates. The window then writes them to the
 * database, reads the record back and redraws that single row.
 */
#include "livestock/windows/completion_window.h"

#include "livestock/core/browse/animal_completion.h"
#include "livestock/core/records/animal_rows.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/striped_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::livestock {

namespace {

// Field and title of each column; a column without a title shows its field name.
const std::pair<const char*, const char*> columns[] = {
    {"Staj", "Stáj"},
    {"Kategorie", ""},
    {"Inv_cislo", "Inv. číslo"},
    {"Plemeno", ""},
    {"StatniRegOtce", "St. reg. otce"},
    {"Datum_zarazeni", "Zařazení"},
    {"Datum_narozeni", "Narození"},
    {"Text_zar", "Text zařazení"},
    {"Pohyb_zar", "Poh. zař."},
    {"Doklad_zar", "Dokl. zař."},
    {"mesic_zuctovani_zar", "Měs. zúčt."},
    {"odkud", "Odkud"},
    {"Datum_hlaseni_UE_zar", "Datum hl. UE zař."},
    {"Datum_Zapisu_zar", "Datum zápisu zař."},
    {"Pohyb_vyr", ""},
    {"Doklad_vyr", ""},
    {"mesic_zuctovani_vyr", ""},
    {"Text_vyr", ""},
    {"kam", ""},
    {"Datum_hlaseni_UE_vyr", ""},
    {"Datum_Zapisu_vyr", ""},
    {"Ucetni_skupina", ""},
    {"Odpisova_skupina", ""},
    {"Skp", ""},
    {"Ucetni_procento", ""},
    {"Vstupni_cena_danova_11", ""},
    {"Povyseni", ""},
    {"Opravky_danove_11", ""},
    {"Danova_skupina", ""},
    {"Danove_procento", ""},
    {"Ktery_rok", ""},
    {"Rocni_danovy_odpis", ""},
    {"Rok_zvyseni_vstupni_ceny", ""},
    {"KodZemeOdkud", ""},
    {"KodZemeKam", ""},
    {"Poznamka", ""},
    {"Datum_vyrazeni", ""},
};
// Positions in the table above of the four fields that the dialog edits: Plemeno, StatniRegOtce,
// Datum_zarazeni and Datum_narozeni. Moving a column means changing these as well as the literal
// 2, 5 and 6 used when the rows are filled and the first cell is selected.
constexpr int completed_columns[] = {3, 4, 5, 6};

// Turns one field into grid text; a null value gives an empty cell.
QString cell_text(const store::Record& row, const QString& field) {
    // The name decides the treatment: Datum_narozeni is read as a date, while Datum_hlaseni_UE_zar
    // and Datum_Zapisu_zar are excluded and shown as the plain text of their stored value.
    if (field.startsWith(QLatin1String("Datum_")) && !field.contains(QLatin1String("hlaseni")) &&
        !field.contains(QLatin1String("Zapisu")))
        return date_to_text_or(row.date(field), QString());
    const QVariant v = row.value(field);
    if (v.isNull()) return {};
    // These numbers are handled as doubles. Fixed format without decimals prints 123456789 in
    // full, never with an exponent, and a value within 0.001 of zero leaves the cell empty.
    if (field == QLatin1String("Inv_cislo") || field == QLatin1String("odkud") || field == QLatin1String("kam"))
        return std::abs(v.toDouble()) <= 0.001 ? QString() : QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

} // namespace

AnimalCompletionDialog::AnimalCompletionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm71"));
    set_help_topic(this, QStringLiteral("zv_doplneni_hodnot"));
    auto* layout = new QVBoxLayout(this);
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("lbInvCislo"));
    number_->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(number_);
    auto* grid = new QGridLayout;
    breed_ = new QLineEdit(this);
    breed_->setObjectName(QStringLiteral("Edit1"));
    breed_->setMaxLength(2);
    father_ = new QLineEdit(this);
    father_->setObjectName(QStringLiteral("Edit2"));
    father_->setMaxLength(30);
    entry_ = new DateField(this);
    entry_->setObjectName(QStringLiteral("Edit3"));
    // Either date may stay blank, so an animal can be saved while a date is still unknown.
    entry_->setEmptyAllowed(true);
    birth_ = new DateField(this);
    birth_->setObjectName(QStringLiteral("Edit4"));
    birth_->setEmptyAllowed(true);
    const QList<std::pair<const char*, QWidget*>> fields{{"Plemeno", breed_},
                                                         {"Státní registr otce", father_},
                                                         {"Datum zařazení", entry_},
                                                         {"Datum narození", birth_}};
    for (int i = 0; i < fields.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(fields[i].first), this);
        label->setBuddy(fields[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(fields[i].second, i, 1);
    }
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Uložit (F2)"), this);
    save->setObjectName(QStringLiteral("btUlozit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    // An auto-default button would be pressed by Enter in any of the edits; with this off, saving
    // takes F2 or the button itself.
    for (QPushButton* b : {save, back}) b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &AnimalCompletionDialog::save);
    // F2 runs the same slot as the button, so the date check cannot be bypassed from the keyboard.
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &AnimalCompletionDialog::save);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 220);
}

// Every field is loaded from the row before the dialog runs, because the same dialog serves one
// animal after another and would otherwise show what was typed for the previous one. After true
// the caller fetches the values through the getters, which still read the widgets once the dialog
// is hidden.
bool AnimalCompletionDialog::edit(const store::Record& row, const QString& caption) {
    setWindowTitle(caption);
    number_->setText(QStringLiteral("Inv. číslo:  ") + QString::number(row.number(QStringLiteral("Inv_cislo")), 'f', 0));
    breed_->setText(row.text(QStringLiteral("Plemeno")));
    father_->setText(row.text(QStringLiteral("StatniRegOtce")));
    entry_->setDate(row.date(QStringLiteral("Datum_zarazeni")));
    birth_->setDate(row.date(QStringLiteral("Datum_narozeni")));
    breed_->setFocus();
    return exec() == QDialog::Accepted;
}

// Reaching accept() is what makes edit() return true. A refused date leaves the dialog open with
// the focus in the offending field, and the entry date is checked before the birth date.
void AnimalCompletionDialog::save() {
    // A date that is typed but no date is refused, never taken as empty.
    for (DateField* field : {entry_, birth_})
        if (!field->text().trimmed().isEmpty() && field->date().isNull()) {
            inform_user(QStringLiteral("Hodnota %1 není platné datum").arg(field->text().trimmed()));
            field->setFocus();
            return;
        }
    accept();
}

// The getters return the current content of the widgets, the two texts untrimmed. Read them before
// the next edit() call overwrites the fields.
QString AnimalCompletionDialog::breed() const { return breed_->text(); }
QString AnimalCompletionDialog::fatherRegister() const { return father_->text(); }
DateValue AnimalCompletionDialog::entryDate() const { return entry_->date(); }
DateValue AnimalCompletionDialog::birthDate() const { return birth_->date(); }

CompletionWindow::CompletionWindow(LivestockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm70"));
    set_help_topic(this, QStringLiteral("zv_doplneni_hodnot"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* correct = new QPushButton(QStringLiteral("Opravit"), this);
    correct->setObjectName(QStringLiteral("btOpravit"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {correct, back}) {
        // The grid passes Enter on to the dialog after activating a row, where an auto-default
        // button would be pressed as well.
        b->setAutoDefault(false);
        // Tab skips the buttons, so keyboard work stays in the grid.
        b->setFocusPolicy(Qt::ClickFocus);
    }
    top->addWidget(correct);
    top->addStretch();
    top->addWidget(back);
    layout->addLayout(top);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grPoh"));
    grid_->setColumnCount(int(std::size(columns)));
    for (int c = 0; c < int(std::size(columns)); ++c) {
        const char* title = *columns[c].second ? columns[c].second : columns[c].first;
        auto* head = new QTableWidgetItem(QString::fromUtf8(title));
        grid_->setHorizontalHeaderItem(c, head);
    }
    // Must come after the loop above, since a header item does not exist until it has been set.
    for (int c : completed_columns) grid_->horizontalHeaderItem(c)->setBackground(QColor(0xcc, 0xff, 0xcc));
    // Cells cannot be edited in place; changes go through the dialog and its date check.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    layout->addWidget(grid_, 1);
    connect(correct, &QPushButton::clicked, this, &CompletionWindow::completeCurrent);
    connect(grid_, &QTableWidget::activated, this, &CompletionWindow::completeCurrent);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(1210, 700);
}

// Reads the animals afresh on every opening. The return value is only the dialog result and does
// not tell whether anything was changed, because each completed animal is written at once.
int CompletionWindow::openWindow() {
    setWindowTitle(session_.caption(QStringLiteral("Ruční doplnění hodnot položkových pohybů")));
    rows_ = animals_to_complete(session_.database());
    fill_grid();
    // Column 2 is the inventory number. An empty list leaves no current row, which completeCurrent
    // tests for.
    if (!rows_.isEmpty()) grid_->setCurrentCell(0, 2);
    grid_->setFocus();
    return exec();
}

// Created on first use and then kept; the window is its parent and deletes it.
AnimalCompletionDialog* CompletionWindow::dialog() {
    if (!dialog_) dialog_ = new AnimalCompletionDialog(this);
    return dialog_;
}

// Column widths are fitted only here, so redrawing one row after a save does not shift the
// columns.
void CompletionWindow::fill_grid() {
    grid_->clearContents();
    grid_->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) fill_row(r);
    grid_->resizeColumnsToContents();
}

// Can be called again for a row already filled: setItem deletes the item it replaces.
void CompletionWindow::fill_row(int r) {
    const store::Record& row = rows_[r];
    for (int c = 0; c < int(std::size(columns)); ++c) {
        auto* item = new QTableWidgetItem(cell_text(row, QLatin1String(columns[c].first)));
        if (c == 2) {
            item->setTextAlignment(Qt::AlignCenter);
            // The colour follows the record, so a row redrawn after a save loses its red number
            // once the data are no longer lacking.
            if (lacks_register_data(row)) item->setForeground(Qt::red);
        } else if (c == 5 || c == 6) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid_->setItem(r, c, item);
    }
}

void CompletionWindow::completeCurrent() {
    const int r = grid_->currentRow();
    // currentRow() is -1 when nothing is selected.
    if (r < 0 || r >= rows_.size()) return;
    AnimalCompletionDialog* d = dialog();
    if (!d->edit(rows_[r], session_.caption(QStringLiteral("Doplnění hodnot zvířete")))) {
        grid_->setFocus();
        return;
    }
    // The record's own counter identifies the animal for both the write and the read that follows,
    // independent of its position in the grid.
    const qint64 id = rows_[r].value(QStringLiteral("Pocitadlo")).toLongLong();
    bool saved = false;
    try {
        saved = complete_animal(session_.database(), id, {d->breed(), d->fatherRegister(), d->entryDate(), d->birthDate()});
    } catch (const store::StoreError&) {
        // A store error and a plain false end in the same warning. The list and the grid then keep
        // the old values, matching each other.
        saved = false;
    }
    if (!saved) {
        warn_user(QStringLiteral("Hodnoty se nepodařilo uložit"));
    } else {
        // The record is read back instead of being patched from the dialog, so the grid shows what
        // the database holds. The row stays listed even when the animal is now complete.
        rows_[r] = animal_row(session_.database(), id);
        fill_row(r);
    }
    grid_->setFocus();
}

} // namespace morvel::livestock
