#include "service/windows/tools/tool_kit.h"

#include "platform/file_error.h"
#include "platform/store/store_error.h"
#include "platform/store/table_cursor.h"
#include "shared/core/action_error.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include "service/windows/dialog_kit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>

namespace morvel::service {

namespace {

// Stripes, and the rows the grid marks in red.
class MarkedRowDelegate : public StripedRowDelegate {
public:
    explicit MarkedRowDelegate(TableGrid* grid) : StripedRowDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        if (grid_->isRed(index.row())) o.palette.setColor(QPalette::Text, Qt::red);
        StripedRowDelegate::paint(painter, o, index);
    }

private:
    TableGrid* grid_;
};

} // namespace

QLineEdit* number_field(QWidget* parent, const QString& name, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    attach_integer_filter(edit, minus_never, digits);
    edit->setMaximumWidth(16 + 11 * std::max(digits, 3));
    return edit;
}

QLineEdit* text_field(QWidget* parent, const QString& name, int max_length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (max_length > 0) edit->setMaxLength(max_length);
    return edit;
}

QProgressBar* run_bar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->hide();
    return bar;
}

ledger::RunProgress bar_progress(QProgressBar* bar) {
    return [bar](qint64 done, qint64 total) {
        bar->show();
        bar->setMaximum(int(std::max<qint64>(total, 1)));
        bar->setValue(int(std::min(done, total)));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
}

bool guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const ActionError& e) {
        show_error_window(e.message());
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    } catch (const FileError& e) {
        show_error_window(e.message());
    }
    return false;
}

QPushButton* lay_out_single_run(QDialog* window, const QString& form, const QString& caption, const QString& text,
                                const QString& button_name, const QString& button_caption, QProgressBar** bar) {
    window->setObjectName(form);
    window->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(text, window));
    *bar = run_bar(window);
    layout->addWidget(*bar);
    auto* buttons = new QHBoxLayout;
    auto* run = new QPushButton(button_caption, window);
    run->setObjectName(button_name);
    buttons->addWidget(run);
    buttons->addWidget(add_back_button(window));
    layout->addLayout(buttons);
    return run;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

TableGrid::TableGrid(const QString& name, QWidget* parent) : QTableView(parent) {
    setObjectName(name);
    setItemDelegate(new MarkedRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

TableGrid::~TableGrid() { close(); }

void TableGrid::open(const QString& folder, const QString& table, const QList<store::TableModel::Column>& columns,
                     const QString& index) {
    close();
    db_ = std::make_unique<store::Database>(folder);
    cursor_ = std::make_unique<store::TableCursor>(*db_, table);
    cursor_->setIndex(index);
    model_ = new store::TableModel(*cursor_, this);
    model_->setColumns(columns);
    setModel(model_);
    fit_columns_to_fields(this);
    goToLast();
}

void TableGrid::close() {
    setModel(nullptr);
    delete model_;
    model_ = nullptr;
    cursor_.reset();
    db_.reset();
}

void TableGrid::reload() {
    if (!model_) return;
    cursor_->refresh();
    model_->reload();
}

qint64 TableGrid::currentCounter() const {
    if (!model_ || !currentIndex().isValid()) return 0;
    if (!cursor_->moveTo(currentIndex().row())) return 0;
    return cursor_->bookmark();
}

void TableGrid::goToCounter(qint64 counter) {
    if (!model_) return;
    const int row = model_->rowOfBookmark(counter);
    if (row >= 0) {
        setCurrentIndex(model_->index(row, 0));
        scrollTo(currentIndex());
    }
}

void TableGrid::goToLast() {
    if (!model_ || model_->rowCount() == 0) return;
    setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
    scrollTo(currentIndex());
}

bool TableGrid::isRed(int row) const {
    if (!red_ || !model_ || !cursor_->moveTo(row)) return false;
    return red_(cursor_->bookmark());
}

QList<store::TableModel::Column> journal_grid_columns(const QString& counter_title) {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    const auto whole = [](const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); };
    return {{"Pocitadlo", counter_title, whole, right},
            {"Mesic_zuctovani", QStringLiteral("Měsíc"), whole, right},
            {"Rok_zuctovani", QStringLiteral("Rok"), whole, right},
            {"Davka", QStringLiteral("Dávka"), whole, right},
            {"Doklad", QStringLiteral("Doklad"), whole, right},
            {"Su", QStringLiteral("SU"), whole, right},
            {"Au", QStringLiteral("AU"), whole, right},
            {"Kcs_MD", QStringLiteral("Kč MD"), {}, right},
            {"Kcs_Dal", QStringLiteral("Kč DAL"), {}, right},
            {"Vykon", QStringLiteral("Výkon"), whole, right},
            {"St", QStringLiteral("Stř."), whole, right},
            {"Datum_Zuctovani", QStringLiteral("Datum")},
            {"Text", QStringLiteral("Text")},
            {"Cfa", QStringLiteral("Číslo faktury"), whole, right},
            {"Kalk_jed", QStringLiteral("Kalkul. jed."), whole, right},
            {"Puvod", QStringLiteral("původ účetní položky")},
            {"Dod_odb", QStringLiteral("dod./odb."), whole, right},
            {"A1", QStringLiteral("1. řádek adresy")},
            {"DPH_Doklad", QStringLiteral("DPH doklad")},
            {"Dic", QStringLiteral("DIČ")}};
}

} // namespace morvel::service
