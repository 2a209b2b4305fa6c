#include "payroll/windows/payments/payment_orders_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/bank_record.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/payments/payment_order_pages.h"
#include "payroll/core/payments/collecting_fees.h"
#include "payroll/core/payments/own_accounts.h"
#include "payroll/core/payments/payment_book.h"
#include "payroll/windows/payments/own_accounts_picker.h"
#include "payroll/core/prints/deduction_breakdown_print.h"
#include "platform/path_resolver.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/bank_files/bank_file_fields.h"
#include "shared/core/bank_files/bank_file_names.h"
#include "shared/core/keyring_secrets.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "platform/store/database.h"
#include "payroll/main_window/payroll_main_window.h"
#include "shared/core/text_format.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/missing_folder_offer.h"
#include "shared/widgets/task_windows.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QTabWidget>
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
    try {
        SecretStore& secrets = run_secrets();
        PaymentEntries entries = payment_entries_of(s.payroll_folder, s.firm, secrets);
        entries.insert(QStringLiteral("waldviertler_jmeno_souboru"),
                       bank_files::waldviertler_pattern_for_today(entries.value(QStringLiteral("waldviertler_jmeno_souboru")),
                                                                  QDate::currentDate()));
        entries.insert(QStringLiteral("firma"), s.firm_name);
        const BankRecord record = BankRecord::load_or_defaults(bank_record_path(s.payroll_folder));
        const PaymentOutput page = output_of_page_byte(record.page);
        window.prepare(s.payroll_folder, context, payment_order_items(s.settings, s.lookups.columnNames()), s.firm_label,
                       entries, page);
        window.setInvoicingFolder(s.invoicing_folder);
        window.setFirm(firm_of(s));
        const PaymentEntries shown = window.entries();
        window.exec();
        // A window only looked at writes nothing, not even the day's file name or due date it proposed.
        if (window.entries() != shown || window.currentPage() != page)
            save_payment_entries(s.payroll_folder, s.firm, window.entries(), window.currentPage(), secrets);
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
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

    auto* choices = new QHBoxLayout;
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("Edit91"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("Edit92"));
    for (QLineEdit* e : {from_, to_}) {
        e->setMaxLength(6);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    }
    auto* fromLabel = new QLabel(QStringLiteral("Srážky pracovníků &od"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("&do"), this);
    toLabel->setBuddy(to_);
    sort_ = new QComboBox(this);
    sort_->setObjectName(QStringLiteral("scTrideni"));
    sort_->addItems({QStringLiteral("bankou, účtem"), QStringLiteral("částkou")});
    auto* sortLabel = new QLabel(QStringLiteral("&Třídit"), this);
    sortLabel->setBuddy(sort_);
    split_ = new QComboBox(this);
    split_->setObjectName(QStringLiteral("scRozepsat"));
    split_->addItems({QStringLiteral("s původními účty"), QStringLiteral("se sběrným účtem")});
    auto* splitLabel = new QLabel(QStringLiteral("&Rozpis"), this);
    splitLabel->setBuddy(split_);
    auto* breakdown = new QPushButton(QStringLiteral("Rozepsat"), this);
    breakdown->setObjectName(QStringLiteral("Button10"));
    breakdown->setAutoDefault(false);
    connect(breakdown, &QPushButton::clicked, this, &PaymentOrdersWindow::printBreakdown);
    for (QWidget* w : std::initializer_list<QWidget*>{fromLabel, from_, toLabel, to_, sortLabel, sort_, splitLabel, split_})
        choices->addWidget(w);
    choices->addStretch();
    choices->addWidget(breakdown);
    layout->addLayout(choices);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnSoubory"));
    pages_ = std::make_unique<PaymentOrderPages>(tabs, panel);
    layout->addWidget(tabs);
    layout->addWidget(panel);
    const auto pickers = pages_->accountPickers();
    for (auto it = pickers.cbegin(); it != pickers.cend(); ++it)
        connect(it->button, &QPushButton::clicked, this, [this, page = it.key()] { pickAccount(PaymentOutput(page)); });
    for (int o = 0; o < payment_output_count; ++o) {
        QPushButton* create = pages_->createButton(PaymentOutput(o));
        connect(create, &QPushButton::clicked, this, [this, o] { this->create(PaymentOutput(o)); });
        
    }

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
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(status_);
    resize(1000, 900);
}

PaymentOrdersWindow::~PaymentOrdersWindow() = default;

void PaymentOrdersWindow::prepare(const QString& payroll_folder, const GatheringContext& context,
                                  std::vector<PaymentOrderItem> items, const QString& firm_label,
                                  const PaymentEntries& entries, PaymentOutput page) {
    pages_->show(entries);
    // Entries of one order only start afresh, as the window's first opening has them.
    if (pages_->edit(QStringLiteral("splatnost"))->text().isEmpty())
        pages_->edit(QStringLiteral("splatnost"))->setText(context.today.toString(QStringLiteral("d.M.yyyy")));
    if (pages_->edit(QStringLiteral("v_dne"))->text().isEmpty()) pages_->edit(QStringLiteral("v_dne"))->setText(QStringLiteral("V "));
    pages_->select(page);
    firm_name_ = entries.value(QStringLiteral("firma"));
    payroll_folder_ = payroll_folder;
    context_ = context;
    items_ = std::move(items);
    setWindowTitle(window_caption(orders_caption, firm_label));
    month_->setText(QStringLiteral("Měsíc: %1").arg(context.month, 2, 10, QLatin1Char('0')));
    items_list_->clear();
    for (const PaymentOrderItem& item : items_) items_list_->addItem(item.line());
    items_list_->setCurrentRow(0);
    status_->setText(payment_orders_status(firm_label, items_));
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
        showGathering(gather_payment_order(payroll, rangedContext(), items_));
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

PaymentEntries PaymentOrdersWindow::entries() const {
    PaymentEntries out = pages_->entries();
    out.insert(QStringLiteral("firma"), firm_name_);
    return out;
}

PaymentOutput PaymentOrdersWindow::currentPage() const { return pages_->current(); }

GatheringContext PaymentOrdersWindow::rangedContext() const {
    GatheringContext c = context_;
    // A blank limit is the first or the last employee.
    c.first_employee = from_->text().isEmpty() ? 1 : from_->text().toInt();
    c.last_employee = to_->text().isEmpty() ? 999999 : to_->text().toInt();
    const PaymentEntries e = pages_->entries();
    c.collecting_account = e.value(QStringLiteral("soubor_cs_sberny_ucet")).trimmed();
    c.savings_organisation = e.value(QStringLiteral("soubor_cs_cislo_organizace")).trimmed();
    return c;
}

std::optional<QList<bank_files::PaymentOrderLine>> PaymentOrdersWindow::gatherFor(PaymentOutput output) {
    const bool order_kind = output == PaymentOutput::Print || output == PaymentOutput::Book;
    if (std::none_of(items_.begin(), items_.end(), [](const PaymentOrderItem& i) { return i.chosen; })) {
        payroll_messages().inform(order_kind ? QStringLiteral("Nevybrali jste žádnou položku pro tisk bankovního příkazu.")
                                             : QStringLiteral("Nevybrali jste žádnou položku pro textový soubor."));
        items_list_->setFocus();
        return std::nullopt;
    }
    if (output == PaymentOutput::Diskette) {
        if (const QString refusal = diskette_refusal(items_); !refusal.isEmpty()) {
            payroll_messages().inform(refusal);
            return std::nullopt;
        }
    }
    std::optional<PaymentEntryFault> fault;
    if (output == PaymentOutput::Book) {
        store::Database invoicing(resolve_path(invoicing_folder_));
        fault = payment_book_fault(entries(), invoicing, invoicing_folder_);
    } else {
        fault = payment_output_fault(output, entries(), QDate::currentDate().year());
    }
    if (fault) {
        payroll_messages().inform(fault->message);
        if (QLineEdit* edit = pages_->edit(fault->entry)) {
            // A folder that is gone: the outputs folder is offered, for the clerk to confirm.
            if (fault->entry.endsWith(QLatin1String("soubor"))) offer_outputs_folder(edit);
            edit->setFocus();
        }
        return std::nullopt;
    }
    store::Database payroll(payroll_folder_);
    last_ = gather_payment_order(payroll, rangedContext(), items_);
    showGathering(last_);
    if (!last_.errors.isEmpty()) return std::nullopt;
    // The diskette spreads the collecting account's items; the other outputs pay the payments.
    QList<bank_files::PaymentOrderLine> lines =
        output == PaymentOutput::Diskette ? last_.collecting.lines() : last_.payments.lines();
    if (lines.isEmpty()) {
        payroll_messages().inform(QStringLiteral("Pro zadanou volbu není ve mzdách žádná položka pro tisk bankovního příkazu."));
        return std::nullopt;
    }
    const bool pays_now = output != PaymentOutput::Diskette && output != PaymentOutput::Book;
    if (pays_now && !last_.collecting.lines().isEmpty()) lines = withCollectingFees(lines);
    if (sort_->currentIndex() == 1) lines = sorted_by_amount(lines);
    return lines;
}

void PaymentOrdersWindow::create(PaymentOutput output) {
    for (int o = 0; o < payment_output_count; ++o) pages_->createButton(PaymentOutput(o))->setEnabled(false);
    try {
        if (const auto lines = gatherFor(output)) {
            if (output == PaymentOutput::Print) {
                print(*lines);
            } else if (output == PaymentOutput::Book) {
                enterIntoBook();
            } else if (output == PaymentOutput::Diskette) {
                QStringList cover;
                payroll_messages().inform(write_savings_bank_diskette(entries(), *lines, &cover).message);
                show_report_print(this, savings_bank_cover_report(), savings_bank_cover_sources(cover), objectName());
            } else
                payroll_messages().inform(
                    write_payment_file(output, entries(), *lines, context_.month, context_.year, QDateTime::currentDateTime())
                        .message);
        }
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
    for (int o = 0; o < payment_output_count; ++o) pages_->createButton(PaymentOutput(o))->setEnabled(true);
}

QList<bank_files::PaymentOrderLine> PaymentOrdersWindow::withCollectingFees(const QList<bank_files::PaymentOrderLine>& lines) {
    const PaymentEntries e = entries();
    const qsizetype index = collecting_payment_index(lines, e.value(QStringLiteral("soubor_cs_sberny_ucet")));
    if (index < 0) {
        payroll_messages().inform(QStringLiteral("Závažná chyba - sem by neměl program nikdy dojít."));
        return lines;
    }
    const QString inside_fee = e.value(QStringLiteral("soubor_cs_sazebnik_cp"));
    const QString other_fee = e.value(QStringLiteral("soubor_cs_sazebnik_banky"));
    const CollectingFees fees = collecting_fees(last_.collecting.lines(), inside_fee, other_fee);
    const auto fee_text = [](const QString& typed) { return bank_files::hellers_text(std::llround(typed_fee(typed) * 100)); };
    const QString state =
        QStringLiteral("Platba na sběrný účet: %1 Kč\nPro Českou spořitelnu: %2 = %3 Kč\nDo jiných bank: %4 = %5 Kč\n"
                       "Zvýšená platba: %6 Kč\n\n")
            .arg(bank_files::hellers_text(lines[index].hellers), items_at_fee(fees.inside, fee_text(inside_fee)),
                 bank_files::hellers_text(fees.inside_hellers), items_at_fee(fees.other, fee_text(other_fee)),
                 bank_files::hellers_text(fees.other_hellers), bank_files::hellers_text(lines[index].hellers + fees.hellers()));
    const QString caption = QStringLiteral("Poplatky spořitelny");
    if (ask_yes_no(state + QStringLiteral("Chcete pokračovat podle varianty číslo 1?\n\n(Zadáte-li \"NE\", bude Vám "
                                          "nabídnuta varianta číslo 2.)"),
                   caption))
        return with_collecting_fees(lines, index, fees.hellers(), FeeVariant::Raise);
    if (ask_yes_no(QStringLiteral("Chcete pokračovat podle varianty číslo 2?\n\n(Zadáte-li \"NE\", bude program "
                                  "pokračovat podle varianty číslo 3.)"),
                   caption))
        return with_collecting_fees(lines, index, fees.hellers(), FeeVariant::Separate);
    return lines;
}

void PaymentOrdersWindow::pickAccount(PaymentOutput page) {
    const PaymentOrderPages::AccountPicker picker = pages_->accountPickers().value(int(page));
    try {
        store::Database invoicing(resolve_path(invoicing_folder_));
        const OwnAccountsChoice choice = own_accounts_to_pay_from(invoicing, picker.bank_code, picker.bank_text);
        if (!choice.refusal.isEmpty()) {
            payroll_messages().inform(choice.refusal);
            return;
        }
        if (!picker_) picker_ = new OwnAccountsPicker(this);
        const auto chosen = picker_->choose(choice.accounts);
        if (!chosen) return;
        pages_->accountEdit(page)->setText(chosen->account.trimmed().left(20));
        // The printed order names the payer's bank by its code as well.
        if (page == PaymentOutput::Print) pages_->edit(QStringLiteral("tisk_kod_banky"))->setText(chosen->bankCodeText());
        pages_->accountEdit(page)->setFocus();
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

void PaymentOrdersWindow::printBreakdown() {
    if (std::none_of(items_.begin(), items_.end(),
                     [](const PaymentOrderItem& i) { return i.chosen && i.kind == PaymentOrderItem::Kind::Deduction; })) {
        payroll_messages().inform(QStringLiteral("Nevybrali jste žádnou položku pro rozpis."));
        items_list_->setFocus();
        return;
    }
    try {
        store::Database payroll(payroll_folder_);
        const GatheringContext context = rangedContext();
        const PaymentEntries e = entries();
        const BreakdownHeading heading{breakdown_title(breakdown_due_date(currentPage(), e)),
                                       breakdown_restriction(context, items_), breakdown_bank_line(currentPage(), e)};
        show_report_print(this, deduction_breakdown_report(),
                          deduction_breakdown_sources(deduction_breakdown(payroll, context, items_, split_->currentIndex() == 1),
                                                      heading, firm_, context_.year, QDateTime::currentDateTime()),
                          objectName());
    } catch (const std::exception& ex) {
        payroll_messages().error(QString::fromUtf8(ex.what()));
    }
}

void PaymentOrdersWindow::enterIntoBook() {
    const PaymentEntries e = entries();
    const int book = e.value(QStringLiteral("kniha_cislo")).toInt();
    const QString due = e.value(QStringLiteral("kniha_splatnost")).trimmed();
    store::Database invoicing(resolve_path(invoicing_folder_));
    store::Database payroll(payroll_folder_);
    const int twice = payments_already_in_book(invoicing, book, last_.gathered, context_.year, context_.month);
    if (twice > 0 &&
        !ask_yes_no(QStringLiteral("V knize %1 už je %2 plateb tohoto měsíce. Zapsat platby znovu?").arg(book).arg(twice),
                    QStringLiteral("Zápis do knihy")))
        return;
    const int written = enter_payments_into_book(invoicing, book, payroll, last_.gathered, context_.year, context_.month,
                                                 QDate(2000 + due.mid(4, 2).toInt(), due.mid(2, 2).toInt(), due.left(2).toInt()),
                                                 context_.today);
    payroll_messages().inform(QStringLiteral("Celková suma zapsaných plateb činí %1 Kč.")
                                  .arg(bank_files::hellers_text(last_.payments.total_hellers())));
    const bool social = std::any_of(items_.begin(), items_.end(), [](const PaymentOrderItem& i) {
        return i.kind == PaymentOrderItem::Kind::Social && i.chosen;
    });
    if (social && last_.social_amount < 0)
        payroll_messages().inform(QStringLiteral("Vystavte inkasní příkaz na inkaso sociálního pojištění\nna částku %1 Kč.")
                                      .arg(format_grouped(-last_.social_amount)));
    payroll_messages().inform(QStringLiteral("Počet zapsaných položek v knize faktur: %1").arg(written));
}

void PaymentOrdersWindow::print(const QList<bank_files::PaymentOrderLine>& lines) {
    payroll_messages().inform(payments_total_text(lines));
    show_report_print(this, bank_files::bank_order_report(), bank_files::bank_order_sources(lines, printed_order_header(entries())),
                      objectName());
    const auto chosen = [&](PaymentOrderItem::Kind kind) {
        return std::any_of(items_.begin(), items_.end(), [&](const PaymentOrderItem& i) { return i.kind == kind && i.chosen; });
    };
    if (chosen(PaymentOrderItem::Kind::Social) && last_.social_amount < 0)
        payroll_messages().inform(QStringLiteral("Vystavte inkasní příkaz na inkaso sociálního pojištění\nna částku %1 Kč.")
                                      .arg(format_grouped(-last_.social_amount)));
    if (chosen(PaymentOrderItem::Kind::Tax) && last_.advance_tax < 0)
        payroll_messages().inform(QStringLiteral("Napište žádost na FÚ o poukázání chybějící částky\nza vyplacené měsíční "
                                                 "daňové bonusy ve výši %1 Kč.")
                                      .arg(format_grouped(-last_.advance_tax)));
}

void register_payment_orders() { register_hub_output(QStringLiteral("Button14"), open_payment_orders); }

} // namespace morvel::payroll
