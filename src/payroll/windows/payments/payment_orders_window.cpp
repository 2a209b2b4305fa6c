#include "payroll/windows/payments/payment_orders_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "platform/store/database.h"
#include "payroll/main_window/payroll_main_window.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/task_windows.h"

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString orders_caption = QStringLiteral("Bankovní příkazy");

// Enter and Space choose or leave the current item instead of moving on.
class ItemToggleKeys : public QObject {
public:
    ItemToggleKeys(PaymentOrdersWindow* window) : QObject(window), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
        window_->toggleItem(window_->itemList()->currentRow());
        return true;
    }

private:
    PaymentOrdersWindow* window_;
};

QListWidget* fixed_pitch_list(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return list;
}

QString payment_text(const bank_files::PaymentOrderLine& p) {
    return QStringLiteral("%1/%2  VS %3  KS %4  SS %5  %6  %7")
        .arg(p.account.leftJustified(20), p.bank_code, p.variable_symbol.leftJustified(10), p.constant_symbol.leftJustified(4),
             p.specific_symbol.leftJustified(10), format_grouped(p.hellers / 100.0).rightJustified(14), p.payee_text);
}

void open_payment_orders(MonthlyOutputsWindow& hub) {
    if (!hub.monthTablesFound()) return;
    PayrollSession& s = hub.session();
    GatheringContext context;
    context.year = s.year;
    context.month = hub.month();
    context.settings = s.settings;
    context.statutory = s.statutory;
    context.payees = BankRecord::load_or_defaults(bank_record_path(s.payroll_folder)).payees;
    context.firm_ico = firm_of(s).ico.trimmed();
    auto& window = hub.windows().get<PaymentOrdersWindow>();
    window.prepare(s.payroll_folder, context, payment_order_items(s.settings, s.lookups.columnNames()), s.firm_label);
    window.exec();
}

} // namespace

PaymentOrdersWindow::PaymentOrdersWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm41"));
    setWindowTitle(window_caption(orders_caption));
    set_help_topic(this, QStringLiteral("mz_bankovni_prikazy"));
    auto* layout = new QVBoxLayout(this);
    month_ = new QLabel(this);
    month_->setObjectName(QStringLiteral("lbMesic"));
    layout->addWidget(month_);

    auto* items_label = new QLabel(QStringLiteral("&Položky příkazu (Enter, mezerník nebo dvojklik vybere či zruší)"), this);
    items_list_ = fixed_pitch_list("ListBox1", this);
    items_label->setBuddy(items_list_);
    items_list_->installEventFilter(new ItemToggleKeys(this));
    connect(items_list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { toggleItem(items_list_->row(item)); });
    layout->addWidget(items_label);
    layout->addWidget(items_list_, 1);

    gather_ = new QPushButton(QStringLiteral("&Sestavit platby"), this);
    gather_->setObjectName(QStringLiteral("btSestavit"));
    connect(gather_, &QPushButton::clicked, this, &PaymentOrdersWindow::gatherChosen);
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {gather_, back}) b->setAutoDefault(false);

    auto* payments_label = new QLabel(QStringLiteral("Pl&atby"), this);
    payments_list_ = fixed_pitch_list("ListBox11", this);
    payments_label->setBuddy(payments_list_);
    layout->addWidget(payments_label);
    layout->addWidget(payments_list_, 2);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lbCelkem"));
    layout->addWidget(total_);
    errors_list_ = fixed_pitch_list("ListBox2", this);
    errors_list_->setAccessibleName(QStringLiteral("Chyby"));
    errors_list_->hide();
    layout->addWidget(errors_list_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(gather_);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(1000, 720);
}

void PaymentOrdersWindow::prepare(const QString& payroll_folder, const GatheringContext& context,
                                  std::vector<PaymentOrderItem> items, const QString& firm_label) {
    payroll_folder_ = payroll_folder;
    context_ = context;
    items_ = std::move(items);
    setWindowTitle(window_caption(orders_caption, firm_label));
    month_->setText(QStringLiteral("Měsíc: %1").arg(context.month, 2, 10, QLatin1Char('0')));
    items_list_->clear();
    for (const PaymentOrderItem& item : items_) items_list_->addItem(item.line());
    items_list_->setCurrentRow(0);
    showGathering({});
    total_->clear();
    items_list_->setFocus();
}

void PaymentOrdersWindow::toggleItem(int row) {
    if (row < 0 || row >= int(items_.size())) return;
    items_[row].chosen = !items_[row].chosen;
    items_list_->item(row)->setText(items_[row].line());
}

void PaymentOrdersWindow::gatherChosen() {
    if (std::none_of(items_.begin(), items_.end(), [](const PaymentOrderItem& i) { return i.chosen; })) {
        payroll_messages().inform(QStringLiteral("Nevybrali jste žádnou položku pro tisk bankovního příkazu."));
        items_list_->setFocus();
        return;
    }
    try {
        store::Database payroll(payroll_folder_);
        showGathering(gather_payment_order(payroll, context_, items_));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void PaymentOrdersWindow::showGathering(const PaymentGathering& gathering) {
    payments_list_->clear();
    errors_list_->clear();
    errors_list_->addItems(gathering.errors);
    errors_list_->setVisible(!gathering.errors.isEmpty());
    if (!gathering.errors.isEmpty()) {
        total_->setText(QStringLiteral("Platby nelze sestavit, chybí údaje uvedené níže."));
        return;
    }
    for (const auto& p : gathering.payments.lines()) payments_list_->addItem(payment_text(p));
    total_->setText(gathering.payments.lines().isEmpty()
                        ? QStringLiteral("Pro zadanou volbu není ve mzdách žádná položka pro tisk bankovního příkazu.")
                        : QStringLiteral("Celková suma odeslaných plateb činí %1 Kč.")
                              .arg(format_grouped(gathering.payments.total_hellers() / 100.0)));
}

void register_payment_orders() { register_hub_output(QStringLiteral("Button14"), open_payment_orders); }

} // namespace morvel::payroll
