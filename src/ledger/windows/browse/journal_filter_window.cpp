#include "ledger/windows/browse/journal_filter_window.h"

#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/selection_list_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/browse/filter_table.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/work_table.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/stoppable_progress.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

struct LineInput {
    const char* label; // empty: the analytic fields beside the account
    const char* name;
    int length;
    int decimals; // -1: a whole number
};
// In FilterLine order.
constexpr LineInput line_inputs[filter_lines] = {
    {"Měsíc", "Mesic", 2, -1},
    {"Doklad", "Doklad", 9, -1},
    {"Dávka", "Davka", 3, -1},
    {"Položka", "Polozka", 6, -1},
    {"SU/AU", "Su", 3, -1},
    {"", "Au", 3, -1},
    {"Středisko", "St", 2, -1},
    {"Výkon", "Vykon", 3, -1},
    {"Částka", "Kcs", 15, 2},
    {"Kalkulační jednotka", "KalkJed", 7, -1},
    {"Naturální jednotka 1", "Nj1", 12, 3},
    {"Naturální jednotka 2", "Nj2", 12, 3},
    {"Číslo faktury", "Cfa", 12, -1},
    {"Dodavatel/odběratel", "DodOdb", 5, -1},
};

QLineEdit* bound_edit(QWidget* parent, const LineInput& in, const QString& side) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(in.name) + side);
    if (in.decimals < 0)
        attach_integer_filter(e, minus_never, in.length);
    else
        attach_decimal_filter(e, minus_first_only, in.length, in.decimals);
    e->setMaxLength(in.length + (in.decimals < 0 ? 0 : 1));
    e->setAlignment(Qt::AlignRight);
    fit_edit_to_length(e);
    return e;
}

} // namespace

JournalFilterWindow::JournalFilterWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm42"));
    auto* layout = new QVBoxLayout(this);

    auto* bounds = new QGroupBox(QStringLiteral("Rozsah vybíraných položek"), this);
    auto* grid = new QGridLayout(bounds);
    grid->addWidget(new QLabel(QStringLiteral("Od"), bounds), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("do"), bounds), 0, 3);
    int row = 1;
    for (int line = 0; line < filter_lines; ++line) {
        const LineInput& in = line_inputs[line];
        from_[line] = bound_edit(bounds, in, QStringLiteral("Od"));
        to_[line] = bound_edit(bounds, in, QStringLiteral("Do"));
        if (line == flAnalytic) {
            // The analytic fields stand beside the account's, "SU" / "AU" on each side.
            auto* fromPair = new QHBoxLayout;
            auto* toPair = new QHBoxLayout;
            fromPair->addWidget(from_[flAccount]);
            fromPair->addWidget(new QLabel(QStringLiteral("/"), bounds));
            fromPair->addWidget(from_[flAnalytic]);
            fromPair->addStretch();
            toPair->addWidget(to_[flAccount]);
            toPair->addWidget(new QLabel(QStringLiteral("/"), bounds));
            toPair->addWidget(to_[flAnalytic]);
            toPair->addStretch();
            auto* caption = new QLabel(QString::fromUtf8(line_inputs[flAccount].label), bounds);
            caption->setBuddy(from_[flAccount]);
            grid->addWidget(caption, row, 0);
            grid->addLayout(fromPair, row, 1);
            grid->addLayout(toPair, row, 3);
            ++row;
            continue;
        }
        if (line == flAccount) continue;
        auto* caption = new QLabel(QString::fromUtf8(in.label), bounds);
        caption->setBuddy(from_[line]);
        grid->addWidget(caption, row, 0);
        grid->addWidget(from_[line], row, 1, Qt::AlignLeft);
        grid->addWidget(new QLabel(QStringLiteral("–"), bounds), row, 2);
        grid->addWidget(to_[line], row, 3, Qt::AlignLeft);
        ++row;
    }
    auto* textCaption = new QLabel(QStringLiteral("Text účetního případu"), bounds);
    text_ = new QLineEdit(bounds);
    text_->setObjectName(QStringLiteral("edText"));
    text_->setMaxLength(30);
    fit_edit_to_length(text_);
    textCaption->setBuddy(text_);
    grid->addWidget(textCaption, row, 0);
    grid->addWidget(text_, row, 1, 1, 3);
    layout->addWidget(bounds);

    auto* options = new QHBoxLayout;
    auto* sides = new QGroupBox(QStringLiteral("Položky na straně účtu"), this);
    auto* sidesLayout = new QHBoxLayout(sides);
    bothSides_ = new QRadioButton(QStringLiteral("MD i DAL"), sides);
    bothSides_->setObjectName(QStringLiteral("rbMdIDal"));
    debitOnly_ = new QRadioButton(QStringLiteral("jen MD"), sides);
    debitOnly_->setObjectName(QStringLiteral("rbJenMd"));
    creditOnly_ = new QRadioButton(QStringLiteral("jen DAL"), sides);
    creditOnly_->setObjectName(QStringLiteral("rbJenDal"));
    for (QRadioButton* r : {bothSides_, debitOnly_, creditOnly_})
        sidesLayout->addWidget(r);
    bothSides_->setChecked(true);
    options->addWidget(sides);
    withOpening_ = new QCheckBox(QStringLiteral("přidat stav k 1.1."), this);
    withOpening_->setObjectName(QStringLiteral("cbStavK11"));
    options->addWidget(withOpening_);
    options->addStretch();
    layout->addLayout(options);

    progress_ = new StoppableProgress(this);
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    filterButton_ = make_button(this, QStringLiteral("btFiltruj"), QStringLiteral("Filtruj"));
    clearButton_ = make_button(this, QStringLiteral("btSmazat"), QStringLiteral("Smazat zadání"));
    backButton_ = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(filterButton_, &QPushButton::clicked, this, &JournalFilterWindow::runFilter);
    connect(clearButton_, &QPushButton::clicked, this, &JournalFilterWindow::clearFields);
    connect(backButton_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(filterButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    buttons->addWidget(backButton_);
    layout->addLayout(buttons);
    style_form(this);
    kept_window<SelectionListWindow>(this, session_);
}

bool JournalFilterWindow::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) setWindowTitle(window_caption(QStringLiteral("Filtr položek"), session_.firmLabel));
    if (e->type() == QEvent::Show) style_form(this);
    return QDialog::event(e);
}

void JournalFilterWindow::reject() {
    if (progress_->running())
        progress_->requestStop(); // Esc during a run is "Přerušit"
    else
        QDialog::reject();
}

FilterEntry JournalFilterWindow::entry() const {
    FilterEntry e;
    for (int line = 0; line < filter_lines; ++line) {
        e.from[line] = from_[line]->text();
        e.to[line] = to_[line]->text();
    }
    e.text = text_->text();
    e.side = debitOnly_->isChecked() ? AccountSide::DebitOnly
             : creditOnly_->isChecked() ? AccountSide::CreditOnly
                                        : AccountSide::Both;
    e.withOpening = withOpening_->isChecked();
    return e;
}

void JournalFilterWindow::clearFields() {
    for (int line = 0; line < filter_lines; ++line) {
        from_[line]->clear();
        to_[line]->clear();
    }
    text_->clear();
    from_[0]->setFocus();
}

void JournalFilterWindow::filterIn(JournalBrowseWindow& browse) {
    browse_ = &browse;
    exec();
    browse_ = nullptr;
}

void JournalFilterWindow::setRunning(bool running) {
    for (QPushButton* b : {filterButton_, backButton_, clearButton_})
        b->setEnabled(!running);
    if (running)
        progress_->start();
    else
        progress_->finish();
}

void JournalFilterWindow::runFilter() {
    if (!browse_) return;
    FilterBounds bounds;
    try {
        bounds = nastav_meze(entry());
    } catch (const ActionError& e) {
        QMessageBox::warning(this, program_title(), e.message());
        return;
    }
    SelectionListWindow& list = kept_window<SelectionListWindow>(this, session_);
    QTableView* grid = browse_->grid();
    grid->setUpdatesEnabled(false);
    bool complete = false;
    {
        WorkTable table(session_.database(), filter_table_def());
        setRunning(true);
        try {
            complete = fill_filter_table(browse_->journal(), bounds, session_.year, table, progress_->progress());
        } catch (...) {
            setRunning(false);
            grid->setUpdatesEnabled(true);
            throw;
        }
        setRunning(false);
        grid->setUpdatesEnabled(true);
        if (complete)
            list.showSelection(table.name(), {selection_title(bounds.withOpening), filter_description(bounds), session_.year});
    }
    accept();
}

void open_journal_filter(JournalBrowseWindow& browse, LedgerSession& session) {
    kept_window<JournalFilterWindow>(&browse, session).filterIn(browse);
}

} // namespace morvel::ledger
