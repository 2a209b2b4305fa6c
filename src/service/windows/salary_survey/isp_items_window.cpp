/*
 * Shows the survey items in a grid, lets the source of the editable ones be changed, and leads on
 * to the card and employer windows. open() loads the sources, and showEvent() puts them into the
 * grid. From then on the grid holds the current text, which sources() reads back, while sources_
 * keeps the loaded list. check() marks the rejected rows and enables the button that continues
 * only when there are none. done() writes the sources to the payroll folder, and open_employer()
 * passes them on directly.
 */
#include "service/windows/salary_survey/isp_items_window.h"

#include "platform/file_error.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/windows/dialog_kit.h"
#include "service/windows/payroll_utilities/survey_card_window.h"
#include "service/windows/salary_survey/isp_employer_window.h"
#include "shared/core/text_format.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

// Leaves out Qt::ItemIsEditable, so the cell can be selected but none of the grid's edit triggers
// opens an editor in it.
QTableWidgetItem* fixed_cell(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

} // namespace

IspItemsWindow::IspItemsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm57"));
    setWindowTitle(QStringLiteral("Podklady pro zadání datových údajů za zaměstnance:"));
    StringGrid1_ = new QTableWidget(kIspItemCount, 5, this);
    StringGrid1_->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1_->setHorizontalHeaderLabels(
        {QString(), spaces(50) + QStringLiteral("Ukazatel"), QString(), spaces(10) + QStringLiteral("Zdroj"), QString()});
    StringGrid1_->verticalHeader()->hide();
    StringGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click only selects. Typing, a double click or the edit key opens the editor, and
    // only in cells flagged as editable.
    StringGrid1_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
    StringGrid1_->setItemDelegate(new StripedRowDelegate(StringGrid1_));
    StringGrid1_->setColumnWidth(0, 70);
    StringGrid1_->setColumnWidth(1, 620);
    StringGrid1_->setColumnWidth(2, 40);
    StringGrid1_->setColumnWidth(3, 200);
    StringGrid1_->setColumnWidth(4, 60);
    StringGrid1_->setMinimumSize(1010, 600);
    connect(StringGrid1_, &QTableWidget::cellClicked, this, [this] { check(); });
    // Only column 3 holds sources, so a change in another column needs no new check.
    connect(StringGrid1_, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column == 3) check();
    });

    Label24_ = new QLabel;
    Label24_->setObjectName(QStringLiteral("Label24"));
    Label24_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* cards = new QPushButton(QStringLiteral("Doplnit osobní kartu"));
    cards->setObjectName(QStringLiteral("Button2"));
    Button3_ = new QPushButton(QStringLiteral("Pokračovat"));
    Button3_->setObjectName(QStringLiteral("Button3"));
    connect(cards, &QPushButton::clicked, this, &IspItemsWindow::open_card_completion);
    connect(Button3_, &QPushButton::clicked, this, &IspItemsWindow::open_employer);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Label24_, 1);
    buttons->addWidget(cards);
    buttons->addWidget(Button3_);
    buttons->addWidget(add_back_button(this));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1_, 1);
    layout->addLayout(buttons);
}

// Only loads the data. The grid keeps its old content until showEvent() fills it.
void IspItemsWindow::open(const QString& payroll_folder, int year) {
    folder_ = payroll_folder;
    year_ = year;
    sources_ = read_isp_sources(payroll_folder);
}

void IspItemsWindow::showEvent(QShowEvent* event) {
    style_form(this);
    // Has to come before check(), which reads the sources from the grid's cells.
    fill_grid();
    check();
    StringGrid1_->setCurrentCell(0, 3);
    StringGrid1_->setFocus();
    QDialog::showEvent(event);
}

// Vypln_tabulku: the labels, titles and marks of every row, the sources with the fixed ones put back.
void IspItemsWindow::fill_grid() {
    // setItem() makes the grid emit cellChanged, which would run check() for each source cell
    // while the rows after it are not filled yet.
    const QSignalBlocker quiet(StringGrid1_);
    sources_ = with_fixed_isp_sources(sources_);
    for (const IspItem& item : isp_items()) {
        // Item rows count from 1 and grid rows from 0, so item row 1 goes to grid row 0. sources_
        // is indexed like the grid and needs an entry for each item.
        const int r = item.row - 1;
        StringGrid1_->setItem(r, 0, fixed_cell(item.label));
        StringGrid1_->setItem(r, 1, fixed_cell(QStringLiteral("  ") + item.title));
        StringGrid1_->setItem(r, 2, fixed_cell(item.editable ? QStringLiteral(">>>") : QString()));
        auto* source = new QTableWidgetItem(sources_[r]);
        source->setFlags(item.editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        StringGrid1_->setItem(r, 3, source);
        StringGrid1_->setItem(r, 4, fixed_cell(QString()));
    }
}

// Returns one entry per row, in grid order. A row without a cell, as before the first show, falls
// back to the loaded source, or to an empty string if there is none.
QStringList IspItemsWindow::sources() const {
    QStringList out;
    for (int r = 0; r < kIspItemCount; ++r) {
        const QTableWidgetItem* cell = StringGrid1_->item(r, 3);
        out << (cell ? cell->text() : sources_.value(r));
    }
    return out;
}

// Judges the whole grid anew each time, so marks of corrected rows disappear. Signals are blocked
// because writing the marks would emit cellChanged. Rejected rows are numbered from 1: a 3 in the
// list marks grid row 2.
void IspItemsWindow::check() {
    const QSignalBlocker quiet(StringGrid1_);
    const QList<int> rejected = rejected_isp_rows(sources());
    for (int r = 0; r < kIspItemCount; ++r)
        if (QTableWidgetItem* mark = StringGrid1_->item(r, 4))
            mark->setText(rejected.contains(r + 1) ? QStringLiteral("chyba") : QString());
    Label24_->setText(isp_rejection_text(static_cast<int>(rejected.size())));
    Button3_->setEnabled(rejected.isEmpty());
}

// Writes only when a folder is set and the grid has been filled; a dialog that was never shown has
// no cells, and its file is left alone.
void IspItemsWindow::done(int result) {
    // Zapis_parametry: closing always keeps the sources, rejected or not.
    if (!folder_.isEmpty() && StringGrid1_->item(0, 3)) {
        StringGrid1_->setCurrentCell(StringGrid1_->currentRow(), 0);  // an open editor gives its text first
        try {
            write_isp_sources(folder_, sources());
        } catch (const FileError& e) {
            show_error_window(e.message());  // the window stays open, nothing typed is lost
            return;
        }
    }
    QDialog::done(result);
}

// The window is created once and owned by this dialog; open() makes it read the cards again on
// each visit.
void IspItemsWindow::open_card_completion() {
    if (!cards_) cards_ = new SurveyCardWindow(this);
    cards_->open(folder_);
    cards_->exec();
    StringGrid1_->setFocus();
}

void IspItemsWindow::open_employer() {
    // Checked once more so that the decision rests on the grid's present texts and not on the last
    // signal.
    check();
    if (!Button3_->isEnabled()) return;
    if (!employer_) employer_ = new IspEmployerWindow(this);
    // Passes sources() because sources_ does not contain the changes typed into the grid, and the
    // file gets them only in done().
    employer_->open(folder_, year_, windowTitle(), sources());
    employer_->exec();
    StringGrid1_->setFocus();
}

} // namespace morvel::service
