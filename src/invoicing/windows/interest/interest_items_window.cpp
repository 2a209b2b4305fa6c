#include "invoicing/core/interest/interest_prints.h"
#include "invoicing/core/invoicing_session.h"
#include "invoicing/windows/interest/interest_windows.h"
#include "ledger/core/firm/firm_setup.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace morvel::invoicing {

namespace {

QString rate_field_text(double rate) { return std::fabs(rate) <= 1e-9 ? QString() : format_number_auto(rate); }

QString item_amount(double x) { return std::fabs(x) <= 0.001 ? QString() : format_grouped(x); }

QStringList item_cells(const InterestItem& item) {
    const LatePayment& p = item.payment;
    return {p.customer == 0 ? QString() : QString::number(p.customer),
            QString::number(qint64(p.invoice)),
            format_grouped(p.paid),
            p.due.toString(QStringLiteral("d.M.yyyy")),
            p.paid_on.toString(QStringLiteral("d.M.yyyy")),
            QString::number(p.days),
            item.rate_percent ? format_number_auto(*item.rate_percent) : QString(),
            item.rate_crowns ? format_grouped(*item.rate_crowns) : QString(),
            item_amount(item.per_day),
            item_amount(item.total),
            item.waived ? QStringLiteral("NEúčtovat") : QString()};
}

// A typed rate; a field that holds no number is refused with a message.
std::optional<double> typed_rate(const QLineEdit* field) {
    bool ok = false;
    const double value = QLocale(QLocale::Czech).toDouble(field->text().trimmed(), &ok);
    if (ok) return value;
    warn_user(QStringLiteral("„%1“ není platné číslo.").arg(field->text()));
    return std::nullopt;
}

} // namespace

InterestItemsWindow::InterestItemsWindow(InvoicingSession& session, QWidget* parent)
    : QDialog(parent), session_(session), header_(new InterestHeaderWindow(session, this)) {
    setObjectName(QStringLiteral("TForm36"));
    setWindowTitle(window_caption(QStringLiteral("Úroky z prodlení - výběr položek")));
    set_help_topic(this, QStringLiteral("fa_uroky_z_prodleni"));
    header_->setWindowFlag(Qt::Window, true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const auto button = [this](const char* name, const QString& text, QHBoxLayout* row) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    QPushButton* invoicesButton = button("btFaktury", QStringLiteral("Faktury"), top);
    QPushButton* statementButton = button("btNahled", QStringLiteral("Náhled"), top);
    top->addStretch();
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lbZaznamu"));
    top->addWidget(count_);
    auto* orderLabel = new QLabel(QStringLiteral("Třídění"), this);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cbTrideni"));
    order_->addItems({QStringLiteral("Odběratel - Číslo faktury"), QStringLiteral("Odběratel - Dny prodlení"),
                      QStringLiteral("Dny prodlení")});
    orderLabel->setBuddy(order_);
    top->addWidget(orderLabel);
    top->addWidget(order_);
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"), top);
    layout->addLayout(top);

    grid_ = new QTableWidget(0, 11, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({"Odběratel", "Číslo faktury", "Platba", "Splatno", "Zaplaceno", "Dny prodlení",
                                      "Sazba denní %", "Sazba denní Kč", "Úroky denní", "Úroky celkem",
                                      "Neúčtovat úroky"});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setItemDelegate(new StripedRowDelegate(grid_));
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    percentButton_ = button("btDosadProc", QStringLiteral("Dosaď"), bottom);
    percent_ = new QLineEdit(this);
    percent_->setObjectName(QStringLiteral("edSazbaProc"));
    percent_->setAccessibleName(QStringLiteral("Denní sazba v procentech"));
    attach_decimal_filter(percent_, minus_never, 6, 2);
    bottom->addWidget(percent_);
    bottom->addWidget(new QLabel(QStringLiteral("%"), this));
    crownsButton_ = button("btDosadKc", QStringLiteral("Dosaď"), bottom);
    crowns_ = new QLineEdit(this);
    crowns_->setObjectName(QStringLiteral("edSazbaKc"));
    crowns_->setAccessibleName(QStringLiteral("Denní úrok v korunách"));
    attach_decimal_filter(crowns_, minus_never, 6, 2);
    bottom->addWidget(crowns_);
    bottom->addWidget(new QLabel(QStringLiteral("Kč"), this));
    QPushButton* state = button("btStav", QStringLiteral("Stav"), bottom);
    bottom->addStretch();
    layout->addLayout(bottom);

    connect(percentButton_, &QPushButton::clicked, this, &InterestItemsWindow::pricePercent);
    connect(crownsButton_, &QPushButton::clicked, this, &InterestItemsWindow::priceCrowns);
    connect(state, &QPushButton::clicked, this, &InterestItemsWindow::toggleState);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &InterestItemsWindow::toggleState);
    connect(statementButton, &QPushButton::clicked, this, &InterestItemsWindow::statement);
    connect(invoicesButton, &QPushButton::clicked, this, &InterestItemsWindow::invoices);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(percent_, &QLineEdit::textChanged, this,
            [this](const QString& t) { percentButton_->setEnabled(!t.trimmed().isEmpty()); });
    connect(crowns_, &QLineEdit::textChanged, this,
            [this](const QString& t) { crownsButton_->setEnabled(!t.trimmed().isEmpty()); });
    connect(order_, &QComboBox::currentIndexChanged, this, [this] { showItems(); });
    style_form(this);
    resize(1100, 600);
}

QList<qint64> InterestItemsWindow::run(const QList<LatePayment>& payments, InterestRecord& record) {
    items_ = interest_items(payments);
    record_ = &record;
    billed_.clear();
    percent_->setText(rate_field_text(record.daily_rate_percent));
    crowns_->setText(rate_field_text(record.daily_rate_crowns));
    percentButton_->setEnabled(!percent_->text().isEmpty());
    crownsButton_->setEnabled(!crowns_->text().isEmpty());
    order_->setCurrentIndex(0);
    showItems();
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    exec();
    // A blank or unreadable rate counts as 0, so that the record is written and the marking
    // question still follows.
    record.daily_rate_percent = str_to_float_or_zero(percent_->text());
    record.daily_rate_crowns = str_to_float_or_zero(crowns_->text());
    record_ = nullptr;
    return billed_;
}

void InterestItemsWindow::showItems() {
    const qint64 current = currentItem() ? currentItem()->payment.journal_row : 0;
    sort_interest_items(items_, InterestOrder(std::max(0, order_->currentIndex())));
    grid_->setRowCount(int(items_.size()));
    int currentRow = 0;
    for (int row = 0; row < items_.size(); ++row) {
        const QStringList cells = item_cells(items_[row]);
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c >= 1 && c <= 9) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (items_[row].priced()) cell->setForeground(Qt::red);
            grid_->setItem(row, c, cell);
        }
        if (items_[row].payment.journal_row == current) currentRow = row;
    }
    count_->setText(QStringLiteral("Záznamů %1").arg(items_.size()));
    if (!items_.isEmpty()) grid_->setCurrentCell(currentRow, 0);
}

InterestItem* InterestItemsWindow::currentItem() {
    const int row = grid_->currentRow();
    return row >= 0 && row < items_.size() ? &items_[row] : nullptr;
}

void InterestItemsWindow::pricePercent() {
    InterestItem* item = currentItem();
    if (!item) return;
    if (const std::optional<double> rate = typed_rate(percent_)) {
        price_by_percent(*item, *rate);
        showItems();
    }
}

void InterestItemsWindow::priceCrowns() {
    InterestItem* item = currentItem();
    if (!item) return;
    if (const std::optional<double> amount = typed_rate(crowns_)) {
        price_by_crowns(*item, *amount);
        showItems();
    }
}

void InterestItemsWindow::toggleState() {
    InterestItem* item = currentItem();
    if (!item) return;
    toggle_waived(*item);
    showItems();
}

void InterestItemsWindow::statement() {
    QList<InterestItem> ordered = items_;
    sort_interest_items(ordered, InterestOrder::CustomerInvoice);
    const ledger::FirmSetup firm = ledger::read_firm_setup(session_.ledger.database());
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->show_report(interest_statement_report(firm, session_.year(), QDateTime::currentDateTime()),
                         interest_statement_sources(ordered), objectName());
    if (previewRunner) previewRunner(*preview);
}

void InterestItemsWindow::invoices() {
    billed_ = payments_to_mark(items_);
    const QList<InterestItem> billed = items_to_invoice(items_);
    if (billed.isEmpty()) inform_user(QStringLiteral("V souboru nezůstala žádná položka pro fakturaci úroků."));
    else if (record_) header_->run(billed, *record_);
    accept();
}

} // namespace morvel::invoicing
