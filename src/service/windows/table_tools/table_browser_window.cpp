#include "service/windows/table_tools/table_browser_window.h"

#include "platform/path_resolver.h"
#include "platform/store/sql_tokens.h"
#include "service/core/firm/service_session.h"
#include "service/core/table_tools/table_browse.h"
#include "service/windows/dialog_kit.h"
#include "service/windows/table_tools/query_result_model.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/stoppable_progress.h"
#include "shared/widgets/striped_rows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

QListWidget* make_list(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QString chosen(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text();
}

// The password typed into the masked box "Přístup"; nothing when cancelled.
std::optional<QString> ask_unlock_password(QWidget* parent, const QString& prompt) {
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("Pristup"));
    box.setWindowTitle(QStringLiteral("Přístup"));
    box.setLabelText(prompt);
    box.setTextEchoMode(QLineEdit::Password);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

} // namespace

TableBrowserWindow::TableBrowserWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm168"));
    setWindowTitle(QStringLiteral("Tabulky"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    scFirmy_ = make_list("scFirmy");
    scModuly_ = make_list("scModuly");
    scTabulky_ = make_list("scTabulky");
    auto* lists = new QSplitter(Qt::Vertical);
    for (auto [label, list] : {std::pair{"Firma", scFirmy_}, {"Modul", scModuly_}, {"Tabulka", scTabulky_}}) {
        auto* box = new QWidget;
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(QString::fromUtf8(label) + u':');
        caption->setBuddy(list);
        boxLayout->addWidget(caption);
        boxLayout->addWidget(list);
        lists->addWidget(box);
    }
    connect(scFirmy_, &QListWidget::itemSelectionChanged, this, &TableBrowserWindow::scFirmyClick);
    connect(scModuly_, &QListWidget::itemSelectionChanged, this, &TableBrowserWindow::scModulyClick);
    connect(scTabulky_, &QListWidget::itemSelectionChanged, this, &TableBrowserWindow::scTabulkyClick);

    rows_ = new QueryResultModel(this);
    rows_->set_cell_writer([this](qint64 id, const QString& column, const QVariant& value) {
        return write_cell(id, column, value);
    });
    DBGrid1_ = new QTableView;
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setModel(rows_);
    DBGrid1_->setItemDelegate(new StripedRowDelegate(DBGrid1_));
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    Memo1_ = new QPlainTextEdit;
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setReadOnly(true);
    Memo1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(DBGrid1_, QStringLiteral("Data"));
    pages_->addTab(Memo1_, QStringLiteral("Struktura"));

    // The record navigator over the rows.
    auto* strip = new QHBoxLayout;
    const auto nav = [&](const char* name, const QString& caption, const QString& tip, auto slot) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(tip);
        connect(button, &QPushButton::clicked, this, slot);
        strip->addWidget(button);
    };
    const auto go = [this](int row) {
        if (rows_->rowCount() == 0) return;
        const int column = qMax(0, DBGrid1_->currentIndex().column());
        DBGrid1_->setCurrentIndex(rows_->index(qBound(0, row, rows_->rowCount() - 1), column));
        DBGrid1_->setFocus();
    };
    nav("btPrvni", QStringLiteral("|<"), QStringLiteral("První záznam"), [go] { go(0); });
    nav("btPredchozi", QStringLiteral("<"), QStringLiteral("Předchozí záznam"),
        [this, go] { go(DBGrid1_->currentIndex().row() - 1); });
    nav("btDalsi", QStringLiteral(">"), QStringLiteral("Další záznam"), [this, go] { go(DBGrid1_->currentIndex().row() + 1); });
    nav("btPosledni", QStringLiteral(">|"), QStringLiteral("Poslední záznam"), [this, go] { go(rows_->rowCount() - 1); });
    nav("btVlozit", QStringLiteral("+"), QStringLiteral("Vložit záznam"), [this] { insert_row(); });
    nav("btSmazat", QStringLiteral("−"), QStringLiteral("Smazat záznam"), [this] { delete_row(); });
    scUpravy_ = new QCheckBox(QStringLiteral("Možnost úprav"));
    scUpravy_->setObjectName(QStringLiteral("scUpravy"));
    connect(scUpravy_, &QCheckBox::clicked, this, &TableBrowserWindow::scUpravyClick);
    lbPocet_ = new QLabel;
    lbPocet_->setObjectName(QStringLiteral("lbPocet"));
    auto* password = new QPushButton(QStringLiteral("Změnit heslo"));
    password->setObjectName(QStringLiteral("btHeslo"));
    connect(password, &QPushButton::clicked, this, &TableBrowserWindow::change_password);
    strip->addSpacing(12);
    strip->addWidget(scUpravy_);
    strip->addWidget(password);
    strip->addStretch();
    strip->addWidget(lbPocet_);

    scSQL_ = new TkvMemo;
    scSQL_->setObjectName(QStringLiteral("scSQL"));
    scSQL_->setMaximumHeight(90);
    acRun_ = add_action(this, QStringLiteral("acRun"), QStringLiteral("Spustit"), QKeySequence(Qt::Key_F2));
    connect(acRun_, &QAction::triggered, this, &TableBrowserWindow::acRunExecute);
    auto* sql = new QHBoxLayout;
    auto* sqlLabel = new QLabel(QStringLiteral("SQL:"));
    sqlLabel->setBuddy(scSQL_);
    sql->addWidget(sqlLabel);
    sql->addWidget(scSQL_, 1);
    auto* sqlButtons = new QVBoxLayout;
    sqlButtons->addWidget(action_button(acRun_, QStringLiteral("btRun"), this));
    sqlButtons->addWidget(add_back_button(this));
    sqlButtons->addStretch();
    sql->addLayout(sqlButtons);

    auto* centre = new QWidget;
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addLayout(strip);
    centreLayout->addWidget(pages_, 1);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(lists);
    split->addWidget(centre);
    split->setStretchFactor(1, 1);
    // While a statement runs only its "Přerušit" takes input: the rest could change the
    // connection under the statement.
    body_ = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(split, 1);
    bodyLayout->addLayout(sql);
    progress_ = new StoppableProgress;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body_, 1);
    layout->addWidget(progress_);
    pages_->setCurrentIndex(0);
    resize(1100, 760);
}

TableBrowserWindow::~TableBrowserWindow() = default;

void TableBrowserWindow::showEvent(QShowEvent* event) {
    style_form(this);
    scSQL_->clear();
    lbPocet_->clear();
    const QSignalBlocker quiet(scFirmy_);
    scFirmy_->clear();
    scFirmy_->addItems(browsed_folders(service_session().data_root()));
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    scFirmy_->setFocus();
}

QString TableBrowserWindow::module_path() const {
    const QString firm = find_entry(service_session().data_root(), chosen(scFirmy_));
    return firm.isEmpty() ? QString() : find_entry(firm, chosen(scModuly_));
}

void TableBrowserWindow::scFirmyClick() {
    const QSignalBlocker quiet(scModuly_);
    scModuly_->clear();
    scTabulky_->clear();
    DBGrid1_->hide();
    const QString firm = find_entry(service_session().data_root(), chosen(scFirmy_));
    if (!firm.isEmpty()) scModuly_->addItems(browsed_folders(firm));
}

void TableBrowserWindow::open_module_folder(bool writable) {
    db_.reset();
    writable_ = writable;
    const QString folder = module_path();
    if (folder.isEmpty()) return;
    db_.emplace(writable ? store::Database(folder) : store::Database::readOnly(folder));
}

void TableBrowserWindow::scModulyClick() {
    const QSignalBlocker quiet(scTabulky_);
    scTabulky_->clear();
    DBGrid1_->hide();
    rows_->clear();
    table_.clear();
    if (chosen(scModuly_).isEmpty()) return;
    try {
        open_module_folder(scUpravy_->isChecked());
        if (db_) scTabulky_->addItems(browsed_tables(db_->folder()));
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
    }
}

void TableBrowserWindow::scTabulkyClick() {
    const QString table = chosen(scTabulky_);
    if (table.isEmpty() || !db_) return;
    scSQL_->setPlainText(table_select_statement(table));
    if (!run_statement(scSQL_->toPlainText())) return;
    try {
        Memo1_->setPlainText(structure_report(chosen(scModuly_), table, db_->tableDef(table)).join(u'\n'));
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
    }
}

bool TableBrowserWindow::run_statement(const QString& sql) {
    if (progress_->running()) return false;
    rows_->clear();
    table_.clear();
    DBGrid1_->show();
    if (!db_) return false;
    const bool select = is_select_statement(sql);
    if (!select && !writable_) {
        tell(this, QStringLiteral("Příkaz, který mění data, lze spustit až po zaškrtnutí \"Možnost úprav\" "
                                  "a zadání hesla."));
        return false;
    }
    QString fault;
    bool interrupted = false;
    body_->setEnabled(false);
    progress_->start();
    progress_->bar()->setRange(0, 0);
    db_->setInterruption([report = progress_->progress()] { return !report(0, 0); });
    try {
        if (select)
            read_rows(sql);
        else
            db_->exec(sql);
    } catch (const store::StoreError& e) {
        interrupted = e.kind() == store::StoreError::Kind::Interrupted;
        fault = e.message();
    } catch (const std::exception& e) {
        fault = QString::fromUtf8(e.what());
    }
    db_->setInterruption({});
    progress_->finish();
    body_->setEnabled(true);
    if (!fault.isEmpty()) rows_->clear();
    show_count();
    if (fault.isEmpty()) {
        (select ? static_cast<QWidget*>(DBGrid1_) : scSQL_)->setFocus();
        return true;
    }
    scSQL_->setFocus();
    if (interrupted)
        tell(this, QStringLiteral("Příkaz byl přerušen."));
    else
        show_error_window(fault);
    return false;
}

void TableBrowserWindow::read_rows(const QString& sql) {
    // The grid may change the rows of a table it shows whole, found by their row numbers.
    const QString chosen_table = chosen(scTabulky_);
    const bool whole_table = !chosen_table.isEmpty() && sql.trimmed() == table_select_statement(chosen_table);
    store::Query q = db_->query(
        whole_table ? QStringLiteral("SELECT rowid, * FROM %1").arg(store::quote_identifier(chosen_table)) : sql);
    QStringList columns = q.columnNames();
    if (whole_table) columns.removeFirst();
    QList<QVariantList> rows;
    QList<qint64> ids;
    while (q.next()) {
        QVariantList row;
        for (int c = whole_table ? 1 : 0; c < q.columnCount(); ++c) row << q.value(c);
        rows << row;
        if (whole_table) ids << q.int64(0);
    }
    rows_->reset(columns, rows, ids);
    if (whole_table) table_ = chosen_table;
}

void TableBrowserWindow::reject() {
    // Esc during a statement stops the statement, not the window.
    if (progress_->running()) {
        progress_->requestStop();
        return;
    }
    QDialog::reject();
}

void TableBrowserWindow::acRunExecute() {
    run_statement(scSQL_->toPlainText());
}

void TableBrowserWindow::show_count() {
    lbPocet_->setText(QStringLiteral("Záznamů: %1").arg(rows_->rowCount()));
}

void TableBrowserWindow::scUpravyClick(bool ticked) {
    if (ticked && !unlock_password_set(service_session().morvel_ini())) {
        scUpravy_->setChecked(false);
        tell(this, QStringLiteral("Úpravy jsou zamčené, dokud není nastaveno heslo. Nastavte ho tlačítkem \"Změnit heslo\"."));
        return;
    }
    if (ticked) {
        const std::optional<QString> typed = ask_unlock_password(this, QStringLiteral("Zadejte heslo"));
        if (!typed || !check_unlock_password(service_session().morvel_ini(), *typed)) {
            scUpravy_->setChecked(false);
            if (DBGrid1_->isVisible()) DBGrid1_->setFocus();
            return;
        }
    }
    // The connection follows the box; the rows shown are read again through it.
    const QString table = table_;
    const QString sql = scSQL_->toPlainText();
    try {
        open_module_folder(ticked);
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
        return;
    }
    if (!table.isEmpty() || (is_select_statement(sql) && rows_->columnCount() > 0)) run_statement(sql);
    if (DBGrid1_->isVisible()) DBGrid1_->setFocus();
}

bool TableBrowserWindow::write_cell(qint64 row_id, const QString& column, const QVariant& value) {
    if (!writable_ || table_.isEmpty() || !db_) {
        tell(this, QStringLiteral("Úpravy povolí zaškrtnutí \"Možnost úprav\" a zadání hesla."));
        return false;
    }
    try {
        db_->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                      .arg(store::quote_identifier(table_), store::quote_identifier(column)),
                  {value, row_id});
        return true;
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
        return false;
    }
}

void TableBrowserWindow::insert_row() {
    if (!writable_ || table_.isEmpty() || !db_) {
        tell(this, QStringLiteral("Úpravy povolí zaškrtnutí \"Možnost úprav\" a zadání hesla."));
        return;
    }
    try {
        db_->insert(table_, {});
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
    }
    run_statement(scSQL_->toPlainText());
    if (rows_->rowCount() > 0) DBGrid1_->setCurrentIndex(rows_->index(rows_->rowCount() - 1, 0));
}

void TableBrowserWindow::delete_row() {
    const int row = DBGrid1_->currentIndex().row();
    if (!writable_ || table_.isEmpty() || !db_ || row < 0) {
        if (!writable_) tell(this, QStringLiteral("Úpravy povolí zaškrtnutí \"Možnost úprav\" a zadání hesla."));
        return;
    }
    if (!ask(QStringLiteral("Smazat záznam?"))) return;
    try {
        db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(store::quote_identifier(table_)), {rows_->row_id(row)});
    } catch (const std::exception& e) {
        show_error_window(QString::fromUtf8(e.what()));
    }
    run_statement(scSQL_->toPlainText());
    if (rows_->rowCount() > 0) DBGrid1_->setCurrentIndex(rows_->index(qMin(row, rows_->rowCount() - 1), 0));
}

void TableBrowserWindow::change_password() {
    if (unlock_password_set(service_session().morvel_ini())) {
        const std::optional<QString> old = ask_unlock_password(this, QStringLiteral("Dosavadní heslo"));
        if (!old) return;
        if (!check_unlock_password(service_session().morvel_ini(), *old)) {
            tell(this, QStringLiteral("Chybné heslo"));
            return;
        }
    }
    const std::optional<QString> first = ask_unlock_password(this, QStringLiteral("Nové heslo"));
    if (!first) return;
    const std::optional<QString> second = ask_unlock_password(this, QStringLiteral("Nové heslo znovu"));
    if (!second) return;
    if (first->isEmpty() || *first != *second) {
        tell(this, QStringLiteral("Hesla se neshodují, heslo se nemění."));
        return;
    }
    set_unlock_password(service_session().morvel_ini(), *first);
    tell(this, QStringLiteral("Heslo bylo změněno."));
}

} // namespace morvel::service
