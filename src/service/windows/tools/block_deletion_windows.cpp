#include "service/windows/tools/block_deletion_windows.h"

#include "ledger/core/tables/journal_table.h"
#include "service/core/firm/service_session.h"
#include "service/core/journal/document_balance.h"
#include "service/windows/tools/tool_kit.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/module_state.h"
#include "shared/widgets/form_style.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::service {

BlockDeletionWindow::BlockDeletionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Smazat záznamy v souboru účetních případů"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new TableGrid(QStringLiteral("DBGrid1"), this);
    layout->addWidget(grid_, 1);
    auto* fields = new QHBoxLayout;
    Edit1_ = number_field(this, QStringLiteral("Edit1"), 6);
    Edit2_ = number_field(this, QStringLiteral("Edit2"), 6);
    for (auto [label, edit] : {std::pair{QStringLiteral("Smazat záznamy od bloku číslo"), Edit1_},
                               std::pair{QStringLiteral("po blok číslo"), Edit2_}}) {
        auto* l = new QLabel(label, this);
        l->setBuddy(edit);
        fields->addWidget(l);
        fields->addWidget(edit);
    }
    fields->addStretch();
    layout->addLayout(fields);
    bar_ = run_bar(this);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    Button2_ = new QPushButton(QStringLiteral("Pokračovat"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button2_);
    buttons->addStretch();
    buttons->addWidget(add_back_button(this));
    layout->addLayout(buttons);
    for (QLineEdit* e : {Edit1_, Edit2_}) connect(e, &QLineEdit::textChanged, this, [this] { changed(); });
    connect(Button2_, &QPushButton::clicked, this, [this] { pokracovat(); });
    grid_->setRedRows([this](qint64 counter) { return counter >= lower() && counter <= upper() && lower() > 0; });
    changed();
    resize(1100, 640);
}

int BlockDeletionWindow::lower() const { return Edit1_->text().toInt(); }
int BlockDeletionWindow::upper() const { return Edit2_->text().toInt(); }

void BlockDeletionWindow::clearBlock() {
    Edit1_->clear();
    Edit2_->clear();
}

void BlockDeletionWindow::reopenJournal() {
    guarded([&] {
        grid_->open(service_session().ledger_folder(), ledger::journal_table_name,
                    journal_grid_columns(QStringLiteral("Blok")));
    });
}

void BlockDeletionWindow::closeJournal() { grid_->close(); }

void BlockDeletionWindow::showEvent(QShowEvent* event) {
    style_form(this);
    reopenJournal();
    QDialog::showEvent(event);
    grid_->setFocus();
}

void BlockDeletionWindow::changed() {
    Button2_->setEnabled(block_deletion_ready(lower(), upper()));
    grid_->viewport()->update();
}

void BlockDeletionWindow::pokracovat() {
    if (!overview_) overview_ = new BlockOverviewWindow(this);
    Button2_->setEnabled(false);
    JournalState built;
    const bool done = guarded([&] {
        store::Database db(service_session().ledger_folder());
        built = build_journal_without_block(db, lower(), upper(), bar_progress(bar_));
    });
    bar_->hide();
    changed();
    if (!done) return;
    overview_->prepare(lower(), upper(), built);
    overview_->exec();
    grid_->setFocus();
    grid_->goToLast();
}

BlockOverviewWindow::BlockOverviewWindow(BlockDeletionWindow* chooser) : QDialog(chooser), chooser_(chooser) {
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Smazat záznamy v souboru účetních případů - závěrečný přehled"));
    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto* lbPuvodni = new QLabel(QStringLiteral("Původní soubor"), this);
    lbPuvodni->setObjectName(QStringLiteral("lbPuvodni"));
    lbNovy_ = new QLabel(this);
    lbNovy_->setObjectName(QStringLiteral("lbNovy"));
    DBGrid1_ = new TableGrid(QStringLiteral("DBGrid1"), this);
    DBGrid2_ = new TableGrid(QStringLiteral("DBGrid2"), this);
    lbPuvodni->setBuddy(DBGrid1_);
    lbNovy_->setBuddy(DBGrid2_);
    left->addWidget(lbPuvodni);
    left->addWidget(DBGrid1_, 1);
    right->addWidget(lbNovy_);
    right->addWidget(DBGrid2_, 1);
    grids->addLayout(left);
    grids->addLayout(right);
    layout->addLayout(grids, 1);
    auto* buttons = new QHBoxLayout;
    auto* smazat_button = new QPushButton(QStringLiteral("Smazat"), this);
    smazat_button->setObjectName(QStringLiteral("Button1"));
    QAction* storno_action = add_action(this, QStringLiteral("acStorno"), QStringLiteral("Storno"), QKeySequence(Qt::Key_Escape));
    buttons->addWidget(smazat_button);
    buttons->addStretch();
    buttons->addWidget(action_button(storno_action, QStringLiteral("Button2"), this));
    layout->addLayout(buttons);
    connect(smazat_button, &QPushButton::clicked, this, [this] { smazat(); });
    connect(storno_action, &QAction::triggered, this, [this] { storno(); });
    DBGrid1_->setRedRows([this](qint64 counter) { return counter >= lower_ && counter <= upper_; });
    resize(1200, 700);
}

void BlockOverviewWindow::prepare(int lower, int upper, const JournalState& built) {
    lower_ = lower;
    upper_ = upper;
    built_ = built;
    lbNovy_->setText(block_overview_label(lower, upper));
    const QString folder = service_session().ledger_folder();
    guarded([&] {
        const QList<store::TableModel::Column> columns = journal_grid_columns(QStringLiteral("Blok"));
        DBGrid1_->open(folder, ledger::journal_table_name, columns);
        DBGrid2_->open(folder, block_work_table, columns);
        if (lower > 1) {
            DBGrid1_->goToCounter(lower - 1);
            DBGrid2_->goToCounter(lower - 1);
        } else {
            DBGrid1_->setCurrentIndex(DBGrid1_->model()->index(0, 0));
            if (DBGrid2_->model()->rowCount()) DBGrid2_->setCurrentIndex(DBGrid2_->model()->index(0, 0));
        }
    });
}

void BlockOverviewWindow::smazat() {
    QStringList broken;
    if (!guarded([&] {
            store::Database db(service_session().ledger_folder());
            broken = documents_unbalanced_without_block(db, lower_, upper_);
        }))
        return;
    if (!broken.isEmpty() && !ask(broken_documents_question(broken))) return;
    // No window of the program keeps either table open while the files change.
    DBGrid1_->close();
    DBGrid2_->close();
    chooser_->closeJournal();
    const ServiceSession& s = service_session();
    const bool done = guarded([&] {
        store::Database db(s.ledger_folder());
        replace_journal_by_work_table(db, module_state().backup_root, s.current_firm(), built_);
    });
    chooser_->reopenJournal();
    if (!done) return prepare(lower_, upper_, built_);
    chooser_->clearBlock();
    accept();
}

void BlockOverviewWindow::storno() {
    DBGrid1_->close();
    DBGrid2_->close();
    guarded([&] {
        store::Database db(service_session().ledger_folder());
        drop_block_work_table(db);
    });
    reject();
}

} // namespace morvel::service
