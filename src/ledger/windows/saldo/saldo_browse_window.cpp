#include "ledger/windows/saldo/saldo_browse_window.h"

#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/open_item_table.h"
#include "ledger/core/saldo/summary_table.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/module_state.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

using Column = store::TableModel::Column;

QString plain_number(const QVariant& v) {
    return v.isNull() ? QString() : shortest_decimal_text(v.toDouble());
}

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

QList<Column> item_columns() {
    const auto c = [](const char* field, const char* label) {
        return Column{QString::fromLatin1(field), QString::fromUtf8(label), {}, Qt::AlignLeft | Qt::AlignVCenter};
    };
    QList<Column> columns{c("PV", "PV"),
                          {QStringLiteral("Cfa"), QStringLiteral("číslo faktury"), plain_number, kRight},
                          c("Dod_odb", "dod./odb."),
                          c("FaPl", "Fa/Pl"),
                          {QStringLiteral("Kcs"), QStringLiteral("Kč"), {}, kRight},
                          c("Su", "Su"),
                          c("Au", "Au"),
                          c("Mesic_zuctovani", "měs.z."),
                          c("Rok_zuctovani", "Rok z."),
                          c("Datum_zuctovani", "datum zúčt."),
                          c("Datum_vystaveni", "FA vystavená"),
                          c("Datum_splatnosti", "FA splatná"),
                          c("Polozka", "položka"),
                          c("Doklad", "úč.doklad"),
                          c("Text", "t  e  x  t"),
                          c("A1", "první řádek adresy"),
                          c("A2", "druhý řádek adresy"),
                          c("A3", "třetí řádek adresy"),
                          c("A4", "čtvrtý řádek adresy")};
    return columns;
}

QList<Column> summary_columns() {
    const auto c = [](const char* field, const char* label, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        return Column{QString::fromLatin1(field), QString::fromUtf8(label), {}, a};
    };
    return {c("Nazev", "Firma"),          c("IC", "IČ"),
            c("Stat", "Stát"),            c("Sidlo", "Sídlo"),
            c("Cislo_vuradur", "Číslo faktury", kRight), c("PV", "PV"),
            c("Mena", "Měna"),            c("Fakturovano", "Fakturováno", kRight),
            c("Neuhrazeno", "Neuhrazeno", kRight), c("Datum_vystaveni", "Vystaveno"),
            c("Datum_splatnosti", "Splatno")};
}

// Striped rows, and every cell of a payment ("PL") red.
class PaymentRowDelegate : public StripedRowDelegate {
public:
    explicit PaymentRowDelegate(QTableView* grid, int type_column) : StripedRowDelegate(grid), type_column_(type_column) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        if (index.siblingAtColumn(type_column_).data().toString() == QLatin1String("PL"))
            o.palette.setColor(QPalette::Text, Qt::red);
        StripedRowDelegate::paint(painter, o, index);
    }

private:
    int type_column_;
};

QTableView* grid(QWidget* parent, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->verticalHeader()->hide();
    return view;
}

} // namespace

QList<std::pair<QString, QString>> SaldoBrowseWindow::orders() {
    return {{QStringLiteral("Netřídit"), QString()},
            {QStringLiteral("PV - Dod/Odb - Číslo faktury"), QStringLiteral("By_Tr1")},
            {QStringLiteral("PV - Datum zúčtování"), QStringLiteral("By_Tr10")},
            {QStringLiteral("PV - Číslo faktury"), QStringLiteral("By_Tr12")},
            {QStringLiteral("PV - Číslo faktury - Kč"), QStringLiteral("By_Tr15")},
            {QStringLiteral("PV - Měsíc zúčtování - Číslo faktury"), QStringLiteral("By_Tr7")},
            {QStringLiteral("PV - Měsíc zúčtování - Datum zúčtování"), QStringLiteral("By_Tr11")},
            {QStringLiteral("PV - Kč"), QStringLiteral("By_Tr9")},
            {QStringLiteral("Dod/Odb - Číslo faktury"), QStringLiteral("By_Tr5")},
            {QStringLiteral("Dod/Odb - SU - AU - Číslo faktury"), QStringLiteral("By_Tr4")},
            {QStringLiteral("Dod/Odb - PV - Číslo faktury"), QStringLiteral("By_Tr14")},
            {QStringLiteral("SU - AU - Číslo faktury"), QStringLiteral("By_Tr2")},
            {QStringLiteral("SU - AU - Dod/Odb - Číslo faktury"), QStringLiteral("By_Tr3")},
            {QStringLiteral("SU - AU - Dod/Odb (1. řádek adresy) - Číslo faktury"), QStringLiteral("By_Tr16")},
            {QStringLiteral("Měsíc zúčtování - Číslo faktury"), QStringLiteral("By_Tr6")},
            {QStringLiteral("Kč"), QStringLiteral("By_Tr8")}};
}

SaldoBrowseWindow::SaldoBrowseWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm33"));
    resize(1180, 760);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Saldokonto - Přehled"), this);
    QFont big = caption->font();
    big.setBold(true);
    caption->setFont(big);
    head->addWidget(caption);
    head->addWidget(new QLabel(QStringLiteral("Omezení:"), this));
    restriction_ = new QLabel(this);
    restriction_->setObjectName(QStringLiteral("lbOmezeni"));
    head->addWidget(restriction_, 1);
    QPushButton* back = make_button(this, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    head->addWidget(back);
    layout->addLayout(head);

    pages_ = new QTabWidget(this);
    auto* itemPage = new QWidget(pages_);
    auto* itemLayout = new QVBoxLayout(itemPage);
    items_ = grid(itemPage, QStringLiteral("DBGrid1"));
    itemLayout->addWidget(items_, 1);
    auto* bar = new QHBoxLayout;
    auto* countCaption = new QLabel(QStringLiteral("Počet vyhovujících záznamů:"), itemPage);
    count_ = new QLabel(itemPage);
    count_->setObjectName(QStringLiteral("lbPocetZaznamu"));
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    sort_ = new QComboBox(itemPage);
    sort_->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& [text, index] : orders()) sort_->addItem(text);
    auto* sortCaption = new QLabel(QStringLiteral("Třídění"), itemPage);
    sortCaption->setBuddy(sort_);
    connect(sort_, &QComboBox::activated, this, &SaldoBrowseWindow::sortChosen);
    QPushButton* csv = make_button(itemPage, QStringLiteral("Button2"), QStringLiteral("Export CSV"));
    connect(csv, &QPushButton::clicked, this, &SaldoBrowseWindow::exportCsv);
    bar->addWidget(countCaption);
    bar->addWidget(count_);
    bar->addWidget(sortCaption);
    bar->addWidget(sort_);
    bar->addStretch();
    bar->addWidget(csv);
    itemLayout->addLayout(bar);
    pages_->addTab(itemPage, QStringLiteral("Položkový"));

    auto* summaryPage = new QWidget(pages_);
    auto* summaryLayout = new QVBoxLayout(summaryPage);
    summary_ = grid(summaryPage, QStringLiteral("DBGrid2"));
    summary_->setItemDelegate(new StripedRowDelegate(summary_));
    summaryLayout->addWidget(summary_, 1);
    auto* summaryBar = new QHBoxLayout;
    summaryBar->addStretch();
    QPushButton* xls = make_button(summaryPage, QStringLiteral("Button3"), QStringLiteral("Export XLS"));
    connect(xls, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export XLS"), workbookPath(),
                                                          QStringLiteral("Sešit Excel (*.xlsx)"));
        if (!path.isEmpty()) exportWorkbook(path);
    });
    summaryBar->addWidget(xls);
    summaryLayout->addLayout(summaryBar);
    pages_->addTab(summaryPage, QStringLiteral("Sumární"));
    layout->addWidget(pages_, 1);
    style_form(this);
}

SaldoBrowseWindow::~SaldoBrowseWindow() = default;

void SaldoBrowseWindow::sortChosen(int item) {
    if (!itemModel_ || item < 0 || item >= orders().size()) return;
    ensure_open_item_order(session_.database(), workTable_, orders()[item].second);
    itemModel_->setIndex(orders()[item].second);
    items_->setFocus();
}

void SaldoBrowseWindow::showTable(const QString& workTable, const QString& restriction) {
    workTable_ = workTable;
    store::Database& db = session_.database();
    restriction_->setText(restriction);
    sort_->setCurrentIndex(0);
    pages_->setCurrentIndex(0);
    itemCursor_ = std::make_unique<store::TableCursor>(db, workTable);
    itemModel_ = std::make_unique<store::TableModel>(*itemCursor_);
    itemModel_->setColumns(item_columns());
    items_->setModel(itemModel_.get());
    items_->setItemDelegate(new PaymentRowDelegate(items_, 3));
    fit_columns_to_fields(items_);
    count_->setText(QString::number(itemModel_->rowCount()));

    summaryTable_ = build_summary_table(db, workTable, PartnerAddresses(db));
    summaryCursor_ = std::make_unique<store::TableCursor>(db, summaryTable_->name());
    summaryCursor_->setIndex(QStringLiteral("By_Nazev"));
    summaryModel_ = std::make_unique<store::TableModel>(*summaryCursor_);
    summaryModel_->setColumns(summary_columns());
    summary_->setModel(summaryModel_.get());
    fit_columns_to_fields(summary_);
    setWindowTitle(window_caption(QStringLiteral("Prohlížení saldokonta"), session_.firmLabel));
    items_->setFocus();
    if (itemModel_->rowCount() > 0) items_->setCurrentIndex(itemModel_->index(0, 0));
    exec();
    // The work tables go after this; nothing may hold them.
    items_->setModel(nullptr);
    summary_->setModel(nullptr);
    itemModel_.reset();
    itemCursor_.reset();
    summaryModel_.reset();
    summaryCursor_.reset();
    summaryTable_.reset();
}

QString SaldoBrowseWindow::workbookPath() const {
    return QDir(module_state().outputs_folder).filePath(QStringLiteral("Saldokonto.xlsx"));
}

void SaldoBrowseWindow::exportCsv() {
    export_grid_to_csv(items_, QDir(module_state().outputs_folder).filePath(QStringLiteral("Saldokonto.csv")), QLatin1Char(';'),
                       QLatin1Char('"'), true, QStringLiteral("Export Saldokonta proběhl v pořádku."));
}

void SaldoBrowseWindow::exportWorkbook(const QString& path) {
    if (!summaryModel_) return;
    write_grid_xlsx(*summaryModel_, path, nullptr, XlsxCells::Typed);
    summary_->setCurrentIndex(summaryModel_->index(0, 0));
}

} // namespace morvel::ledger
