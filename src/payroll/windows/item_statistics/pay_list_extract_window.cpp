/*
 * Lets the user tick months and choose pay-list items, then shows a report preview in one of three
 * layouts. prepare() has to run first: it stores the session and the selection and builds the item
 * list, which open() does before it shows the window. The rows of list_, all_ and chosen_ share
 * one index, and toggle() flips an entry together with its row text. A change to the months or the
 * items ends in updateButtons(), which shows just the previews that fit. preview() hands the
 * choice to plan_extract(), reads the data and shows the report.
 */
#include "payroll/windows/item_statistics/pay_list_extract_window.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/help_window.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString extract_caption = QStringLiteral("Tisk výplatní listiny");

} // namespace

PayListExtractWindow::PayListExtractWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm48"));
    setWindowTitle(window_caption(extract_caption));
    set_help_topic(this, QStringLiteral("mz_tisk_vyplatni_listiny"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Náhled"), this));
    const char* names[] = {"bt1N", "btN1", "btNN"};
    const char* captions[] = {"1 měsíc - N sloupců", "N měsíců - 1 sloupec", "N měsíců - N sloupců"};
    // Runs parallel to names and captions, and the order fixes the index in previews_ that
    // updateButtons() relies on: 0 for one month, 1 for one item, 2 for several of both.
    const ExtractLayout layouts[] = {ExtractLayout::OneMonth, ExtractLayout::OneItem, ExtractLayout::Months};
    for (int i = 0; i < 3; ++i) {
        previews_[size_t(i)] = push(this, names[i], QString::fromUtf8(captions[i]));
        // Captured by value, because the layouts array is gone by the time a button is clicked.
        const ExtractLayout l = layouts[i];
        connect(previews_[size_t(i)], &QPushButton::clicked, this, [this, l] { preview(l); });
        top->addWidget(previews_[size_t(i)]);
    }
    top->addStretch();
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* monthBox = new QGroupBox(QStringLiteral("Měsíce"), this);
    auto* monthGrid = new QGridLayout(monthBox);
    for (int m = 0; m < 12; ++m) {
        months_[size_t(m)] = new QCheckBox(month_name(m + 1, 0), monthBox);
        months_[size_t(m)]->setObjectName(QStringLiteral("CheckBox%1").arg(m + 1));
        connect(months_[size_t(m)], &QCheckBox::toggled, this, &PayListExtractWindow::updateButtons);
        // Fills downwards, six months to a column: January (m = 0) lands in row 0, column 0, and
        // July (m = 6) in row 0, column 1.
        monthGrid->addWidget(months_[size_t(m)], m % 6, m / 6);
    }
    auto* all = push(monthBox, "btMesicVse", QStringLiteral("Vše"));
    auto* none = push(monthBox, "btMesicNic", QStringLiteral("Nic"));
    // Each box that really changes emits toggled, so updateButtons() runs through those signals
    // and needs no call here.
    connect(all, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : months_) c->setChecked(true);
    });
    connect(none, &QPushButton::clicked, this, [this] {
        for (QCheckBox* c : months_) c->setChecked(false);
    });
    monthGrid->addWidget(all, 6, 0);
    monthGrid->addWidget(none, 6, 1);
    nonzero_ = new QCheckBox(QStringLiteral("Jen nenulové hodnoty"), monthBox);
    nonzero_->setObjectName(QStringLiteral("scNenuloveHodnoty"));
    monthGrid->addWidget(nonzero_, 7, 0, 1, 2);
    monthGrid->setRowStretch(8, 1);
    body->addWidget(monthBox);

    auto* itemsBox = new QVBoxLayout;
    auto* itemsLabel = new QLabel(QStringLiteral("Sloupec (vyberte poklepáním, Enter nebo mezerníkem)"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumWidth(QFontMetrics(list_->font()).horizontalAdvance(QString(34, QLatin1Char('0'))));
    list_->setMinimumHeight(360);
    list_->installEventFilter(this);
    itemsLabel->setBuddy(list_);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { toggle(list_->row(item)); });
    itemsBox->addWidget(itemsLabel);
    itemsBox->addWidget(list_, 1);
    auto* itemsRow = new QHBoxLayout;
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lbVybrano"));
    auto* noItems = push(this, "btSloupceNic", QStringLiteral("Nic"));
    connect(noItems, &QPushButton::clicked, this, [this] {
        // The texts are rewritten in place, so the current row stays where it is. Indexing all_ by
        // list row works because prepare() adds exactly one row per item.
        std::fill(chosen_.begin(), chosen_.end(), false);
        for (int r = 0; r < list_->count(); ++r) list_->item(r)->setText(all_[size_t(r)].entry(false));
        updateButtons();
    });
    itemsRow->addWidget(count_);
    itemsRow->addStretch();
    itemsRow->addWidget(noItems);
    itemsBox->addLayout(itemsRow);
    body->addLayout(itemsBox, 1);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(back);
    layout->addLayout(bottom);
    style_form(this);
}

// Keeps only a pointer to the session, so the session must outlive any later preview(); the
// selection is copied. Ticked months and the nonzero box are left alone, while the chosen items
// start again from none.
void PayListExtractWindow::prepare(const PayrollSession& session, const StatisticsSelection& selection) {
    session_ = &session;
    selection_ = selection;
    setWindowTitle(window_caption(extract_caption, session.firm_label));
    all_ = extract_items(session.settings, session.lookups);
    chosen_.assign(all_.size(), false);
    list_->clear();
    for (const ExtractItem& item : all_) list_->addItem(item.entry(false));
    list_->setCurrentRow(0);
    updateButtons();
    list_->setFocus();
}

void PayListExtractWindow::open(const PayrollSession& session, const StatisticsSelection& selection) {
    prepare(session, selection);
    exec();
}

// The range check also covers -1, which currentRow() gives for a list without a current row.
void PayListExtractWindow::toggle(int row) {
    if (row < 0 || row >= int(all_.size())) return;
    chosen_[size_t(row)] = !chosen_[size_t(row)];
    list_->item(row)->setText(all_[size_t(row)].entry(chosen_[size_t(row)]));
    updateButtons();
}

// Returns month numbers from 1 to 12 in ascending order; the box at index 0 is month 1.
QList<int> PayListExtractWindow::tickedMonths() const {
    QList<int> months;
    for (int m = 0; m < 12; ++m)
        if (months_[size_t(m)]->isChecked()) months << m + 1;
    return months;
}

// The items come out in the order of the list, not in the order in which they were chosen.
std::vector<ExtractItem> PayListExtractWindow::chosenItems() const {
    std::vector<ExtractItem> chosen;
    for (size_t i = 0; i < all_.size(); ++i)
        if (chosen_[i]) chosen.push_back(all_[i]);
    return chosen;
}

// With one month and one item the first two previews show; one month and four items leave only the
// first, three months and one item only the second, three months and four items only the third.
// With no month or no item, none shows.
void PayListExtractWindow::updateButtons() {
    const qsizetype m = tickedMonths().size();
    const qsizetype c = std::count(chosen_.begin(), chosen_.end(), true);
    previews_[0]->setVisible(m == 1 && c > 0);
    previews_[1]->setVisible(m > 0 && c == 1);
    previews_[2]->setVisible(m >= 2 && c > 1);
    count_->setText(c == 0 ? QStringLiteral("Nic nevybráno") : QStringLiteral("Vybráno %1").arg(c));
}

void PayListExtractWindow::preview(ExtractLayout layout) {
    if (!session_) return;
    try {
        store::Database payroll(session_->payroll_folder);
        const ExtractChoice choice = plan_extract(payroll, layout, chosenItems(), tickedMonths());
        // A choice that cannot be planned is reported and ends here; the focus moves to the list
        // when the fault lies with the items.
        if (choice.fault) {
            payroll_messages().inform(*choice.fault);
            if (choice.fault_on_items) list_->setFocus();
            return;
        }
        // Ticked months that did not make it into the plan are gathered into one question, so the
        // user answers once for all of them. Month 3 is listed as LISTIN03.DB. Agreeing still
        // leads nowhere when no month is left, hence the second check.
        if (layout != ExtractLayout::OneMonth) {
            QStringList missing;
            for (int m : tickedMonths())
                if (!choice.plan.months.contains(m))
                    missing << QStringLiteral("Nebyl nalezen soubor \"LISTIN%1.DB\".").arg(m, 2, 10, QLatin1Char('0'));
            if (!missing.isEmpty() && !ask_yes_no(missing_pay_lists_question(missing), windowTitle())) return;
            if (choice.plan.months.isEmpty()) {
                payroll_messages().inform(QStringLiteral("Žádný ze zvolených měsíců nemá výplatní listinu."));
                return;
            }
        }
        const Extract extract = pay_list_extract(payroll, choice.plan, selection_, nonzero_->isChecked());
        // The ledger is opened only for the firm setup that the report sources need, after the pay
        // lists have been read.
        store::Database ledger(session_->ledger_folder);
        show_report_preview(this, pay_list_extract_report(choice.plan, session_->lookups, session_->year),
                            pay_list_extract_sources(extract, choice.plan, session_->lookups, selection_,
                                                     ledger::read_firm_setup(ledger), session_->year),
                            QStringLiteral("TForm49"));
    } catch (const std::exception& e) {
        payroll_messages().error(QString::fromUtf8(e.what()));
    }
}

bool PayListExtractWindow::eventFilter(QObject* watched, QEvent* event) {
    // Space chooses as a double click does.
    if (watched == list_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Returning true keeps the list from also handling Space in its own way.
        toggle(list_->currentRow());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvel::payroll
