#include "service/windows/salary_survey/isp_results_window.h"

#include "platform/file_error.h"
#include "platform/grouped_number.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "service/core/salary_survey/isp_batch.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/core/salary_survey/isp_table.h"
#include "service/windows/dialog_kit.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/xml/xml_writer.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/striped_rows.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace morvel::service {

namespace {

const store::FieldDef* field_of(const QString& name) {
    static const store::TableDef layout = isp_table_layout();
    return layout.field(name);
}

// The whole-crown amounts of the record (items 24-52 and the pay-list sums 54-56); the other
// whole numbers are codes and counts.
bool crown_amount(const QString& field) {
    if (!field.startsWith(QLatin1Char('U'))) return false;
    const int n = field.mid(1).toInt();
    return (n >= 24 && n <= 52) || (n >= 54 && n <= 56);
}

QString shown_value(const QString& field, const QVariant& value) {
    const store::FieldDef* def = field_of(field);
    if (def && def->type == store::FieldType::Number)
        return grouped_number(fixed_decimal_text(value.toDouble(), field == QLatin1String("U19") ? 4 : 2));
    if (crown_amount(field)) return grouped_number(QString::number(value.toLongLong()));
    return value.toString();
}

// The typed text as the field's value; false when it is no number for a number field.
bool stored_value(const QString& field, const QString& text, QVariant& value) {
    const store::FieldDef* def = field_of(field);
    QString t = text.trimmed();
    if (!def || def->type == store::FieldType::Text) {
        value = text;
        return true;
    }
    t.remove(QLatin1Char(' '));
    if (def->type == store::FieldType::Number) {
        if (!t.isEmpty() && !is_float_text(t)) return false;
        value = str_to_float_or_zero(t);
        return true;
    }
    bool ok = t.isEmpty();
    const int n = t.isEmpty() ? 0 : t.toInt(&ok);
    value = n;
    return ok;
}

// The folder of the survey files for "Dosadit složku ISP": ISP in the user's home, where the
// other programs' default folders lie on this system.
QString survey_folder() { return QDir::homePath() + QStringLiteral("/ISP"); }

} // namespace

QString isp_field_description(const QString& field) {
    if (field == QLatin1String("Pocitadlo")) return {};
    if (field == QLatin1String("Jmeno")) return QStringLiteral("Příjmení - jméno  (do dávky XML se nezapisuje)");
    if (field.startsWith(QLatin1Char('U'))) {
        const int n = field.mid(1).toInt();
        if (n >= 1 && n <= 56) return QStringLiteral("údaj %1:  ").arg(n) + QStringLiteral("  ") + isp_item(n).title;
        static const char* const tail[] = {":  kód postavení v zaměstnání", ":  počet dnů nemoci za sledované období",
                                           ":  evidenční dny zaměstnání", ":  doba absence",
                                           ":  místo obvyklého výkonu práce"};
        if (n >= 57 && n <= 61) return QStringLiteral("údaj %1").arg(n) + QString::fromUtf8(tail[n - 57]);
        return {};
    }
    static const QHash<QString, QString> coded{
        {"AA0085", "Stupeň invalidity"},
        {"AA0744", "Počet hodin nepřítomnosti v práci"},
        {"AA0568", "Datum vynětí z evidenčního stavu"},
        {"AA0750", "Náhrady platu za nemoc zúčtované k výplatě"},
        {"AA1586", "Smluvní plat"},
        {"AA1591", "Stupeň řízení"},
        {"AA1594", "Skupina prací podle míry ztěžujících vlivů pracovních podmínek"},
        {"AA1595", "Příplatek za práci ve ztíženém pracovním prostředí přiznaný"},
        {"AA1598", "Příplatek specializační pedagogického pracovníka přiznaný"},
        {"AA0749", "Příplatky ostatní přiznané"},
        {"AA0603", "Příplatek za práci v noční době zúčtovaný k výplatě"},
        {"AA1596", "Příplatek za práci ve ztíženém pracovním prostředí zúčtovaný k výplatě"},
        {"AA1597", "Příplatek za rozdělenou směnu"},
        {"AA1592", "Příplatek za přímou pedagogickou činnost zúčtovaný k výplatě"},
        {"AA1593", "Příplatek specializační pedagogického pracovníka zúčtovaný k výplatě"},
        {"AA1587", "Počet hodin nemoci bez nemocenského"},
        {"AA0745", "Počet hodin dočasné pracovní neschopnosti a karantény"},
    };
    return coded.value(field);
}

IspResultsWindow::IspResultsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm60"));
    setWindowTitle(QStringLiteral("Výsledné údaje o zaměstnancích"));
    for (const store::FieldDef& f : isp_table_layout().fields) fields_ << f.name;

    Label4_ = new QLabel;
    Label4_->setObjectName(QStringLiteral("Label4"));
    Label4_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Label5_ = new QLabel;
    Label5_->setObjectName(QStringLiteral("Label5"));
    Label5_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* top = new QHBoxLayout;
    top->addWidget(Label4_);
    top->addWidget(Label5_, 1);

    DBGrid1_ = new QTableWidget(0, static_cast<int>(fields_.size()), this);
    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1_->setHorizontalHeaderLabels(fields_);
    DBGrid1_->setItemDelegate(new StripedRowDelegate(DBGrid1_));
    DBGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1_->setMinimumSize(1000, 480);
    DBGrid1_->horizontalHeader()->setDefaultSectionSize(72);
    DBGrid1_->setColumnWidth(static_cast<int>(fields_.indexOf(QStringLiteral("Jmeno"))), 170);
    DBGrid1_->installEventFilter(this);
    connect(DBGrid1_, &QTableWidget::currentCellChanged, this, [this] {
        show_current();
        if (DBGrid1_->hasFocus()) describe_column();
    });
    connect(DBGrid1_, &QTableWidget::cellChanged, this, &IspResultsWindow::write_cell);

    auto* sort = new QGroupBox(QStringLiteral("Třídit"));
    RadioButton1_ = new QRadioButton(QStringLiteral("Číslem pracovníka"));
    RadioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2_ = new QRadioButton(QStringLiteral("Jménem"));
    RadioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton1_->setChecked(true);
    auto* sortLayout = new QHBoxLayout(sort);
    sortLayout->addWidget(RadioButton1_);
    sortLayout->addWidget(RadioButton2_);
    connect(RadioButton1_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        sort_by_name(false);
        DBGrid1_->setFocus();
    });
    connect(RadioButton2_, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        sort_by_name(true);
        DBGrid1_->setFocus();
    });

    auto* folderLabel = new QLabel(QStringLiteral("Dávku XML uložit do složky"));
    Edit1_ = new QLineEdit;
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    folderLabel->setBuddy(Edit1_);
    auto* pick = new QPushButton(QStringLiteral("..."));
    pick->setObjectName(QStringLiteral("Button5"));
    auto* menu = new QMenu(pick);
    QAction* data = menu->addAction(QStringLiteral("Dosadit složku s daty"));
    data->setObjectName(QStringLiteral("acSlozkaData"));
    QAction* isp = menu->addAction(QStringLiteral("Dosadit složku ISP"));
    isp->setObjectName(QStringLiteral("acSlozkaIsp"));
    connect(data, &QAction::triggered, this, [this] { Edit1_->setText(QDir::toNativeSeparators(folder_)); });
    connect(isp, &QAction::triggered, this, [this] { Edit1_->setText(survey_folder()); });
    pick->setMenu(menu);
    Button2_ = new QPushButton(QStringLiteral("Vytvořit dávku XML"));
    Button2_->setObjectName(QStringLiteral("Button2"));
    connect(Button2_, &QPushButton::clicked, this, &IspResultsWindow::create_batch);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sort);
    bottom->addWidget(folderLabel);
    bottom->addWidget(Edit1_, 1);
    bottom->addWidget(pick);
    bottom->addWidget(Button2_);
    bottom->addWidget(add_back_button(this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1_, 1);
    layout->addLayout(bottom);
}

void IspResultsWindow::open(const QString& payroll_folder, int year, const QStringList& sources,
                            const IspEmployer& employer) {
    folder_ = payroll_folder;
    year_ = year;
    sources_ = sources;
    employer_ = employer;
    load();
}

void IspResultsWindow::showEvent(QShowEvent* event) {
    style_form(this);
    DBGrid1_->setFocus();
    QDialog::showEvent(event);
}

void IspResultsWindow::sort_by_name(bool by_name) {
    by_name_ = by_name;
    {
        const QSignalBlocker one(RadioButton1_);
        const QSignalBlocker two(RadioButton2_);
        (by_name ? RadioButton2_ : RadioButton1_)->setChecked(true);
    }
    load();
}

void IspResultsWindow::load() {
    const QSignalBlocker quiet(DBGrid1_);
    const QList<QVariantHash> records = store::Database(folder_).tableExists(isp_table_name)
                                            ? isp_records(folder_, by_name_)
                                            : QList<QVariantHash>();
    DBGrid1_->setRowCount(static_cast<int>(records.size()));
    for (int r = 0; r < records.size(); ++r)
        for (int c = 0; c < fields_.size(); ++c) {
            auto* cell = new QTableWidgetItem(shown_value(fields_[c], records[r].value(fields_[c])));
            cell->setData(Qt::UserRole, records[r].value(QStringLiteral("Pocitadlo")));
            if (c == 0) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            DBGrid1_->setItem(r, c, cell);
        }
    if (!records.isEmpty()) DBGrid1_->setCurrentCell(0, 1);
    show_current();
}

void IspResultsWindow::show_current() {
    const int r = DBGrid1_->currentRow();
    if (r < 0) {
        Label4_->clear();
        return;
    }
    Label4_->setText(DBGrid1_->item(r, static_cast<int>(fields_.indexOf(QStringLiteral("U3"))))->text() +
                     QStringLiteral("  -  ") + DBGrid1_->item(r, static_cast<int>(fields_.indexOf(QStringLiteral("Jmeno"))))->text());
}

void IspResultsWindow::describe_column() {
    const int c = DBGrid1_->currentColumn();
    Label5_->setText(c < 0 ? QString() : isp_field_description(fields_[c]));
}

bool IspResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1_) {
        if (event->type() == QEvent::FocusIn) describe_column();
        if (event->type() == QEvent::FocusOut) Label5_->clear();
        // An open cell editor has the keys itself, so Delete here is the row's.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            delete_row();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void IspResultsWindow::write_cell(int row, int column) {
    QTableWidgetItem* cell = DBGrid1_->item(row, column);
    if (!cell) return;
    const QString& field = fields_[column];
    QVariant value;
    if (!stored_value(field, cell->text(), value)) {
        tell(this, QStringLiteral("„%1“ není číslo.").arg(cell->text()));
        load();
        return;
    }
    try {
        store::Database(folder_).exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Pocitadlo = ?").arg(isp_table_name, field),
                                      {value, cell->data(Qt::UserRole)});
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    }
    const QSignalBlocker quiet(DBGrid1_);
    cell->setText(shown_value(field, value));
    show_current();
}

void IspResultsWindow::delete_row() {
    const int r = DBGrid1_->currentRow();
    if (r < 0 || !ask(QStringLiteral("Smazat záznam?"))) return;
    try {
        store::Database(folder_).exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(isp_table_name),
                                      {DBGrid1_->item(r, 0)->data(Qt::UserRole)});
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    }
    load();
    if (DBGrid1_->rowCount() > 0) DBGrid1_->setCurrentCell(qMin(r, DBGrid1_->rowCount() - 1), 1);
}

void IspResultsWindow::create_batch() {
    const IspBatchRefusal refusal = isp_batch_refusal(DBGrid1_->rowCount(), employer_, Edit1_->text());
    if (!refusal.message.isEmpty()) {
        tell(this, refusal.message);
        if (refusal.folder_fault) Edit1_->setFocus();
        return;
    }
    Button2_->setEnabled(false);
    try {
        const IspBatchInput input{year_, sources_.value(0), sources_.value(1), employer_, QTime::currentTime()};
        write_isp_batch(Edit1_->text(), isp_batch(input, isp_records(folder_, by_name_)));
        Button2_->setEnabled(true);
        tell(this, QStringLiteral("Dávka \"XML\" byla řádně vytvořena."));
        accept();
    } catch (const xml::XmlError& e) {
        show_error_window(e.message());
    } catch (const FileError& e) {
        show_error_window(e.message());
    } catch (const store::StoreError& e) {
        show_error_window(e.message());
    }
    Button2_->setEnabled(true);
}

} // namespace morvel::service
