#include "stock/windows/stock_exchange_window.h"

#include "shared/core/accounting_values.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"
#include "stock/core/exchange/stock_exchange.h"
#include "stock/windows/plain_button.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace morvel::stock {

StockExchangeWindow::StockExchangeWindow(StockSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm37"));
    set_help_topic(this, QStringLiteral("za_dohrani"));
    auto* layout = new QGridLayout(this);
    auto* note = new QLabel(QStringLiteral("Dohráním souborů dochází k přihrání položek ceníku a pohybů. "
                                           "Před spuštěním akce zazálohujte data."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note, 0, 0, 1, 3);
    auto* label = new QLabel(QStringLiteral("Složka"), this);
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("edSlozka"));
    label->setBuddy(folder_);
    layout->addWidget(label, 1, 0);
    layout->addWidget(folder_, 1, 1, 1, 2);
    export_ = plain_button(this, QStringLiteral("btExport"), QStringLiteral("Export"));
    export_->setToolTip(QStringLiteral("Z počítače se na flešku zkopíruje Ceník a Pohyby. Původní soubory v počítači "
                                       "zůstávají beze změny."));
    merge_ = plain_button(this, QStringLiteral("btDohrani"), QStringLiteral("Dohrání"));
    merge_->setToolTip(QStringLiteral("Soubory na flešce nebo v síti se přidají ke stávajícím souborům v počítači."));
    auto* back = plain_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    layout->addWidget(export_, 2, 0);
    layout->addWidget(merge_, 2, 1);
    layout->addWidget(back, 2, 2);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lbStav"));
    status_->setWordWrap(true);
    layout->addWidget(status_, 3, 0, 1, 3);
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, [this] { enableActions(); });
    connect(export_, &QPushButton::clicked, this, [this] { exportFiles(); });
    connect(merge_, &QPushButton::clicked, this, [this] { mergeFiles(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 220);
}

void StockExchangeWindow::enableActions() {
    const bool exists = !folder_->text().trimmed().isEmpty() && QFileInfo(folder_->text().trimmed()).isDir();
    export_->setEnabled(exists);
    merge_->setEnabled(exists);
}

void StockExchangeWindow::open_exchange() {
    setWindowTitle(session_.caption(QStringLiteral("Dohrání souborů")));
    folder_->setText(read_accounting_value(exchange_folder_setting, QStringLiteral("X:\\"), session_.ledgerFolder));
    status_->clear();
    enableActions();
    timer_->start();
    style_form(this);
    exec();
}

void StockExchangeWindow::done(int result) {
    timer_->stop();
    try {
        write_changed_accounting_values({{exchange_folder_setting, folder_->text()}}, QStringLiteral("X:\\"),
                                        session_.ledgerFolder);
    } catch (const std::exception&) {
        // The folder is only remembered for the next time; closing goes on.
    }
    QDialog::done(result);
}

void StockExchangeWindow::exportFiles() {
    if (!ask_yes_no(QStringLiteral("Soubory v cílové složce budou přepsány. Pokračovat?"), QStringLiteral("VAROVÁNÍ")))
        return;
    status_->setText(QStringLiteral("Čekejte..."));
    QApplication::processEvents();
    try {
        export_stock_files(session_.database(), folder_->text().trimmed());
        status_->setText(QStringLiteral("HOTOVO"));
    } catch (const std::exception& e) {
        status_->setText(QStringLiteral("Export se nezdařil."));
        warn_user(QString::fromUtf8(e.what()));
    }
}

void StockExchangeWindow::mergeFiles() {
    if (!ask_yes_no(QStringLiteral("Ze zdrojové složky budou přidány položky Ceníku a Pohyby. Pokračovat?"),
                    QStringLiteral("VAROVÁNÍ")))
        return;
    status_->setText(QStringLiteral("Čekejte..."));
    QApplication::processEvents();
    try {
        const StockMergeOutcome out = merge_stock_files(session_.database(), folder_->text().trimmed());
        status_->setText(QStringLiteral("HOTOVO - přidáno položek ceníku: %1, pohybů: %2").arg(out.cards).arg(out.movements));
    } catch (const std::exception& e) {
        status_->setText(QStringLiteral("Dohrání se nezdařilo, nic nebylo přidáno."));
        warn_user(QString::fromUtf8(e.what()));
    }
}

} // namespace morvel::stock
