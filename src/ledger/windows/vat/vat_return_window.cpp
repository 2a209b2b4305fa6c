#include "ledger/windows/vat/vat_return_window.h"

#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/filings/tax_filer.h"
#include "ledger/core/filings/vat_return_filing.h"
#include "ledger/core/ledger_session.h"
#include "ledger/main_window/ledger_messages.h"
#include "ledger/windows/vat/vat_widgets.h"
#include "ledger/windows/vat/filing_window_parts.h"
#include "shared/core/action_error.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/window_caption.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/date_field.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/program_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace morvel::ledger {

namespace {

// The fields whose change moves the totals.
bool feeds_totals(const QString& field) {
    static const QStringList feeding = [] {
        QStringList f;
        for (int row = 1; row <= 13; ++row) f << QStringLiteral("%1b").arg(row);
        for (int row = 40; row <= 44; ++row) f << QStringLiteral("%1b").arg(row) << QStringLiteral("%1c").arg(row);
        f << "45a" << "45b" << "46a" << "46b" << "52a" << "52b" << "53b" << "60" << "61";
        return f;
    }();
    return feeding.contains(field);
}

QLabel* caption_label(const QString& text, QWidget* owner, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, owner);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QString ledger_ini(const LedgerSession& s) { return s.ledgerFolder + QLatin1Char('/') + ledger_settings_file_name; }

} // namespace

VatReturnWindow::VatReturnWindow(LedgerSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm137"));
    setWindowTitle(window_caption(QStringLiteral("Tiskopis přiznání k DPH")));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(headerPage(), QStringLiteral("1. strana"));
    pages_->addTab(rowsPage({QStringLiteral("I.")}), QStringLiteral("I."));
    pages_->addTab(rowsPage({QStringLiteral("II."), QStringLiteral("III.")}), QStringLiteral("II. - III."));
    pages_->addTab(rowsPage({QStringLiteral("IV.")}), QStringLiteral("IV."));
    pages_->addTab(rowsPage({QStringLiteral("V."), QStringLiteral("VI.")}), QStringLiteral("V. - VI."));

    auto* preview_button = new QPushButton(QStringLiteral("Náhled"), this);
    preview_button->setObjectName(QStringLiteral("btNahled"));
    auto* xml = new QPushButton(QStringLiteral("Generování XML"), this);
    xml->setObjectName(QStringLiteral("btGenerovaniXML"));
    xml->setToolTip(QStringLiteral("Odeslání do datové schránky"));
    auto* back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("btZpet"));
    for (QPushButton* b : {preview_button, xml, back}) b->setAutoDefault(false);
    connect(preview_button, &QPushButton::clicked, this, &VatReturnWindow::preview);
    connect(xml, &QPushButton::clicked, this, &VatReturnWindow::writeXml);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview_button);
    buttons->addWidget(xml);
    buttons->addStretch();
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    resize(1000, 760);
    style_form(this);
}

QWidget* VatReturnWindow::headerPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int row = 0;
    auto text_field = [&](const char* key, const QString& caption, int column, int length = 0) {
        QLineEdit* e = vat_named_edit(page, QStringLiteral("sc") + QString::fromLatin1(key));
        if (length) e->setMaxLength(length);
        headerTexts_.insert(QString::fromLatin1(key), e);
        grid->addWidget(caption_label(caption, page, e), row, column);
        grid->addWidget(e, row, column + 1);
        return e;
    };
    auto next = [&] { ++row; };

    text_field("FinancniUrad", QStringLiteral("Finančnímu úřadu pro"), 0);
    text_field("UzemniPracoviste", QStringLiteral("územní pracoviště"), 2);
    next();
    text_field("Dic", QStringLiteral("Daňové identifikační číslo CZ"), 0);
    text_field("Ic", QStringLiteral("Rodné číslo / IČ"), 2);
    next();
    scPocetListu_ = vat_named_edit(page, QStringLiteral("scPocetListu"));
    scPocetPriloh_ = vat_named_edit(page, QStringLiteral("scPocetPriloh"));
    for (QLineEdit* e : {scPocetListu_, scPocetPriloh_}) attach_integer_filter(e, minus_never, 3);
    auto* counts = new QHBoxLayout;
    counts->addWidget(scPocetListu_);
    counts->addWidget(caption_label(QStringLiteral("/"), page));
    counts->addWidget(scPocetPriloh_);
    grid->addWidget(caption_label(QStringLiteral("Počet listů / příloh"), page, scPocetListu_), row, 0);
    grid->addLayout(counts, row, 1);
    scDuvody_ = vat_named_edit(page, QStringLiteral("scDuvody"));
    grid->addWidget(caption_label(QStringLiteral("Důvody pro dodatečné"), page, scDuvody_), row, 2);
    grid->addWidget(scDuvody_, row, 3);
    next();
    auto* found = new DateField(page);
    found->setObjectName(QStringLiteral("scDatumZjisteni"));
    found->setEmptyAllowed(true);
    scDatumZjisteni_ = found;
    grid->addWidget(caption_label(QStringLiteral("Důvody zjištěny dne"), page, found), row, 2);
    grid->addWidget(found, row, 3);
    next();

    scRadne_ = new QRadioButton(QStringLiteral("řádné"), page);
    scRadne_->setObjectName(QStringLiteral("scRadne"));
    scDodatecne_ = new QRadioButton(QStringLiteral("dodatečné"), page);
    scDodatecne_->setObjectName(QStringLiteral("scDodatecne"));
    scOpravne_ = new QCheckBox(QStringLiteral("opravné"), page);
    scOpravne_->setObjectName(QStringLiteral("scOpravne"));
    auto* kind = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(scRadne_), static_cast<QWidget*>(scDodatecne_), static_cast<QWidget*>(scOpravne_)})
        kind->addWidget(w);
    kind->addStretch();
    grid->addWidget(caption_label(QStringLiteral("Druh přiznání"), page), row, 0);
    grid->addLayout(kind, row, 1);
    scTypPlatce_ = new QComboBox(page);
    scTypPlatce_->setObjectName(QStringLiteral("scTypPlatce"));
    scTypPlatce_->addItems({QStringLiteral("Plátce daně § 6 až § 6f"), QStringLiteral("Identifikovaná osoba § 6g až § 6i"),
                            QStringLiteral("Skupina § 5a")});
    grid->addWidget(caption_label(QStringLiteral("Typ plátce"), page, scTypPlatce_), row, 2);
    grid->addWidget(scTypPlatce_, row, 3);
    next();

    scMesic_ = vat_named_edit(page, QStringLiteral("scMesic"));
    scCtvrtleti_ = vat_named_edit(page, QStringLiteral("scCtvrtleti"));
    scRok_ = vat_named_edit(page, QStringLiteral("scRok"));
    attach_integer_filter(scMesic_, minus_never, 2);
    attach_integer_filter(scCtvrtleti_, minus_never, 2);
    attach_integer_filter(scRok_, minus_never, 4);
    auto* od = new DateField(page);
    od->setObjectName(QStringLiteral("scObdobiOd"));
    od->setEmptyAllowed(true);
    auto* to = new DateField(page);
    to->setObjectName(QStringLiteral("scObdobiDo"));
    to->setEmptyAllowed(true);
    scObdobiOd_ = od;
    scObdobiDo_ = to;
    auto* period = new QHBoxLayout;
    const std::pair<QString, QLineEdit*> period_parts[] = {{QStringLiteral("měsíc"), scMesic_},
                                                           {QStringLiteral("čtvrtletí"), scCtvrtleti_},
                                                           {QStringLiteral("rok"), scRok_},
                                                           {QStringLiteral("den od"), scObdobiOd_},
                                                           {QStringLiteral("do"), scObdobiDo_}};
    for (const auto& [caption, edit] : period_parts) {
        period->addWidget(caption_label(caption, page, edit));
        period->addWidget(edit);
    }
    period->addStretch();
    grid->addWidget(caption_label(QStringLiteral("Zdaňovací období"), page), row, 0);
    grid->addLayout(period, row, 1, 1, 3);
    next();

    text_field("Rozliseni4", QStringLiteral("Neplátce daně § 19 nebo § 108"), 0, 5);
    text_field("Rozliseni6", QStringLiteral("Kód zdaň. období násled. roku"), 2, 5);
    next();
    scTrans_ = new QCheckBox(QStringLiteral("Neexistují-li údaje pro C. ODDÍL, zaškrtněte"), page);
    scTrans_->setObjectName(QStringLiteral("scTrans"));
    grid->addWidget(scTrans_, row, 0, 1, 4);
    next();
    text_field("Pravnicka1", QStringLiteral("Právnická osoba - obchodní firma"), 0);
    text_field("Pravnicka2", QStringLiteral("Obchodní firma (pokračování)"), 2);
    next();
    text_field("Pravnicka3", QStringLiteral("Obchodní firma (pokračování)"), 0);
    next();
    text_field("FyzickaPrijmeni", QStringLiteral("Fyzická osoba - příjmení"), 0);
    text_field("FyzickaJmeno", QStringLiteral("jméno"), 2);
    next();
    text_field("FyzickaTitul", QStringLiteral("titul"), 0);
    text_field("Cinnost", QStringLiteral("Hlavní činnost"), 2);
    next();
    text_field("Psc", QStringLiteral("PSČ"), 0);
    text_field("Obec", QStringLiteral("Obec"), 2);
    next();
    text_field("Ulice", QStringLiteral("Ulice"), 0);
    text_field("Cp", QStringLiteral("č. p."), 2);
    next();
    text_field("Co", QStringLiteral("č. o."), 0);
    text_field("Stat", QStringLiteral("Stát"), 2);
    next();
    text_field("Telefon", QStringLiteral("Telefon"), 0);
    text_field("Email", QStringLiteral("e-mail"), 2);
    next();
    auto* declaration = new QLabel(QStringLiteral("Prohlašuji, že údaje jsou pravdivé a úplné ..."), page);
    grid->addWidget(declaration, row, 0, 1, 4);
    next();
    text_field("ProhlaseniPrijmeni", QStringLiteral("Příjmení"), 0);
    text_field("ProhlaseniJmeno", QStringLiteral("Jméno"), 2);
    next();
    text_field("ProhlaseniVztah", QStringLiteral("Vztah k daň. subj."), 0);
    auto* date = new DateField(page);
    date->setObjectName(QStringLiteral("scProhlaseniDatum"));
    date->setEmptyAllowed(true);
    scProhlaseniDatum_ = date;
    grid->addWidget(caption_label(QStringLiteral("Datum"), page, date), row, 2);
    grid->addWidget(date, row, 3);
    next();
    text_field("ProhlaseniSestavilJmeno", QStringLiteral("Přiznání sestavil - jméno"), 0);
    text_field("ProhlaseniSestavilPrijmeni", QStringLiteral("Příjmení"), 2);
    next();
    text_field("ProhlaseniTelefon", QStringLiteral("Telefon"), 0);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    for (QAbstractButton* b : {static_cast<QAbstractButton*>(scRadne_), static_cast<QAbstractButton*>(scDodatecne_),
                               static_cast<QAbstractButton*>(scOpravne_)})
        connect(b, &QAbstractButton::clicked, this, [this] { recalculate(); });
    return page;
}

QWidget* VatReturnWindow::rowsPage(const QStringList& sections) {
    auto* inner = new QWidget;
    auto* grid = new QGridLayout(inner);
    int row = 0;
    QString section;
    for (const VatReturnRowDef& r : vat_return_rows()) {
        const QString own = QString::fromUtf8(r.section);
        if (!std::any_of(sections.begin(), sections.end(), [&](const QString& s) { return own.startsWith(s + QLatin1Char(' ')); }))
            continue;
        if (own != section) {
            section = own;
            auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(own.toHtmlEscaped()), inner);
            heading->setWordWrap(true);
            grid->addWidget(heading, row++, 0, 1, 5);
            // The columns of the rows with a base and a tax, as the form heads them.
            QStringList columns;
            if (own.startsWith(QLatin1String("I. "))) columns = {QStringLiteral("Základ daně"), QStringLiteral("Daň na výstupu")};
            if (own.startsWith(QLatin1String("IV. ")))
                columns = {QStringLiteral("Základ daně"), QStringLiteral("V plné výši"), QStringLiteral("Krácený odpočet")};
            for (int i = 0; i < columns.size(); ++i) grid->addWidget(new QLabel(columns[i], inner), row, 2 + i, Qt::AlignRight);
            if (!columns.isEmpty()) ++row;
        }
        QLineEdit* first = nullptr;
        int column = 2;
        for (const char* name : {r.a, r.b, r.c}) {
            if (!*name) {
                ++column;
                continue;
            }
            const QString field = QString::fromLatin1(name);
            QLineEdit* e = vat_named_edit(inner, QStringLiteral("scPole") + field);
            if (field == QLatin1String("52a") || field == QLatin1String("53a"))
                attach_decimal_filter(e, minus_never, 6, 4);
            else {
                attach_integer_filter(e, minus_first_only, 13);
                show_as_amount(e, 0);
            }
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(130);
            amounts_.insert(field, e);
            if (!first) first = e;
            connect(e, &QLineEdit::textEdited, this, [this] { amountsEdited_ = true; });
            if (feeds_totals(field)) connect(e, &QLineEdit::textChanged, this, [this] { recalculate(); });
            grid->addWidget(e, row, column++);
        }
        grid->addWidget(new QLabel(QString::fromLatin1(r.row), inner), row, 0);
        auto* caption = caption_label(QString::fromUtf8(r.caption), inner, first);
        caption->setWordWrap(true);
        caption->setMinimumWidth(420);
        grid->addWidget(caption, row, 1);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inner);
    return scroll;
}

void VatReturnWindow::prepare(int from, int to, const QList<VatRowAccount>& accounts) {
    const VatReturnHeader header = VatReturnHeader::load(ledger_ini(session_));
    for (auto it = headerTexts_.begin(); it != headerTexts_.end(); ++it) it.value()->setText(header.text(it.key()));
    scDuvody_->setText(header.duvody);
    scPocetListu_->setText(header.sheets);
    scPocetPriloh_->setText(header.attachments);
    scTypPlatce_->setCurrentIndex(qBound(0, header.payer_type, 2));
    scTrans_->setChecked(header.no_section_c);
    scRadne_->setChecked(true);
    scOpravne_->setChecked(false);
    scDatumZjisteni_->clear();

    const VatReturnPeriod period = vat_return_period(from, to, session_.year);
    scMesic_->setText(period.month);
    scCtvrtleti_->setText(period.quarter);
    scRok_->setText(period.year);
    scObdobiOd_->setText(period.from);
    scObdobiDo_->setText(period.to);
    scProhlaseniDatum_->setText(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));

    const VatReturnFields fields = compute_vat_return(session_.database(), session_.year, from, to, accounts);
    recalculating_ = true;
    for (auto it = amounts_.begin(); it != amounts_.end(); ++it) it.value()->setText(fields.value(it.key()));
    recalculating_ = false;
    amountsEdited_ = false;
    pages_->setCurrentIndex(0);
}

void VatReturnWindow::recalculate() {
    if (recalculating_) return;
    recalculating_ = true;
    VatReturnFields fields;
    for (auto it = amounts_.begin(); it != amounts_.end(); ++it) fields.insert(it.key(), it.value()->text());
    recalculate_vat_totals(fields, scDodatecne_->isChecked());
    for (auto it = amounts_.begin(); it != amounts_.end(); ++it)
        if (it.value()->text() != fields.value(it.key())) it.value()->setText(fields.value(it.key()));
    recalculating_ = false;
}

VatReturnHeader VatReturnWindow::shownHeader() const {
    VatReturnHeader h;
    for (auto it = headerTexts_.begin(); it != headerTexts_.end(); ++it) h.texts.insert(it.key(), it.value()->text());
    h.duvody = scDuvody_->text();
    h.sheets = scPocetListu_->text();
    h.attachments = scPocetPriloh_->text();
    h.payer_type = scTypPlatce_->currentIndex();
    h.no_section_c = scTrans_->isChecked();
    return h;
}

VatReturnPrint VatReturnWindow::shownReturn() const {
    VatReturnPrint p;
    p.year = session_.year;
    p.header = shownHeader();
    // An empty count prints as the count it stands for.
    if (p.header.sheets.trimmed().isEmpty()) p.header.sheets = QStringLiteral("1");
    if (p.header.attachments.trimmed().isEmpty()) p.header.attachments = QStringLiteral("0");
    p.period = {scMesic_->text(), scCtvrtleti_->text(), scRok_->text(), scObdobiOd_->text(), scObdobiDo_->text()};
    p.declaration_date = scProhlaseniDatum_->text();
    p.regular = scRadne_->isChecked();
    p.supplementary = scDodatecne_->isChecked();
    p.corrective = scOpravne_->isChecked();
    for (auto it = amounts_.begin(); it != amounts_.end(); ++it) p.fields.insert(it.key(), it.value()->text());
    return p;
}

void VatReturnWindow::preview() {
    show_template_print(this, vat_return_template(session_.year), vat_return_sources(shownReturn()), objectName());
}

void VatReturnWindow::writeXml() {
    const LedgerSettings settings = LedgerSettings::load(ledger_ini(session_));
    const VatReturnFiling filing{shownReturn(), tax_office_code(settings.c_ufo), settings.c_pracufo, QDate::currentDate(),
                                 scDatumZjisteni_->date().date(), settings.c_okec};
    write_filing(vat_return_file_name(filing.filed), [&filing] {
        if (filing.office_code.isEmpty()) throw ActionError(no_tax_office_text());
        return vat_return_document(filing);
    });
}

void VatReturnWindow::done(int result) {
    if (result != QDialog::Accepted && amountsEdited_ &&
        !ask_yes_no(QStringLiteral("Opravené částky přiznání se neukládají. Zavřít přiznání?"), windowTitle()))
        return;
    try {
        shownHeader().save(ledger_ini(session_));
    } catch (const std::exception& error) {
        report_error(QString::fromUtf8(error.what()));
        return;
    }
    QDialog::done(result);
}

} // namespace morvel::ledger
