#include "invoicing/windows/received/service_window.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/received/book_filter.h"
#include "invoicing/core/received/book_service.h"
#include "invoicing/core/received/received_book.h"
#include "invoicing/windows/received/book_grid.h"
#include "invoicing/windows/received/received_fields.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::invoicing {

ServiceWindow::ServiceWindow(InvoicingSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm32"));
    setWindowTitle(window_caption(QStringLiteral("Servisní chody pro faktury přijaté")));
    set_help_topic(this, QStringLiteral("fa_kniha_faktur"));
    auto* layout = new QVBoxLayout(this);
    lbKniha_ = new QLabel(this);
    lbKniha_->setObjectName(QStringLiteral("lbKniha"));
    layout->addWidget(lbKniha_);
    grid_ = new BookGrid(QStringLiteral("DBGrid1"), true, this);
    layout->addWidget(grid_, 1);
    auto* controls = new QGridLayout;
    const auto button = [&](const char* name, const QString& text, int row, int column) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        controls->addWidget(b, row, column);
        return b;
    };
    QPushButton* renumber = button("btSrovnat", QStringLiteral("Srovnat číselnou řadu"), 0, 0);
    QPushButton* block = button("btBlokovat", QStringLiteral("Blokovat záznamy"), 0, 1);
    QPushButton* unblock = button("btOdblokovat", QStringLiteral("Odblokovat záznamy"), 0, 2);
    edZa_ = digits_edit(this, "edZaCislem", 6);
    edPocet_ = digits_edit(this, "edPocet", 3);
    add_labelled(controls, 1, 0, QStringLiteral("Za pořadovým číslem"), edZa_);
    add_labelled(controls, 1, 2, QStringLiteral("Přidat záznamů"), edPocet_);
    btProstor_ = button("btProstor", QStringLiteral("Vytvořit prostor"), 1, 4);
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"), 0, 5);
    back->setShortcut(QKeySequence(Qt::Key_Escape));
    controls->setColumnStretch(6, 1);
    layout->addLayout(controls);

    const auto follow = [this] {
        btProstor_->setEnabled(!edZa_->text().trimmed().isEmpty() && edPocet_->text().trimmed().toInt() > 0);
    };
    connect(edZa_, &QLineEdit::textChanged, this, follow);
    connect(edPocet_, &QLineEdit::textChanged, this, follow);
    follow();
    connect(renumber, &QPushButton::clicked, this,
            [this] { run([this] { return renumber_book(*session_.db, book_, session_.year()); }); });
    connect(btProstor_, &QPushButton::clicked, this, [this] {
        run([this] {
            return make_room_in_book(*session_.db, book_, session_.year(), edZa_->text().toInt(), edPocet_->text().toInt());
        });
    });
    connect(block, &QPushButton::clicked, this, [this] { run([this] { return block_book(*session_.db, book_, true); }); });
    connect(unblock, &QPushButton::clicked, this, [this] { run([this] { return block_book(*session_.db, book_, false); }); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    style_form(this);
    resize(1200, 640);
}

void ServiceWindow::open_book(int book) {
    book_ = book;
    ensure_book(*session_.db, book);
    lbKniha_->setText(QStringLiteral("Pro knihu %1").arg(book));
    reload();
}

void ServiceWindow::reload() {
    grid_->show_rows(read_book(*session_.db, book_, BookFilter{}, session_.year()));
    grid_->go_to_last();
    grid_->setFocus();
}

void ServiceWindow::run(const std::function<QString()>& service) {
    QString message;
    try {
        message = service();
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    reload();
    inform_user(message);
}

} // namespace morvel::invoicing
