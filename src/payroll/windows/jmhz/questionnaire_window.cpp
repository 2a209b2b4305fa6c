/*
 * Lists the employees' cards with a mark box each and prints a questionnaire for the marked ones.
 * The marks live in the `znacka` column of os_karty, not in the window: open() clears them and
 * setAll() rewrites them, both followed by a refill of the grid. preview() looks at the grid only
 * to see whether anything is marked, then reads the rows to print from the table. The print
 * therefore depends on each tick having reached the table first.
 */
#include "payroll/windows/jmhz/questionnaire_window.h"

#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/jmhz/edit_protocol.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/core/payroll_helpers.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

const QString kQuestionnaireCaption = QStringLiteral("Dotazník zaměstnance pro potřeby doplnění údajů JMHZ");
// Used both as the SELECT list and as the dataset's column names, so the value at index c belongs
// to column c. Keep one list for both, or the printed fields shift.
const QStringList card_columns{QStringLiteral("Cislo"), QStringLiteral("Titul"), QStringLiteral("Jmeno"), QStringLiteral("Prijmeni"),
                               QStringLiteral("rc"), QStringLiteral("narozen"), QStringLiteral("Ulice"), QStringLiteral("Bydliste"),
                               QStringLiteral("PSC"), QStringLiteral("klice"), QStringLiteral("pomer_od"), QStringLiteral("pomer_do")};

// 5 March 2024 becomes "5.3.2024"; a null or unreadable value gives an invalid QDate and so an
// empty string.
QString date_text(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

} // namespace

QuestionnaireWindow::QuestionnaireWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDotaznikJmhz"));
    setWindowTitle(kQuestionnaireCaption);
    set_help_topic(this, QStringLiteral("mz_jmhz_dotaznik_zamestnance"));
    auto* layout = new QVBoxLayout(this);
    list_ = list_grid(this, "grZamestnanci",
                      {QStringLiteral("Značka"), QStringLiteral("Číslo"), QStringLiteral("Příjmení"), QStringLiteral("Jméno"),
                       QStringLiteral("Rodné číslo"), QStringLiteral("Rozlišovací klíče"), QStringLiteral("Poměr od"),
                       QStringLiteral("Poměr do")});
    list_->setAccessibleName(QStringLiteral("Zaměstnanci"));
    // The folder is read through session_ when it is asked for, because open() fills the session
    // only after the constructor has run.
    connect_marks_to_cards(list_, [this] { return session_.payroll_folder; });
    // A double click anywhere else in the row flips the mark. Setting the check state raises the
    // same itemChanged signal as a click on the box; column 0 is left out so that one gesture does
    // not flip it twice.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == 0) return;  // the box toggles itself
        QTableWidgetItem* mark = list_->item(row, 0);
        mark->setCheckState(mark->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* all = push(this, "btVse", QStringLiteral("Vše"));
    connect(all, &QPushButton::clicked, this, [this] { setAll(true); });
    QPushButton* none = push(this, "btNic", QStringLiteral("Nic"));
    connect(none, &QPushButton::clicked, this, [this] { setAll(false); });
    QPushButton* print = push(this, "btNahled", QStringLiteral("Náhled"));
    connect(print, &QPushButton::clicked, this, &QuestionnaireWindow::preview);
    QPushButton* back = push(this, "btZpet", QStringLiteral("Zpět"));
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {all, none, print}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(980, 600);
}

// The session has to be stored before setAll(), which opens the database in its folder. Clearing
// the marks also fills the grid, so no separate reload() is needed here.
void QuestionnaireWindow::open(const PayrollSession& session) {
    session_ = session;
    setWindowTitle(window_caption(kQuestionnaireCaption, session.firm_label));
    setAll(false);
    list_->setFocus();
    exec();
}

// The mark takes column 0 and the named fields follow, which puts Cislo in column 1, where
// preview() reads it.
void QuestionnaireWindow::reload() {
    fill_marked_cards(list_, session_.payroll_folder,
                      {QStringLiteral("Cislo"), QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"), QStringLiteral("rc"),
                       QStringLiteral("klice"), QStringLiteral("pomer_od"), QStringLiteral("pomer_do")});
    fit_grid_to_contents(list_);
}

// An error is shown and the grid is refilled all the same, so it is read again from the cards
// whether or not the marks were changed.
void QuestionnaireWindow::setAll(bool mark) {
    try {
        store::Database payroll(session_.payroll_folder);
        set_all_marks(payroll, mark);
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
    }
    reload();
}

void QuestionnaireWindow::preview() {
    if (list_->rowCount() == 0) return;
    // These numbers decide only whether there is something to print; the query below selects by
    // `znacka` itself.
    QList<int> numbers;
    for (int r = 0; r < list_->rowCount(); ++r)
        if (list_->item(r, 0)->checkState() == Qt::Checked) numbers << list_->item(r, 1)->text().toInt();
    if (numbers.isEmpty()) {
        payroll_messages().inform(QStringLiteral("Není vybrán žádný zaměstnanec k tisku. Zaškrtněte prosím požadované záznamy."));
        return;
    }
    // The rows are copied to memory, so the database object is already gone when the print starts.
    auto rows = std::make_shared<report::MemoryDataset>(card_columns);
    try {
        store::Database payroll(session_.payroll_folder);
        // Questionnaires come out by employee number, whatever order the grid has.
        store::Query q = payroll.query(QStringLiteral("SELECT %1 FROM os_karty WHERE znacka ORDER BY cislo").arg(card_columns.join(", ")));
        while (q.next()) {
            QVariantList row;
            for (int c = 0; c < card_columns.size(); ++c) {
                const QVariant v = q.value(c);
                // Values of the QDate type are passed on as d.M.yyyy text, the others unchanged.
                row << (v.metaType().id() == QMetaType::QDate ? QVariant(date_text(v)) : v);
            }
            rows->add_row(row);
        }
    } catch (const std::exception& error) {
        payroll_messages().error(QString::fromUtf8(error.what()));
        return;
    }
    report::DataSources sources;
    sources.add(QStringLiteral("zamestnanci"), rows);
    const int row = list_->currentRow();
    show_template_print(this, QStringLiteral("mz_jmhz_dotaznik.fr3"), sources, objectName());
    // Selects again the row that was current before the print; with none (-1) the grid is left
    // alone.
    if (row >= 0) list_->setCurrentCell(row, 1);
}

} // namespace morvel::payroll
