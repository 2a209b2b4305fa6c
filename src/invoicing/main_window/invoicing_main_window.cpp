#include "invoicing/main_window/invoicing_main_window.h"

#include "invoicing/main_window/invoicing_help_topics.h"
#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/firm/invoicing_opening.h"
#include "invoicing/core/posting/journal_transfer.h"
#include "invoicing/core/stock_billing/stock_billing_numbers.h"
#include "invoicing/main_window/invoicing_menu.h"
#include "invoicing/windows/invoicing_windows.h"
#include "ledger/core/firm/firm_choice.h"
#include "ledger/core/firm/firm_folders.h"
#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/firm_background.h"
#include "shared/widgets/firm_header.h"
#include "shared/widgets/help_window.h"
#include "shared/widgets/main_window_parts.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

namespace {

const QString kNoFirmLabel = QStringLiteral("Vyber firmu --->");


void tell(const QString& text) { inform_user(text); }

void report_error(const std::exception& error) { warn_user(QString::fromUtf8(error.what())); }

bool ask(const QString& question) { return ask_yes_no(question, program_title()); }

} // namespace

InvoicingMainWindow::InvoicingMainWindow(const QString& program_path)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm1"));
    register_invoicing_help_topics(QString::fromLatin1(metaObject()->className()));
    setWindowTitle(QStringLiteral("Morvel 340"));
    set_help_topic(this, QStringLiteral("fa"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const InvoicingAction& def : invoicing_actions())
        actions_.insert(def.name, add_menu_action(this, def.name, def.caption, [this, name = def.name] { runAction(name); }));
    buildTopBand();
    buildMenu();
    QMetaObject::connectSlotsByName(this);

    configure_module(QStringLiteral("fa"), program_path);
    session_.ledger.firm = restore_invoicing_firm(module_state());
    session_.ledger.year = 2000;
    if (session_.ledger.firm.isEmpty())
        showFirmState();
    else
        openFirm();
    setFixedSize(sizeHint().expandedTo(QSize(900, 600)));
}

void InvoicingMainWindow::buildTopBand() {
    header_ = new FirmHeader(QStringLiteral("Faktury"), this);
    header_->onChange = [this] { changeFirm(); };
    header_->onListClosed = [this] {
        if (!session_.isOpen()) showFirmState();
    };
    header_->onChosen = [this](const QString& firm) { openChosenFirm(firm); };
    layout()->addWidget(header_);
}

void InvoicingMainWindow::buildMenu() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("pnMenu"));
    body_->installEventFilter(this);
    background_ = new QLabel(body_);
    background_->setObjectName(QStringLiteral("imPozadi"));
    background_->setScaledContents(true);
    background_->setToolTip(QStringLiteral("Poklepáním si změníš obrázek pozadí"));
    background_->installEventFilter(this);
    fill_background(background_, QColor(0xD5, 0xE3, 0xFD));
    background_->lower();
    auto* grid = new QGridLayout(body_);
    grid->setContentsMargins(24, 16, 24, 16);
    grid->setHorizontalSpacing(24);
    const MenuPanel panels[] = {MenuPanel::Issued, MenuPanel::Books, MenuPanel::Other};
    const char* panel_names[] = {"pnVydane", "pnKniha", "pnRuzne"};
    QHash<int, QVBoxLayout*> columns;
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QGroupBox(panel_title(panels[i]), body_);
        panel->setObjectName(QString::fromLatin1(panel_names[i]));
        auto* column = new QVBoxLayout(panel);
        columns.insert(int(panels[i]), column);
        grid->addWidget(panel, 0, i, Qt::AlignTop);
        if (panels[i] != MenuPanel::Books) continue;
        auto* book_row = new QHBoxLayout;
        auto* book_label = new QLabel(QStringLiteral("Číslo knihy:"), panel);
        bookNumber_ = new QLineEdit(QStringLiteral("1"), panel);
        bookNumber_->setObjectName(QStringLiteral("scCisloKnihy"));
        bookNumber_->setMaxLength(1);
        bookNumber_->setValidator(new QIntValidator(1, 9, bookNumber_));
        bookNumber_->setMaximumWidth(40);
        book_label->setBuddy(bookNumber_);
        book_row->addWidget(book_label);
        book_row->addWidget(bookNumber_);
        book_row->addStretch();
        column->addLayout(book_row);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (const InvoicingAction& def : invoicing_actions()) {
        QToolButton* button = menu_action_button(body_, actions_.value(def.name));
        if (def.panel == MenuPanel::Bottom) {
            button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            bottom->addWidget(button);
        } else {
            columns.value(int(def.panel))->addWidget(button);
        }
    }
    connect(bookNumber_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool given = !text.trimmed().isEmpty();
        actions_.value(QStringLiteral("acFapAktualizace"))->setEnabled(given);
        actions_.value(QStringLiteral("acFapServisniChody"))->setEnabled(given);
    });

    auto* status = new QVBoxLayout;
    waitingLabel_ = new QLabel(body_);
    waitingLabel_->setObjectName(QStringLiteral("lbCekaNaZuctovani"));
    ledgerPlace_ = new QLabel(body_);
    ledgerPlace_->setObjectName(QStringLiteral("lbUcetnictvi"));
    status->addWidget(waitingLabel_);
    status->addWidget(ledgerPlace_);
    grid->addLayout(status, 1, 0, 1, 2, Qt::AlignBottom | Qt::AlignLeft);
    grid->addLayout(bottom, 1, 2, Qt::AlignBottom | Qt::AlignRight);
    grid->addWidget(buildTransferPanel(body_), 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(body_, 1);
}

QWidget* InvoicingMainWindow::buildTransferPanel(QWidget* parent) {
    transferPanel_ = new QWidget(parent);
    transferPanel_->setObjectName(QStringLiteral("pnPrevod"));
    auto* row = new QHBoxLayout(transferPanel_);
    auto* text = new QLabel(QStringLiteral("NAHRÁVÁM  DOSUD  ZÚČTOVANÉ  POLOŽKY."), transferPanel_);
    text->setObjectName(QStringLiteral("lbPrevod"));
    auto* interrupt = new QPushButton(QStringLiteral("přerušit"), transferPanel_);
    interrupt->setObjectName(QStringLiteral("btPrerusit"));
    // The transfer is one write that lands whole or not at all: nothing is left to interrupt.
    interrupt->setEnabled(false);
    transferProgress_ = new QProgressBar(transferPanel_);
    transferProgress_->setObjectName(QStringLiteral("pbPrevod"));
    transferProgress_->setRange(0, 0);
    row->addWidget(text);
    row->addWidget(interrupt);
    row->addWidget(transferProgress_, 1);
    transferPanel_->hide();
    return transferPanel_;
}

QString InvoicingMainWindow::firmLabelText() const { return header_->firmText(); }

void InvoicingMainWindow::runAction(const QString& name) {
    const InvoicingAction* def = find_invoicing_action(name);
    if (!def) return;
    if (def->needsFirm && !session_.isOpen()) {
        tell(QStringLiteral("Nejdříve vyberte firmu."));
        return;
    }
    ++runningActions_;
    const auto done = qScopeGuard([this] { --runningActions_; });
    try {
        if (name == QLatin1String("acKonec"))
            close();
        else if (name == QLatin1String("acFakturace"))
            runFakturace();
        else if (name == QLatin1String("acFakturaceSkladova"))
            runStockBilling();
        else if (name == QLatin1String("acZruseniSkladoveFakturace"))
            open_stock_cancellation(this, session_);
        else if (name == QLatin1String("acUrokyZProdleni"))
            open_interest_run(this, session_);
        else if (name == QLatin1String("acAktivaceOdbernihoMista"))
            open_delivery_points(this, session_);
        else if (name == QLatin1String("acArchivFaktur"))
            open_invoice_archive(this, session_);
        else if (name == QLatin1String("acNeskladovePolozky"))
            open_non_stock_items(this, session_);
        else if (name == QLatin1String("acAdresar"))
            open_invoicing_address_book(this, session_);
        else if (name == QLatin1String("acBankovniUcty"))
            open_own_bank_accounts(this, session_);
        else if (name == QLatin1String("acFapAktualizace"))
            open_book_window(this, session_, bookNumber_->text().toInt());
        else if (name == QLatin1String("acFapTisk"))
            open_book_listing(this, session_);
        else if (name == QLatin1String("acFapServisniChody"))
            open_book_service(this, session_, bookNumber_->text().toInt());
        else if (name == QLatin1String("acFapKontrolaNaUcetnictvi"))
            open_book_check(this, session_);
        else if (name == QLatin1String("acFapBankovniPrikazy"))
            open_payment_orders(this, session_);
        else if (name == QLatin1String("acRocniPrevod"))
            open_carry_over(this, session_);
        else
            show_not_available(this);
    } catch (const std::exception& error) {
        report_error(error);
    }
}

void InvoicingMainWindow::runFakturace() {
    load_code_lists(session_.ledger);
    open_issued_invoice(this, session_);
    refreshWaitingCount();
}

void InvoicingMainWindow::runStockBilling() {
    open_stock_billing(this, session_);
    refreshWaitingCount();
}

void InvoicingMainWindow::openFirm() {
    setEnabled(false);
    show_splash(QStringLiteral("Otevírám firmu %1...").arg(session_.firm()));
    const ledger::OpeningDialogue dialogue{
        [](const QString& text) { tell(text); },
        [](const QString& question) { return ask(question); },
        [](const QString& status) {
            if (!status.isEmpty()) show_splash(status);
        },
    };
    try {
        const InvoicingOpening opening = open_invoicing_firm(session_, dialogue);
        const QPixmap picture(session_.backgroundPicture);
        if (!picture.isNull()) background_->setPixmap(picture);
        if (opening.endProgram) {
            endRequested_ = true;
            QTimer::singleShot(0, this, &QWidget::close);
        }
    } catch (const std::exception& error) {
        report_error(error);
    }
    if (!session_.isOpen()) {
        session_.ledger.firm.clear();
        module_state().current_firm.clear();
    }
    if (isVisible()) hide_splash();
    setEnabled(true);
    showFirmState();
}

void InvoicingMainWindow::showFirmState() {
    const bool open = session_.isOpen();
    header_->setFirmText(open ? session_.ledger.firmLabel : kNoFirmLabel);
    ledgerPlace_->setText(open ? session_.ledgerPlaceText() : QString());
    waitingLabel_->clear();
}

void InvoicingMainWindow::refreshWaitingCount() {
    if (!session_.isOpen()) return;
    const QString folder = session_.invoicingFolder();
    waitingLabel_->setText(provisional_journal_exists(folder)
                               ? QStringLiteral("Nepřevedených faktur do účetnictví: %1")
                                     .arg(provisional_journal_rows(folder))
                               : QStringLiteral("Všechny faktury byly převedeny do účetnictví."));
}

void InvoicingMainWindow::changeFirm() {
    // A window of the firm still working (its invoice before posting) must never find it closed.
    if (runningActions_ > 0) {
        tell(QStringLiteral("Firmu nelze změnit, dokud je otevřené okno této firmy."));
        return;
    }
    const QString previous = session_.firm();
    const QStringList firms =
        ledger::list_firm_folders(module_state().data_root, [] { QApplication::processEvents(); });
    // Until a firm is picked every firm action answers as without a firm.
    saveControlRecord();
    session_.close();
    session_.ledger.firm.clear();
    module_state().current_firm.clear();
    header_->openFirmList(firms, previous);
}

void InvoicingMainWindow::openChosenFirm(const QString& firm) {
    try {
        ledger::choose_current_firm(module_state(), firm);
    } catch (const std::exception& error) {
        report_error(error);
    }
    session_.ledger.firm = firm;
    openFirm();
}

void InvoicingMainWindow::saveControlRecord() {
    if (!session_.isOpen()) return;
    session_.issued = save_issued_invoice_record(session_.invoicingFolder(), session_.issued);
    session_.stock = save_stock_invoicing_record(session_.invoicingFolder(), session_.stock);
}

void InvoicingMainWindow::offerTransfer() {
    if (!session_.isOpen() || !provisional_journal_exists(session_.invoicingFolder())) return;
    if (!ask(QStringLiteral("Zúčtované položky převést do účetnictví?"))) return;
    transferPanel_->show();
    QApplication::processEvents();
    TransferRequest request;
    request.invoicingFolder = session_.invoicingFolder();
    request.ledgerFolder = session_.ledgerFolder();
    request.targetLedgerFolder = session_.mainComputerFolder;
    request.year = session_.year();
    request.now = DateValue::now();
    const TransferOutcome outcome = transfer_provisional_journal(request);
    transferPanel_->hide();
    if (!outcome.transferred()) tell(outcome.message);
}

void InvoicingMainWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        // A record that cannot be written does not keep the waiting rows from the ledger.
        for (const auto& step : {std::function<void()>([this] { saveControlRecord(); }),
                                 std::function<void()>([this] {
                                     if (!endRequested_) offerTransfer();
                                 })}) {
            try {
                step();
            } catch (const std::exception& error) {
                report_error(error);
            }
        }
    }
    event->accept();
}

void InvoicingMainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hide_splash();
    if (!centred_ && screen()) {
        move(screen()->availableGeometry().center() - rect().center());
        centred_ = true;
    }
}

bool InvoicingMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) background_->setGeometry(body_->rect());
    if (watched == background_ && event->type() == QEvent::MouseButtonDblClick && session_.isOpen()) {
        choose_firm_background(background_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace morvel::invoicing
