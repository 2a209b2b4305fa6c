/*
 * Lists the employee cards of a payroll folder beside the survey values of the selected card, and
 * lets those values be changed and saved. list() reads the cards through the filter and the sort
 * order, fills the grid and calls show_values(), which reads the values of the current card.
 * set_editing() switches between viewing and editing, and editing_ also keeps the grid's signal
 * from reloading the edits. save() gathers the edits by position, so values_ and items_ must keep
 * the order in which show_values() fills them. open() sets the folder and therefore has to come
 * before any listing.
 */
#include "service/windows/payroll_utilities/survey_card_window.h"

#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "service/core/payroll_utilities/card_survey_values.h"
#include "service/core/salary_survey/isp_table.h"
#include "service/windows/dialog_kit.h"
#include "service/windows/payroll_utilities/payroll_card_grid.h"
#include "shared/core/action_error.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

// One field of the upper block. The code is only displayed beside the label, and an empty one
// leaves its column blank.
struct ValueEdit {
    const char* label;
    const char* code;
    // Passed to setMaxLength(), so it counts characters, a decimal separator included.
    int length;
    int digits;  // integer filter's limit, 0 none, -1 the decimal filter
};

// The position here is also the position in values_ and in CardSurveyValues::values, and it gives
// the object name: row 0 is Edit11, row 10 is Edit21. Inserting or moving a row shifts the values
// read and saved for the rows after it.
const ValueEdit value_edits[] = {
    {"Nejvyšší dosažené vzdělání", "AA0223", 2, 0},
    {"Kód státu", "AA0033", 3, 0},
    {"Zaměstnání", "AA0013", 5, 6},
    {"Zaměstnanec ve státní správě", "AA0125", 1, 2},
    {"Druh právního vztahu", "AA0130", 2, 2},
    {"Doba dlouhodobé nepřítomnosti v zam.", "", 4, -1},
    {"Platová třída zaměstnance", "AA0127", 2, 3},
    {"Platový stupeň zaměstnance", "AA0128", 2, 3},
    {"Druh platového tarifu - kód", "AA0129", 1, 0},
    {"Kód postavení v zaměstnání", "AA0091", 4, 0},
    {"Místo obvyklého výkonu práce (okres)", "AA0690", 6, 0},
};

// The typed items in the order the window lists them, with their titles.
const std::pair<const char*, const char*> item_edits[] = {
    {"AA0750", "Náhrady platu za nemoc zúčtované k výplatě"},
    {"AA0085", "Stupeň invalidity"},
    {"AA0568", "Datum vynětí z evidenčního stavu"},
    {"AA1598", "Příplatek specializační pedag. prac. přiznaný"},
    {"AA1597", "Příplatek za rozdělenou směnu"},
    {"AA1596", "Přípl. za práci ve ztíž. prac. prostř. zúčt. k výplatě"},
    {"AA1595", "Přípl. za práci ve ztíž. prac. prostř. přiznaný"},
    {"AA1587", "Počet hodin nemoci bez nemocenského"},
    {"AA1586", "Smluvní plat"},
    {"AA0745", "Počet hodin doč. prac. neschop. a karantény"},
    {"AA1591", "Stupeň řízení"},
    {"AA1592", "Přípl. za přímou pedag. činnost zúčt. k výplatě"},
    {"AA1593", "Přípl. specializační pedag. prac. zúčt. k výplatě"},
    {"AA1594", "Skup. prací podle míry ztěž. vlivů prac. podm."},
    {"AA0749", "Příplatky ostatní přiznané"},
    {"AA0603", "Přípl. za práci v noční době zúčtovaný k výplatě"},
    {"AA0744", "Počet hodin nepřítomnosti v práci"},
};

} // namespace

SurveyCardWindow::SurveyCardWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm58"));
    setWindowTitle(QStringLiteral("Doplnění osobní karty"));

    DBGrid1_ = new QTableWidget(0, 5, this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setHorizontalHeaderLabels(
        {QStringLiteral("Číslo"), QStringLiteral("Příjmení"), QStringLiteral("Jméno"), QStringLiteral("Titul"), QStringLiteral("Narozen")});
    DBGrid1_->verticalHeader()->hide();
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->setItemDelegate(new StripedRowDelegate(DBGrid1_));
    DBGrid1_->setMinimumWidth(470);
    // Moving to another row loads its values. In edit mode the reload is skipped, because it would
    // overwrite what has been typed.
    connect(DBGrid1_, &QTableWidget::currentCellChanged, this, [this] {
        if (!editing_) show_values();
    });

    scFiltr_ = new TkvEdit;
    scFiltr_->setObjectName(QStringLiteral("scFiltr"));
    auto* filterLabel = new QLabel(QStringLiteral("Číslo, Příjmení nebo Jméno"));
    filterLabel->setBuddy(scFiltr_);
    auto* clear = new QPushButton(QStringLiteral("X"));
    clear->setObjectName(QStringLiteral("Button12"));
    // Every change of the text lists the cards again and hands over the selected id, so that the
    // selection can stay on that card.
    connect(scFiltr_, &QLineEdit::textChanged, this, [this] { list(current_id()); });
    connect(clear, &QPushButton::clicked, this, [this] {
        scFiltr_->clear();
        scFiltr_->setFocus();
    });
    scTridit_ = new TkvComboBox;
    scTridit_->setObjectName(QStringLiteral("scTridit"));
    scTridit_->addItems({QStringLiteral("Čísla pracovníka"), QStringLiteral("Příjmení, Jména"),
                         QStringLiteral("Jména, Příjmení"), QStringLiteral("Data narození")});
    auto* sortLabel = new QLabel(QStringLiteral("Třídit podle"));
    sortLabel->setBuddy(scTridit_);
    // Connected only after addItems(): the first item added to an empty combo box becomes current,
    // and the signal would call list() before a folder is set.
    connect(scTridit_, &QComboBox::currentIndexChanged, this, [this] {
        list(current_id());
        DBGrid1_->setFocus();
    });
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(scFiltr_, 1);
    filterRow->addWidget(clear);
    filterRow->addWidget(sortLabel);
    filterRow->addWidget(scTridit_);

    auto* values = new QWidget;
    auto* form = new QGridLayout(values);
    int row = 0;
    for (const ValueEdit& v : value_edits) {
        auto* edit = new TkvEdit;
        edit->setObjectName(QStringLiteral("Edit%1").arg(11 + row));
        edit->setMaxLength(v.length);
        // A row with 0 digits gets neither filter, so only the maximum length limits what can be
        // typed.
        if (v.digits > 0) attach_integer_filter(edit, minus_never, v.digits);
        if (v.digits < 0) attach_decimal_filter(edit, minus_never, 3, 2);
        auto* label = new QLabel(QString::fromUtf8(v.label));
        label->setBuddy(edit);
        auto* code = new QLabel(QString::fromLatin1(v.code));
        form->addWidget(label, row, 0);
        form->addWidget(code, row, 1);
        form->addWidget(edit, row, 2);
        // The hidden edit still goes into values_, so the later fields keep their positions: row 6
        // stays values_[6], and the text loaded for row 5 is passed on when saving.
        if (row == 5) {  // no longer collected
            QFont struck = label->font();
            struck.setStrikeOut(true);
            label->setFont(struck);
            edit->hide();
        }
        values_ << edit;
        ++row;
    }
    auto* heading = new QLabel(QStringLiteral("Údaje od roku 2014 (zadané hodnoty mají přednost před zjištěnými)"));
    heading->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // After the eleven fields row is 11. The heading takes that grid row across all three columns,
    // and the items start at 12.
    form->addWidget(heading, row++, 0, 1, 3);
    // The edits are created in window order but kept in the order of isp_text_item_codes(), so the
    // list is sized first and each edit is put at its code's index. Each code there needs an entry
    // in item_edits; otherwise its slot stays null and set_editing() would dereference it.
    items_.resize(isp_text_item_codes().size());
    for (const auto& [code, title] : item_edits) {
        auto* edit = new TkvEdit;
        // The first two characters of the code are dropped: AA0750 gives sc0750.
        edit->setObjectName(QStringLiteral("sc") + QString::fromLatin1(code).mid(2));
        edit->setMaxLength(20);
        auto* label = new QLabel(QString::fromUtf8(title));
        label->setBuddy(edit);
        form->addWidget(label, row, 0);
        form->addWidget(new QLabel(QString::fromLatin1(code)), row, 1);
        form->addWidget(edit, row, 2);
        // indexOf() returns -1 for an unknown code, so a title may be added to item_edits only if
        // isp_text_item_codes() has its code.
        items_[isp_text_item_codes().indexOf(QString::fromLatin1(code))] = edit;
        ++row;
    }
    panel_ = new QScrollArea;
    panel_->setObjectName(QStringLiteral("ScrollBox1"));
    panel_->setWidget(values);
    panel_->setWidgetResizable(true);
    panel_->setMinimumWidth(560);

    btUpravit_ = new QPushButton(QStringLiteral("Upravit"));
    btUpravit_->setObjectName(QStringLiteral("btUpravit"));
    btUlozit_ = new QPushButton(QStringLiteral("Uložit"));
    btUlozit_->setObjectName(QStringLiteral("btUlozit"));
    btStorno_ = new QPushButton(QStringLiteral("Storno"));
    btStorno_->setObjectName(QStringLiteral("btStorno"));
    connect(btUpravit_, &QPushButton::clicked, this, [this] {
        // Id 0 means that no card is selected, so there is nothing to edit.
        if (current_id() == 0) return;
        set_editing(true);
        values_.first()->setFocus();
    });
    connect(btUlozit_, &QPushButton::clicked, this, &SurveyCardWindow::save);
    // Leaves edit mode without a question and reads the stored values back over the typed ones.
    connect(btStorno_, &QPushButton::clicked, this, [this] {
        set_editing(false);
        show_values();
        DBGrid1_->setFocus();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btUpravit_);
    buttons->addWidget(btUlozit_);
    buttons->addWidget(btStorno_);
    buttons->addWidget(add_back_button(this));

    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1_, 1);
    body->addWidget(panel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1180, 720);
    // Comes last because it touches the edits, the buttons and the grid, which must all exist by
    // then.
    set_editing(false);
}

// Resets the sort order and the filter with their signals blocked, so the cards are read once, by
// list(0), and not again for each control that changes. The 0 asks for no particular card to be
// kept.
void SurveyCardWindow::open(const QString& payroll_folder) {
    folder_ = payroll_folder;
    set_editing(false);
    {
        const QSignalBlocker quiet(scTridit_);
        scTridit_->setCurrentIndex(0);
    }
    const QSignalBlocker quiet(scFiltr_);
    scFiltr_->clear();
    list(0);
    DBGrid1_->setFocus();
}

void SurveyCardWindow::showEvent(QShowEvent* event) {
    style_form(this);
    panel_->verticalScrollBar()->setValue(0);
    QDialog::showEvent(event);
}

// Turns the grid's row into a card id through cards_, so the grid and cards_ must have the same
// order. Gives 0 when there is no current row or the row lies beyond the list.
qint64 SurveyCardWindow::current_id() const {
    const int r = DBGrid1_->currentRow();
    return r >= 0 && r < cards_.size() ? cards_[r].id : 0;
}

void SurveyCardWindow::list(qint64 keep_id) {
    try {
        store::Database db(folder_);
        // The index is cast straight to PayrollCardOrder, so the entries of the combo box must
        // stand in the order of that enum.
        cards_ = payroll_cards(db, scFiltr_->text(), static_cast<PayrollCardOrder>(scTridit_->currentIndex()),
                               NumberFilter::NumberOnly);
    } catch (const store::StoreError& e) {
        // Emptied so that cards from an earlier reading are not shown, or taken for the current
        // one, after a failure.
        cards_.clear();
        show_error_window(e.message());
    }
    // cards_ must already be replaced here, because current_id() looks up the grid's row in it.
    show_payroll_cards(DBGrid1_, cards_, true, keep_id);
    // Called directly, because the grid signals only a change of the current cell, and the same
    // row may now hold a different card.
    show_values();
}

// Fills all the edits for the current card. value() returns an empty string where the record has
// no entry, so no text of the previous card is left behind.
void SurveyCardWindow::show_values() {
    store::Database db(folder_);
    const CardSurveyValues v = read_card_survey_values(db, current_id());
    for (int k = 0; k < values_.size(); ++k) values_[k]->setText(v.values.value(k));
    for (int i = 0; i < items_.size(); ++i) items_[i]->setText(v.items.value(isp_text_item_codes()[i]));
}

// The close button of the title bar also arrives here, through QDialog's close event. If the guard
// refuses, the window stays in edit mode with its texts intact.
void SurveyCardWindow::reject() {
    if (editing_ && !guard_.may_close()) return;
    set_editing(false);
    QDialog::reject();
}

void SurveyCardWindow::set_editing(bool on) {
    editing_ = on;
    // Taken before the fields are unlocked, so the guard compares with the values as they were
    // when editing began.
    if (on) guard_.remember();
    for (TkvEdit* edit : values_) edit->setReadOnly(!on);
    for (TkvEdit* edit : items_) edit->setReadOnly(!on);
    btUpravit_->setEnabled(!on);
    btUlozit_->setEnabled(on);
    btStorno_->setEnabled(on);
    // The grid is locked while editing because save() writes to whichever card is current.
    DBGrid1_->setEnabled(!on);
}

void SurveyCardWindow::save() {
    // Read before list() replaces the rows, so that the same card can be selected again
    // afterwards.
    const qint64 id = current_id();
    CardSurveyValues v;
    for (TkvEdit* edit : values_) v.values << edit->text();
    for (int i = 0; i < items_.size(); ++i) v.items[isp_text_item_codes()[i]] = items_[i]->text();
    try {
        store::Database db(folder_);
        save_card_survey_values(db, id, v);
    } catch (const ActionError& e) {
        show_error_window(e.message());
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    }
    set_editing(false);
    {
        // Blocked so that clearing the filter does not list the cards by itself; list(id) below
        // reads them once and asks for the edited card.
        const QSignalBlocker quiet(scFiltr_);
        scFiltr_->clear();
    }
    list(id);
    DBGrid1_->setFocus();
}

} // namespace morvel::service
