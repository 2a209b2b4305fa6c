#include "payroll/windows/payments/payment_order_pages.h"

#include "shared/widgets/account_edit_check.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvel::payroll {

namespace {

enum class Kind { Text, Digits, Decimal, Secret };

struct PageEdit {
    const char* entry;
    const char* object;
    const char* label;
    int room;
    Kind kind = Kind::Text;
};

struct PageOf {
    const char* title;
    const char* bank_code;  // shown beside the account, not stored
    const char* create;     // the object name of its "Vytvořit"
    std::vector<PageEdit> edits;
    const char* picker = nullptr;  // its "..." choosing the account paid from
    int picker_code = -1;          // the bank code of the accounts offered, -1 all
    const char* picker_bank = "";  // the bank as the refusal names it
};

const char* const account_label = "Z účtu";
const char* const folder_label = "Adresář pro soubor";
// A folder of any length: the firm keeps it beside the record.
constexpr int folder_room = 1000;

const std::vector<PageOf>& page_table() {
    static const std::vector<PageOf> pages{
        {"Tisk",
         nullptr,
         "Button2",
         {{"tisk_ucet", "Edit1", "Číslo účtu plátce", 20},
          {"tisk_kod_banky", "Edit2", "Kód banky plátce", 4, Kind::Digits},
          {"tisk_banka", "Edit3", "Bance", 30},
          {"tisk_pobocka", "Edit4", "Pobočce", 30},
          {"splatnost", "Edit5", "Datum splatnosti", 10},
          {"v_dne", "Edit6", "V ... dne", 40}}, "Button9", -1, ""},
        {"KB",
         "0100",
         "Button6",
         {{"kb_z_uctu", "Edit17", account_label, 20},
          {"kb_soubor", "Edit101", folder_label, folder_room},
          {"kb_poradove_cislo", "Edit20", "Pořadové číslo položky", 6, Kind::Digits},
          {"kb_pobocka", "Edit21", "Pobočka", 3, Kind::Digits},
          {"kb_stanice", "Edit22", "Stanice", 6, Kind::Digits},
          {"kb_klient", "Edit23", "Klient", 10, Kind::Digits}}, "BitBtn22", 100, "Komerční banky"},
        {"ČSOB",
         "0300",
         "BitBtn2",
         {{"csob_z_uctu", "Edit15", account_label, 20},
          {"csob_soubor", "Edit102", folder_label, folder_room},
          {"csob_datum_vytvoreni", "Edit61", "Datum vytvoření (ddmm)", 4, Kind::Digits},
          {"csob_cislo_klienta", "Edit62", "Číslo klienta", 4},
          {"csob_cislo_komitenta", "Edit63", "Číslo komitenta", 10, Kind::Digits},
          {"csob_pobocka", "Edit64", "Číslo pobočky ČSOB", 3, Kind::Digits},
          {"csob_interval_od", "Edit65", "Vlastní soubory od", 3, Kind::Digits},
          {"csob_interval_do", "Edit66", "Vlastní soubory do", 3, Kind::Digits},
          {"csob_pevna_cast_klice", "Edit67", "Pevná část klíče", 6, Kind::Secret},
          {"csob_denni_cast_klice", "Edit68", "Denní část klíče", 6, Kind::Secret}}, "BitBtn23", 300, "Obchodní banky"},
        {"ČS", "0800", "Button4", {{"cs_z_uctu", "Edit19", account_label, 20}, {"cs_soubor", "Edit103", folder_label, folder_room}}, "BitBtn24", 800, "Čs. spořitelny"},
        {"GE", "0600", "Button3", {{"ge_z_uctu", "Edit25", account_label, 20}, {"ge_soubor", "Edit104", folder_label, folder_room}}, "BitBtn25", 600, "GE Capital Bank"},
        {"Volksbank",
         "6800",
         "Button5",
         {{"volksbank_z_uctu", "Edit8", account_label, 20}, {"volksbank_soubor", "Edit30", folder_label, folder_room}}, "BitBtn26", 6800, "banky VOLKSBANK"},
        {"Reifeisenbank",
         "5500",
         "Button8",
         {{"reifeisenbank_z_uctu", "Edit43", account_label, 20}, {"reifeisenbank_soubor", "Edit45", folder_label, folder_room}}, "BitBtn27", 5500, "banky REIFEISENBANK"},
        {"Waldviertler",
         "7940",
         "BitBtn3",
         {{"waldviertler_z_uctu", "edit27", account_label, 20},
          {"waldviertler_soubor", "Edit105", folder_label, folder_room},
          {"waldviertler_jmeno_souboru", "edit10", "Jméno souboru", 20},
          {"waldviertler_interval_od", "Edit11", "Vlastní soubory od", 3, Kind::Digits},
          {"waldviertler_interval_do", "Edit12", "Vlastní soubory do", 3, Kind::Digits},
          {"waldviertler_kod_pevna_cast", "Edit13", "Kód - pevná část", 6, Kind::Secret},
          {"waldviertler_kod_tajna_cast", "Edit14", "Kód - tajná část", 6, Kind::Secret}}, "BitBtn28", 7940, "banky WaldViertler"},
        {"Soubor ČS",
         nullptr,
         "Button7",
         {{"soubor_cs_soubor", "Edit39", folder_label, folder_room},
          {"soubor_cs_jmeno_organizace", "Edit40", "Jméno organizace (bez diakritiky)", 20},
          {"soubor_cs_cislo_organizace", "Edit31", "Číslo organizace", 5, Kind::Digits},
          {"disketa_poradove_cislo", "Edit32", "Pořadové číslo souboru", 3, Kind::Digits},
          {"disketa_datum_vytvoreni", "Edit33", "Datum vytvoření (ddmmrr)", 6, Kind::Digits},
          {"soubor_cs_pobocka", "Edit34", "Číslo okresní pobočky", 3, Kind::Digits},
          {"soubor_cs_sberny_ucet", "Edit35", "Sběrný účet", 20},
          {"disketa_zaplaceno", "Edit38", "Datum zaplacení (ddmmrr)", 6, Kind::Digits},
          {"soubor_cs_sazebnik_cp", "Edit36", "Sazba za položku do České spořitelny", 5, Kind::Decimal},
          {"soubor_cs_sazebnik_banky", "Edit37", "Sazba za položku do ostatních bank", 5, Kind::Decimal}}},
        {"Zápis do knihy",
         nullptr,
         "Button11",
         {{"kniha_cislo", "Edit41", "Zápis do knihy došlých faktur číslo", 1, Kind::Digits},
          {"kniha_splatnost", "Edit42", "Splatnost (ddmmrr)", 6, Kind::Digits}}},
    };
    return pages;
}

const std::vector<PageEdit>& panel_edits() {
    static const std::vector<PageEdit> edits{{"jmeno_organizace", "Edit9", "Jméno organizace", 20},
                                             {"zaplaceno", "Edit7", "Zaplaceno (ddmmrr)", 6, Kind::Digits}};
    return edits;
}

QLineEdit* add_edit(QGridLayout* grid, QWidget* parent, const PageEdit& e, int row) {
    auto* edit = new QLineEdit(parent);
    if (QLatin1String(e.entry).endsWith(QLatin1String("_ucet")) || QLatin1String(e.entry).endsWith(QLatin1String("_z_uctu")))
        check_account_when_left(edit, QString::fromUtf8(e.label));
    edit->setObjectName(QLatin1String(e.object));
    edit->setMaxLength(e.room);
    auto* label = new QLabel(QString::fromUtf8(e.label), parent);
    label->setBuddy(edit);
    switch (e.kind) {
    case Kind::Digits:
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        break;
    case Kind::Decimal:
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}([,.]\\d{0,2})?")), edit));
        break;
    case Kind::Secret:
        // Key parts from the bank's contract: never shown nor copied out of the edit.
        edit->setEchoMode(QLineEdit::Password);
        break;
    case Kind::Text: break;
    }
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// A blank creation date is today's when the clerk enters it, all selected to type over.
class TodayOnEntry : public QObject {
public:
    TodayOnEntry(QLineEdit* edit, QString format) : QObject(edit), edit_(edit), format_(std::move(format)) {
        edit->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && edit_->text().trimmed().isEmpty()) {
            edit_->setText(QDate::currentDate().toString(format_));
            QTimer::singleShot(0, edit_, [e = edit_] { e->selectAll(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* edit_;
    QString format_;
};

} // namespace

PaymentOrderPages::PaymentOrderPages(QTabWidget* pages, QWidget* panel) : pages_(pages), panel_(panel) {
    const auto& table = page_table();
    for (std::size_t p = 0; p < table.size(); ++p) {
        const PageOf& of = table[p];
        auto* page = new QWidget(pages);
        auto* layout = new QVBoxLayout(page);
        auto* grid = new QGridLayout;
        int row = 0;
        for (const PageEdit& e : of.edits) {
            edits_.insert(QLatin1String(e.entry), add_edit(grid, page, e, row));
            if (row == 0 && of.bank_code)
                grid->addWidget(new QLabel(QStringLiteral("kód banky %1").arg(QLatin1String(of.bank_code)), page), row, 3);
            if (row == 0 && of.picker) {
                auto* pick = new QPushButton(QStringLiteral("..."), page);
                pick->setObjectName(QLatin1String(of.picker));
                pick->setAccessibleName(QStringLiteral("Vybrat vlastní účet"));
                pick->setAutoDefault(false);
                grid->addWidget(pick, row, 2);
                pickers_.insert(int(p), {pick, of.picker_code, QString::fromUtf8(of.picker_bank)});
            }
            ++row;
        }
        if (qstrcmp(of.create, "Button11") == 0) {
            auto* note = new QLabel(QStringLiteral("Platby se zapíší do zvolené knihy došlých faktur, odkud se odešlou "
                                                   "dodatečně (třeba i po dílčích částkách). Zapíší se jen tehdy, když "
                                                   "se sestaví bez chyby."),
                                    page);
            note->setWordWrap(true);
            grid->addWidget(note, row, 0, 1, 2);
        }
        grid->setColumnStretch(1, 1);
        layout->addLayout(grid);
        layout->addStretch();
        auto* create = new QPushButton(QStringLiteral("Vytvořit"), page);
        create->setObjectName(QLatin1String(of.create));
        create->setAutoDefault(false);
        create_.insert(int(p), create);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(create);
        layout->addLayout(buttons);
        pages->addTab(page, QString::fromUtf8(of.title));
    }
    auto* panelGrid = new QGridLayout(panel);
    int row = 0;
    for (const PageEdit& e : panel_edits()) edits_.insert(QLatin1String(e.entry), add_edit(panelGrid, panel, e, row++));
    new TodayOnEntry(edits_.value(QStringLiteral("disketa_datum_vytvoreni")), QStringLiteral("ddMMyy"));
    new TodayOnEntry(edits_.value(QStringLiteral("csob_datum_vytvoreni")), QStringLiteral("ddMM"));
    // The printed order's date texts take a full stop where a comma is typed.
    for (const char* entry : {"splatnost", "v_dne"}) {
        QLineEdit* e = edits_.value(QLatin1String(entry));
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
            if (!text.contains(QLatin1Char(','))) return;
            const int at = e->cursorPosition();
            e->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
            e->setCursorPosition(at);
        });
    }
    QObject::connect(pages, &QTabWidget::currentChanged, panel, [this] { showPanel(); });
    showPanel();
}

void PaymentOrderPages::showPanel() {
    // The shared panel belongs to the bank files only.
    const int index = pages_->currentIndex();
    panel_->setVisible(index >= int(PaymentOutput::Kb) && index <= int(PaymentOutput::Waldviertler));
}

PaymentEntries PaymentOrderPages::entries() const {
    PaymentEntries out;
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it) out.insert(it.key(), it.value()->text());
    return out;
}

void PaymentOrderPages::show(const PaymentEntries& entries) {
    for (auto it = edits_.cbegin(); it != edits_.cend(); ++it)
        if (entries.contains(it.key())) it.value()->setText(entries.value(it.key()));
}

QLineEdit* PaymentOrderPages::accountEdit(PaymentOutput output) const {
    const auto& edits = page_table()[std::size_t(output)].edits;
    return edits.empty() ? nullptr : edit(QLatin1String(edits.front().entry));
}

PaymentOutput PaymentOrderPages::current() const { return PaymentOutput(pages_->currentIndex()); }

void PaymentOrderPages::select(PaymentOutput output) {
    pages_->setCurrentIndex(int(output));
    showPanel();
}

} // namespace morvel::payroll
