#include "ledger/windows/costs/foreign_currency_window.h"

#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/books/book_texts.h"
#include "ledger/core/costs/foreign_currency_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/windows/costs/cost_window_parts.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::ledger {

CurrencyEntriesWindow::CurrencyEntriesWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm77"));
    setWindowTitle(window_caption(QStringLiteral("Přehled účtovaných položek v cizí měně")));
    auto* layout = new QVBoxLayout(this);
    filter_ = new QLabel(this);
    filter_->setObjectName(QStringLiteral("Label_omezeni"));
    layout->addWidget(filter_);
    grid_ = new QTableWidget(0, 14, this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Poř.č."), QStringLiteral("měs."), QStringLiteral("rok"),
                                      QStringLiteral("dávka"), QStringLiteral("datum"), QStringLiteral("doklad"),
                                      QStringLiteral("SU"), QStringLiteral("AU"), QStringLiteral("střed."),
                                      QStringLiteral("měna"), QStringLiteral("MÁ  DÁTI"), QStringLiteral("DAL"),
                                      QStringLiteral("číslo faktury"), QStringLiteral("t e x t")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->setMinimumSize(1000, 400);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Třídění"), this));
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("RadioGroup1"));
    order_->setAccessibleName(QStringLiteral("Třídění"));
    order_->addItems(currency_order_names());
    connect(order_, &QComboBox::currentIndexChanged, this, &CurrencyEntriesWindow::setOrder);
    buttons->addWidget(order_);
    auto* print = make_button(this, QStringLiteral("Button1"), QStringLiteral("Tisk"));
    connect(print, &QPushButton::clicked, this, [this] {
        preview_cost_print(this, currency_entries_report(),
                           currency_entries_sources(entries_, description_, order_->currentText(),
                                                    read_firm_setup(session_.database()), session_.year),
                           objectName());
    });
    buttons->addWidget(print);
    buttons->addStretch();
    auto* back = make_button(this, QStringLiteral("Button2"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void CurrencyEntriesWindow::setEntries(const QList<CurrencyEntry>& entries, const QString& description) {
    entries_ = entries;
    description_ = description;
    filter_->setText(description);
    order_->setCurrentIndex(0);
    setOrder(0);
}

void CurrencyEntriesWindow::setOrder(int order) {
    sort_currency_entries(entries_, order);
    grid_->setRowCount(int(entries_.size()));
    for (int r = 0; r < entries_.size(); ++r) {
        const CurrencyEntry& e = entries_[r];
        const QString cells[] = {QString::number(e.item),
                                 QString::number(e.month),
                                 QString::number(e.year),
                                 QString::number(e.batch),
                                 e.date.toString(QStringLiteral("d.M.yyyy")),
                                 QString::number(e.document),
                                 QString::number(e.su),
                                 QString::number(e.au),
                                 QString::number(e.centre),
                                 e.currency,
                                 amount_or(e.md, QStringLiteral("...")),
                                 amount_or(e.dal, QStringLiteral("...")),
                                 e.invoice ? QString::number(qint64(e.invoice)) : QString(),
                                 e.text};
        for (int c = 0; c < 14; ++c)
            grid_->setItem(r, c, read_only_cell(cells[c], c == 9 || c == 13 ? Qt::AlignLeft : Qt::AlignRight, true));
    }
    if (!entries_.isEmpty()) grid_->selectRow(0);
}

ForeignCurrencyWindow::ForeignCurrencyWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm76"));
    setWindowTitle(window_caption(QStringLiteral("Sledujeme cizí měnu")));
    auto* layout = new QVBoxLayout(this);
    const QStringList help{QStringLiteral("Údaje o cizí měně se zadávají tak, že kdekoliv v textu účetního případu uvedete:"),
                           QStringLiteral("*ccc...ccc*m...m*"),
                           QStringLiteral("ccc...ccc     je hodnota cizí měny"),
                           QStringLiteral("m...m        je slovní označení měny"),
                           QStringLiteral("příklad:   *15,60*EUR*   =   15,60 Euro"),
                           QStringLiteral("Údaje musí být odděleny znakem *  (hvězdička).")};
    layout->addWidget(new QLabel(help.join(QLatin1Char('\n')), this));

    auto* operative = new QGroupBox(QStringLiteral("Operativní sledování"), this);
    auto* grid = new QGridLayout(operative);
    grid->addWidget(new QLabel(QStringLiteral("Od"), operative), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Do"), operative), 0, 3);
    const struct {
        const char* label;
        int digits;
        int pairs;
    } rows[] = {{"Měsíc", 2, 1}, {"Doklad", 8, 1}, {"SU/AU", 3, 2}, {"Středisko", 2, 1}, {"Číslo faktury", 12, 1}};
    int index = 0;
    for (int r = 0; r < 5; ++r) {
        const QString label = QString::fromUtf8(rows[r].label);
        grid->addWidget(new QLabel(label, operative), r + 1, 0);
        for (int side = 0; side < 2; ++side)
            for (int p = 0; p < rows[r].pairs; ++p) {
                edits_[index] = digits_edit(operative, QStringLiteral("Edit%1").arg(index + 1), rows[r].digits,
                                            label + (side ? QStringLiteral(" do") : QStringLiteral(" od")));
                grid->addWidget(edits_[index], r + 1, 1 + side * 2 + p);
                ++index;
            }
    }
    edits_[12] = new QLineEdit(operative);
    edits_[12]->setObjectName(QStringLiteral("Edit13"));
    edits_[12]->setAccessibleName(QStringLiteral("Měna"));
    edits_[12]->setMaxLength(15);
    grid->addWidget(new QLabel(QStringLiteral("Měna"), operative), 6, 0);
    grid->addWidget(edits_[12], 6, 1, 1, 2);
    auto* all = make_button(operative, QStringLiteral("Button3"), QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : edits_) e->clear();
        edits_[0]->setFocus();
    });
    auto* operativeRun = make_button(operative, QStringLiteral("Button4"), QStringLiteral("Zpracuj výstupy"));
    connect(operativeRun, &QPushButton::clicked, this, &ForeignCurrencyWindow::showOperative);
    grid->addWidget(all, 7, 0);
    grid->addWidget(operativeRun, 7, 1, 1, 3);
    layout->addWidget(operative);

    auto* full = new QGroupBox(QStringLiteral("Úplné účetnictví"), this);
    auto* fullLayout = new QGridLayout(full);
    fullLayout->addWidget(new QLabel(QStringLiteral("Pro kterou měnu má být úplné účetnictví zpracováno:"), full), 0, 0);
    fullCurrency_ = new QLineEdit(full);
    fullCurrency_->setObjectName(QStringLiteral("Edit14"));
    fullCurrency_->setAccessibleName(QStringLiteral("Měna úplného účetnictví"));
    fullCurrency_->setMaxLength(15);
    fullLayout->addWidget(fullCurrency_, 0, 1);
    fullLayout->addWidget(new QLabel(QStringLiteral("Data budou uložena do složky:"), full), 1, 0);
    folder_ = new QLabel(full);
    folder_->setObjectName(QStringLiteral("Label_slozka"));
    fullLayout->addWidget(folder_, 1, 1);
    fullLayout->addWidget(
        new QLabel(QStringLiteral("Tato složka musí před spuštěním existovat. Pokud ne, založte ji v Obslužných."), full), 2, 0,
        1, 2);
    auto* fullRun = make_button(full, QStringLiteral("Button5"), QStringLiteral("Zpracuj výstupy"));
    connect(fullRun, &QPushButton::clicked, this, &ForeignCurrencyWindow::buildFullLedger);
    fullLayout->addWidget(fullRun, 3, 1);
    layout->addWidget(full);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* back = make_button(this, QStringLiteral("Button1"), QStringLiteral("Zpět"));
    QAction* zpet = add_window_action(this, QStringLiteral("acZpet"), QStringLiteral("Zpět"), {Qt::Key_Escape});
    connect(zpet, &QAction::triggered, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, zpet, &QAction::trigger);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    style_form(this);
}

void ForeignCurrencyWindow::prepare() {
    folder_->setText(QStringLiteral("CM") + session_.firm);
    edits_[0]->setFocus();
}

CurrencyFilter ForeignCurrencyWindow::filter() const {
    CurrencyFilter f;
    const auto value = [this](int i, qint64 blank) {
        return edits_[i]->text().isEmpty() ? blank : edits_[i]->text().toLongLong();
    };
    // Edits: 0 month from, 1 month to, 2 document from, 3 document to, 4-5 SU/AU from, 6-7 SU/AU to,
    // 8 centre from, 9 centre to, 10 invoice from, 11 invoice to.
    f.month_from = int(value(0, 1));
    f.month_to = int(value(1, 12));
    f.document_from = value(2, 0);
    f.document_to = value(3, 99999999);
    f.su_from = int(value(4, 0));
    f.au_from = int(value(5, 0));
    f.su_to = int(value(6, 999));
    f.au_to = int(value(7, 999));
    f.centre_from = int(value(8, 0));
    f.centre_to = int(value(9, 99));
    f.invoice_from = double(value(10, 0));
    f.invoice_to = double(value(11, 999999999999LL));
    f.currency = edits_[12]->text().trimmed();
    return f;
}

void ForeignCurrencyWindow::showOperative() {
    const CurrencyFilter f = filter();
    auto& window = kept_window<CurrencyEntriesWindow>(this, session_);
    window.setEntries(operative_entries(session_.database(), session_.year, f), f.description());
    window.exec();
}

void ForeignCurrencyWindow::buildFullLedger() {
    const ForeignLedgerOutcome out = build_foreign_ledger(
        session_.database(), QFileInfo(session_.firmFolder).absolutePath(), session_.firm, fullCurrency_->text());
    if (!out.built && fullCurrency_->text().trimmed().isEmpty()) fullCurrency_->setFocus();
    (out.built ? inform_user : warn_user)(out.message);
}

void open_foreign_currency(QWidget* owner, LedgerSession& session) {
    auto& window = kept_window<ForeignCurrencyWindow>(owner, session);
    window.prepare();
    window.exec();
}

} // namespace morvel::ledger
