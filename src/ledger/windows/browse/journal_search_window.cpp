#include "ledger/windows/browse/journal_search_window.h"

#include "ledger/windows/browse/journal_browse_window.h"
#include "ledger/windows/browse/kept_window.h"
#include "ledger/windows/browse/window_parts.h"
#include "ledger/core/ledger_session.h"
#include "platform/store/table_cursor.h"
#include "shared/core/action_error.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace morvel::ledger {

namespace {

struct FieldInput {
    const char* name;
    int length;   // digits of a whole number, characters of a decimal
    int decimals; // -1: a whole number
};
// In the order of search_fields().
constexpr FieldInput inputs[search_number_fields] = {
    {"edPocitadlo", 6, -1}, {"edMesic", 2, -1}, {"edDavka", 3, -1}, {"edDoklad", 8, -1},
    {"edSu", 3, -1},        {"edAu", 3, -1},    {"edSt", 2, -1},    {"edVykon", 3, -1},
    {"edKcs", 15, 2},       {"edCfa", 12, -1},  {"edNj1", 12, 3},   {"edNj2", 12, 3},
};

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, QVBoxLayout* layout) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    layout->addWidget(r);
    return r;
}

QGroupBox* group(QWidget* parent, const QString& title, QVBoxLayout*& layout) {
    auto* box = new QGroupBox(title, parent);
    layout = new QVBoxLayout(box);
    return box;
}

} // namespace

JournalSearchWindow::JournalSearchWindow(LedgerSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm41"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("HLEDÁME  POLOŽKU"), this);
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    heading->setFont(big);
    layout->addWidget(heading);

    auto* parameters = new QGroupBox(QStringLiteral("PARAMETRY  VYHLEDÁVANÉ  POLOŽKY"), this);
    auto* fields = new QGridLayout(parameters);
    fields->addWidget(new QLabel(QStringLiteral("ÚČETNÍ  PŘEDPIS"), parameters), 0, 0, 1, 2);
    for (int i = 0; i < search_number_fields; ++i) {
        auto* edit = new QLineEdit(parameters);
        edit->setObjectName(QString::fromLatin1(inputs[i].name));
        if (inputs[i].decimals < 0)
            attach_integer_filter(edit, minus_never, inputs[i].length);
        else
            attach_decimal_filter(edit, minus_first_only, inputs[i].length, inputs[i].decimals);
        if (search_fields()[i].decimal) edit->setAlignment(Qt::AlignRight);
        edit->setMaxLength(inputs[i].length + (inputs[i].decimals < 0 ? 0 : 1));
        fit_edit_to_length(edit);
        QString label = QString::fromUtf8(search_fields()[i].label);
        if (i != 8) label += QLatin1Char(':'); // "účtovaná částka v Kč" has no colon
        auto* caption = new QLabel(label, parameters);
        caption->setBuddy(edit);
        fields->addWidget(caption, i + 1, 0);
        fields->addWidget(edit, i + 1, 1, Qt::AlignLeft);
        numbers_[i] = edit;
        connect(edit, &QLineEdit::textChanged, this, &JournalSearchWindow::updateSearchButton);
    }
    connect(numbers_[0], &QLineEdit::textEdited, this, [this] { fromStart_->setChecked(true); });
    fields->addWidget(new QLabel(QStringLiteral("FILTR  PRO  TEXT  ÚČETNÍHO  PŘÍPADU"), parameters),
                      search_number_fields + 1, 0, 1, 2);
    text_ = new QLineEdit(parameters);
    text_->setObjectName(QStringLiteral("edText"));
    text_->setMaxLength(30);
    fit_edit_to_length(text_);
    auto* textCaption = new QLabel(QStringLiteral("text:"), parameters);
    textCaption->setBuddy(text_);
    fields->addWidget(textCaption, search_number_fields + 2, 0);
    fields->addWidget(text_, search_number_fields + 2, 1);
    connect(text_, &QLineEdit::textChanged, this, &JournalSearchWindow::updateSearchButton);

    auto* options = new QVBoxLayout;
    QVBoxLayout* l = nullptr;
    options->addWidget(group(this, QStringLiteral("V SOUBORU HLEDEJ"), l));
    fromStart_ = radio(this, "rbOdZacatku", QStringLiteral("od začátku"), l);
    fromCursor_ = radio(this, "rbOdKurzoru", QStringLiteral("od místa kde je kurzor"), l);
    options->addWidget(group(this, QStringLiteral("HLEDEJ NA STRANĚ ÚČTU"), l));
    bothSides_ = radio(this, "rbMdIDal", QStringLiteral("MÁ DÁTI  i  DAL"), l);
    debitOnly_ = radio(this, "rbJenMd", QStringLiteral("jen  MÁ DÁTI"), l);
    creditOnly_ = radio(this, "rbJenDal", QStringLiteral("jen  DAL"), l);
    options->addWidget(group(this, QStringLiteral("ZAJÍMÁ MNE:"), l));
    currentYear_ = radio(this, "rbBeznyRok", QStringLiteral("jen běžný rok"), l);
    openingState_ = radio(this, "rbStavK11", QStringLiteral("jen stav k 1.1."), l);
    bothPeriods_ = radio(this, "rbStavIBeznyRok", QStringLiteral("stav k 1.1. i běžný rok"), l);
    for (QRadioButton* first : {fromStart_, bothSides_, currentYear_})
        first->setChecked(true);
    options->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addWidget(parameters);
    middle->addLayout(options);
    layout->addLayout(middle);

    notice_ = new QLabel(QStringLiteral("Čekejte - hledám..."), this);
    notice_->setObjectName(QStringLiteral("lbCekejte"));
    notice_->setStyleSheet(QStringLiteral("background: yellow; padding: 4px;"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->hide();
    layout->addWidget(notice_);

    auto* buttons = new QHBoxLayout;
    searchButton_ = make_button(this, QStringLiteral("btHledej"), QStringLiteral("H L E D E J"));
    auto* clear = make_button(this, QStringLiteral("btZrusit"), QStringLiteral("zrušit zadané parametry"));
    auto* back = make_button(this, QStringLiteral("btZpet"), QStringLiteral("Zpět"));
    connect(searchButton_, &QPushButton::clicked, this, &JournalSearchWindow::runSearch);
    connect(clear, &QPushButton::clicked, this, &JournalSearchWindow::clearFields);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(searchButton_);
    buttons->addWidget(clear);
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);

    style_form(this);
    updateSearchButton();
}

bool JournalSearchWindow::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        setWindowTitle(window_caption(QStringLiteral("Hledání položky"), session_.firmLabel));
        updateSearchButton();
    }
    return QDialog::event(e);
}

JournalSearch JournalSearchWindow::entry() const {
    JournalSearch s;
    for (int i = 0; i < search_number_fields; ++i)
        s.numbers[i] = numbers_[i]->text();
    s.text = text_->text();
    s.fromCursor = fromCursor_->isChecked();
    s.side = debitOnly_->isChecked() ? AccountSide::DebitOnly
             : creditOnly_->isChecked() ? AccountSide::CreditOnly
                                        : AccountSide::Both;
    s.period = openingState_->isChecked() ? SearchPeriod::OpeningState
               : bothPeriods_->isChecked() ? SearchPeriod::Both
                                           : SearchPeriod::CurrentYear;
    return s;
}

void JournalSearchWindow::updateSearchButton() {
    searchButton_->setEnabled(entry().hasCondition());
}

void JournalSearchWindow::clearFields() {
    for (QLineEdit* e : numbers_)
        e->clear();
    text_->clear();
    numbers_[0]->setFocus();
}

void JournalSearchWindow::searchIn(JournalBrowseWindow& browse) {
    browse_ = &browse;
    exec();
    browse_ = nullptr;
}

void JournalSearchWindow::runSearch() {
    if (!browse_) return;
    QTableView* grid = browse_->grid();
    grid->setUpdatesEnabled(false);
    notice_->show();
    QApplication::processEvents();
    bool found = false;
    try {
        found = find_in_journal(browse_->journal(), entry(), session_.year);
    } catch (const ActionError& e) {
        notice_->hide();
        grid->setUpdatesEnabled(true);
        QMessageBox::warning(this, program_title(), e.message());
        return; // the browse stands where it stood; the entries stay for mending
    }
    notice_->hide();
    grid->setUpdatesEnabled(true);
    if (!found) QMessageBox::information(this, program_title(), QStringLiteral("Nebyla nalezena žádná položka."));
    accept();
}

void open_journal_search(JournalBrowseWindow& browse, LedgerSession& session) {
    kept_window<JournalSearchWindow>(&browse, session).searchIn(browse);
}

} // namespace morvel::ledger
