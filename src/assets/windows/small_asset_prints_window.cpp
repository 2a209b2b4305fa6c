/*
 * Collects the limits, sort levels and sum levels for a small-asset print and starts the item or
 * summary report. The constructor builds the edits, mostly from a table, and files them in edits_
 * under their object names; the other methods find them by those same names. print() asks filter()
 * for the typed values, stops if there are none, and passes one filter to both the report layout
 * and its data sources. The names in the table, the constructor and filter() must therefore agree.
 */
#include "assets/windows/small_asset_prints_window.h"

#include "assets/windows/asset_form_fields.h"
#include "assets/windows/asset_prints.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/template_print.h"
#include "shared/widgets/help_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace morvel::assets {

namespace {

// The edits of a range line: from and to.
struct RangeLine {
    // Both names serve as the object name and as the key in edits_, so renaming one means changing
    // filter() too.
    const char* from;
    const char* to;
    // Held as UTF-8 bytes, hence fromUtf8 in the constructor; the names are plain ASCII and go
    // through QLatin1String.
    const char* label;
    FieldInput input;
    // The longest text for both edits, except that the month of a period line is held to 2
    // characters.
    int length;
};

// The order here is the order of the rows in the window. The last two entries reuse from and to
// for a month and a year, and the constructor knows them by the "edObdobi" start of the name.
const RangeLine range_lines[] = {
    {"edStredOd", "edStredDo", "1. Středisko", FieldInput::Digits, 2},
    {"edMistnostOd", "edMistnostDo", "2. Místnost", FieldInput::Digits, 6},
    {"edOsobaOd", "edOsobaDo", "3. Odpovědná osoba", FieldInput::Digits, 6},
    {"edSkupinaOd", "edSkupinaDo", "4. Skupina", FieldInput::Digits, 6},
    {"edCenaOd", "edCenaDo", "7. Cena", FieldInput::Decimal, 15},
    {"edCelkemOd", "edCelkemDo", "8. Celkem Kč", FieldInput::Decimal, 15},
    {"edSuOd", "edSuDo", "Majetkový účet SU", FieldInput::Digits, 3},
    {"edAuOd", "edAuDo", "Majetkový účet AU", FieldInput::Digits, 3},
    {"edObdobiOdMesic", "edObdobiOdRok", "Období od (měsíc a rok)", FieldInput::Digits, 4},
    {"edObdobiDoMesic", "edObdobiDoRok", "Období do (měsíc a rok)", FieldInput::Digits, 4},
};

// Keeps an empty edit apart from a typed 0: empty means no limit, while 0 is a limit like another
// number.
std::optional<double> typed_decimal(const QLineEdit* e) {
    if (e->text().trimmed().isEmpty()) return std::nullopt;
    return typed_amount(e);
}

} // namespace

// A name used twice would replace the earlier edit in edits_, leaving that one on screen but out
// of reach of filter() and clearFilters(). The input kind travels as an int and is cast back to
// FieldInput here.
QLineEdit* SmallAssetPrintsWindow::addEdit(QGridLayout* grid, const QString& name, const QString& label, int row,
                                           int column, int input, int max_length) {
    QLineEdit* e = add_form_field(grid, this, name, label, row, FieldInput(input), max_length, column);
    edits_.insert(name, e);
    return e;
}

SmallAssetPrintsWindow::SmallAssetPrintsWindow(AssetSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TForm16"));
    setWindowTitle(session_.caption(QStringLiteral("Tiskové výstupy DDM")));
    set_help_topic(this, QStringLiteral("ma_ddm_tisk"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    for (const RangeLine& line : range_lines) {
        // A period line is a month and a year, not a range.
        const bool period = QLatin1String(line.from).startsWith(QLatin1String("edObdobi"));
        // For "edObdobiOdMesic" the table gives length 4, but the month takes 2; the year beside
        // it keeps the 4.
        addEdit(grid, QLatin1String(line.from), QString::fromUtf8(line.label), row, 0, int(line.input),
                period ? 2 : line.length);
        addEdit(grid, QLatin1String(line.to), period ? QStringLiteral("rok") : QStringLiteral("do"), row++, 2,
                int(line.input), line.length);
    }
    addEdit(grid, QStringLiteral("edCislo"), QStringLiteral("5. Inventární číslo"), row++, 0, int(FieldInput::Capitals), 8);
    addEdit(grid, QStringLiteral("edNazev"), QStringLiteral("6. Název"), row++, 0, int(FieldInput::Text), 30);
    addEdit(grid, QStringLiteral("edKlice"), QStringLiteral("Rozlišovací klíče"), row++, 0, int(FieldInput::Capitals), 100);
    addEdit(grid, QStringLiteral("edNadpis"), QStringLiteral("Nadpis sestavy (prázdné pro přednastavený nadpis)"), row++, 0,
            int(FieldInput::Text), 60);
    // Makes edTrid1 to edTrid3 on the left and edSoucet1 to edSoucet3 on the right, with a caption
    // on the first row alone. filter() reads them into sortBy[0] to sortBy[2] and sumBy[0] to
    // sumBy[2].
    for (int i = 1; i <= 3; ++i) {
        addEdit(grid, QStringLiteral("edTrid%1").arg(i), i == 1 ? QStringLiteral("Třídit řádkem (od nejvyššího hlediska)") : QString(),
                row, 0, int(FieldInput::Digits), 2);
        addEdit(grid, QStringLiteral("edSoucet%1").arg(i),
                i == 1 ? QStringLiteral("Součtovat po řádku (od nejnižšího hlediska)") : QString(), row++, 2,
                int(FieldInput::Digits), 2);
    }
    nonZero_ = new QRadioButton(QStringLiteral("jen nenulové položky"), this);
    nonZero_->setObjectName(QStringLiteral("rbNenulove"));
    // Chosen once, at construction. clearFilters() does not touch the radio buttons, so a later
    // choice lasts as long as the window object.
    nonZero_->setChecked(true);
    all_ = new QRadioButton(QStringLiteral("všechny položky"), this);
    all_->setObjectName(QStringLiteral("rbVsechny"));
    grid->addWidget(nonZero_, row, 1);
    grid->addWidget(all_, row++, 3);
    auto* bar = new QHBoxLayout;
    // Buttons stand in the bar in the order of these calls; the stretch added before the last one
    // pushes it to the right edge.
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    QPushButton* items = button("btPolozkove", QStringLiteral("Položkově"));
    QPushButton* summary = button("btSumarne", QStringLiteral("Sumárně"));
    QPushButton* all = button("btVse", QStringLiteral("Vše"));
    bar->addStretch();
    QPushButton* back = button("btZpet", QStringLiteral("Zpět"));
    layout->addLayout(bar);
    connect(items, &QPushButton::clicked, this, [this] { print(SmallAssetPrintKind::Items); });
    connect(summary, &QPushButton::clicked, this, [this] { print(SmallAssetPrintKind::Summary); });
    connect(all, &QPushButton::clicked, this, &SmallAssetPrintsWindow::clearFilters);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

// Leaves the sort and sum levels alone, so they carry over from one showing to the next. The hash
// gives the edits in no fixed order, which does not matter as each is cleared on its own.
void SmallAssetPrintsWindow::clearFilters() {
    for (auto it = edits_.begin(); it != edits_.end(); ++it)
        if (!it.key().startsWith(QLatin1String("edTrid")) && !it.key().startsWith(QLatin1String("edSoucet"))) it.value()->clear();
}

void SmallAssetPrintsWindow::openWindow() {
    clearFilters();
    edits_.value(QStringLiteral("edStredOd"))->setFocus();
    exec();
}

// Limits stay optional, so an empty edit sets none; the texts are passed on as typed.
std::optional<SmallAssetPrintFilter> SmallAssetPrintsWindow::filter() {
    // Looks the edit up by name. An unknown name would give a null pointer, so each name used
    // below must have been added in the constructor.
    const auto whole = [this](const char* name) { return typed_whole(edits_.value(QLatin1String(name))); };
    const auto amount = [this](const char* name) { return typed_decimal(edits_.value(QLatin1String(name))); };
    SmallAssetPrintFilter f;
    f.centreFrom = whole("edStredOd");
    f.centreTo = whole("edStredDo");
    f.roomFrom = whole("edMistnostOd");
    f.roomTo = whole("edMistnostDo");
    f.personFrom = whole("edOsobaOd");
    f.personTo = whole("edOsobaDo");
    f.groupFrom = whole("edSkupinaOd");
    f.groupTo = whole("edSkupinaDo");
    f.suFrom = whole("edSuOd");
    f.suTo = whole("edSuDo");
    f.auFrom = whole("edAuOd");
    f.auTo = whole("edAuDo");
    f.priceFrom = amount("edCenaOd");
    f.priceTo = amount("edCenaDo");
    f.totalFrom = amount("edCelkemOd");
    f.totalTo = amount("edCelkemDo");
    f.fromMonth = whole("edObdobiOdMesic");
    f.fromYear = whole("edObdobiOdRok");
    f.toMonth = whole("edObdobiDoMesic");
    f.toYear = whole("edObdobiDoRok");
    f.number = edits_.value(QStringLiteral("edCislo"))->text();
    f.name = edits_.value(QStringLiteral("edNazev"))->text();
    f.keys = edits_.value(QStringLiteral("edKlice"))->text();
    f.title = edits_.value(QStringLiteral("edNadpis"))->text();
    f.nonZeroOnly = nonZero_->isChecked();
    for (int i = 0; i < 3; ++i) {
        // The edits count from 1 and the arrays from 0: edTrid1 fills sortBy[0]. An empty level
        // becomes 0. The pointer from qPrintable lives until the end of this statement, which is
        // enough because whole() uses it at once.
        f.sortBy[i] = whole(qPrintable(QStringLiteral("edTrid%1").arg(i + 1))).value_or(0);
        f.sumBy[i] = whole(qPrintable(QStringLiteral("edSoucet%1").arg(i + 1))).value_or(0);
    }
    // A non-empty text is the reason the filter is refused. The user sees it and the caller gets
    // nothing, so print() ends without a report and the typed values stay.
    const QString repeated = repeated_sort_field(f);
    if (!repeated.isEmpty()) {
        inform_user(repeated);
        return std::nullopt;
    }
    return f;
}

void SmallAssetPrintsWindow::print(SmallAssetPrintKind kind) {
    const std::optional<SmallAssetPrintFilter> f = filter();
    if (!f) return;
    // The report and its sources must get the same kind and filter, as they describe one print.
    show_report_print(this, small_asset_print_report(kind, *f),
                      small_asset_print_sources(session_.database(), kind, *f, asset_firm_setup(session_), session_.year),
                      objectName());
}

} // namespace morvel::assets
